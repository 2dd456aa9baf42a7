/*
 * Lists the weapon pool as icons with a detail panel, and sells the selected weapon into the
 * backup slot for soul stones. OnEnableUI fills the icons, reusing those from an earlier opening,
 * and selects the first; SelectItem moves the highlight and calls RefreshDetailPage, which sets
 * both m_config and realPrice. OnClickBuy charges that stored price, so whatever alters the price
 * must refresh the panel first. weaponConfigs, iconList and m_entries are parallel lists, and an
 * icon's tag is its index in them.
 */
#include "ui/page/UI_WeaponStore.h"

#include "combat/battle/BattleTool.h"
#include "combat/weapon/WeaponPrototype.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/display/BattleDisplay.h"
#include "core/language/LanguageConfig.h"
#include "core/resource/ResourcesManager.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/item/SItem_Weapon.h"
#include "progression/item/SItem_WeaponConfig.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/reward/RewardSystem.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/common/ComponentFields.h"
#include "ui/common/PageTools.h"
#include "ui/common/SpriteTexture.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_EventAgent.h"

#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>

ENG_REGISTER_COMPONENT(UI_WeaponStore, "UI_WeaponStore");
ENG_UI_HANDLER(UI_WeaponStore, "UI_WeaponStore", OnClickClose);
ENG_UI_HANDLER(UI_WeaponStore, "UI_WeaponStore", OnClickBuy);

namespace {
// Read from the profile on each call, so a purchase shows up without any flag to keep in step.
bool unlocked(const SItem_WeaponConfig& config) {
    return PlayerInfoManager::Instance().m_PlayerInfo.IfItemUnLocked(config.storehouseItemID);
}
} // namespace

void UI_WeaponStore::OnEnableUI(EventInfos infos) {
    PageTools::PlaySound(GlobalSoundEffectConfig::config().weaponStoreOpen);
    UI_EventReceiver::OnEnableUI(infos);
    eng::Object* root = itemRoot ? itemRoot.get() : object();
    weaponConfigs = RewardSystem::Instance().GetWeaponList();
    weaponTotalCount = static_cast<int>(weaponConfigs.size());
    weaponUnlockCount = 0;
    for (size_t i = 0; i < weaponConfigs.size(); ++i) {
        SItem_WeaponConfig& config = *weaponConfigs[i];
        eng::Object* entry = nullptr;
        eng::ui::Image* picture = nullptr;
        // An entry is reused only if both it and its picture are still alive. The two lists grow
        // together, so a valid index in one is valid in the other.
        if (iconList.size() >= i + 1 && iconList[i] && m_entries[i]) {
            entry = m_entries[i].get();
            picture = iconList[i].get();
        } else {
            entry = itemTemp.instantiate(root, false);
            if (!entry) break;
            entry->setName("WeaponItem_" + std::to_string(config.storehouseItemID) + "_" + config.GetDescName());
            picture = entry->getComponentInChildren<eng::ui::Image>(true);
            // An entry without an image could be neither shown nor tapped. Filling stops here,
            // since another copy of the same template would fare no better.
            if (!picture) {
                eng::Object::destroyImmediate(entry);
                break;
            }
            UI_EventAgent* agent = picture->object()->getComponent<UI_EventAgent>();
            if (!agent) agent = picture->object()->addComponent<UI_EventAgent>();
            // Taps on the picture go to this page, and the index stored as text is what
            // OnPointerUp reads back.
            agent->m_receiver = this;
            agent->information = std::to_string(i);
            // The slot exists but its objects are gone: they are replaced in place, because
            // appending would shift the entry away from its index.
            if (i < iconList.size()) {
                iconList[i] = picture;
                m_entries[i] = entry;
            } else {
                iconList.emplace_back(picture);
                m_entries.emplace_back(entry);
            }
        }
        const bool open = unlocked(config);
        if (eng::Object* lock = entry->findChild("Lock")) lock->setActive(!open);
        if (open) ++weaponUnlockCount;
        SpriteTexture::apply(*picture, ResourcesManager::instance().LoadSpriteSynchronous(config.itemImagePath, ".jpg"));
        entry->setParent(root, false);
        // A reused entry may still have the enlarged scale of an earlier selection.
        entry->transform().setLocalScale(glm::vec3(1.f));
        entry->setActive(true);
    }
    // Entries of weapons that have left the pool are hidden.
    for (size_t i = weaponConfigs.size(); i < m_entries.size(); ++i)
        if (eng::Object* e = m_entries[i].get()) e->setActive(false);
    RefreshSoulStone();
    // Counts again from the configs, so the total does not depend on the loop above, which can end
    // early.
    RefreshUnlockCount();
    SelectItem(0);
}

void UI_WeaponStore::OnDisableUI(EventInfos infos) { UI_EventReceiver::OnDisableUI(infos); }

void UI_WeaponStore::onDisable() {
    UI_EventReceiver::onDisable();
    // Runs the page's closing steps also when its object is switched off directly.
    OnDisableUI({});
    ReturnTouchesToDisplay();
}

// Gives null for an index outside the list as well as for a destroyed entry, so callers need only
// the one check.
eng::Object* UI_WeaponStore::EntryAt(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= m_entries.size()) return nullptr;
    return m_entries[static_cast<size_t>(i)].get();
}

void UI_WeaponStore::OnPointerUp(EventInfos objs) {
    if (const std::optional<int> index = PageTools::ParseInformation(objs, "UI_WeaponStore")) SelectItem(*index);
}

void UI_WeaponStore::SelectItem(int index) {
    // Both lists are checked because their lengths can differ: iconList is longer after the pool
    // has shrunk and shorter if filling stopped early.
    if (index < 0 || static_cast<size_t>(index) >= iconList.size() || static_cast<size_t>(index) >= weaponConfigs.size())
        return;
    eng::ui::Image* picture = iconList[static_cast<size_t>(index)].get();
    if (!picture || curSelect.get() == picture) return;
    // The old entry is scaled back before curSelectId changes, since that index is the only way to
    // find it.
    if (eng::Object* old = EntryAt(curSelectId)) old->transform().setLocalScale(glm::vec3(1.f));
    curSelectId = index;
    curSelect = picture;
    if (eng::Object* entry = EntryAt(index)) entry->transform().setLocalScale(glm::vec3(selectScale));
    RefreshDetailPage(weaponConfigs[static_cast<size_t>(index)]);
}

void UI_WeaponStore::RefreshDetailPage(const std::shared_ptr<SItem_WeaponConfig>& config) {
    // Set even when null, which makes OnClickBuy do nothing.
    m_config = config;
    if (!config) return;
    if (eng::ui::Text* t = weaponName.get()) t->setText(config->GetDescName());
    std::string desc = config->GetDescInfo();
    if (!config->weaponEffectList.empty() && config->weaponEffectList[0]) {
        const auto parts = config->weaponEffectList[0]->GetDescInfo();
        if (parts.size() == 2) desc += "\n\n" + parts[0] + "\n" + PageTools::WithoutLevelMarks(parts[1]);
    }
    if (eng::ui::Text* t = weaponDesc.get()) t->setText(desc);
    if (eng::ui::Text* t = weaponType.get()) t->setText(PageTools::WeaponTypeText(config->prototype));
    if (eng::ui::Image* image = weaponImage.get())
        SpriteTexture::apply(*image, ResourcesManager::instance().LoadSpriteSynchronous(config->itemImagePath, ".jpg"));
    // Index 0 is the first level: the store shows a weapon's attack unlevelled.
    if (eng::ui::Text* t = weaponAttack.get()) t->setText(std::to_string(config->GetAttack(0)));
    ifUnLocked = unlocked(*config);
    const LanguageConfig& lang = LanguageConfig::instance();
    std::string label;
    if (ifUnLocked) {
        realPrice = config->itemPrice;
        SItem_Weapon* inHand = StorehouseManager::Instance().currentWeapon.get();
        // During play the weapon in hand counts as part payment: a price of 300 against 200 leaves
        // 100, and 150 against 200 costs 0 with nothing paid back. Without a main avatar or a
        // weapon in hand the full price stands.
        if (BattleTool::Instance().MainAvatar && inHand && inHand->m_weaponConfig) realPrice = std::max(0, config->itemPrice - inHand->m_weaponConfig->itemPrice);
        // Needed for the case without part payment, where a negative price from the config would
        // get through.
        realPrice = std::max(0, realPrice);
        label = std::to_string(realPrice) + " " + lang.GetText("SwitchBuy");
    } else {
        // A negative price in the asset costs nothing rather than paying the buyer.
        realPrice = std::max(0, 2 * config->itemPrice);
        label = std::to_string(realPrice) + "  " + lang.GetText("Unlock");
    }
    if (eng::ui::Text* t = buttonDesc.get()) t->setText(label);
}

void UI_WeaponStore::OnClickBuy() {
    if (!m_config) return;
    StorehouseManager& store = StorehouseManager::Instance();
    BattleDisplay* display = BattleDisplay::Instance();
    const LanguageConfig& lang = LanguageConfig::instance();
    const SItem_Weapon* inHand = store.currentWeapon.get();
    const SItem_Weapon* spare = store.backupWeapon.get();
    // Compares the config objects themselves, so a weapon already held in either slot cannot be
    // bought again, whatever its level.
    if ((inHand && inHand->m_weaponConfig == m_config) || (spare && spare->m_weaponConfig == m_config)) {
        if (display) display->AddGameRecorderTextInfo(lang.GetText("Equiped"));
        return;
    }
    PlayerInfoManager& profile = PlayerInfoManager::Instance();
    // A price of 0 skips both the balance check and the purchase sound, but the weapon is still
    // handed over below.
    if (realPrice > 0) {
        if (profile.soulStone() < realPrice) {
            if (display) display->AddGameRecorderTextInfo(lang.GetText("SoulStoneNotEnough"));
            PageTools::Refuse("SoulStoneNotEnough");
            return;
        }
        PageTools::PlaySound(GlobalSoundEffectConfig::config().buySuccess);
    }
    // The stones are taken only once the storehouse has accepted the weapon, so a refusal costs
    // nothing.
    if (store.AddBackupWeapon(m_config, true)) {
        // Copied because RefreshDetailPage below works out a new realPrice: once unlocked, a
        // weapon of price 120 no longer costs 240 but 120 less the part payment.
        const int paid = realPrice;
        profile.UnlockNewItem(m_config->storehouseItemID);
        if (paid != 0) profile.AddSoulStone(-paid);
        RefreshUnlockCount();
        // The panel is drawn again after the unlock is recorded, so its label changes from
        // unlocking to buying along with the price.
        if (static_cast<size_t>(curSelectId) < weaponConfigs.size())
            RefreshDetailPage(weaponConfigs[static_cast<size_t>(curSelectId)]);
        if (eng::Object* entry = EntryAt(curSelectId))
            if (eng::Object* lock = entry->findChild("Lock")) lock->setActive(false);
    }
    // Also runs after a refusal, so the shown balance matches the profile either way.
    RefreshSoulStone();
}

void UI_WeaponStore::RefreshUnlockCount() {
    // Starts from zero, so repeated calls do not add up. Null configs are passed over.
    weaponUnlockCount = 0;
    for (const auto& config : weaponConfigs)
        if (config && unlocked(*config)) ++weaponUnlockCount;
    // The unlocked count is coloured by a rich text tag; the total after the slash keeps the
    // text's own colour.
    if (eng::ui::Text* t = unlockText.get())
        t->setText(fmt::format("<color=#F8913F>{0}</color>/{1}", weaponUnlockCount, weaponTotalCount));
}

void UI_WeaponStore::RefreshSoulStone() {
    if (eng::ui::Text* t = soulStoneText.get()) t->setText(std::to_string(PlayerInfoManager::Instance().soulStone()));
}

void UI_WeaponStore::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    UI_EventReceiver::load(f, ctx);
    // A value that is not a number is passed over and the default scale stays.
    if (auto it = f.find("selectScale"); it != f.end() && it->is_number()) selectScale = it->get<float>();
    if (auto it = f.find("weaponImage"); it != f.end()) weaponImage = ctx.component<eng::ui::Image>(*it);
    const ComponentFields text(f, ctx);
    text("weaponName", weaponName);
    text("weaponType", weaponType);
    text("weaponDesc", weaponDesc);
    text("buttonDesc", buttonDesc);
    text("weaponAttack", weaponAttack);
    text("soulStoneText", soulStoneText);
    text("unlockText", unlockText);
    // Read as a template node, not resolved to a component, because OnEnableUI instantiates it
    // once for each new entry.
    itemTemp = UiTemplateNode::read(f, "itemTemp");
    // Optional: without it the entries are placed under the page's own object.
    if (auto it = f.find("itemRoot"); it != f.end()) itemRoot = ctx.object(*it);
}
