/*
 * Turns battle, avatar and storehouse events into what the player sees: health bars, floating
 * numbers, the hit counter, record lines, the interact prompt and reward pages. RegisetUIEvent and
 * ClearUIEvent bracket a battle and share one subscription list. update opens held rewards and
 * moves the prompt, and lateUpdate shifts the prompt, the fairy's words and door signs off the
 * display's own parts. Floating texts and avatar bars advance through UpdateTextInfos and
 * UpdateAvatarBars, which neither of those two calls. Buff calls are passed on to the enabled
 * UI_Page_BuffBag.
 */
#include "ui/battle/BattleUIManager.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/config/AvatarConfig.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "engine/app/Services.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/resource/Fields.h"
#include "ui/battle/BattleUITextInfo.h"
#include "combat/battle/BattleManager.h"
#include "core/input/InputManager.h"
#include "core/language/LanguageConfig.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"
#include "engine/gfx/Material.h"
#include "progression/inventory/StorehouseItemBase.h"
#include "progression/inventory/StorehouseItemConfig.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/reward/RewardSystem.h"
#include "progression/reward/RewardType.h"
#include "ui/bag/UI_BagSystem.h"
#include "ui/common/ComponentFields.h"
#include "ui/language/LanguageAutoButton.h"
#include "ui/bag/UI_Page_BuffBag.h"
#include "ui/battle/PlayerUIManager.h"
#include "ui/battle/SceneAvatarUIInfo.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_Guide.h"
#include "ui/page/UI_ItemStore.h"
#include "ui/page/UI_ItemSwitch.h"
#include "ui/page/UI_TouchControl.h"
#include "ui/page/UI_WeaponSelect.h"
#include "ui/battle/UI_WeaponDetial.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "run/map/RoguelikeMap.h"
#include "run/room/RougeLikeRoom.h"
#include "run/room/RougeRoomElement_Pass.h"
#include "progression/item/SItem_WeaponConfig.h"

#include <algorithm>
#include <optional>
#include <vector>

ENG_REGISTER_COMPONENT(BattleUIManager, "BattleUIManager");
ENG_UI_HANDLER(BattleUIManager, "BattleUIManager", OnInteractiveButtonClick);
ENG_UI_HANDLER(BattleUIManager, "BattleUIManager", SwitchGameButtonTips);
ENG_UI_HANDLER(BattleUIManager, "BattleUIManager", OpenPlayerPage);
ENG_UI_HANDLER(BattleUIManager, "BattleUIManager", OpenSettingPage);
ENG_UI_HANDLER(BattleUIManager, "BattleUIManager", DoWeaponSwitch);
// Casting a null Instance() gives a null interface pointer, so without a display both services
// come out as null rather than as a shifted address.
INSTALL_SERVICE(BattleDisplay, [] { return static_cast<BattleDisplay*>(BattleUIManager::Instance()); })
INSTALL_SERVICE(BuffBar, [] { return static_cast<BuffBar*>(BattleUIManager::Instance()); })

namespace {
// Seconds a record line stays listed.
constexpr float kRecordLineSeconds = 2.f;

// "{0}", "{1}", ... replaced by the arguments; other text as it stands.
std::string formatIndexed(const std::string& pattern, const std::vector<std::string>& args) {
    // One pass over the pattern, so braces inside an inserted argument are not expanded again. An
    // index beyond the arguments vanishes: "{5}" with two arguments adds nothing, while "{}" and
    // "{x}" are copied as they stand.
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string::npos && close > i + 1) {
                const std::string digits = pattern.substr(i + 1, close - i - 1);
                // The limit of three digits keeps stoul from throwing on a number too large to
                // convert.
                if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                    digits.size() < 4) {
                    const size_t n = std::stoul(digits);
                    if (n < args.size()) out += args[n];
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string keyText(std::string_view action) {
    return std::string(eng::Input::keyName(InputManager::Instance().GetKey(action)));
}

size_t utf8Length(const std::string& s) {
    // UTF-8 continuation bytes have the bit form 10xxxxxx; counting all the others gives
    // characters. "中a" takes four bytes and counts as 2.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void placeAtWorld(eng::Object* o, const glm::vec3& world) {
    if (auto* rt = eng::ui::RectTransform::of(o)) rt->setPosition(glm::vec2(eng::ui::Screen::worldToScreen(world)));
}

} // namespace

BattleUIManager::~BattleUIManager() = default;

// Relies on load having run before it: load sets m_fromPage and may already have supplied
// avatarInfoRoot.
void BattleUIManager::awake() {
    // Only a display made from its page sets itself up (stand-ins made in code are left alone).
    if (!m_fromPage) return;
    instance = this;
    if (eng::Object* group = m_hitCountTrans.get()) group->setActive(false);
    if (eng::Object* help = object()->findDescendant("GameButtonTips")) gameButtonTips = help->getComponent<eng::ui::Text>();
    if (!avatarInfoRoot) {
        // Below the display: enemy bars, floating texts and the fairy's speech.
        eng::Object* parent = object()->parent();
        eng::Object* root = eng::Object::create("avatarInfoRoot", parent);
        auto* canvas = root->addComponent<eng::ui::Canvas>();
        canvas->sortingOrder = -1;
        canvas->scaleWithScreenSize = true;
        canvas->matchWidthOrHeight = 0.f;
        avatarInfoRoot = root;
    }
    OpenControlPage();
}

void BattleUIManager::OpenControlPage() {
    UIManager* pages = UIManager::Instance();
    if (!pages) return;
    const char* name = BattleTool::Instance().m_InteractiveMode == InteractiveMode::Keyboard ? "UI_TouchControl_Keyboard"
                                                                                            : "UI_TouchControl_TouchScreen";
    // The callback carries a reference instead of a bare this, so a page that arrives after the
    // display is gone is ignored instead of reaching freed memory.
    eng::Ref<BattleUIManager> self(this);
    pages->OpenPage(name, false, [self](UI_EventReceiver* page) {
        BattleUIManager* me = self.get();
        if (!me || !page) return;
        // Beneath every other element of the display.
        page->object()->setParent(me->object(), false);
        page->object()->setSiblingIndex(0);
        page->ResetRectTransform();
    }, false, {});
}

// ---- subscriptions ----

void BattleUIManager::RegisetUIEvent() {
    ForEachSubscription(true);
    // Rewards held back in an earlier battle must not open in this one, and a pending mark left
    // over would block the opening of held ones in update.
    m_heldRewards.clear();
    m_rewardComing = false;
    if (eng::Object* group = m_hitCountTrans.get()) group->setActive(false);
    ShowInteractiveButton(false);
    if (UI_BagSystem* bag = m_UI_BagSystem.get()) bag->RegisetUIEvent();
    // Until the first battle has been finished the full key list starts open; afterwards the panel
    // starts with the single line on how to open it.
    cGameButtonTipsState = !PlayerInfoManager::Instance().m_PlayerInfo.ifFirstBattleOver;
    UpdateGameButtonTipsText();
    ShowGuideHints();
}

void BattleUIManager::ClearUIEvent() {
    // The bars go at once, not at the frame's end as in OnHpSliderDestroy. Held rewards are left
    // in place here; the next RegisetUIEvent drops them.
    for (auto& [key, info] : m_avatarInfoList)
        if (SceneAvatarUIInfo* bar = info.bar.get()) eng::Object::destroyImmediate(bar->object());
    m_avatarInfoList.clear();
    ForEachSubscription(false);
}

// One list serves both directions, so an event added here is also named on removal. A new
// subscription belongs in this method, not in RegisetUIEvent.
void BattleUIManager::ForEachSubscription(bool add) {
    BattleTool& tool = BattleTool::Instance();
    using A = AvatarBattleEventType;
    auto avatar = [&](A e, void (BattleUIManager::*handler)(EventInfos&)) {
        if (add) tool.m_IEventGroup.AddEvent(e, EventCallBack(this, handler));
        else tool.m_IEventGroup.RemoveEvent(e, EventCallBack(this, handler));
    };
    // Without a battle manager the three battle events are skipped, while the avatar, language and
    // storehouse ones still go through.
    BattleManager* battle = BattleManager::instance.get();
    auto battleBus = [&](BattleEventType e, void (BattleUIManager::*handler)(EventInfos&)) {
        if (!battle) return;
        if (add) battle->m_battleEventGroup.AddEvent(e, EventCallBack(this, handler));
        else battle->m_battleEventGroup.RemoveEvent(e, EventCallBack(this, handler));
    };
    avatar(A::playerDoDamage, &BattleUIManager::OnPlayerDoDamage);
    avatar(A::avatarHitCountReset, &BattleUIManager::OnHitCountReset);
    avatar(A::avatarHitOther, &BattleUIManager::OnAvatarHitOther);
    avatar(A::AvatarUIActive, &BattleUIManager::OnAvatarUIActive);
    avatar(A::hpChange, &BattleUIManager::OnAvatarPropertyChange);
    avatar(A::toughnessChange, &BattleUIManager::OnAvatarPropertyChange);
    avatar(A::toughnessBreak, &BattleUIManager::OnAvatarTBreak);
    avatar(A::physicalStrengthChange, &BattleUIManager::OnAvatarPSChange);
    // Death and disabling share one handler. When both arrive for the same avatar, the second
    // finds no entry left and returns.
    avatar(A::avatarDead, &BattleUIManager::OnHpSliderDestroy);
    avatar(A::avatarDisable, &BattleUIManager::OnHpSliderDestroy);
    avatar(A::avatarEnable, &BattleUIManager::OnAvatarPropertyChange);
    if (add) tool.m_GameEventGroup.AddEvent(GameEventType::LanguageChange, EventCallBack(this, &BattleUIManager::OnLanguageChange));
    else tool.m_GameEventGroup.RemoveEvent(GameEventType::LanguageChange, EventCallBack(this, &BattleUIManager::OnLanguageChange));
    avatar(A::playerDead, &BattleUIManager::OnPlayerAvatarDead);
    battleBus(BattleEventType::OnPlayerSpChange, &BattleUIManager::OnAvatarPropertyChange);
    battleBus(BattleEventType::OnRewardOpen, &BattleUIManager::OnRewardOpen);
    battleBus(BattleEventType::OnRoomTitleChange, &BattleUIManager::OnBattleRoomChange);
    auto& store = StorehouseManager::Instance().m_EventGroup;
    if (add) store.AddEvent(StorehouseEvent::GetNewItem, EventCallBack(this, &BattleUIManager::OnGetNewItem));
    else store.RemoveEvent(StorehouseEvent::GetNewItem, EventCallBack(this, &BattleUIManager::OnGetNewItem));
}

// ---- key help ----

void BattleUIManager::UpdateGameButtonTipsText() {
    // The panel belongs to keyboard play: in any other mode it is hidden and no text is built. It
    // is called again on a toggle and on a language change, since the text is composed here once
    // and not kept up to date by itself.
    eng::ui::Text* panel = gameButtonTips.get();
    if (!BattleTool::Instance().IfKeyBoard()) {
        if (panel) panel->object()->setActive(false);
        return;
    }
    if (!panel) return;
    panel->setRichText(true);
    const LanguageConfig& lang = LanguageConfig::instance();
    const std::string key0 = keyText("SwitchButtonTips");
    std::string text;
    if (cGameButtonTipsState) {
        // The order is a contract with the "CommonButtonTips" text: LightAttack fills {0}, Dodge
        // {2} and SwitchWeapon {10}. Inserting an action in the middle would shift the keys behind
        // it to the wrong labels in every language.
        static const char* const actions[] = {"LightAttack", "HeavyAttack", "Dodge",    "Block",
                                              "UseItem",     "Interactive", "MoveUp",   "MoveDown",
                                              "MoveLeft",    "MoveRight",   "SwitchWeapon"};
        std::vector<std::string> keys;
        for (const char* a : actions)
            keys.push_back(LanguageAutoButton::KeyCodeToStr(InputManager::Instance().GetKey(a)) + "\n");
        text = formatIndexed(lang.GetText("CloseButtonTips"), {key0}) + "\n" +
               formatIndexed(lang.GetText("CommonButtonTips") + "\n", keys) + "\n";
    } else {
        text = formatIndexed(lang.GetText("OpenButtonTips"), {key0});
    }
    panel->setText(std::move(text));
    panel->object()->setActive(true);
}

void BattleUIManager::SwitchGameButtonTips() {
    // Toggles closer than three battle frames are dropped: after one at frame 100, frame 102 is
    // ignored and 103 works. The frame is stored for accepted toggles alone, so ignored presses do
    // not prolong the wait.
    const int64_t now = BattleTool::Instance().currentFrame;
    // A battle frame below the last toggle's is a new battle's: the key works at once.
    if (now >= lastSwitchFrame && now - lastSwitchFrame < 3) return;
    cGameButtonTipsState = !cGameButtonTipsState;
    UpdateGameButtonTipsText();
    lastSwitchFrame = now;
    ShowGuideHints();
}

void BattleUIManager::ShowGuideHints() {
    if (UIManager* pages = UIManager::Instance())
        if (UI_Guide* guide = pages->Page<UI_Guide>(); guide && guide->object()->activeSelf())
            guide->ShowHints(UI_Guide::HintsWanted());
}

void BattleUIManager::OnLanguageChange(EventInfos&) { UpdateGameButtonTipsText(); }

// ---- record lines ----

void BattleUIManager::AddGameRecorderTextInfo(const std::string& info) {
    // A line already listed is not added again and keeps its first frame stamp, so a repeat
    // neither doubles it nor extends its stay.
    for (const auto& line : gameTextInfoDic)
        if (line.first == info) return;
    gameTextInfoDic.emplace_back(info, BattleTool::Instance().currentFrame);
}

void BattleUIManager::UpdateGameRecorderText() {
    const int64_t now = BattleTool::Instance().currentFrame;
    std::erase_if(gameTextInfoDic, [now](const auto& line) {
        return BattleBase::battleSyetemFrameRate * static_cast<float>(now - line.second) > kRecordLineSeconds;
    });
    eng::ui::Text* text = m_GameTipsText.get();
    if (!text) return;
    std::string joined;
    for (const auto& line : gameTextInfoDic) joined += line.first + "\n";
    // With no lines the component is switched off and its last text left inside; the next line
    // switches it on and overwrites that text.
    text->setEnabled(!joined.empty());
    if (!joined.empty()) text->setText(std::move(joined));
}

void BattleUIManager::OnGetNewItem(EventInfos& infos) {
    // The second value is optional: an explicit false silences the line, a missing one lets it
    // show.
    if (const bool* show = GetInfo<bool>(infos, 1); show && !*show) return;
    const auto* item = GetInfo<StorehouseItemBase*>(infos, 0);
    if (!item || !*item || !(*item)->m_config) return;
    AddGameRecorderTextInfo(LanguageConfig::instance().GetText("Get") + " [" + (*item)->m_config->GetDescName() + "]");
}

// ---- hit counter ----

void BattleUIManager::OnAvatarHitOther(EventInfos&) {
    // The group appears even without a battle manager; the number then keeps its previous value.
    if (eng::Object* group = m_hitCountTrans.get()) group->setActive(true);
    BattleManager* battle = BattleManager::instance.get();
    if (eng::ui::Text* t = m_hitCount.get(); t && battle) t->setText(std::to_string(battle->curHitCount));
}

void BattleUIManager::OnHitCountReset(EventInfos&) {
    if (eng::Object* group = m_hitCountTrans.get()) group->setActive(false);
}

void BattleUIManager::OnPlayerDoDamage(EventInfos&) {
    BattleManager* battle = BattleManager::instance.get();
    if (eng::ui::Text* t = m_totalDamageCount.get(); t && battle) t->setText(std::to_string(battle->hitComboTotalDamage));
}

void BattleUIManager::SetHitCountProcess(float factor) {
    // The search runs once, even if it finds nothing, because the flag is set before looking. An
    // image added to the group later is therefore not picked up.
    if (!hitProcessLooked) {
        hitProcessLooked = true;
        if (eng::Object* group = m_hitCountTrans.get()) hitProcessImage = group->getComponentInChildren<eng::ui::Image>(true);
    }
    eng::ui::Image* image = hitProcessImage.get();
    if (!image) return;
    // The factor is held between 0 and 1, so 1.3 is written as 1. A missing image or material
    // makes the call a no-op.
    if (eng::Material* m = image->material()) m->setFloat("_ColorFactor2", std::clamp(factor, 0.f, 1.f));
}

// ---- player death, room title ----

void BattleUIManager::OnPlayerAvatarDead(EventInfos&) {
    // What was waiting for the field to clear is given up with the player's death, so update has
    // nothing left to open.
    m_heldRewards.clear();
    m_rewardComing = false;
    // The bars are hidden but stay in the map. UpdateAvatarBars leaves inactive ones alone, so
    // they do not move, yet it still drops them once their avatar is gone.
    for (auto& [key, info] : m_avatarInfoList)
        if (SceneAvatarUIInfo* bar = info.bar.get()) bar->object()->setActive(false);
    // Between two steps the current queue holds all the live texts, since UpdateTextInfos empties
    // one queue into the other and then swaps. Disabling them hides them now, while
    // ClearActiveTextInfos merely schedules their objects for destruction.
    auto& current = queueIndex ? textObjectPoolActiveB : textObjectPoolActive;
    for (auto& rec : current)
        if (eng::ui::Text* text = rec->m_text.get()) text->setEnabled(false);
    ClearActiveTextInfos();
}

void BattleUIManager::OnBattleRoomChange(EventInfos& infos) {
    // Without a title in the event the previous one stays on screen.
    const std::string* title = GetInfo<std::string>(infos, 0);
    if (eng::ui::Text* t = roomTips.get(); t && title) t->setText(*title);
}

// ---- interact prompt ----

void BattleUIManager::ShowInteractiveButton(bool shown) {
    if (eng::Component* button = interactiveButton.get()) button->object()->setActive(shown);
}

void BattleUIManager::ResetConfirmButton(glm::vec3 posWS, const std::string& str) {
    eng::Component* button = interactiveButton.get();
    if (!button) return;
    button->object()->setActive(true);
    // Kept so that update can project the point again each frame; the placing below holds just for
    // the present camera view.
    InteractiveButtonPos = posWS;
    m_confirmText = str;
    placeAtWorld(button->object(), posWS);
    if (auto* label = button->object()->getComponentInChildren<eng::ui::Text>(true)) label->setText(str);
}

// True means that there is a button, not that it was visible: hiding it twice returns true both
// times. The battle's ConfirmFunc is left untouched.
bool BattleUIManager::HideConfirmButton() {
    eng::Component* button = interactiveButton.get();
    if (!button) return false;
    if (eng::Object* o = button->object()) o->setActive(false);
    m_confirmText.clear();
    return true;
}

void BattleUIManager::OnInteractiveButtonClick() {
    BattleManager* battle = BattleManager::instance.get();
    eng::logInfo("确认交互->{}", m_confirmText);
    if (battle && battle->ConfirmFunc.alive()) {
        // A copy is called because confirming may replace ConfirmFunc, which would otherwise
        // destroy the function while it is running.
        Action confirm = battle->ConfirmFunc;
        confirm();
    }
}

// ---- fairy speech ----

void BattleUIManager::AddFairyWords(const std::string& str, std::function<glm::vec3()> getPosFunc) {
    eng::ui::Text* text = m_FairyText.get();
    if (!text) return;
    text->setText(str);
    text->object()->setActive(true);
    // An earlier speech must stop first, or two tasks would write their segments into the same
    // text in turn and the older one would hide it too early.
    if (speechTask) tasks().stop(speechTask);
    speechTask = 0;
    std::vector<std::string> segments;
    size_t start = 0;
    // At least one segment always results, an empty one for an empty string. FairyWordsTask
    // depends on that when it reads ends.back() and segments[0]. A closing dash adds an empty last
    // segment that takes no time.
    while (true) {
        const size_t dash = str.find('-', start);
        segments.push_back(str.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    // Reading time is counted per character, twice as long for Chinese, and summed so that each
    // end is measured from the start of the speech. "abc-de" in another language gives ends of 0.6
    // and 1.0 seconds; the dash itself does not count.
    const bool chinese = LanguageConfig::instance().CurLanguage() == LanguageConfig::LanguageType::Chinese;
    const float rate = chinese ? 0.4f : 0.2f;
    std::vector<float> ends;
    float sum = 0.f;
    for (const auto& seg : segments) {
        sum += rate * static_cast<float>(utf8Length(seg));
        ends.push_back(sum);
    }
    speechTask = tasks().start(FairyWordsTask(this, std::move(segments), std::move(ends), std::move(getPosFunc)));
}

eng::Task BattleUIManager::FairyWordsTask(eng::Ref<BattleUIManager> self, std::vector<std::string> segments,
                                          std::vector<float> ends, std::function<glm::vec3()> getPosFunc) {
    // The coroutine lives on after AddFairyWords has returned, which is why it owns its lists by
    // value. The display and its text are fetched anew after every wait, because either may have
    // been destroyed meanwhile.
    const float total = ends.back();
    size_t index = 0;
    if (eng::ui::Text* t = self ? self->m_FairyText.get() : nullptr) t->setText(segments[0]);
    for (eng::Elapsed shown(eng::Elapsed::Real); !shown.over(total);) {
        BattleUIManager* me = self.get();
        eng::ui::Text* text = me ? me->m_FairyText.get() : nullptr;
        if (!text) co_return;
        // Every segment whose end has passed, however many one wait took.
        const size_t before = index;
        while (index + 1 < segments.size() && shown.over(ends[index])) ++index;
        if (index != before) text->setText(segments[index]);
        // The words leave their place in the page for the root below the display. lateUpdate looks
        // at this parent to decide whether it should keep them clear.
        if (me->avatarInfoRoot && text->object()->parent() != me->avatarInfoRoot.get())
            text->object()->setParent(me->avatarInfoRoot.get());
        const glm::vec3 pos = getPosFunc ? getPosFunc() : glm::vec3(0.f);
        placeAtWorld(text->object(), pos + glm::vec3(0.f, 1.f, 0.f));
        // A position of exactly the origin ends the speech on this pass, before its time is up.
        // The same happens when no position function was given, since the origin stands in for it.
        if (pos == glm::vec3(0.f)) break;
        auto w = eng::realSeconds(0.02);
        co_await w;
    }
    // Reached when the time is over or the position was the origin. The early co_return skips it,
    // as there is no text left to hide by then.
    if (BattleUIManager* me = self.get())
        if (eng::ui::Text* text = me->m_FairyText.get()) text->object()->setActive(false);
}

// ---- frame ----

void BattleUIManager::update() {
    UpdateGameRecorderText();
    // At most one held reward opens per frame, oldest first. m_rewardComing covers the gap between
    // asking for the screen capture and showing the page, when RewardPageShown is still false;
    // without it the next reward would be opened over the first.
    if (!m_heldRewards.empty() && !m_rewardComing && !EnemyOnField() && !RewardPageShown()) {
        EventInfos infos = std::move(m_heldRewards.front());
        m_heldRewards.pop_front();
        OpenRewardPage(infos);
    }
    eng::Component* button = interactiveButton.get();
    // Everything below depends on a visible prompt. Work that has to happen each frame belongs
    // above this return.
    if (!button || !button->object()->activeInHierarchy()) return;
    placeAtWorld(button->object(), InteractiveButtonPos);
    // Releasing the key takes the same path as a click, and a hidden prompt ignores both this key
    // and its confirm function.
    if (eng::Input::released(InputManager::Instance().GetKey("Interactive"))) OnInteractiveButtonClick();
}

// Moves the origin from the corner of the window to its centre. In a 1920 by 1080 window the
// screen point (1200, 600) becomes (240, 60); depth is dropped.
glm::vec3 BattleUIManager::TransWorldToUICameraPos(const glm::vec3& pos) {
    const glm::vec3 s = eng::ui::Screen::worldToScreen(pos);
    return {s.x - static_cast<float>(eng::ui::Screen::width()) * 0.5f,
            s.y - static_cast<float>(eng::ui::Screen::height()) * 0.5f, 0.f};
}

bool BattleUIManager::IsZeroAmount(const std::string& info) {
    // "0", "-0", "+0", "0!": a number that changed nothing.
    size_t i = 0;
    if (i < info.size() && (info[i] == '+' || info[i] == '-')) ++i;
    const size_t digits = i;
    while (i < info.size() && info[i] == '0') ++i;
    // At least one zero is needed, so an empty text or a lone "+" does not count as a zero amount.
    // "10" fails here as well, because its first digit is not a zero, and "0.5" fails at the final
    // check, where the point is left over.
    if (i == digits) return false;
    if (i < info.size() && info[i] == '!') ++i;
    return i == info.size();
}

void BattleUIManager::AddTextInfo(eng::Object* target, const std::string& info, TextInfoType textType, bool ifBaoJi,
                                  float duration) {
    eng::ui::Text* templet = m_DigitTemplet.get();
    if (!templet) return;
    // A number of nothing (a blow armour took whole, a break of a nearly dead foe) tells nothing.
    if (textType != TextInfoType::commonTips && IsZeroAmount(info)) return;
    std::shared_ptr<BattleUITextInfo> rec;
    // Finished texts are reused before new objects are made. Records whose object has died are
    // thrown away as they come up, until a usable one appears or the pool is empty.
    while (!textObjectPool.empty() && !rec) {
        rec = textObjectPool.front();
        textObjectPool.pop_front();
        if (!rec->m_text) rec.reset();  // its object was destroyed with its canvas
    }
    if (!rec) {
        eng::Object* parent = avatarInfoRoot ? avatarInfoRoot.get() : object();
        eng::Object* copy = eng::Templates::instantiateNode(nlohmann::json{{"name", "FloatingText"}}, parent);
        // The copy takes the template's look and rectangle.
        auto* rt = copy->addComponent<eng::ui::RectTransform>();
        if (auto* from = eng::ui::RectTransform::of(templet->object())) {
            // With both anchors at one point sizeDelta is the whole size. The template's resolved
            // size is therefore copied, not its sizeDelta, which would mean something else under
            // stretched anchors.
            rt->anchorMin = rt->anchorMax = glm::vec2(0.5f);
            rt->pivot = from->pivot;
            rt->sizeDelta = from->size();
        }
        auto* text = copy->addComponent<eng::ui::Text>();
        text->copyStyle(*templet);
        text->setWrap(false);
        // Numbers float over the screen and must not catch clicks meant for what lies beneath
        // them.
        text->raycastTarget = false;
        rec = std::make_shared<BattleUITextInfo>();
        rec->m_text = text;
        rec->rectTrans = rt;
    }
    rec->SetBattleUITextInfo(target, info, textType, duration, ifBaoJi);
    // The order must follow the values of TextInfoType, which index this array. Assigning the
    // colour also restores the alpha that AdvanceText wore down during a reused record's previous
    // life; a kind outside the six keeps whatever colour the text has.
    const glm::vec4 colours[] = {physicsDamageColor, magicDamageColor,    realDamageColor,
                                 toPlayerDamageColor, healInfoDamageColor, commonTipsColor};
    const int kind = static_cast<int>(textType);
    if (kind >= 0 && kind < 6) rec->m_text->color = colours[kind];
    // The function is stored inside the record it works on. Capturing the shared pointer would
    // make the record own itself and never be freed; the raw pointer is valid as long as the
    // record holding the function.
    BattleUITextInfo* raw = rec.get();
    if (textType == TextInfoType::commonTips) rec->RefreshTransformFunc = [this, raw] { FixedPlacement(*raw); };
    else rec->RefreshTransformFunc = [this, raw] { RandomPlacement(*raw); };
    // Placed and scaled before it is activated, so a reused text does not show up at the spot
    // where it last faded out.
    rec->RefreshTransformFunc();
    (queueIndex ? textObjectPoolActiveB : textObjectPoolActive).push_back(rec);
    rec->m_text->object()->setActive(true);
}

void BattleUIManager::RandomPlacement(BattleUITextInfo& t) {
    eng::Object* target = t.target.get();
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    KernoAgentSpace::KernoAvatarAgent* agent = player ? player->agent() : nullptr;
    eng::Object* front = agent ? agent->m_bodyFront.get() : nullptr;
    // Without a target or the player's front point nothing is placed: the record keeps its former
    // world point, position and scale.
    if (!target || !front) return;
    const glm::vec3 tp = target->transform().position();
    const glm::vec3 d = eng::safeNormalize(tp - front->transform().position());
    const float rx = BattleTool::rng.range(-rendomRange.x, rendomRange.x);
    const float rz = BattleTool::rng.range(-rendomRange.y, rendomRange.y);
    // The point lies one unit beyond the target as seen from the player's front, scattered in x
    // and z; the y of rendomRange serves as the z range. It is drawn once and stored, so the
    // number stays fixed in the world while target and camera move on.
    t.worldPos = tp + d + glm::vec3(rx, 0.f, rz);
    if (eng::ui::RectTransform* rt = t.rectTrans.get()) {
        rt->setPosition(glm::vec2(eng::ui::Screen::worldToScreen(t.worldPos)));
        const float s = t.ifBaoJi ? originSizeBaoJi : originSize;
        rt->object()->transform().setLocalScale(glm::vec3(s));
        KeepClear(rt->object());
    }
}

void BattleUIManager::FixedPlacement(BattleUITextInfo& t) {
    eng::ui::RectTransform* rt = t.rectTrans.get();
    if (!rt) return;
    // A tip without a target stays wherever its rectangle already is.
    if (eng::Object* target = t.target.get()) {
        // Relative to the screen centre, which is the canvas's centre.
        const glm::vec3 p = TransWorldToUICameraPos(target->transform().position());
        rt->setPosition(glm::vec2(p) + eng::ui::Screen::size() * 0.5f);
    }
    // Stored before KeepClear shifts the text. AdvanceText starts from this wanted point each
    // time, so shifts do not add up and the tip can return to it.
    t.screenPos = rt->position();
    const float s = t.ifBaoJi ? originSizeBaoJi : originSize;
    rt->object()->transform().setLocalScale(glm::vec3(s));
    KeepClear(rt->object(), true);
}

void BattleUIManager::AdvanceText(BattleUITextInfo& t) {
    eng::ui::Text* text = t.m_text.get();
    eng::ui::RectTransform* rt = t.rectTrans.get();
    if (!text || !rt) return;
    // The text first shrinks to its resting scale and fades afterwards, never both in one call.
    // Starting at 2 with a speed of 0.3 it goes 1.7, 1.4, 1.1, 0.8 and then fades, so it may end
    // slightly below rest. Both speeds are per call, not per second.
    const float rest = t.ifBaoJi ? 1.5f : 1.f;
    eng::Transform& tr = rt->object()->transform();
    if (tr.localScale().x > rest) tr.setLocalScale(tr.localScale() - glm::vec3(sizeChangeSpeed));
    else text->color.a -= fadeSpeed;
    // A tip keeps its screen point; as it shrinks it may come back nearer to it.
    const bool tip = t.textType == TextInfoType::commonTips;
    rt->setPosition(tip ? t.screenPos : glm::vec2(eng::ui::Screen::worldToScreen(t.worldPos)));
    KeepClear(rt->object(), tip);
}

void BattleUIManager::UpdateTextInfos() {
    // Two queues take turns: the current one is drained, survivors go into the other, and the flip
    // at the end makes that one current. Each record is thus handled once per call, and
    // AddTextInfo appends to the queue that the next call will drain.
    auto& current = queueIndex ? textObjectPoolActiveB : textObjectPoolActive;
    auto& other = queueIndex ? textObjectPoolActive : textObjectPoolActiveB;
    while (!current.empty()) {
        std::shared_ptr<BattleUITextInfo> rec = current.front();
        current.pop_front();
        rec->currentTime += BattleBase::battleSyetemFrameRate;
        // Time is checked before any movement, so a record on its last step goes straight to the
        // pool. Its object is switched off rather than destroyed, ready for AddTextInfo to use
        // again.
        if (rec->duration <= rec->currentTime) {
            textObjectPool.push_back(rec);
            if (eng::ui::Text* text = rec->m_text.get()) text->object()->setActive(false);
        } else {
            other.push_back(rec);
            AdvanceText(*rec);
        }
    }
    queueIndex = !queueIndex;
}

void BattleUIManager::ClearActiveTextInfos() {
    // Active texts are destroyed with their records instead of going back to the pool. Idle ones
    // already in the pool are not touched and remain available.
    for (auto* q : {&textObjectPoolActive, &textObjectPoolActiveB}) {
        for (auto& rec : *q)
            if (eng::ui::Text* text = rec->m_text.get()) eng::Object::destroy(text->object());
        q->clear();
    }
}

void BattleUIManager::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    const eng::Fields fields(f, ctx.name);
    // Tells awake that this display was built from a page and may set itself up.
    m_fromPage = true;
    fields.getColor("physicsDamageColor", physicsDamageColor);
    fields.getColor("magicDamageColor", magicDamageColor);
    fields.getColor("realDamageColor", realDamageColor);
    fields.getColor("toPlayerDamageColor", toPlayerDamageColor);
    fields.getColor("healInfoDamageColor", healInfoDamageColor);
    fields.getColor("commonTipsColor", commonTipsColor);
    // References are optional: a missing key leaves the member unset, and the methods that use it
    // test it first. A page may therefore leave out parts it does not show.
    if (auto it = f.find("m_DigitTemplet"); it != f.end()) m_DigitTemplet = ctx.component<eng::ui::Text>(*it);
    if (auto it = f.find("avatarInfoRoot"); it != f.end()) avatarInfoRoot = ctx.object(*it);
    fields.get("originSizeBaoJi", originSizeBaoJi);
    fields.get("originSize", originSize);
    fields.get("rendomRange", rendomRange);
    fields.get("sizeChangeSpeed", sizeChangeSpeed);
    fields.get("fadeSpeed", fadeSpeed);
    fields.get("timeOfUIExist", timeOfUIExist);
    const ComponentFields text(f, ctx);
    text("m_FairyText", m_FairyText);
    text("m_GameTipsText", m_GameTipsText);
    text("m_hitCount", m_hitCount);
    text("m_totalDamageCount", m_totalDamageCount);
    text("roomTips", roomTips);
    if (auto it = f.find("m_hitCountTrans"); it != f.end()) m_hitCountTrans = ctx.object(*it);
    if (auto it = f.find("interactiveButton"); it != f.end()) interactiveButton = ctx.component<eng::ui::Image>(*it);
    if (auto it = f.find("m_PlayerUIManager"); it != f.end()) m_PlayerUIManager = ctx.component<PlayerUIManager>(*it);
    // The three bar templates are kept as descriptions; OnAvatarUIActive builds a bar from one of
    // them when an avatar is admitted.
    m_bossAvatarInfoTemplet = UiTemplateNode::read(f, "m_bossAvatarInfoTemplet");
    m_spectialAvatarInfoTemplet = UiTemplateNode::read(f, "m_spectialAvatarInfoTemplet");
    m_normalAvatarInfoTemplet = UiTemplateNode::read(f, "m_normalAvatarInfoTemplet");
    if (auto it = f.find("m_UI_WeaponSelect"); it != f.end()) m_UI_WeaponSelect = ctx.component<UI_WeaponSelect>(*it);
    if (auto it = f.find("m_UI_ItemStore"); it != f.end()) m_UI_ItemStore = ctx.component<UI_ItemStore>(*it);
    if (auto it = f.find("attackModelReward"); it != f.end()) attackModelReward = ctx.component<UI_ItemSwitch>(*it);
    if (auto it = f.find("m_UI_WeaponDetial"); it != f.end()) m_UI_WeaponDetial = ctx.component<UI_WeaponDetial>(*it);
    if (auto it = f.find("m_UI_BagSystem"); it != f.end()) m_UI_BagSystem = ctx.component<UI_BagSystem>(*it);
}

// ---- bars ----

SceneAvatarUIInfo* BattleUIManager::AvatarBar(const Avatar* avatar) const {
    // The key is an address that a later avatar may reuse. The stored reference tells whether the
    // entry's own avatar still lives, so a dead one's bar is not returned for the newcomer.
    auto it = m_avatarInfoList.find(avatar);
    if (it == m_avatarInfoList.end() || !it->second.avatar) return nullptr;
    return it->second.bar.get();
}

namespace {
Avatar* avatarOf(const EventInfos& infos) {
    // The event stores a pointer, so there are two levels to test. A missing value and a stored
    // null both come out as null, and callers need a single check.
    Avatar* const* a = GetInfo<Avatar*>(infos, 0);
    return a ? *a : nullptr;
}
} // namespace

void BattleUIManager::OnAvatarUIActive(EventInfos& infos) {
    Avatar* avatar = avatarOf(infos);
    if (!avatar || !avatar->m_property) return;
    AvatarProperty& property = *avatar->m_property;
    // The player has a fixed panel and never enters m_avatarInfoList; the handlers for changes,
    // toughness breaks and removal make the same split.
    if (avatar->ObjectCamp() == Camp::player) {
        if (PlayerUIManager* panel = m_PlayerUIManager.get()) panel->SetUIInfo(&property, avatar->c_Name);
        return;
    }
    // One bar per avatar: a second admission refreshes the bar it has.
    if (SceneAvatarUIInfo* bar = AvatarBar(avatar)) {
        bar->targetProperty = &property;
        bar->RefreshInfo();
        return;
    }
    const bool boss = property.m_AvatarType == AvatarType::boss;
    const UiTemplateNode& templet = boss ? m_bossAvatarInfoTemplet
                                    : property.m_AvatarType == AvatarType::outstanding ? m_spectialAvatarInfoTemplet
                                                                                        : m_normalAvatarInfoTemplet;
    // A boss bar hangs on the display itself and stays where its template puts it. The others
    // follow their avatars and go under avatarInfoRoot, or under the display if there is no such
    // root.
    eng::Object* parent = boss || !avatarInfoRoot ? object() : avatarInfoRoot.get();
    eng::Object* copy = templet.instantiate(parent, false);
    if (!copy) return;
    auto* bar = copy->getComponent<SceneAvatarUIInfo>();
    // A bar without the component could not be filled or found again, so the copy is removed at
    // once and no entry is made.
    if (!bar) {
        eng::logError("BattleUIManager: the bar template of {} has no SceneAvatarUIInfo", avatar->c_Name);
        eng::Object::destroyImmediate(copy);
        return;
    }
    copy->setName(avatar->c_Name + "_UI_Info");
    copy->setActive(true);
    copy->transform().setLocalScale(glm::vec3(1.f));
    KernoAgentSpace::KernoAvatarAgent* agent = avatar->agent();
    // Placed right away so that the bar does not show at the template's spot until
    // UpdateAvatarBars first runs. That method later prefers m_HpPivot to the agent's own position
    // used here.
    if (!boss && agent) {
        placeAtWorld(copy, agent->object()->transform().position());
        KeepClear(copy);
    }
    // The configured name is preferred; c_Name steps in when the agent or its config is missing.
    const std::string configName = agent && agent->m_config ? agent->m_config->AvatarName() : avatar->c_Name;
    bar->SetUIInfo(&property, configName);
    m_avatarInfoList[avatar] = AvatarInfo{avatar, bar};
    copy->setActive(true);
}

// Handles the player completely by refreshing the panel and returning null, so callers need to
// deal with bars alone. A null result therefore means player, no avatar, or no bar, and in each
// case the caller has nothing more to do.
SceneAvatarUIInfo* BattleUIManager::RefreshedPanelOrBar(const EventInfos& infos) {
    Avatar* avatar = avatarOf(infos);
    if (!avatar) return nullptr;
    if (avatar->ObjectCamp() == Camp::player) {
        if (PlayerUIManager* panel = m_PlayerUIManager.get()) panel->RefreshInfo();
        return nullptr;
    }
    SceneAvatarUIInfo* bar = AvatarBar(avatar);
    // Pointed at the avatar's present property before any refresh, in case it is no longer the
    // object the bar was created with.
    if (bar) bar->targetProperty = avatar->m_property.get();
    return bar;
}

void BattleUIManager::OnAvatarPropertyChange(EventInfos& infos) {
    if (SceneAvatarUIInfo* bar = RefreshedPanelOrBar(infos)) bar->RefreshInfo();
}

void BattleUIManager::OnAvatarTBreak(EventInfos& infos) {
    if (SceneAvatarUIInfo* bar = RefreshedPanelOrBar(infos)) {
        // A break event without a duration is shown with 0 seconds.
        const float* seconds = GetInfo<float>(infos, 1);
        bar->ShowToughnessRecover(seconds ? *seconds : 0.f);
    }
}

void BattleUIManager::OnAvatarPSChange(EventInfos& infos) {
    Avatar* avatar = avatarOf(infos);
    if (!avatar || avatar->ObjectCamp() != Camp::player) return;
    PlayerUIManager* panel = m_PlayerUIManager.get();
    if (!panel) return;
    panel->RefreshInfo();
    // The panel is refreshed in any case; the floating change appears only when the event carries
    // its amount.
    if (const float* change = GetInfo<float>(infos, 1)) panel->ShowPSChangeValue(*change);
}

void BattleUIManager::OnHpSliderDestroy(EventInfos& infos) {
    Avatar* avatar = avatarOf(infos);
    if (!avatar || avatar->ObjectCamp() == Camp::player) return;
    auto it = m_avatarInfoList.find(avatar);
    if (it == m_avatarInfoList.end()) return;
    // Read before the entry is erased, since the iterator is void afterwards. The entry goes at
    // once and the object at the frame's end, so an event in between no longer reaches the dying
    // bar.
    SceneAvatarUIInfo* bar = it->second.bar.get();
    m_avatarInfoList.erase(it);
    if (bar) eng::Object::destroy(bar->object());
}

void BattleUIManager::UpdateAvatarBars() {
    for (auto it = m_avatarInfoList.begin(); it != m_avatarInfoList.end();) {
        Avatar* avatar = it->second.avatar.get();
        KernoAgentSpace::KernoAvatarAgent* agent = avatar ? avatar->agent() : nullptr;
        SceneAvatarUIInfo* bar = it->second.bar.get();
        // Losing the avatar, its agent or the bar ends the entry. A bar that outlived its avatar
        // is destroyed along with it, which also cleans up after avatars that vanished without a
        // death or disable event.
        if (!avatar || !agent || !bar) {
            if (bar) eng::Object::destroy(bar->object());
            it = m_avatarInfoList.erase(it);
            continue;
        }
        const bool boss = avatar->m_property && avatar->m_property->m_AvatarType == AvatarType::boss;
        // Boss bars keep their fixed place, and hidden bars are not worth projecting. Without a
        // property the avatar is treated as no boss.
        if (!boss && bar->object()->activeSelf()) {
            eng::Object* pivot = agent->m_HpPivot ? agent->m_HpPivot.get() : agent->object();
            // The bar returns to the point it follows before KeepClear runs, so the shift is
            // worked out from there and not from the last shifted place.
            placeAtWorld(bar->object(), pivot->transform().position());
            bar->object()->transform().setLocalScale(glm::vec3(1.f));
            KeepClear(bar->object());
        }
        ++it;
    }
}

// ---- what stands over the world keeps clear of the display ----

const std::vector<ScreenClearance::Box>& BattleUIManager::OwnPartBoxes() {
    // Read once a step and once a frame: every bar and number of a step shares them.
    const std::pair<int64_t, int64_t> now{eng::Time::frameCount(), eng::Time::fixedStepCount()};
    // m_partsRead covers the first call, when the stored pair might match by chance. Parts moved
    // after the first read of a step are not noticed until the next frame or step.
    if (m_partsRead && m_partsReadAt == now) return m_parts;
    m_partsRead = true;
    m_partsReadAt = now;
    // What follows a point of the world is no part of the display's own.
    std::vector<const eng::Object*> skip;
    // The prompt and the fairy's words are themselves passed to KeepClear. If they counted as
    // parts, each would be pushed away from its own box.
    if (eng::Component* button = interactiveButton.get()) skip.push_back(button->object());
    if (eng::ui::Text* fairy = m_FairyText.get()) skip.push_back(fairy->object());
    m_parts = ScreenClearance::PartBoxes(object(), skip);
    // The guide's hints belong to the key help.
    if (UIManager* pages = UIManager::Instance())
        if (UI_Guide* guide = pages->Page<UI_Guide>()) {
            std::vector<ScreenClearance::Box> hints = ScreenClearance::PartBoxes(guide->object(), {});
            m_parts.insert(m_parts.end(), hints.begin(), hints.end());
        }
    return m_parts;
}

void BattleUIManager::KeepClear(eng::Object* element, bool offView) {
    auto* rt = element ? eng::ui::RectTransform::of(element) : nullptr;
    if (!rt) return;
    // What follows a point out of the view stays out of sight with it.
    const glm::vec2 at = rt->position(), window = eng::ui::Screen::size();
    // A point exactly on the window's edge still counts as in view. Tips pass offView, so they are
    // moved even when their point lies outside.
    if (!offView && (at.x < 0.f || at.y < 0.f || at.x > window.x || at.y > window.y)) return;
    // An element that draws nothing has no box to clear and stays where it is.
    const std::optional<ScreenClearance::Box> box = ScreenClearance::DrawnBox(element);
    if (!box) return;
    const glm::vec2 move = ScreenClearance::ClearingMove(*box, OwnPartBoxes(), window);
    if (move != glm::vec2(0.f)) rt->setPosition(at + move);
}

void BattleUIManager::PlaceDoorSigns() {
    // Signs destroyed along with their rooms are forgotten first, so the list does not grow from
    // room to room.
    std::erase_if(m_signRests, [](const SignRest& s) { return !s.sign; });
    RoguelikeMap* map = RoguelikeMap::current.get();
    RougeLikeRoom* room = map ? map->currentRoom.get() : nullptr;
    if (!room) return;
    const glm::vec2 window = eng::ui::Screen::size();
    for (const auto& doorRef : room->alleywayList) {
        RougeRoomElement_Pass* door = doorRef.get();
        eng::MeshRenderer* sign = door ? door->m_MeshRenderer.get() : nullptr;
        if (!sign || !sign->mesh() || !sign->object()->activeInHierarchy()) continue;
        const std::vector<ScreenClearance::Box>& parts = OwnPartBoxes();
        eng::Transform& t = sign->object()->transform();
        auto rest = std::find_if(m_signRests.begin(), m_signRests.end(),
                                 [&](const SignRest& s) { return s.sign.get() == sign->object(); });
        // The resting place is recorded the first time a sign is seen, before it has ever been
        // lowered. Starting from it on each pass means the drop is chosen afresh; otherwise the
        // sign would sink further every frame and never rise again.
        if (rest == m_signRests.end()) rest = m_signRests.insert(m_signRests.end(), {sign->object(), t.localPosition()});
        t.setLocalPosition(rest->localPosition);
        // Lower on its door, never under the door's foot, to the highest spot the display
        // leaves clear (the least covered one when none is).
        const eng::Bounds& local = sign->mesh()->bounds();
        const glm::mat4& toWorld = t.localToWorld();
        std::vector<glm::vec3> corners;
        // The three low bits of i choose between minimum and maximum on x, y and z, which yields
        // all eight corners: i = 5 takes max.x, min.y and max.z. World corners are needed because
        // the sign may be turned or scaled.
        for (int i = 0; i < 8; ++i)
            corners.emplace_back(toWorld * glm::vec4((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                                                     (i & 4) ? local.max.z : local.min.z, 1.f));
        float bottom = INFINITY, top = -INFINITY;
        for (const glm::vec3& c : corners) bottom = std::min(bottom, c.y), top = std::max(top, c.y);
        // The room below the sign down to the door's origin. A sign whose bottom is at 3 over a
        // door at 1 may drop by 2; one already below the origin may not drop at all.
        const float reach = std::max(0.f, bottom - door->transform().position().y);
        // An eighth of the sign's height. The floor of 1e-3 keeps the step above zero for a flat
        // mesh, for which the loop would otherwise never advance.
        const float step = std::max(top - bottom, 1e-3f) / 8.f;
        float bestDrop = 0.f, bestCover = INFINITY;
        // Tries spots from the top down and stops at the first uncovered one. With a step of 0.1
        // and a reach of 0.25 it tests 0, 0.1 and 0.2; the small allowance keeps a drop equal to
        // the reach from being lost to rounding.
        for (float drop = 0.f; drop <= reach + 1e-4f && bestCover > 0.f; drop += step) {
            // Starts inside out, so the first corner sets both limits.
            ScreenClearance::Box box{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
            bool seen = true;
            for (const glm::vec3& c : corners) {
                const glm::vec3 s = eng::ui::Screen::worldToScreen(c - glm::vec3(0.f, drop, 0.f));
                seen = seen && s.z > 0.f;
                box.min = glm::min(box.min, glm::vec2(s));
                box.max = glm::max(box.max, glm::vec2(s));
            }
            // A corner that is not in front of the camera has no usable screen point. The search
            // ends with the best spot so far, which is the resting place if this happens on the
            // first try.
            if (!seen) break;
            const float cover = ScreenClearance::CoveredArea(box, parts, window);
            // Strictly less, so that of two equally covered spots the higher one wins.
            if (cover < bestCover) bestCover = cover, bestDrop = drop;
        }
        // The drop was measured on world corners and is applied in world space, whereas the
        // resting place is kept in local space.
        if (bestDrop > 0.f) t.setPosition(t.position() - glm::vec3(0.f, bestDrop, 0.f));
    }
}

void BattleUIManager::lateUpdate() {
    // The fairy's words follow it between their own placings.
    if (eng::ui::Text* words = m_FairyText.get(); words && words->object()->activeInHierarchy() &&
                                                  words->object()->parent() == avatarInfoRoot.get())
        KeepClear(words->object());
    // update sets the prompt back on its projected point each frame, so this shift starts from
    // there.
    if (eng::Component* button = interactiveButton.get(); button && button->object()->activeInHierarchy())
        KeepClear(button->object());
    PlaceDoorSigns();
}

void BattleUIManager::DoPsShake() {
    if (PlayerUIManager* panel = m_PlayerUIManager.get()) panel->DoPsShake();
}

// ---- control page, reward and store pages ----

void BattleUIManager::DoWeaponSwitch() {
    if (UIManager* pages = UIManager::Instance())
        if (UI_TouchControl* control = pages->Page<UI_TouchControl>()) control->DoWeaponSwitch();
}

bool BattleUIManager::EnemyOnField() {
    BattleBase* battle = BattleTool::Instance().m_battle.get();
    // No battle counts as no enemy, so a reward announced outside a battle opens directly.
    if (!battle) return false;
    bool any = false;
    battle->ForeachAvatar([&any](Avatar* a) {
        // The visitor cannot stop the walk, so the result is carried along and further tests are
        // skipped once an enemy is found. Inactive, dead or empty-health enemies do not hold a
        // reward back.
        any = any || (a->ObjectCamp() == Camp::Enemy && a->isActive && !a->ifDead() && a->m_property && a->m_property->Hp > 0.f);
    });
    return any;
}

bool BattleUIManager::RewardPageShown() const {
    const UI_WeaponSelect* weapons = m_UI_WeaponSelect.get();
    const UI_ItemSwitch* blessings = attackModelReward.get();
    return (weapons && weapons->object()->activeInHierarchy()) || (blessings && blessings->object()->activeInHierarchy());
}

void BattleUIManager::OnRewardOpen(EventInfos& infos) {
    if (EnemyOnField()) {
        // The event's values are copied, because the reference is not ours to keep after the
        // handler returns. update opens the entry once the field is clear.
        m_heldRewards.push_back(infos);
        return;
    }
    OpenRewardPage(infos);
}

void BattleUIManager::OpenRewardPage(EventInfos& infos) {
    const RewardType* type = GetInfo<RewardType>(infos, 0);
    std::optional<RewardType> given = type ? std::optional(*type) : std::nullopt;
    // The grid dungeon's fight rooms announce their reward without a kind: they offer the cards
    // of one of the blessing pools that hold any.
    if (!given) {
        std::vector<RewardType> pools;
        // Empty and missing pools are left out before the draw, so the random index cannot land on
        // a pool without cards.
        for (RewardType k : {RewardType::buffReward01, RewardType::buffReward02, RewardType::buffReward03, RewardType::buffReward04})
            if (const auto* pool = RewardSystem::Instance().GetBlessingBuff(k); pool && !pool->empty()) pools.push_back(k);
        if (pools.empty()) {
            eng::logWarning("BattleUIManager: no blessing pool holds a card for a room's reward");
            return;
        }
        given = pools[static_cast<size_t>(BattleTool::rng.range(static_cast<int>(pools.size())))];
    }
    UIManager* pages = UIManager::Instance();
    if (!pages) return;
    eng::Ref<BattleUIManager> self(this);
    const RewardType kind = *given;
    // Set before the request: if the callback ran immediately, setting it afterwards would leave
    // it on and hold back all later rewards. The callback clears it first, even when the page
    // turns out to be missing.
    m_rewardComing = true;
    pages->RequestBlurCapture([self, kind](std::shared_ptr<eng::Texture> capture) {
        BattleUIManager* me = self.get();
        if (!me) return;
        me->m_rewardComing = false;
        // Weapon rewards have their own page; all other kinds share the card page, which is told
        // the kind. Both receive the backdrop before they open.
        if (kind == RewardType::weapon_reward) {
            UI_WeaponSelect* page = me->m_UI_WeaponSelect.get();
            if (!page) return;
            page->SetBackdropTexture(std::move(capture));
            page->OnEnableUI({});
        } else {
            UI_ItemSwitch* page = me->attackModelReward.get();
            if (!page) return;
            page->SetBackdropTexture(std::move(capture));
            page->OnInite(kind);
        }
    });
}

void BattleUIManager::OpenStorePage(std::vector<StoreItemInfo> configList,
                                    std::function<void(StorehouseItemConfig*, StoreListPage*)> buyCallback,
                                    std::function<std::vector<std::string>(StorehouseItemConfig*)> itemInfoCallback) {
    if (UI_Page_BuffBag* bag = UI_Page_BuffBag::Instance()) {
        oldBagPagePos = bag->transform().position();
        // The buff bar is moved away rather than disabled. Disabling it would withdraw Instance()
        // and its event subscriptions, so effects could not reach it while the store is open, and
        // CloseStorePage could not find it to put it back.
        bag->transform().setPosition(glm::vec3(0.f, -1000.f, 0.f));
    }
    UI_ItemStore* store = m_UI_ItemStore.get();
    if (!store) return;
    // The store is filled before it is activated, so it does not appear with an earlier offer.
    store->OnInite(std::move(configList), std::move(buyCallback), std::move(itemInfoCallback));
    store->object()->setActive(true);
}

void BattleUIManager::RefreshWeaponDetial(const std::shared_ptr<eng::ConfigAsset>& item, Action confirmFunc) {
    UI_WeaponDetial* panel = m_UI_WeaponDetial.get();
    // An item that is not a weapon gives null here, and the panel keeps what it shows.
    auto weapon = std::dynamic_pointer_cast<SItem_WeaponConfig>(item);
    if (!panel || !weapon) return;
    panel->RefreshWeaponDetial(std::move(weapon), std::move(confirmFunc));
}

void BattleUIManager::CloseWeaponDetial() {
    if (UI_WeaponDetial* panel = m_UI_WeaponDetial.get()) panel->Close();
}

void BattleUIManager::CloseStorePage() {
    // Puts back the position saved by the last OpenStorePage, so it has to follow such a call.
    if (UI_Page_BuffBag* bag = UI_Page_BuffBag::Instance()) bag->transform().setPosition(oldBagPagePos);
    if (UI_ItemStore* store = m_UI_ItemStore.get()) store->object()->setActive(false);
}

void BattleUIManager::OpenPlayerPage() {
    if (UIManager* pages = UIManager::Instance()) pages->OpenPage("UI_Player", true, nullptr, false, {});
}

void BattleUIManager::OpenSettingPage() {
    if (UIManager* pages = UIManager::Instance()) pages->OpenSettingPage(true, 4);
}

// ---- buff bar ----

void BattleUIManager::AddBuffItem(EffectBase* effect) {
    // Without an enabled bar the call is dropped, not stored. An effect added at such a time has
    // no icon later either, and its updates and removal then find nothing to act on.
    if (UI_Page_BuffBag* bag = UI_Page_BuffBag::Instance()) bag->AddBuffItem(effect);
}

void BattleUIManager::UpdateBuffItem(EffectBase* effect, float mask, const std::string& text) {
    if (UI_Page_BuffBag* bag = UI_Page_BuffBag::Instance()) bag->UpdateItem(effect, mask, text);
}

void BattleUIManager::RemoveBuffItem(EffectBase* effect) {
    if (UI_Page_BuffBag* bag = UI_Page_BuffBag::Instance()) bag->RemoveItem(effect);
}

ENG_SERVICE_RESET(BattleUIManager, [] { BattleUIManager::instance.reset(); })
