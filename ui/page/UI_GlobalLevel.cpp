/*
 * Lists the permanent upgrades and sells one level per press. RefreshPage sums the levels of the
 * listed tracks into the progress and fills one entry per track; the entry's button carries the
 * track index as text, which OnPointerUp reads back for BuyTrack to pay, save and refresh the list
 * again. buttonState and a timed task hold off further presses for a moment. When the page goes
 * off it reports the player's health on the battle bus and, at 100 percent, may ask for a story
 * event.
 */
#include "ui/page/UI_GlobalLevel.h"

#include "combat/avatar/Avatar.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "core/event/GameEventType.h"
#include "core/language/LanguageConfig.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/profile/PlayerInfoManager.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/common/PageTools.h"
#include "ui/page/UIManager.h"
#include "ui/page/UpgradeTracks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

ENG_REGISTER_COMPONENT(UI_GlobalLevel, "UI_GlobalLevel");
ENG_UI_HANDLER(UI_GlobalLevel, "UI_GlobalLevel", OnClickClose);

namespace {
struct TrackTexts {
    const char* title;
    const char* desc;
};

TrackTexts textsOf(int index) {
    // The cases are the indexes of kListed, which leaves out 3. A track added to that list needs a
    // case here and in valueOf, or it falls to the default.
    switch (index) {
    case 0: return {"glevel_hpAgentiaCount", "glevel_hpAgentiaCountDesc"};
    case 1: return {"glevel_hpAgentiaFactor", "glevel_hpAgentiaFactorDesc"};
    case 2: return {"glevel_hp", "glevel_hpDesc"};
    case 4: return {"glevel_luckGoldCoin", "glevel_luckGoldCoinDesc"};
    case 5: return {"gLevel_FairyAttack", "gLevel_FairyAttackDesc"};
    case 6: return {"gLevel_FairyAttackSpeed", "gLevel_FairyAttackSpeedDesc"};
    case 7: return {"gLevel_Odin's Boon", "gLevel_Odin's BoonDesc"};
    default: return {"", ""};
    }
}

std::string valueOf(const PlayerInfo& info, int index) {
    switch (index) {
    case 0: return std::to_string(info.GetPlayerHpAgentiaCount());
    // Factors and probabilities are kept as fractions: 0.25 is multiplied to 25 before the percent
    // sign is added.
    case 1: return PageTools::GeneralNumber(static_cast<double>(info.GetPlayerHpAgentiaFactor()) * 100.0) + "%";
    case 2:
        // The health shown is the profile's value on top of the base health configured for the
        // player's avatar.
        return std::to_string(info.GetPlayerMaxHp() +
                              GameAvatarValueConfig::instance().GatBaseHp(GlobalValuePropertyConfig::config().playerID));
    case 4: return PageTools::GeneralNumber(static_cast<double>(info.GetPlayergoldCoinDropProbability()) * 100.0) + "%";
    case 5: return std::to_string(info.GetFairyAttack());
    case 6: return PageTools::GeneralNumber(static_cast<double>(info.GetFairyAttackSpeed()));
    case 7: return std::to_string(info.GetOdinsBoonDesc());
    default: return "";
    }
}

void setPicture(eng::Object* root, std::string_view path, const std::string& texture) {
    if (eng::ui::Image* image = PageTools::ImageAt(root, path))
        if (!texture.empty()) image->setSprite(eng::Texture::load(texture));
}
} // namespace

// Under the default rounding mode 0.125 gives 12.5 and becomes 12, while 0.375 gives 37.5 and
// becomes 38.
int UI_GlobalLevel::ProcessPercent(double p) { return static_cast<int>(std::nearbyint(p * 100.0)); }

void UI_GlobalLevel::onEnable() {
    UI_EventReceiver::onEnable();
    PageTools::PlaySound(GlobalSoundEffectConfig::config().levelStoreOpen);
    // onDisable stops the lock task, which then cannot set this back itself; without the reset a
    // page closed right after a press would open with dead buttons.
    buttonState = true;
    RefreshPage();
}

void UI_GlobalLevel::RefreshPage() {
    const PlayerInfo& info = PlayerInfoManager::Instance().m_PlayerInfo;
    // The sums start anew because this runs on each opening and after each purchase.
    curLevel = 0;
    totalLevel = 0;
    for (int index : kListed) {
        curLevel += UpgradeTracks::LevelOf(info, index);
        totalLevel += UpgradeTracks::ListLength(index);
    }
    // 7 levels out of 28 give 0.25, thus 25 %. Empty tracks give 0 instead of a division by zero,
    // and the clamp holds a level above its track's length at 1.
    const double p = totalLevel > 0 ? std::clamp(static_cast<double>(curLevel) / totalLevel, 0.0, 1.0) : 0.0;
    currentProcess = ProcessPercent(p);
    if (eng::ui::Text* t = processText.get()) t->setText(std::to_string(currentProcess) + "%");
    // The slider takes the exact share, the text the rounded one; setting it raises no change
    // event.
    if (eng::ui::Slider* s = processSlider.get()) s->setValueWithoutNotify(static_cast<float>(p));
    for (int index : kListed) AddItem(index);
}

void UI_GlobalLevel::AddItem(int index) {
    eng::Object* root = listRoot ? listRoot.get() : object();
    eng::Ref<eng::Object>& slot = pageItem[index];
    // Entries are kept by track index and refilled on later refreshes, so a new one is made only
    // while the slot is empty.
    if (!slot) slot = itemTemp.instantiate(root, true);
    eng::Object* entry = slot.get();
    if (!entry) return;
    const PlayerInfo& info = PlayerInfoManager::Instance().m_PlayerInfo;
    const LanguageConfig& lang = LanguageConfig::instance();
    const TrackTexts ids = textsOf(index);
    const std::string title = PageTools::Format(lang.GetText(ids.title), {std::to_string(UpgradeTracks::LevelOf(info, index))});
    entry->setParent(root, false);
    // The name contains the level and so changes with a purchase; find an entry through pageItem,
    // not by its name.
    entry->setName(title);
    entry->transform().setLocalScale(glm::vec3(1.f));
    entry->setActive(true);
    PageTools::SetText(entry, "Group_Text/Text_Title", title);
    PageTools::SetText(entry, "Group_Text/Text_Info", PageTools::Format(lang.GetText(ids.desc), {valueOf(info, index)}));
    const int price = UpgradeTracks::Price(index);
    // A track at its maximum has nothing left to pay: no price shows.
    const bool atMax = UpgradeTracks::IsMax(info, index);
    if (eng::Object* cost = entry->findChild("Reward_SoulGem")) cost->setActive(!atMax);
    PageTools::SetText(entry, "Reward_SoulGem/Text_Cost", std::to_string(std::abs(price)));
    // The sign of the price tells the currency: 5 shows "5" with icon[1], soul stones, and -5
    // shows "5" with icon[0], jade.
    const size_t currency = price >= 0 ? 1 : 0;
    if (currency < icon.size()) setPicture(entry, "Reward_SoulGem", icon[currency]);
    PageTools::SetText(entry, "Button_Accept/Text_Accept", lang.GetText(atMax ? "AlreadyMax" : "Up"));
    // itemIcon is indexed by track, not by place in the list, so the unlisted track 3 still takes
    // up a position: track 4 uses the fifth name.
    if (static_cast<size_t>(index) < itemIcon.size()) setPicture(entry, "UserPicture", itemIcon[static_cast<size_t>(index)]);
    // This index is what ParseInformation hands back in OnPointerUp when the button is pressed.
    if (eng::Object* button = entry->findChild("Button_Accept")) PageTools::SetInformation(button, this, std::to_string(index));
}

eng::Task UI_GlobalLevel::PressLock(eng::Ref<UI_GlobalLevel> page) {
    if (UI_GlobalLevel* p = page.get()) p->buttonState = false;
    // Counted in real time, so the lock does not depend on the game's time scale.
    auto wait = eng::realSeconds(kPressLock);
    co_await wait;
    if (UI_GlobalLevel* p = page.get()) p->buttonState = true;
}

void UI_GlobalLevel::OnPointerUp(EventInfos objs) {
    if (!buttonState) return;
    // The lock starts before the index is read, so a release that names no track also blocks the
    // next kPressLock seconds.
    m_lockTask = tasks().start(PressLock(this));
    if (const std::optional<int> index = PageTools::ParseInformation(objs, "UI_GlobalLevel")) BuyTrack(*index);
}

void UI_GlobalLevel::BuyTrack(int index) {
    PlayerInfoManager& profile = PlayerInfoManager::Instance();
    const UpgradeTracks::Result result = UpgradeTracks::Pay(index);
    // The refusal names the currency by the same sign rule as the icon in AddItem. A result that
    // is neither Short nor Bought ends without a message.
    if (result == UpgradeTracks::Result::Short) PageTools::Refuse(UpgradeTracks::Price(index) < 0 ? "JadeNotEnough" : "SoulStoneNotEnough");
    if (result != UpgradeTracks::Result::Bought) return;
    PageTools::PlaySound(GlobalSoundEffectConfig::config().buySuccess);
    if (index == 0) {
        // The storehouse keeps a count of its own, which has to follow the new maximum; a running
        // battle is told as well.
        StorehouseManager::Instance().curHpAgentiaCount(profile.m_PlayerInfo.GetPlayerHpAgentiaCount());
        if (BattleManager* manager = BattleManager::instance.get())
            manager->m_battleEventGroup.Dispatch(BattleEventType::OnHpAgentiaChange);
    } else if (index == 7) {
        // Tops the gold up to the boon's amount instead of adding the amount: with a boon of 100,
        // 30 coins get 70 more and 120 coins get none.
        profile.AddGoldCoin(std::max(0, profile.m_PlayerInfo.GetOdinsBoonDesc() - profile.goldCoin()), false);
    }
    profile.SaveData();
    // Level, price and progress have changed, and onDisable relies on the currentProcess computed
    // here.
    RefreshPage();
    profile.m_PlayerInfo.ApplyPlayerInfo();
}

void UI_GlobalLevel::onDisable() {
    UI_EventReceiver::onDisable();
    // Otherwise the task could release the buttons in the middle of the lock of a later opening.
    if (m_lockTask) tasks().stop(m_lockTask);
    m_lockTask = 0;
    // Called from here so that the closing steps run also when the object is switched off without
    // a call to OnDisableUI.
    OnDisableUI({});
    ReturnTouchesToDisplay();
    BattleTool& tool = BattleTool::Instance();
    // Sent on each closing, whether or not something was bought, as long as there is a main
    // avatar.
    if (Avatar* player = tool.MainAvatar.get()) tool.m_IEventGroup.Dispatch(AvatarBattleEventType::hpChange, EventInfos{player});
    // Once the profile has the story event on record, closing a full page no longer sends it.
    if (currentProcess == 100 && !PlayerInfoManager::Instance().IfGameStoryEventHappend("GameStory_TalkToValkyrie_Full"))
        tool.m_GameEventGroup.Dispatch(GameEventType::StoryEvent, EventInfos{std::string("ValkyrieFull")});
}

void UI_GlobalLevel::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    UI_EventReceiver::load(f, ctx);
    itemTemp = UiTemplateNode::read(f, "itemTemp");
    if (auto it = f.find("listRoot"); it != f.end()) listRoot = ctx.object(*it);
    auto names = [&](const char* key, std::vector<std::string>& out) {
        if (auto it = f.find(key); it != f.end() && it->is_array()) {
            out.clear();
            // An entry that is not a string becomes an empty name instead of being dropped, since
            // dropping it would shift the names after it to the wrong tracks; setPicture passes
            // over it.
            for (const auto& n : *it) out.push_back(n.is_string() ? n.get<std::string>() : std::string());
        }
    };
    names("icon", icon);
    names("itemIcon", itemIcon);
    if (auto it = f.find("processSlider"); it != f.end()) processSlider = ctx.component<eng::ui::Slider>(*it);
    if (auto it = f.find("processText"); it != f.end()) processText = ctx.component<eng::ui::Text>(*it);
}
