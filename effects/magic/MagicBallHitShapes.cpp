#include "effects/magic/MagicBallHitShapes.h"

#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "combat/geometry/Geometry2DBase.h"
#include "engine/object/Transform.h"

void MagicBallHitShapes::Start(const std::vector<std::shared_ptr<Geometry2D::Geometry2DBase>>& shapes,
                               eng::Object* node) {
    runtimeGeomtry.clear();
    for (const auto& shape : shapes)
        if (shape) runtimeGeomtry.push_back(shape->GetCreateInstance());
    m_trans = node;
    if (node)
        for (const auto& shape : runtimeGeomtry) shape->OnEnableGeometry(node->transform());
}

void MagicBallHitShapes::Judge(float factor, std::optional<Camp> casterCamp, const std::function<void(Avatar&)>& hit) {
    BattleBase* battle = BattleTool::Instance().m_battle.get();
    if (!battle || runtimeGeomtry.empty()) return;
    // A shape's placement depends only on the factor and the node's pose: each is placed when it
    // is first needed and again only after the node moved (a hit may move or replace it).
    eng::Object* placedOn = nullptr;
    uint64_t placedAt = 0;
    size_t placed = 0;
    // The avatars ForeachAvatar visits, in its order; those the caster is not hostile to cost a
    // look at their camp only (a crowd's balls would otherwise visit the whole crowd).
    // The hostility rule is asked once for each known camp, before the walk.
    constexpr unsigned kCamps = static_cast<unsigned>(Camp::Enemy) + 1;
    bool hostile[kCamps];
    for (unsigned c = 0; c < kCamps; ++c) hostile[c] = !casterCamp || SceneObject::IfEnemy(*casterCamp, static_cast<Camp>(c));
    const auto hostileTo = [&](Camp camp) {
        const auto c = static_cast<unsigned>(camp);
        return c < kCamps ? hostile[c] : !casterCamp || SceneObject::IfEnemy(*casterCamp, camp);
    };
    const BattleBase::Walk walk(*battle);
    const std::vector<Avatar*>& avatars = battle->m_avatarObjectList;
    for (size_t i = 0; i < avatars.size(); ++i) {
        Avatar* a = avatars[i];
        if (!a || !hostileTo(a->ObjectCamp())) continue;
        if (!BattleBase::Visits(*a)) continue;
        eng::Object* node = m_trans.get();
        if (!node) continue;
        const uint64_t version = node->transform().version();
        if (node != placedOn || version != placedAt) {
            placedOn = node;
            placedAt = version;
            placed = 0;
        }
        const glm::vec3 centre = a->position();
        const float radius = a->m_property->avatarRange();
        for (size_t k = 0; k < runtimeGeomtry.size(); ++k) {
            Geometry2D::Geometry2DBase& shape = *runtimeGeomtry[k];
            if (k >= placed) {
                shape.ProcessGeometryInfo(factor, node->transform());
                placed = k + 1;
            }
            if (shape.CheckWithCircle(centre, radius)) {
                hit(*a);
                break;
            }
        }
    }
}
