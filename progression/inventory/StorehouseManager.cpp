/*
 * Keeps the run's items in one list per kind, together with the weapon in hand, one spare, the
 * base weapon and the healing potions. An added item is listed, told so, announced on the event
 * bus and then passed to the callback. SwitchWeapon is where a weapon comes into hand, and it
 * decides whether the old one is merged, kept as the spare or dropped. The lists and the weapon
 * slots are separate: RemoveItem changes only a list, so a caller that discards the held weapon
 * must clear its slot too.
 */
#include "progression/inventory/StorehouseManager.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/weapon/WeaponPrototype.h"
#include "core/audio/AudioManager.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/input/InputManager.h"
#include "core/language/LanguageConfig.h"
#include "combat/weapon/CurrentWeapon.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "progression/item/SItem_Weapon.h"
#include "progression/item/SItem_WeaponConfig.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/reward/RewardSystem.h"
#include "core/display/BattleDisplay.h"

#include <algorithm>
#include <cmath>
#include <fmt/args.h>
#include <fmt/format.h>

namespace {
void destroyModel(StorehouseItemBase& item) {
    eng::Object* model = item.itemModel.get();
    if (!model) return;
    // During a battle the manager has to destroy the model; only without one is it destroyed
    // directly.
    if (BattleManager* manager = BattleManager::instance.get()) manager->DestroyEngineObject(model);
    else eng::Object::destroy(model);
    item.itemModel.reset();
}

void hideModel(StorehouseItemBase& item) {
    if (eng::Object* model = item.itemModel.get()) model->setActive(false);
}

// Where the player's floating tips show: its hit-point pivot, else its model.
eng::Object* tipsAnchor(Avatar& player) {
    if (auto* agent = player.agent())
        if (eng::Object* pivot = agent->m_HpPivot.get()) return pivot;
    return player.m_go.get();
}

std::string weaponName(const SItem_Weapon& weapon) {
    return weapon.m_config ? weapon.m_config->GetDescName() : std::string("???");
}
} // namespace

StorehouseManager::StorehouseManager() {
    // Link attacks follow the weapon in hand.
    CurrentWeapon::prototype = [] {
        // Evaluated on each call, so a weapon switch needs no new registration; the answer is null
        // without a manager or a weapon.
        StorehouseManager* s = existing();
        return s && s->currentWeapon ? s->currentWeapon->m_proto : nullptr;
    };
}

void StorehouseManager::BaseWeapon(SItem_Weapon* weapon) {
    // The weapon must already be held by a shared pointer, or shared_from_this throws. Null clears
    // the base weapon.
    baseWeapon = weapon ? std::static_pointer_cast<SItem_Weapon>(weapon->shared_from_this()) : nullptr;
}

void StorehouseManager::curHpAgentiaCount(int32_t value) {
    const int32_t next = std::max(0, value);
    // Compared after clamping, so setting -1 on a count of 0 raises no event.
    if (next == _hpAgentiaCount) return;
    _hpAgentiaCount = next;
    if (BattleManager* manager = BattleManager::instance.get())
        manager->m_battleEventGroup.Dispatch(BattleEventType::OnHpAgentiaChange);
}

int32_t StorehouseManager::curWeaponLevel() const { return currentWeapon ? currentWeapon->weaponLevel : 0; }

int32_t StorehouseManager::maxWeaponLevel() const {
    const int32_t current = curWeaponLevel();
    // An empty hand counts as level 0, so a spare of level 3 alone gives 3.
    return backupWeapon ? std::max(current, backupWeapon->weaponLevel) : current;
}

void StorehouseManager::announce(StorehouseItemBase* item, bool ifShowTips) {
    // Handlers get a bare pointer, which is valid because the callers hold the item during the
    // dispatch. The refresh comes second, after the handlers of the specific event have run.
    m_EventGroup.Dispatch(StorehouseEvent::GetNewItem, EventInfos{item, ifShowTips});
    m_EventGroup.Dispatch(StorehouseEvent::StorehouseRefresh);
}

bool StorehouseManager::AddItem(const std::shared_ptr<StorehouseItemConfig>& itemConfig, bool ifShowTips, ItemCallBack callBack) {
    if (!itemConfig) {
        // The result is true even here, so a caller learns of a failure from the log and not from
        // the return value.
        eng::logError("StorehouseManager.AddItem: no item configuration");
        return true;
    }
    auto& list = listOf(itemConfig->GetItemType());
    // Consulted, with no rule yet that depends on them.
    (void)itemConfig->enableAdd();
    (void)itemConfig->ifOnlyOne();
    auto item = itemConfig->GetInstance<StorehouseItemBase>();
    if (!item) {
        eng::logError("StorehouseManager.AddItem: {} made no item", itemConfig->name());
        return true;
    }
    // Listed before the hook and the events, so that their handlers already find the item in the
    // inventory.
    list.push_back(item);
    item->OnPushInStorehouse();
    announce(item.get(), ifShowTips);
    if (callBack) callBack(item.get());
    return true;
}

bool StorehouseManager::AddItem(const std::shared_ptr<StorehouseItemBase>& item, bool ifShowTips, ItemCallBack callBack) {
    if (!item || !item->m_config) {
        eng::logError("StorehouseManager.AddItem: no item, or an item without a configuration");
        return true;
    }
    // The given object itself is stored, not a new instance, so its state, such as a weapon's
    // level, is kept.
    listOf(item->m_config->GetItemType()).push_back(item);
    item->OnPushInStorehouse();
    announce(item.get(), ifShowTips);
    if (callBack) callBack(item.get());
    return true;
}

bool StorehouseManager::AddBackupWeapon(const std::shared_ptr<SItem_WeaponConfig>& itemConfig, bool ifShowTips) {
    auto& list = listOf(ItemType::WeaponItem);
    if (!itemConfig) {
        eng::logError("StorehouseManager.AddBackupWeapon: no weapon configuration");
        return true;
    }
    // With both slots taken, the weapon in hand is given up for good: no pickup is created, unlike
    // in SwitchWeapon. With a free slot nothing is discarded.
    if (backupWeapon && currentWeapon) {
        auto old = currentWeapon;
        old->OnWeaponDisable();
        // Must run while currentWeapon is still set, because RemoveItem uses it to choose between
        // entries of the same configuration. The local pointer keeps the weapon alive until its
        // model is destroyed.
        RemoveItem(old->m_config.get());
        destroyModel(*old);
        // With the hand empty, a following SwitchWeapon skips its merge, spare and drop choices.
        currentWeapon.reset();
    }
    auto item = itemConfig->GetInstance<SItem_Weapon>();
    if (!item) return true;
    list.push_back(item);
    item->OnPushInStorehouse();
    announce(item.get(), ifShowTips);
    item->ItemApply(true);
    return true;
}

void StorehouseManager::RemoveItem(const StorehouseItemConfig* targetItemConfig) {
    if (!targetItemConfig) return;
    auto it = itemsDic.find(targetItemConfig->GetItemType());
    if (it == itemsDic.end()) return;
    auto& list = it->second;
    auto matches = [targetItemConfig](const StorehouseItemBase* item) { return item && item->m_config.get() == targetItemConfig; };
    // Several items may share one configuration. The one in hand is preferred, then the spare,
    // then the first in the list.
    StorehouseItemBase* pick = nullptr;
    if (currentWeapon && matches(currentWeapon.get())) pick = currentWeapon.get();
    else if (backupWeapon && matches(backupWeapon.get())) pick = backupWeapon.get();
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& item) {
        return pick ? item.get() == pick : matches(item.get());
    });
    // Keeps the erased item alive until both events are sent. It stays null when nothing matched,
    // and the event then carries null.
    std::shared_ptr<StorehouseItemBase> removed;
    if (found != list.end()) {
        removed = *found;
        list.erase(found);
    }
    m_EventGroup.Dispatch(StorehouseEvent::RemoveItem, EventInfos{removed.get()});
    m_EventGroup.Dispatch(StorehouseEvent::StorehouseRefresh);
}

void StorehouseManager::dropWeapon(SItem_Weapon& weapon) {
    // The level is stored in the configuration before the pickup is created from that
    // configuration.
    if (weapon.m_weaponConfig) weapon.m_weaponConfig->tempLevel = weapon.weaponLevel;
    eng::logInfo("丢弃了武器：{}--Lv{}", weaponName(weapon), weapon.weaponLevel);
    // The drop point is the front of the player's body, else the player's position, else the
    // origin.
    glm::vec3 pos(0.f);
    if (Avatar* player = BattleTool::Instance().MainAvatar.get()) {
        pos = player->position();
        if (auto* agent = player->agent())
            if (eng::Object* front = agent->m_bodyFront.get()) pos = front->transform().position();
    }
    RewardSystem::CreateInteractiveWeaponItem(weapon.m_weaponConfig, pos, weapon.itemModel.get());
    // The model now belongs to the pickup (or is gone).
    weapon.itemModel.reset();
}

void StorehouseManager::SwitchWeapon(SItem_Weapon* weapon, bool ifShowTips) {
    if (!weapon || weapon == currentWeapon.get()) return;
    // Shares ownership before the slots change, so that clearing the spare cannot destroy the
    // weapon being taken.
    auto taken = std::static_pointer_cast<SItem_Weapon>(weapon->shared_from_this());
    bool merged = false;
    if (auto current = currentWeapon) {
        current->OnWeaponDisable();
        // Same configuration as the weapon in hand: the two merge into the higher level plus one,
        // so levels 2 and 3 give 4. The spare is not touched unless it is the weapon taken.
        if (current->m_config == weapon->m_config) {
            destroyModel(*current);
            weapon->weaponLevel = std::max(current->weaponLevel, weapon->weaponLevel) + 1;
            merged = true;
        } else if (!backupWeapon || weapon == backupWeapon.get()) {
            // The spare slot is free or holds the weapon being taken, so the old weapon moves
            // there and no level changes.
            backupWeapon = current;
            hideModel(*current);
        } else if (weapon->m_config != backupWeapon->m_config) {
            // Both slots are full and the new weapon matches neither, so the one in hand becomes a
            // pickup and the spare stays.
            dropWeapon(*current);
        } else {
            // The new weapon matches the spare: it absorbs it (spare level 4 and new level 1 give
            // 5), which frees the slot for the weapon in hand.
            destroyModel(*backupWeapon);
            weapon->weaponLevel = std::max(backupWeapon->weaponLevel, weapon->weaponLevel) + 1;
            backupWeapon = current;
            hideModel(*current);
            merged = true;
        }
    }
    // The weapon taken is never its own spare.
    if (backupWeapon.get() == weapon) backupWeapon.reset();

    currentWeapon = taken;
    if (weapon->m_weaponConfig) weapon->m_weaponConfig->tempLevel = weapon->weaponLevel;
    // Called once currentWeapon and its level are final, so this hook and the handlers of the
    // event below read the new weapon.
    weapon->OnWeaponEnable();
    if (BattleManager* manager = BattleManager::instance.get())
        manager->m_battleEventGroup.Dispatch(BattleEventType::OnWeaponChange);
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    if (player)
        if (auto* agent = player->agent()) agent->SwitchWeapon(weapon->itemModel.get());

    if (ifShowTips && player) {
        std::string text = AddItemNameFormat(weaponName(*weapon));
        if (merged) text += LanguageConfig::instance().GetText("UpgradeTo") + std::to_string(weapon->weaponLevel);
        if (BattleDisplay* hud = BattleDisplay::Instance())
            hud->AddTextInfo(tipsAnchor(*player), text, TextInfoType::commonTips, false, 0.6f);
    }

    // ResetStorehouse leaves baseWeapon set, so the first weapon listed in a new run replaces it
    // here. Later ones do not, as the list has grown.
    if (!baseWeapon || listOf(ItemType::WeaponItem).size() == 1) baseWeapon = taken;
}

void StorehouseManager::SwitchBackupWeapon() {
    // The local copy keeps the spare alive while the switch rewrites the slot it came from.
    if (auto spare = backupWeapon) spare->ItemApply(false);
}

void StorehouseManager::SetBaseWeapon(SItem_Weapon* weapon) {
    // Set even when the weapon is already in hand, in which case SwitchWeapon returns at once.
    // Null clears the base weapon and leaves the hand as it is.
    BaseWeapon(weapon);
    SwitchWeapon(weapon, false);
}

bool StorehouseManager::UseHpAgentia() {
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    if (_hpAgentiaCount <= 0 || !player || !player->m_property) return false;
    AvatarProperty& property = *player->m_property;
    // A fallen player drinks nothing: a dead avatar stays dead, so the potion would be lost
    // and its heal shown over the body.
    if (property.hpPercent() > 0.99f || player->ifDead() || property.Hp <= 0.f) return false;
    PlayerInfoManager& profile = PlayerInfoManager::Instance();
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(GlobalSoundEffectConfig::config().agentiaUse, profile.m_PlayerInfo.effectVolum);
    // Rounded down to whole points: a factor of 0.3 with 255 maximum hit points heals 76. The
    // floating text shows this amount, not the measured change in hit points.
    const auto n = static_cast<int32_t>(std::floor(profile.m_PlayerInfo.GetPlayerHpAgentiaFactor() * static_cast<float>(property.MaxHp)));
    property.ChangeHp(static_cast<float>(n));
    if (BattleDisplay* hud = BattleDisplay::Instance())
        if (eng::Object* go = player->m_go.get()) hud->AddTextInfo(go, "+" + std::to_string(n), TextInfoType::healInfo, false, 0.6f);
    // Goes through the setter so that the change event is raised.
    curHpAgentiaCount(_hpAgentiaCount - 1);
    return true;
}

void StorehouseManager::ResetStorehouse() {
    // Refilled from the profile through the setter; the items below are released without any
    // remove events.
    curHpAgentiaCount(PlayerInfoManager::Instance().m_PlayerInfo.GetPlayerHpAgentiaCount());
    currentWeapon.reset();
    backupWeapon.reset();
    itemsDic.clear();
}

std::string StorehouseManager::GetCurrentWeaponDesc() const {
    if (!currentWeapon || !currentWeapon->m_weaponConfig) return "";
    LanguageConfig& language = LanguageConfig::instance();
    const char* textId = nullptr;
    switch (currentWeapon->m_weaponConfig->prototype) {
    case WeaponPrototypeType::StraightSword: textId = "StraightSwordTips"; break;
    case WeaponPrototypeType::Greatsword: textId = "GreatSwordTips"; break;
    case WeaponPrototypeType::Axe: textId = "AxeTips"; break;
    default: return language.GetText("StraightSwordTips");
    }
    const std::string text = language.GetText(textId);
    const InputManager& input = InputManager::Instance();
    try {
        // The text's placeholders take the light key, the heavy key and a line break: "{0}
        // slash{2}{1} smash" with J and K becomes "J slash" and "K smash" on two lines.
        return fmt::format(fmt::runtime(text), eng::Input::keyName(input.GetKey("LightAttack")),
                           eng::Input::keyName(input.GetKey("HeavyAttack")), "\n");
    } catch (const std::exception& e) {
        // A text with a bad placeholder makes the formatting throw; the player then sees it
        // unformatted.
        eng::logError("StorehouseManager: the text {} does not format ({})", textId, e.what());
        return text;
    }
}


bool StorehouseManager::IfEquipedWeapon(const StorehouseItemConfig* config) const {
    if (!config) return false;
    auto holds = [config](const std::shared_ptr<SItem_Weapon>& w) {
        // Compares identity, so another configuration with the same item ID does not count as
        // equipped.
        return w && static_cast<const StorehouseItemConfig*>(w->m_weaponConfig.get()) == config;
    };
    return holds(currentWeapon) || holds(backupWeapon);
}
