/*
 * Makes a weapon's attacks and effects once and lends them to the player at each equip, while the
 * item stays their owner. ItemApply binds the attacks, lets the inventory's SwitchWeapon settle
 * which weapons are carried, then shows and styles the model. OnWeaponEnable and OnWeaponDisable
 * are a pair that adds and removes the attack value and the effects. The item remembers which
 * avatar received what, so that its destructor can end the loans.
 */
#include "progression/item/SItem_Weapon.h"

#include "behaviour/runtime/BattleBehavior.h"
#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "combat/material/AvatarMaterialAgent.h"
#include "combat/material/GloableMaterialSettingConfig.h"
#include "combat/weapon/WeaponPrototype.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/item/SItem_WeaponConfig.h"
#include "progression/inventory/BagSlot.h"
#include "core/display/GamePages.h"

namespace {
std::unique_ptr<BattleBehavior> behaviourOf(const std::shared_ptr<BattleBehaviorConfig>& config) {
    if (!config) return nullptr;
    return config->Instantiate<BattleBehavior>(0);
}
} // namespace

void SItem_Weapon::Initialize(std::shared_ptr<SItem_WeaponConfig> config) {
    // Must run before the next line, which moves the pointer away and leaves config null.
    LoadResources(config);
    m_weaponConfig = std::move(config);
    if (!m_weaponConfig) return;
    // The level is copied now; a later change of tempLevel touches only items made after it.
    weaponLevel = m_weaponConfig->tempLevel;
    m_proto = WeaponPrototype::GetWeaponPrototype(m_weaponConfig->prototype);
    // Ends the loans of attacks made by an earlier call before the assignments below destroy them.
    takeBackAttacks();
    if (m_proto) {
        attack_a = behaviourOf(m_proto->playerAttackModel_a);
        attack_b = behaviourOf(m_proto->playerAttackModel_b);
        attack_block = behaviourOf(m_proto->playerAttackModel_Block);
    } else {
        eng::logError("{}: no prototype {} for the weapon", m_weaponConfig->name(),
                      WeaponPrototype::PrototypeName(m_weaponConfig->prototype));
    }
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    for (const auto& effectConfig : m_weaponConfig->weaponEffectList) {
        if (!effectConfig) continue;
        auto effect = effectConfig->GetEffectInstance();
        if (!effect) continue;
        effect->IniteProcessData(player);
        if (effect->m_processData) effect->m_processData->TryAddData(EffectProcessData::EffectCaster, player, true);
        m_effectList.push_back(std::move(effect));
    }
}

SItem_Weapon::SItem_Weapon() = default;

// OnWeaponDisable leaves m_effectsLentTo set, so the effects are also taken back from the avatar
// when the weapon was unequipped long before it is destroyed.
SItem_Weapon::~SItem_Weapon() {
    takeBackAttacks();
    if (Avatar* a = m_effectsLentTo.get())
        for (const auto& effect : m_effectList) a->TakeBackEffect(effect.get());
}

void SItem_Weapon::takeBackAttacks() {
    for (const auto* attack : {attack_a.get(), attack_b.get(), attack_block.get()}) m_attacksLent.TakeBack(attack);
}

std::string SItem_Weapon::WeaponTypeGuide(int prototype) {
    switch (static_cast<WeaponPrototypeType>(prototype)) {
    case WeaponPrototypeType::StraightSword: return "m_SSwordGuideInfo";
    case WeaponPrototypeType::Greatsword: return "m_GSwordGuideInfo";
    case WeaponPrototypeType::Axe: return "m_AxeGuideInfo";
    default: return "";
    }
}

void SItem_Weapon::ItemApply(bool showTips) {
    if (!m_weaponConfig) return;
    if (GamePages* pages = GamePages::Instance()) pages->RefreshGuidePage(WeaponTypeGuide(static_cast<int>(m_weaponConfig->prototype)));
    // OnWeaponEnable has no guard of its own: a second run would add the attack again and forget
    // the first amount, leaving it on the player for good.
    if (ifEquiped) return;

    BattleTool& tool = BattleTool::Instance();
    // The result of each binding is recorded in m_attacksLent, which is what takeBackAttacks works
    // from.
    m_attacksLent.LentTo(tool.AddAttackMode(attack_a.get(), InputInstruct::any_a));
    m_attacksLent.LentTo(tool.AddAttackMode(attack_b.get(), InputInstruct::any_b));
    m_attacksLent.LentTo(tool.AddAttackMode(attack_block.get(), InputInstruct::any_c));
    eng::Object* model = itemModel.get();
    BattleTool::SetLayer(model, BattleBase::layer_avatar);

    StorehouseManager::Instance().SwitchWeapon(this, showTips);

    // The switch may merge or drop weapons, so the model is fetched again instead of trusting the
    // pointer taken before it.
    if ((model = itemModel.get())) model->setActive(true);
    if (Avatar* player = tool.MainAvatar.get()) player->SetWeaponFadeState(0.1f, 1.f);
    if (!model) return;
    // Outline and rim values come from the common settings at every equip, so the model gets the
    // same look whatever its material held before.
    const auto& look = GloableMaterialSettingConfig::config();
    for (auto* renderer : model->getComponentsInChildren<eng::MeshRenderer>(true)) {
        const auto& material = renderer->sharedMaterial();
        if (!material) continue;
        material->setColor("_OutlineColor_", look._OutlineColor_);
        AvatarMaterialAgent::SetBackLine(*material, true);
        material->setFloat("_OutlineWidth_", look._OutlineWidth_);
        material->setFloat("_OutlineZ_", look._OutlineZ_);
        material->setFloat("_RimThreshod", look.rimThreshod);
        material->setFloat("_RimSmooth", look.rimSmooth);
        material->disableKeyword("_CLIP_FADE");
        material->setFloat("fadeBlockRange", 1.f);
    }
}

void SItem_Weapon::OnPushInStorehouse() {
    if (BattleTool::Instance().MainAvatar.get()) ItemApply(true);
}

void SItem_Weapon::OnBagItemUpdate(BagSlot* item) {
    if (item) item->SetTextLabelActive(false);
}

// Adds the attack and records the exact amount in m_attackGiven, because weaponLevel can change
// while the weapon is equipped. A player with 50 attack and a weapon giving 100 goes to 150, and
// OnWeaponDisable subtracts the same 100.
void SItem_Weapon::OnWeaponEnable() {
    ifEquiped = true;
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    m_equippedOn = player;
    m_attackGiven = 0;
    if (!player) return;
    if (m_weaponConfig && player->m_property) {
        // GetAttack counts from 0, so a level 3 weapon asks for index 2.
        m_attackGiven = m_weaponConfig->GetAttack(weaponLevel - 1);
        player->m_property->m_attack(player->m_property->m_attack() + m_attackGiven);
    }
    m_effectsLentTo = player;
    for (const auto& effect : m_effectList) player->LendEffect(effect.get());
}

void SItem_Weapon::OnWeaponDisable() {
    ifEquiped = false;
    Avatar* player = m_equippedOn.get();
    // Cleared before the check, so a second call finds no avatar and cannot subtract the attack
    // twice.
    m_equippedOn.reset();
    if (!player) return;
    if (player->m_property) player->m_property->m_attack(player->m_property->m_attack() - m_attackGiven);
    m_attackGiven = 0;
    // Only the avatar's use of the effects ends here; the objects stay in m_effectList for the
    // next equip.
    for (const auto& effect : m_effectList) player->RemoveEffect(effect.get());
}
