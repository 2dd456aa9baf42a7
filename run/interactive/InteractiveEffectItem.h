#pragma once
#include "combat/scene/SceneObject.h"
#include "core/event/EventCallBack.h"

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EffectBase;
namespace eng {
class Object;
}

// A pick-up that works by proximity (health pack, gold coin, soul stone, jade): dormant for
// workDelay seconds of battle time, then it may fly to the player, and within getRange of the
// player's feet on the ground plane it gives its effects, shows its text and calls its owner
// back. Removed at a room change.
//
// Pick-ups lie on a layer of their own that the avatars' bodies pass through: the player walks
// onto them and never pushes them. One that does not fly comes to rest on the floor the player
// reaches: when it stops anywhere else (a wall top, a box's lid) it is dropped again onto the
// nearest free reached floor.
class InteractiveEffectItem : public SceneObject {
public:
    // The pick-ups' physics layer; it does not collide with BattleBase::layer_avatar.
    static constexpr int layer_pickup = 10;

    std::vector<std::unique_ptr<EffectBase>> effectList;
    float getRange = 1.f;
    float workDelay = 1.f;
    // Tip shown on pick-up.
    std::string descInfo;
    // Handed to the callback.
    EventInfos runtimeInfo;
    EventCallBack OnInteractiveCallBack;
    bool ifFlyToPlayer = false;

    void OnStart() override;
    void OnUpdate() override;
    void OnInteractive();
    void OnDisable() override;

    // Puts a pick-up's object on the pick-up layer, which the avatars' bodies pass through.
    static void KeepOffAvatars(eng::Object* go);
    // Where a pick-up dropped at pos starts: above the reached floor nearest to pos (pos itself
    // over reached floor, or with no room in play).
    static glm::vec3 DropSpot(glm::vec3 pos);
    // Whether p lies on the reached floor at its height (not on something standing on it);
    // true with no room in play.
    static bool OnReachedFloor(glm::vec3 p);

private:
    void OnRoomChange(EventInfos& infos);
    // At rest somewhere the player cannot reach: dropped again onto reached floor.
    void KeepOnReachedFloor();

    // Where it last came to rest on reached floor, how often it was dropped again, and for how
    // many steps its body has been still.
    std::optional<glm::vec3> m_restSpot;
    int m_redrops = 0;
    int m_stillSteps = 0;
};
