/*
 * InitializeRoomElement turns the reward system's weapon list into interactive objects placed in a
 * ring, and m_InteractiveObject carries them to the other two steps. update bobs and turns each
 * one that still has a scene object, and onDisable marks them for removal and empties the list.
 */
#include "run/room/RougeRoomElement_WeaponPick.h"

#include "combat/scene/SceneObjectState.h"
#include "engine/base/Time.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "progression/item/SItem_WeaponConfig.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/reward/RewardSystem.h"
#include "run/interactive/InteractiveObject.h"
#include "run/interactive/WeaponRing.h"

#include <cmath>

ENG_REGISTER_COMPONENT(RougeRoomElement_WeaponPick, "RougeRoomElement_WeaponPick");

void RougeRoomElement_WeaponPick::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    RougeRoomElement::load(fields, ctx);
    eng::Fields f(fields, ctx.name);
    f.get("weaponRange", weaponRange);
    f.get("weaponHigh", weaponHigh);
    f.get("dynamicRange", dynamicRange);
    f.get("dynamicSpeed", dynamicSpeed);
    f.get("dynamicRotation", dynamicRotation);
}

float RougeRoomElement_WeaponPick::RingRadius(int n) { return WeaponRing::Radius(n); }

void RougeRoomElement_WeaponPick::SetItemLockColor(bool ifLock, eng::Object* go) { WeaponRing::SetLockColor(ifLock, go); }

void RougeRoomElement_WeaponPick::InitializeRoomElement() {
    auto weapons = RewardSystem::Instance().GetWeaponList();
    const int n = static_cast<int>(weapons.size());
    if (n == 0) return;
    auto& profile = PlayerInfoManager::Instance().m_PlayerInfo;
    for (int i = 0; i < n; ++i) {
        auto& weapon = weapons[static_cast<size_t>(i)];
        // A skipped weapon leaves a gap, because i and n count the whole list: with five weapons
        // and the third null, slots 0, 1, 3 and 4 are filled.
        if (!weapon) continue;
        const bool unlocked = profile.IfItemUnLocked(weapon->storehouseItemID);
        // The condition passed here decides whether the weapon can be taken; a locked one is still
        // created and shown.
        auto item = InteractiveObject::CreatInteractiveObject(weapon, weaponRange,
                                                              unlocked ? &unlockCondition : &lockCondition, nullptr);
        if (!item) continue;
        eng::Object* go = item->m_go.get();
        SetItemLockColor(unlocked, go);
        if (go) WeaponRing::Place(go, object(), i, n, weaponHigh);
        m_InteractiveObject.push_back(item);
    }
}

void RougeRoomElement_WeaponPick::update() {
    const float t = static_cast<float>(eng::Time::time());
    const float dt = static_cast<float>(eng::Time::deltaTime());
    for (size_t i = 0; i < m_InteractiveObject.size(); ++i) {
        InteractiveObject* item = m_InteractiveObject[i].get();
        eng::Object* go = item ? item->m_go.get() : nullptr;
        if (!go) continue;
        auto& tr = go->transform();
        // The sine is added to the current height, so dynamicRange is the largest step per update
        // and not the height of the swing. The index shifts the phase: at speed 4 neighbours are 4
        // radians apart.
        tr.setLocalPosition(tr.localPosition() +
                            glm::vec3(0.f, dynamicRange * std::sin(dynamicSpeed * (t + static_cast<float>(i))), 0.f));
        // The turn scales with frame time: at rotation 4 and a frame of 0.02 s it is 0.08 degrees.
        // fmod keeps one step below a full turn.
        tr.setLocalEulerAngles(tr.localEulerAngles() + glm::vec3(0.f, std::fmod(dynamicRotation * dt, 360.f), 0.f));
    }
}

void RougeRoomElement_WeaponPick::onDisable() {
    // Items are only marked here, not destroyed. Clearing the list afterwards lets a later
    // initialization start from an empty ring.
    for (auto& ref : m_InteractiveObject)
        if (InteractiveObject* item = ref.get()) item->curState = SceneObjectState::needRemove;
    m_InteractiveObject.clear();
}
