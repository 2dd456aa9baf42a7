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

void MagicBallHitShapes::Judge(float factor, const std::function<bool(Avatar&)>& accept,
                               const std::function<void(Avatar&)>& hit) {
    BattleBase* battle = BattleTool::Instance().m_battle.get();
    if (!battle || runtimeGeomtry.empty()) return;
    battle->ForeachAvatar([&](Avatar* a) {
        eng::Object* node = m_trans.get();
        if (!node || !accept(*a)) return;
        const glm::vec3 centre = a->position();
        const float radius = a->m_property->avatarRange();
        for (const auto& shape : runtimeGeomtry) {
            shape->ProcessGeometryInfo(factor, node->transform());
            if (shape->CheckWithCircle(centre, radius)) {
                hit(*a);
                return;
            }
        }
    });
}
