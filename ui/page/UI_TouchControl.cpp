/*
 * Turns touches on the battle page into input instructions, and keeps the page's counters, potion
 * mask and backup weapon picture in step with the game. A press sends its first instruction at
 * once and sets a flag or drag vector; FeedInput repeats the held ones from those, run both by
 * update and by the input's OnUpdateFrameInput event. The events registered in onEnable redraw the
 * widgets, and onDisable takes the same registrations back. Cool-downs and the count-up are tasks
 * that hold a Ref to the page and look it up again after a wait, since the page may be gone when
 * they resume.
 */
#include "ui/page/UI_TouchControl.h"

#include "behaviour/runtime/BattleBehavior.h"
#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/weapon/WeaponPrototype.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "core/input/ExternalInput.h"
#include "core/resource/ResourcesManager.h"
#include "effects/trigger/TriggerLink.h"
#include "engine/base/Time.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/task/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "engine/resource/Fields.h"
#include "progression/inventory/StorehouseItemConfig.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/item/SItem_Weapon.h"
#include "progression/profile/PlayerInfoManager.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/common/SpriteTexture.h"
#include "ui/page/UI_EventAgent.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

ENG_REGISTER_COMPONENT(UI_TouchControl, "UI_TouchControl");
ENG_UI_HANDLER(UI_TouchControl, "UI_TouchControl", UseHpAgentia);
ENG_UI_HANDLER(UI_TouchControl, "UI_TouchControl", DoWeaponSwitch);

namespace {
const eng::ui::PointerEvent* pointerOf(const EventInfos& objs) { return GetInfo<eng::ui::PointerEvent>(objs, 0); }

// The agent that forwarded the event is its second info. Without one the result is an empty
// string, which matches none of the tags compared in the handlers, so the event is ignored.
std::string tagOf(const EventInfos& objs) {
    UI_EventAgent* const* agent = GetInfo<UI_EventAgent*>(objs, 1);
    return agent && *agent ? (*agent)->information : std::string();
}

void add(InputInstruct i) { ExternalInput::Instance().AddExternalInput(i); }

// An unchanged string is not set again. CountUp comes through here for three counters each frame,
// and often the shown number is the same as before.
void setText(const eng::Ref<eng::ui::Text>& t, const std::string& s) {
    if (eng::ui::Text* text = t.get(); text && text->text() != s) text->setText(s);
}

// A slot's look: under the display its fade learns the new alpha (a picture shown after a
// story's fade is not held at the alpha of the empty slot it once was).
void paint(eng::ui::Image& image, const glm::vec4& colour) {
    if (BattleUIManager* hud = BattleUIManager::Instance()) hud->m_UIEffect.SetColor(image, colour);
    else image.color = colour;
}
} // namespace

// ---- joystick and buttons ----

void UI_TouchControl::OnPointerDown(EventInfos objs) {
    const std::string tag = tagOf(objs);
    if (tag == "0") {
        const eng::ui::PointerEvent* e = pointerOf(objs);
        if (!e) return;
        dragState = true;
        // The base jumps to the finger, so the stick is centred wherever the touch began. The
        // press point kept below is the origin that OnDrag measures from.
        if (eng::ui::RectTransform* base = joystickBase.get()) base->setPosition(e->position);
        dragBeginPos = e->position;
    } else if (tag == "1") {
        Button_A_Down();
    } else if (tag == "2") {
        Button_B_Down();
    } else if (tag == "3") {
        Button_C_Down();
    } else if (tag == "4") {
        Button_D_Down();
    }
}

// There is no branch for tag "4": the dodge button sets no held flag, so its release has nothing
// to clear.
void UI_TouchControl::OnPointerUp(EventInfos objs) {
    const std::string tag = tagOf(objs);
    if (tag == "0") {
        dragState = false;
        // Undoes the jump made on press by going back to the place onEnable stored.
        if (eng::ui::RectTransform* base = joystickBase.get()) base->anchoredPosition = oldPos;
        if (eng::ui::RectTransform* knob = joystickKnob.get()) knob->anchoredPosition = glm::vec2(0.f);
    } else if (tag == "1") {
        Button_A_Up();
    } else if (tag == "2") {
        Button_B_Up();
    } else if (tag == "3") {
        Button_C_Up();
    }
}

void UI_TouchControl::OnDrag(EventInfos objs) {
    if (tagOf(objs) != "0") return;
    const eng::ui::PointerEvent* e = pointerOf(objs);
    if (!e) return;
    // The offset runs from the press point, not from the previous drag event, so the direction
    // does not depend on how often drag events arrive.
    const glm::vec2 v = e->position - dragBeginPos;
    eng::ui::RectTransform* knob = joystickKnob.get();
    // Also keeps a zero vector away from normalize, which would divide by its length.
    if (glm::length(v) > 0.1f) {
        // The result has the length maxKnobDistance however far the finger went, so the stick
        // gives a direction and no strength. With the default 25, an offset of (3, 4) becomes
        // (0.6, 0.8) * 25 = (15, 20).
        const glm::vec2 dir = glm::normalize(v) * maxKnobDistance;
        ExternalInput::Instance().InputDir = dir;
        // Kept because a finger held still may send no more drag events; FeedInput writes this
        // copy back into InputDir for as long as dragState is set.
        dragDir = dir;
        add(InputInstruct::any_move);
        if (knob) knob->anchoredPosition = dir;
    } else if (knob) {
        knob->anchoredPosition = glm::vec2(0.f);
    }
}

// Sends the press itself and the first hold. The flag makes FeedInput repeat only the hold, so
// attack_a goes out once per press however long the finger stays down. Buttons B and C work the
// same way.
void UI_TouchControl::Button_A_Down() {
    add(InputInstruct::attack_a);
    add(InputInstruct::attack_a_hold);
    buttonAState = true;
}
void UI_TouchControl::Button_B_Down() {
    add(InputInstruct::attack_b);
    add(InputInstruct::attack_b_hold);
    buttonBState = true;
}
void UI_TouchControl::Button_C_Down() {
    add(InputInstruct::attack_c);
    add(InputInstruct::attack_c_hold);
    buttonCState = true;
}
void UI_TouchControl::Button_D_Down() { add(InputInstruct::dodge); }

// Since it has two callers, a held button can add its hold instruction more than once in a frame;
// receivers must not count them as presses. The argument is not used.
void UI_TouchControl::FeedInput(EventInfos&) {
    ExternalInput& input = ExternalInput::Instance();
    if (dragState) {
        input.InputDir = dragDir;
        add(InputInstruct::any_move);
    } else {
        // Written on each call without a drag, not only on release, so whatever InputDir held
        // before is replaced by zero.
        input.InputDir = glm::vec2(0.f);
    }
    if (buttonAState) add(InputInstruct::attack_a_hold);
    if (buttonBState) add(InputInstruct::attack_b_hold);
    if (buttonCState) add(InputInstruct::attack_c_hold);
}

void UI_TouchControl::update() {
    // FeedInput takes a non-const reference, which a temporary cannot bind to, hence the named
    // empty list.
    EventInfos none;
    FeedInput(none);
}

// ---- potion ----

void UI_TouchControl::UseHpAgentia() {
    // The order matters: while the mask is above 0 the short circuit skips the storehouse call, so
    // a tap during the cool-down does not drink a potion.
    if (hpaMask > 0.f || !StorehouseManager::Instance().UseHpAgentia()) return;
    // Must be set before the task runs, because PotionCoolDown leaves its loop as soon as it finds
    // the value at 0 or below.
    hpaMask = 1.f;
    if (eng::ui::Image* mask = hpaMaskImage.get()) mask->setFillAmount(1.f);
    // One cool-down at a time: a potion drunk as the last one ends starts it afresh.
    if (m_potion) tasks().stop(m_potion);
    m_potion = tasks().start(PotionCoolDown(this));
}

// The id is zeroed only where the task reaches its end, so the runner is asked as well: a task
// that stopped earlier would leave an old id behind.
bool UI_TouchControl::potionCooling() { return m_potion && tasks().running(m_potion); }

// Static and given a Ref instead of using this, because the page can be destroyed while the task
// waits. The pointer from self.get() is only good until the next co_await.
eng::Task UI_TouchControl::PotionCoolDown(eng::Ref<UI_TouchControl> self) {
    // The mask drains over the cool-down's real time, set every 0.2 s.
    constexpr double kCoolDownSeconds = 3.0;
    for (eng::Elapsed t(eng::Elapsed::Real);;) {
        UI_TouchControl* me = self.get();
        // The negated comparison also ends the loop on NaN, which a plain "<= 0" would let
        // through.
        if (!me || !(me->hpaMask > 0.f)) break;
        auto w = eng::realSeconds(0.2);
        co_await w;
        me = self.get();
        if (!me) co_return;
        // Worked out from the time since the start, not by subtracting a step, so late wake-ups do
        // not add up: at 1.5 s the mask stands at 1 - 1.5 / 3 = 0.5. The loop ends on the first
        // tick at or after 3 s.
        me->hpaMask = 1.f - t.fraction(kCoolDownSeconds);
        if (eng::ui::Image* mask = me->hpaMaskImage.get()) mask->setFillAmount(me->hpaMask);
    }
    if (UI_TouchControl* me = self.get()) me->m_potion = 0;
}

void UI_TouchControl::ShowPotionCount() {
    setText(hpAgentiaCountText, std::to_string(StorehouseManager::Instance().curHpAgentiaCount()));
}

void UI_TouchControl::OnHpAgentiaChange(EventInfos&) { ShowPotionCount(); }

// ---- weapon switch ----

void UI_TouchControl::FindBackupWeaponImages() {
    // The pictures are found by child path and not read from the template. A Ref that is still
    // empty is looked for again on the next call, so both callers run this before using the
    // images.
    if (!backupWeaponImageMask)
        if (eng::Object* o = object()->findChild("BackupWeapon/WeaponPictureMask")) backupWeaponImageMask = o->getComponent<eng::ui::Image>();
    if (!backupWeaponImage)
        if (eng::Object* o = object()->findChild("BackupWeapon/WeaponPicture")) backupWeaponImage = o->getComponent<eng::ui::Image>();
}

void UI_TouchControl::DoWeaponSwitch() {
    StorehouseManager& store = StorehouseManager::Instance();
    // Refused during the cool-down or with no spare weapon, before anything has been changed.
    if (!backupWeaponSwitchEnable || !store.backupWeapon) return;
    FindBackupWeaponImages();
    // The swap comes before currentWeapon is read below, so the attack is taken from the weapon
    // now in hand.
    store.SwitchBackupWeapon();
    backupWeaponSwitchEnable = false;
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    if (player) {
        if (auto idle = player->GetNameOfAnimation(AnimationType::idle)) player->DoPerform(*idle, 0.f);
        // The conditional yields a temporary; binding it to a const reference keeps it alive to
        // the end of the block. It is null with empty hands.
        const auto& proto = store.currentWeapon ? store.currentWeapon->m_proto : nullptr;
        if (proto) {
            // A moving player enters through linkA, a standing one through linkB. If no behaviour
            // can be made from the entry, the switch still stands and the cool-down still runs.
            const auto& entry = ExternalInput::Instance().IfAnyMove() ? proto->playerAttackModel_linkA : proto->playerAttackModel_linkB;
            if (auto behaviour = TriggerLink::MakeBehavior(entry)) TriggerLink::InterruptInto(player, std::move(behaviour), 0.f);
        }
    }
    // OnWeaponChange paints this mask white while there is no backup weapon, so the
    // half-transparent black of a cool-down is set again here.
    if (eng::ui::Image* mask = backupWeaponImageMask.get()) paint(*mask, glm::vec4(0.f, 0.f, 0.f, 0.5f));
    // Started after the swap: OnWeaponChange sets the fill to 0, and a change raised during the
    // swap would otherwise wipe the full mask this task begins with.
    tasks().start(WeaponCoolDown(this, GlobalValuePropertyConfig::config().stimeSwitchWeapon));
}

eng::Task UI_TouchControl::WeaponCoolDown(eng::Ref<UI_TouchControl> self, float seconds) {
    float fill = 1.f;
    if (UI_TouchControl* me = self.get())
        if (eng::ui::Image* mask = me->backupWeaponImageMask.get()) mask->setFillAmount(fill);
    for (eng::Elapsed t(eng::Elapsed::Real); fill > 0.f;) {
        auto w = eng::realSeconds(0.05);
        co_await w;
        UI_TouchControl* me = self.get();
        if (!me) co_return;
        // For a switch time of 2 s, the mask is at 1 - 0.5 / 2 = 0.75 after half a second. The
        // fill lives in the task, unlike the potion's, because only backupWeaponSwitchEnable is
        // needed outside it.
        fill = 1.f - t.fraction(seconds);
        if (eng::ui::Image* mask = me->backupWeaponImageMask.get()) mask->setFillAmount(fill);
    }
    // The switch is given back only here and in onEnable, so a task that ends early relies on the
    // page being enabled again.
    if (UI_TouchControl* me = self.get()) me->backupWeaponSwitchEnable = true;
}

// Draws the slot from the storehouse's present state and ignores the argument, which is why
// onEnable can call it with an empty list.
void UI_TouchControl::OnWeaponChange(EventInfos&) {
    FindBackupWeaponImages();
    eng::ui::Image* picture = backupWeaponImage.get();
    eng::ui::Image* mask = backupWeaponImageMask.get();
    const auto& backup = StorehouseManager::Instance().backupWeapon;
    if (!backup || !picture) {
        if (picture) {
            // An empty slot drops its sprite and turns transparent, while the mask is shown whole
            // in white. The path below must therefore reset both colours, not just the sprite.
            picture->setSprite(nullptr);
            paint(*picture, glm::vec4(0.f));
        }
        if (mask) {
            paint(*mask, glm::vec4(1.f));
            mask->setFillAmount(1.f);
        }
        return;
    }
    paint(*picture, glm::vec4(1.f));
    const std::string path = backup->m_config ? backup->m_config->itemImagePath : std::string();
    SpriteTexture::apply(*picture, ResourcesManager::instance().LoadSpriteSynchronous(path, ".jpg"));
    if (mask) {
        paint(*mask, glm::vec4(0.f, 0.f, 0.f, 0.5f));
        // An empty fill means the weapon is ready; WeaponCoolDown raises it to 1 when a switch
        // begins.
        mask->setFillAmount(0.f);
    }
}

// ---- counters ----

std::string UI_TouchControl::TransIntToStringValue(int value) {
    // 99999 is shown in full and 100000 becomes "100.0K". Negative values are below the limit too
    // and are printed as they are.
    if (value < 100000) return std::to_string(value);
    // One decimal, halves away from zero.
    const double tenths = std::round(static_cast<double>(value) / 100.0);
    // The value is already a whole number of tenths, so the format has nothing left to round:
    // 100050 / 100 = 1000.5, rounded to 1001, prints as "100.1K".
    return fmt::format("{:.1f}K", tenths / 10.0);
}

void UI_TouchControl::ShowCounters(int gold, int soul, int jade) {
    setText(m_goldCoin, TransIntToStringValue(gold));
    setText(m_SoulStone, TransIntToStringValue(soul));
    setText(m_Jade, TransIntToStringValue(jade));
}

void UI_TouchControl::OnCurrencyChange(EventInfos& infos) {
    // An older count-up would go on writing to the same texts, so it is stopped before either path
    // below.
    if (m_countUp) tasks().stop(m_countUp);
    m_countUp = 0;
    const PlayerInfo& profile = PlayerInfoManager::Instance().m_PlayerInfo;
    // The list may hold no amount, as when onEnable calls this; that is handled like a gain.
    const int* change = GetInfo<int>(infos, 0);
    if (change && *change < 0) {
        // A spend shows at once: the counters never read less than was just paid from them.
        curGoldCoin = profile.m_goldCoin;
        curSoulStone = profile.m_soulStone;
        curJade = profile.m_jade;
        ShowCounters(curGoldCoin, curSoulStone, curJade);
        return;
    }
    // A gain counts up afresh from the last values shown in full.
    m_countUp = tasks().start(CountUp(this));
}

// Asks the runner too, for the same reason as potionCooling.
bool UI_TouchControl::countingUp() { return m_countUp && tasks().running(m_countUp); }

eng::Task UI_TouchControl::CountUp(eng::Ref<UI_TouchControl> self) {
    float elapsed = 0.f;
    while (elapsed < 1.f) {
        UI_TouchControl* me = self.get();
        if (!me) co_return;
        // Counts frame time, not the real time of the two cool-downs, and adds it before drawing,
        // so the first drawn step has already moved.
        elapsed += eng::Time::deltaTime();
        const PlayerInfo& profile = PlayerInfoManager::Instance().m_PlayerInfo;
        const float t = std::clamp(elapsed, 0.f, 1.f);
        auto lerp = [t](int from, int to) {
            // The cast cuts the fraction off: from 100 to 201 at t = 0.5 gives 150.5, shown as
            // 150.
            return static_cast<int>(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t);
        };
        me->ShowCounters(lerp(me->curGoldCoin, profile.m_goldCoin), lerp(me->curSoulStone, profile.m_soulStone),
                         lerp(me->curJade, profile.m_jade));
        auto w = eng::nextFrame();
        co_await w;
    }
    if (UI_TouchControl* me = self.get()) {
        const PlayerInfo& profile = PlayerInfoManager::Instance().m_PlayerInfo;
        // The end values come straight from the profile, because a float holds whole numbers
        // exactly only up to 16777216 and the interpolated result could miss a large total.
        me->ShowCounters(profile.m_goldCoin, profile.m_soulStone, profile.m_jade);
        // The start values move only when a count has finished. A count from 100 to 150
        // interrupted by a gain of 10 therefore starts again at 100 and runs to 160.
        me->curGoldCoin = profile.m_goldCoin;
        me->curSoulStone = profile.m_soulStone;
        me->curJade = profile.m_jade;
        me->m_countUp = 0;
    }
}

// ---- life ----

void UI_TouchControl::onEnable() {
    UI_EventReceiver::onEnable();
    const PlayerInfo& profile = PlayerInfoManager::Instance().m_PlayerInfo;
    // Changes made while the page was off are taken over at once instead of being counted up.
    curGoldCoin = profile.m_goldCoin;
    curSoulStone = profile.m_soulStone;
    curJade = profile.m_jade;
    ShowCounters(curGoldCoin, curSoulStone, curJade);
    dragState = false;
    if (eng::ui::RectTransform* base = joystickBase.get()) oldPos = base->anchoredPosition;
    ExternalInput::Instance().m_eventGroup.AddEvent(ExternalInput::IExternalInputEvent::OnUpdateFrameInput,
                                                    EventCallBack(this, &UI_TouchControl::FeedInput));
    // Outside a battle there is no manager, and the page then hears of neither weapon nor potion
    // changes.
    if (BattleManager* battle = BattleManager::instance.get()) {
        battle->m_battleEventGroup.AddEvent(BattleEventType::OnWeaponChange, EventCallBack(this, &UI_TouchControl::OnWeaponChange));
        battle->m_battleEventGroup.AddEvent(BattleEventType::OnHpAgentiaChange,
                                            EventCallBack(this, &UI_TouchControl::OnHpAgentiaChange));
    }
    auto& bus = BattleTool::Instance().m_IEventGroup;
    for (auto e : {AvatarBattleEventType::goldCoinChange, AvatarBattleEventType::soulStoneChange,
                   AvatarBattleEventType::jadeCountChange})
        bus.AddEvent(e, EventCallBack(this, &UI_TouchControl::OnCurrencyChange));
    hpaMask = 0.f;
    if (eng::ui::Image* mask = hpaMaskImage.get()) mask->setFillAmount(0.f);
    // A cool-down cut short by the page going (the player's death) must not leave the switch off.
    backupWeaponSwitchEnable = true;
    ShowPotionCount();
    EventInfos none;
    // No event has come yet for the present state, so the handlers are called by hand to draw it.
    OnWeaponChange(none);
    OnCurrencyChange(none);
}

void UI_TouchControl::onDisable() {
    UI_EventReceiver::onDisable();
    // Each removal repeats an event and method pair from onEnable. A registration added there
    // needs its counterpart here, or the group keeps calling a disabled page.
    ExternalInput::Instance().m_eventGroup.RemoveEvent(ExternalInput::IExternalInputEvent::OnUpdateFrameInput,
                                                       EventCallBack(this, &UI_TouchControl::FeedInput));
    // Looked up afresh, since the battle may have ended while the page was open.
    if (BattleManager* battle = BattleManager::instance.get()) {
        battle->m_battleEventGroup.RemoveEvent(BattleEventType::OnWeaponChange,
                                               EventCallBack(this, &UI_TouchControl::OnWeaponChange));
        battle->m_battleEventGroup.RemoveEvent(BattleEventType::OnHpAgentiaChange,
                                               EventCallBack(this, &UI_TouchControl::OnHpAgentiaChange));
    }
    auto& bus = BattleTool::Instance().m_IEventGroup;
    for (auto e : {AvatarBattleEventType::goldCoinChange, AvatarBattleEventType::soulStoneChange,
                   AvatarBattleEventType::jadeCountChange})
        bus.RemoveEvent(e, EventCallBack(this, &UI_TouchControl::OnCurrencyChange));
    // A finger still down when the page goes lets go of everything.
    dragState = buttonAState = buttonBState = buttonCState = false;
}

void UI_TouchControl::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    UI_EventReceiver::load(f, ctx);
    // A key absent from the template leaves its Ref as it was, so the code that uses these widgets
    // tests get() first.
    auto text = [&](const char* name, eng::Ref<eng::ui::Text>& into) {
        if (auto it = f.find(name); it != f.end()) into = ctx.component<eng::ui::Text>(*it);
    };
    auto rect = [&](const char* name, eng::Ref<eng::ui::RectTransform>& into) {
        if (auto it = f.find(name); it != f.end()) into = ctx.component<eng::ui::RectTransform>(*it);
    };
    text("hpAgentiaCountText", hpAgentiaCountText);
    text("m_goldCoin", m_goldCoin);
    text("m_SoulStone", m_SoulStone);
    text("m_Jade", m_Jade);
    if (auto it = f.find("hpaMaskImage"); it != f.end()) hpaMaskImage = ctx.component<eng::ui::Image>(*it);
    rect("joystickBase", joystickBase);
    rect("joystickKnob", joystickKnob);
    eng::Fields(f, ctx.name).get("maxKnobDistance", maxKnobDistance);
}
