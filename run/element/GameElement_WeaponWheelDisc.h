#pragma once
#include "engine/object/Ref.h"
#include "run/element/GameElementBase.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

class InteractiveObject;
namespace eng {
class ConfigAsset;
}

// Every weapon of the game laid out on a hexagonal grid around the element, each an interactive
// world item. The grid weapons are shown, not taken: their condition refuses them, so their card
// offers no pick-up (and the detail hook their confirm would run is empty); the exchange rule puts
// the weapon taken last back on a ring for the objects it creates itself.
class GameElement_WeaponWheelDisc : public GameElementBase {
public:
    float weaponRange = 1.f;
    float weaponHigh = 0.5f;
    float dynamicRange = 0.002f;
    float dynamicSpeed = 4.f;
    float dynamicRotation = 4.f;
    // Radius of the grid.
    float circleRange = 5.f;
    // Half the grid spacing.
    float unitRange = 1.f;
    std::vector<eng::Ref<InteractiveObject>> m_InteractiveObject;
    std::shared_ptr<eng::ConfigAsset> lastItem;

    // The grid's spots around the disc, in the order the weapons take them.
    static std::vector<glm::vec3> GridSpots(float circleRange, float unitRange);

    static bool lockCondition() { return false; }
    static bool unlockCondition() { return true; }
    // ifLock true: rim light off; false: a white rim.
    static void SetItemLockColor(bool ifLock, eng::Object* go);
    void OpenWeaponDetialPage(InteractiveObject* obj) { (void)obj; }
    // The exchange rule.
    void OnInteractiveObjectOver(InteractiveObject* obj);

    void OnStart() override;
    void OnDisable() override;

private:
    std::function<void(InteractiveObject*)> ExchangeRule();
    std::vector<std::shared_ptr<eng::ConfigAsset>> m_weapons;
};
