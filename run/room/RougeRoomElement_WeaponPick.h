#pragma once
#include "engine/object/Ref.h"
#include "run/room/RougeRoomElement.h"

#include <memory>
#include <vector>

class InteractiveObject;
namespace eng {
class Object;
}

// A ring of every weapon of the game floating above the element; weapons the profile has
// unlocked can be taken into the run, locked ones glow.
class RougeRoomElement_WeaponPick : public RougeRoomElement {
public:
    float weaponRange = 1.f;
    float weaponHigh = 0.5f;
    float dynamicRange = 0.002f;
    float dynamicSpeed = 4.f;
    float dynamicRotation = 4.f;
    std::vector<eng::Ref<InteractiveObject>> m_InteractiveObject;

    void InitializeRoomElement() override;
    static bool lockCondition() { return false; }
    static bool unlockCondition() { return true; }
    // The rim of one weapon; callers pass whether it is unlocked: true switches the rim off.
    static void SetItemLockColor(bool ifLock, eng::Object* go);
    // Ring radius for n weapons: 1.2 n / pi, so neighbours stand 2.4 apart.
    static float RingRadius(int n);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void update() override;
    void onDisable() override;
};
