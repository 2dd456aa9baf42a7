/*
 * Carries the shared life of a run-time element: joining the event buses, being shown and hidden,
 * and being marked for removal. Everything hangs on curState, where needRemove is final: enable
 * and disable refuse to change it. Leaving the room or entering a map sets that mark, and
 * OnDisable takes the element off both buses. The rest are helpers for derived kinds, such as
 * recognising the player in a collision and settling on the ground.
 */
#include "run/element/GameElementBase.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/display/BattleDisplay.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "run/interactive/InteractiveEffectItem.h"

#include <algorithm>
#include <cmath>

namespace {
// How far below its base an element looks for the ground it comes down onto.
constexpr float kLandReach = 4.f;
// What an element can stand on: everything solid but the avatars and the pick-ups.
constexpr uint32_t kElementGround =
    ~(eng::Physics::layerBit(BattleBase::layer_avatar) | eng::Physics::layerBit(InteractiveEffectItem::layer_pickup));
} // namespace

void GameElementBase::OnElementAwake(EventInfos&) {
    if (BattleManager* manager = BattleManager::instance.get())
        manager->m_battleEventGroup.AddEvent(BattleEventType::OnBattleRoomChange, EventCallBack(this, &GameElementBase::OnLeave));
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::AskEnterBattleMap,
                                                     EventCallBack(this, &GameElementBase::OnLeave));
}

// Marks the element and nothing more, so nothing is torn down while the event is still being
// dispatched.
void GameElementBase::OnLeave(EventInfos&) { curState = SceneObjectState::needRemove; }

void GameElementBase::OnDisable() {
    SceneObject::OnDisable();
    // Gone: off the buses too.
    if (BattleManager* manager = BattleManager::instance.get())
        manager->m_battleEventGroup.RemoveEvent(BattleEventType::OnBattleRoomChange, EventCallBack(this, &GameElementBase::OnLeave));
    // The callbacks here must name the same object and method as in OnElementAwake, or the element
    // would stay registered.
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::AskEnterBattleMap,
                                                        EventCallBack(this, &GameElementBase::OnLeave));
}

// An element on its way out stays on its way out: enabling or disabling it does not bring it back.
void GameElementBase::OnElementEnable(EventInfos&) {
    if (curState == SceneObjectState::needRemove) return;
    if (eng::Object* go = m_go.get()) go->setActive(true);
    curState = SceneObjectState::active;
    // Comes last, so the ray starts from wherever the caller placed the object before enabling the
    // element.
    if (landWhenShown) Land();
}

void GameElementBase::OnElementDisable(EventInfos&) {
    if (curState == SceneObjectState::needRemove) return;
    if (eng::Object* go = m_go.get()) go->setActive(false);
    curState = SceneObjectState::disable;
}

void GameElementBase::OnElementDestroy(EventInfos&) {
    // Hidden at once; the object itself is not destroyed here.
    if (eng::Object* go = m_go.get()) go->setActive(false);
    curState = SceneObjectState::needRemove;
}

Avatar* GameElementBase::PlayerToucher(const EventInfos& objs) {
    // The info may be missing or hold a null agent, hence the two tests before the agent is used.
    auto* const* agent = GetInfo<KernoAgentSpace::KernoAvatarAgent*>(objs, 0);
    Avatar* avatar = agent && *agent ? (*agent)->m_avatar() : nullptr;
    return avatar && avatar->ObjectCamp() == Camp::player ? avatar : nullptr;
}

void GameElementBase::ShowShortPurseTip() {
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    BattleDisplay* display = BattleDisplay::Instance();
    if (!player || !display) return;
    KernoAgentSpace::KernoAvatarAgent* agent = player->agent();
    // With no agent the tip is still shown, with a null pivot.
    display->AddTextInfo(agent ? agent->m_HpPivot.get() : nullptr, "", TextInfoType::commonTips, false, 0.6f);
}

int GameElementBase::StoreLineIndex(const std::vector<StoreItemInfo>& lines, const StorehouseItemConfig* item) {
    // The first matching line wins if an item is offered twice.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].config.get() == item) return static_cast<int>(i);
    eng::logError("道具检索失败");
    return 0;
}

void GameElementBase::Land() {
    eng::Object* go = m_go.get();
    if (!go) return;
    eng::Transform& t = go->transform();
    const glm::vec3 base = t.position();
    // From inside the element's own body, which a ray starting in it does not hit.
    glm::vec3 from = base + glm::vec3(0.f, 0.1f, 0.f);
    if (auto* body = go->getComponent<eng::BoxCollider>()) from = t.transformPoint(body->center());
    // Added to the ray so that the reach counts from the base: base at y = 2 and body centre at y
    // = 3 give a length of 1 + 4 = 5, down to y = -2. A centre below the base adds nothing.
    const float above = std::max(0.f, from.y - base.y);
    eng::RayHit hit;
    if (!eng::Physics::raycast(from, {0.f, -1.f, 0.f}, above + kLandReach, hit, kElementGround)) return;
    // Only the height changes, and differences up to 0.0001 are ignored so that showing an element
    // repeatedly does not nudge it.
    if (std::abs(hit.point.y - base.y) > 1e-4f) t.setPosition({base.x, hit.point.y, base.z});
}
