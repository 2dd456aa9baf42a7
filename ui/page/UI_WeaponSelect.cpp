/*
 * Offers the weapon in hand and three others from a shuffled pool, all at the level of the weapon
 * in hand. OnEnableUI prepares the pool and deals the first cards, the paid RefreashPage deals the
 * next three, and OnPointerUp turns the tapped card into an item, hands it to the storehouse and
 * closes the page. pageWeaponList ties these together: cards are drawn from it and taps are looked
 * up in it by the same index, so the two must change together.
 */
#include "ui/page/UI_WeaponSelect.h"

#include "combat/battle/BattleTool.h"
#include "combat/weapon/WeaponPrototype.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "core/language/LanguageConfig.h"
#include "core/resource/ResourcesManager.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/item/SItem_Weapon.h"
#include "progression/item/SItem_WeaponConfig.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/reward/RewardSystem.h"
#include "ui/common/PageTools.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(UI_WeaponSelect, "UI_WeaponSelect");
ENG_UI_HANDLER(UI_WeaponSelect, "UI_WeaponSelect", RefreashPage);

void UI_WeaponSelect::OnEnableUI(EventInfos infos) {
    UI_EventReceiver::OnEnableUI(infos);
    PageTools::PlaySound(GlobalSoundEffectConfig::config().weaponStoreOpen);

    SItem_Weapon* inHand = StorehouseManager::Instance().currentWeapon.get();
    // With empty hands the first card has no config and is hidden, and the offers are made at
    // level 1.
    m_current = inHand ? inHand->m_weaponConfig : nullptr;
    m_weaponLevel = inHand ? inHand->weaponLevel : 1;

    const auto& prices = GlobalValuePropertyConfig::config().soulStoneForRefresh;
    // The length of the price list is also the number of reshuffles allowed, one price for each.
    refreshCount = static_cast<int>(prices.size());
    weaponList = RewardSystem::Instance().GetWeaponList();
    BattleTool::Shuffle(weaponList);
    beginIndex = 0;
    refreshTimes = 0;

    eng::ui::Text* button = refreshButtonText.get();
    if (button) {
        button->setText(prices.empty() ? std::string() : std::to_string(prices[0]));
        if (eng::Object* parent = button->object()->parent()) parent->setActive(true);
    }
    if (eng::ui::Text* tips = refreshTipsText.get()) tips->setText(LanguageConfig::instance().GetText("Reshuffle"));
    maskGO.reset();
    // The mask is found from the button: it is a child named "Mask" of the button's grandparent.
    // Without a button or grandparent maskGO stays empty, and its users check for that.
    if (button)
        if (eng::Object* parent = button->object()->parent())
            if (eng::Object* grand = parent->parent()) maskGO = grand->findChild("Mask");
    // With no price listed there is no reshuffle to buy.
    if (eng::Object* mask = maskGO.get()) mask->setActive(refreshCount == 0);

    // The weapon in hand has its own card, so it is taken out of the pool or it could be offered
    // twice. The later reshuffles work on this same list and leave it out too.
    if (m_current) {
        const int32_t id = m_current->storehouseItemID;
        auto it = std::find_if(weaponList.begin(), weaponList.end(),
                               [id](const auto& w) { return w && w->storehouseItemID == id; });
        if (it != weaponList.end()) weaponList.erase(it);
    }
    RefreashPage(0);
}

void UI_WeaponSelect::SetItemInfo(SItem_WeaponConfig* config, eng::Object* card) {
    if (!card) return;
    card->setActive(config != nullptr);
    if (!config) return;
    PageTools::SetPicture(card, "WeaponPic/UserPicture",
                          ResourcesManager::instance().LoadSpriteSynchronous(config->itemImagePath, ".jpg"));
    PageTools::SetText(card, "weaponName", config->GetDescName() + "\n Lv" + std::to_string(m_weaponLevel));
    std::string desc = config->GetDescInfo();
    if (!config->weaponEffectList.empty() && config->weaponEffectList[0]) {
        const auto parts = config->weaponEffectList[0]->GetDescInfo();
        // Only a two-part description is used. The first part is cut at its first '-', so "Fire-2"
        // gives "Fire"; with no '-' find returns npos and substr keeps the whole text.
        if (parts.size() == 2) desc += "\n\n" + parts[0].substr(0, parts[0].find('-')) + "\n" + PageTools::WithoutLevelMarks(parts[1]);
    }
    PageTools::SetText(card, "weaponDesc", desc);
    PageTools::SetText(card, "weaponType", PageTools::WeaponTypeText(config->prototype));
    // GetAttack counts levels from 0 while m_weaponLevel starts at 1, so level 1 asks for index 0.
    PageTools::SetText(card, "weaponValue", std::to_string(config->GetAttack(m_weaponLevel - 1)));
}

void UI_WeaponSelect::RefreashPage(int index) {
    // Gives null outside the pool instead of failing, and SetItemInfo hides a card whose config is
    // null. A pool of two thus shows two offers.
    auto entry = [this](int i) -> std::shared_ptr<SItem_WeaponConfig> {
        return i >= 0 && static_cast<size_t>(i) < weaponList.size() ? weaponList[static_cast<size_t>(i)] : nullptr;
    };
    // Index 3 shows the weapon in hand and entries 3, 4 and 5. The order must match the cards
    // array below and the cards' tags.
    pageWeaponList = {m_current, entry(index), entry(index + 1), entry(index + 2)};
    eng::Object* cards[] = {weaponUI_cur.get(), weaponUI_a.get(), weaponUI_b.get(), weaponUI_c.get()};
    for (size_t i = 0; i < 4; ++i) SetItemInfo(pageWeaponList[i].get(), cards[i]);
}

void UI_WeaponSelect::RefreashPage() {
    const auto& prices = GlobalValuePropertyConfig::config().soulStoneForRefresh;
    refreshCount = static_cast<int>(prices.size());
    if (refreshTimes >= refreshCount) {
        if (eng::Object* mask = maskGO.get()) mask->setActive(true);
        return;
    }
    // The check above keeps refreshTimes below the list's size, so the index is valid.
    const int price = prices[static_cast<size_t>(refreshTimes)];
    PlayerInfoManager& profile = PlayerInfoManager::Instance();
    // Refused before anything changes: the offers, the count of reshuffles and the price stay as
    // they were.
    if (profile.soulStone() < price) {
        PageTools::Refuse("SoulStoneNotEnough");
        return;
    }
    profile.AddSoulStone(-price);
    PageTools::PlaySound(GlobalSoundEffectConfig::config().buySuccess);
    // With seven weapons, the first reshuffle moves to 3 and shows 3 to 5; the second would need 6
    // to 8, so the pool is shuffled and shown from 0.
    beginIndex += 3;
    // A pool too small for three new offers is shuffled again and shown from its start.
    if (static_cast<size_t>(beginIndex) + 3 > weaponList.size()) {
        BattleTool::Shuffle(weaponList);
        beginIndex = 0;
    }
    RefreashPage(beginIndex);
    // Raised only after the price was taken, so from here refreshTimes points at the price of the
    // next reshuffle, which the button shows.
    refreshTimes += 1;
    if (refreshTimes >= refreshCount) {
        if (eng::Object* mask = maskGO.get()) mask->setActive(true);
        if (eng::ui::Text* tips = refreshTipsText.get()) tips->setText(LanguageConfig::instance().GetText("NoAttemptsLeft"));
    } else {
        if (eng::ui::Text* button = refreshButtonText.get())
            button->setText(std::to_string(prices[static_cast<size_t>(refreshTimes)]));
        if (eng::Object* mask = maskGO.get()) mask->setActive(false);
    }
}

void UI_WeaponSelect::OnPointerUp(EventInfos objs) {
    const std::optional<int> index = PageTools::ParseInformation(objs, "UI_WeaponSelect");
    // Covers a missing or foreign tag and an index beyond the cards. A hidden card has a null
    // config and is dropped two lines below.
    if (!index || *index < 0 || static_cast<size_t>(*index) >= pageWeaponList.size()) return;
    std::shared_ptr<SItem_WeaponConfig> config = pageWeaponList[static_cast<size_t>(*index)];
    if (!config) return;
    auto item = config->GetInstance<SItem_Weapon>();
    if (!item) return;
    // The level is set on the item and its config before AddItem, because the callback applies the
    // item and must find the level in place.
    item->weaponLevel = m_weaponLevel;
    config->tempLevel = m_weaponLevel;
    StorehouseManager::Instance().AddItem(std::static_pointer_cast<StorehouseItemBase>(item), false,
                                          [](StorehouseItemBase* added) {
                                              if (added) added->ItemApply(true);
                                          });
    // Closes only after a weapon was handed over; the early returns above leave the page open for
    // another tap.
    OnDisableUI({});
}

void UI_WeaponSelect::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    UI_EventReceiver::load(f, ctx);
    // A card missing from the template leaves its Ref empty, and SetItemInfo skips it.
    auto obj = [&](const char* key, eng::Ref<eng::Object>& out) {
        if (auto it = f.find(key); it != f.end()) out = ctx.object(*it);
    };
    obj("weaponUI_cur", weaponUI_cur);
    obj("weaponUI_a", weaponUI_a);
    obj("weaponUI_b", weaponUI_b);
    obj("weaponUI_c", weaponUI_c);
    if (auto it = f.find("refreshButtonText"); it != f.end()) refreshButtonText = ctx.component<eng::ui::Text>(*it);
    if (auto it = f.find("refreshTipsText"); it != f.end()) refreshTipsText = ctx.component<eng::ui::Text>(*it);
}
