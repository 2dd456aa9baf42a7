#include "run/interactive/InteractiveEffectItem.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "effects/framework/EffectBase.h"
#include "core/display/BattleDisplay.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "run/space/ReachableRoomFloor.h"
#include "run/space/WalkableFloor.h"

#include <vector>

namespace {
// A pick-up's body is at rest once it stayed below this speed for kRestSteps battle steps (the
// top of its pop-up is not rest); it has come to rest again once it lies kRestMove from where it
// last did.
constexpr float kRestSpeed = 0.05f;
constexpr int kRestSteps = 5;
constexpr float kRestMove = 0.05f;
// Drops again onto reached floor before it is left where it lies.
constexpr int kMostRedrops = 8;
// Spots tried for one drop.
constexpr int kSpotTries = 12;
// Height above a spot's ground from which it is looked at for something standing on it.
constexpr float kLookHeight = 2.5f;
// How far above the ground a pick-up dropped again starts.
constexpr float kRedropHeight = 0.3f;

// What a pick-up can come to rest on: everything solid but the avatars and the pick-ups.
constexpr uint32_t kGround =
    ~(eng::Physics::layerBit(BattleBase::layer_avatar) | eng::Physics::layerBit(InteractiveEffectItem::layer_pickup));

// The rise a walker takes between two cells of the floor.
float floorStep() { return WalkableFloor::Settings{}.step; }

// Nothing but the floor at the spot (a box, a crate standing there is no floor of the survey).
bool clearAbove(glm::vec3 spot) {
    eng::RayHit hit;
    if (!eng::Physics::raycast(spot + glm::vec3(0.f, kLookHeight, 0.f), {0.f, -1.f, 0.f}, kLookHeight + floorStep(), hit, kGround))
        return true;
    return hit.point.y <= spot.y + floorStep();
}

// The nearest free spot of the reached floor to p that nothing stands on; none without one.
std::optional<glm::vec3> landingSpot(const WalkableFloor& floor, glm::vec3 p) {
    const float apart = floor.cellSize();
    std::vector<glm::vec3> tried{p};
    for (int i = 0; i < kSpotTries; ++i) {
        const glm::vec3 spot = ReachableRoomFloor::Get().FreeSpot(p, 0.f, tried, apart);
        for (const glm::vec3& t : tried)
            if (glm::length(glm::vec2(spot.x - t.x, spot.z - t.z)) < apart) return std::nullopt; // nothing new
        if (clearAbove(spot)) return spot;
        tried.push_back(spot);
    }
    return std::nullopt;
}
} // namespace

void InteractiveEffectItem::KeepOffAvatars(eng::Object* go) {
    if (!go) return;
    BattleTool::SetLayer(go, layer_pickup);
    eng::Physics::setLayersCollide(layer_pickup, BattleBase::layer_avatar, false);
}

glm::vec3 InteractiveEffectItem::DropSpot(glm::vec3 pos) {
    const WalkableFloor* floor = ReachableRoomFloor::Get().Floor();
    if (!floor || floor->Contains(pos)) return pos;
    const glm::vec3 spot = ReachableRoomFloor::Get().FreeSpot(pos, 0.f, {}, 0.f);
    return {spot.x, std::max(pos.y, spot.y + kRedropHeight), spot.z};
}

bool InteractiveEffectItem::OnReachedFloor(glm::vec3 p) {
    const WalkableFloor* floor = ReachableRoomFloor::Get().Floor();
    if (!floor) return true;
    if (!floor->Contains(p)) return false;
    const std::optional<glm::vec3> ground = floor->Nearest(p);
    return ground && p.y <= ground->y + floorStep();
}

void InteractiveEffectItem::KeepOnReachedFloor() {
    if (ifFlyToPlayer || m_redrops >= kMostRedrops) return;
    eng::Object* go = m_go.get();
    auto* body = go ? go->getComponent<eng::RigidBody>() : nullptr;
    if (!body || body->isKinematic()) return;
    m_stillSteps = glm::length(body->velocity()) > kRestSpeed ? 0 : m_stillSteps + 1;
    if (m_stillSteps < kRestSteps) return;
    const glm::vec3 p = position();
    if (m_restSpot && glm::length(p - *m_restSpot) < kRestMove) return;
    const WalkableFloor* floor = ReachableRoomFloor::Get().Floor();
    if (!floor || OnReachedFloor(p)) {
        m_restSpot = p;
        return;
    }
    std::optional<glm::vec3> spot = landingSpot(*floor, p);
    if (!spot || ++m_redrops >= kMostRedrops) {
        eng::logWarning("{}: no reached floor to drop onto; left at ({}, {}, {})", c_Name, p.x, p.y, p.z);
        m_redrops = kMostRedrops;
        return;
    }
    go->transform().setPosition(*spot + glm::vec3(0.f, kRedropHeight, 0.f));
    body->setVelocity(glm::vec3(0.f));
    m_stillSteps = 0;
    body->wakeUp();
}

void InteractiveEffectItem::OnStart() {
    SceneObject::OnStart();
    if (BattleManager* manager = BattleManager::instance.get())
        manager->m_battleEventGroup.AddEvent(BattleEventType::OnBattleRoomChange,
                                             EventCallBack(this, &InteractiveEffectItem::OnRoomChange));
}

void InteractiveEffectItem::OnRoomChange(EventInfos&) { curState = SceneObjectState::needRemove; }

void InteractiveEffectItem::OnDisable() {
    SceneObject::OnDisable();
    // Gone: off the bus too.
    if (BattleManager* manager = BattleManager::instance.get())
        manager->m_battleEventGroup.RemoveEvent(BattleEventType::OnBattleRoomChange,
                                                EventCallBack(this, &InteractiveEffectItem::OnRoomChange));
}

void InteractiveEffectItem::OnUpdate() {
    SceneObject::OnUpdate();
    if (curState == SceneObjectState::needRemove) return;
    KeepOnReachedFloor();
    if (static_cast<float>(currentFrame) < workDelay / BattleBase::battleSyetemFrameRate) return;
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    if (!player) return;
    glm::vec3 d = player->position() - position();
    float distance = glm::length(d);
    // Within getRange of the player's feet (a pack on the floor under a standing player is a few
    // centimetres from them).
    const bool within = distance <= getRange;
    if (ifFlyToPlayer)
        if (eng::Object* go = m_go.get())
            if (auto* body = go->getComponent<eng::RigidBody>()) {
                // Standing on the player: no direction to fly in.
                glm::vec3 dir = distance > 0.f ? d / distance : glm::vec3(0.f);
                body->setVelocity(GlobalValuePropertyConfig::config().itemDropFlySpeed * dir);
            }
    if (within) {
        curState = SceneObjectState::needRemove;
        OnInteractive();
    }
}

void InteractiveEffectItem::OnInteractive() {
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    if (player)
        for (auto& effect : effectList)
            if (effect) player->AddEffect(std::move(effect));
    if (!descInfo.empty() && player)
        if (BattleDisplay* hud = BattleDisplay::Instance())
            if (auto* agent = player->agent()) {
                eng::Object* anchor = agent->m_HpPivot.get();
                if (!anchor) anchor = agent->object();
                hud->AddTextInfo(anchor, descInfo, TextInfoType::commonTips, false, 0.6f);
            }
    if (OnInteractiveCallBack) OnInteractiveCallBack(runtimeInfo);
}
