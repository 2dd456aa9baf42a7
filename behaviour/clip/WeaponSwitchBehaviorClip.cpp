/*
 * Swaps the held weapon's material when the window opens, drives its scale from a curve on each
 * update and restores both at the end. The state remembers the weapon and its former look, so
 * restoring does not depend on what the owner holds by then. A set oldMat marks a swap in
 * progress; without it, update and restore do nothing.
 */
#include "behaviour/clip/WeaponSwitchBehaviorClip.h"

#include "behaviour/runtime/BattleBehavior.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/weapon/Weapon.h"
#include "combat/weapon/WeaponHandle.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"

#include <string>

ENG_REGISTER_CONFIG(WeaponSwitchBehaviorClip, "WeaponSwitchBehaviorClip");

namespace {
constexpr const char* kDefaultSlotMat = "Material/Virture_Weapon";

// Null as soon as one link is absent: the owner, its agent, the weapon handle or the weapon.
Weapon* weaponOf(BattleBehavior& behavior) {
    Avatar* a = behavior.m_avatar();
    KernoAgentSpace::KernoAvatarAgent* agent = a ? a->agent() : nullptr;
    WeaponHandle* handle = agent ? agent->weaponHandle() : nullptr;
    return handle ? handle->weapon() : nullptr;
}
} // namespace

void WeaponSwitchBehaviorClip::read(const eng::Fields& f) {
    f.get("m_scale", m_scale);
    std::string mat;
    f.get("slotMat", mat);
    // An empty name leaves slotMat unset, and OnClipStart then loads the default material.
    if (!mat.empty()) slotMat = eng::Material::load(mat);
}

void WeaponSwitchBehaviorClip::OnClipStart(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    // slotMat belongs to the configuration, so the loaded default is kept for later windows.
    if (!slotMat) slotMat = eng::Material::load(kDefaultSlotMat);
    // Nothing to dress without a held weapon drawn by a model.
    Weapon* weapon = weaponOf(behavior);
    eng::MeshRenderer* model = weapon ? weapon->weaponModel.get() : nullptr;
    if (!model || !weapon->GetWeaponMat()) return;
    // GetWeaponMat made the model's material its own, so that instance (with its melt and rim
    // values) is what comes back.
    state.weapon = weapon;
    // The old look must be saved before SetWeaponMat replaces it.
    state.oldMat = model->sharedMaterial();
    state.oldScale = weapon->ModelScale();
    // If no material could be loaded the weapon keeps its own, but the scale still follows the
    // curve.
    if (slotMat) weapon->SetWeaponMat(std::make_shared<eng::Material>(*slotMat));
}

bool WeaponSwitchBehaviorClip::OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    Weapon* weapon = state.weapon.get();
    if (!weapon || !state.oldMat) return false;
    const float t = (BattleBase::battleSyetemFrameRate * static_cast<float>(behavior.currentFrame) - state.begin) / state.duration;
    weapon->ModelScale(glm::vec3(m_scale.Evaluate(t)));
    return false;
}

void WeaponSwitchBehaviorClip::OnClipEnd(BattleBehavior&, BehaviorClipState& s) { giveBack(stateOf<State>(s)); }

void WeaponSwitchBehaviorClip::OnBehaviorEnd(BattleBehavior&, BehaviorClipState& s) { giveBack(stateOf<State>(s)); }

void WeaponSwitchBehaviorClip::giveBack(State& state) {
    // Clearing oldMat below makes a second call harmless, as when both the window's end and the
    // behaviour's end arrive.
    if (!state.oldMat) return;
    if (Weapon* weapon = state.weapon.get()) {
        weapon->SetWeaponMat(state.oldMat);
        weapon->ModelScale(state.oldScale);
    }
    state.oldMat.reset();
    state.weapon = nullptr;
}
