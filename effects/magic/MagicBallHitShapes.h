#pragma once
#include "combat/scene/Camp.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Avatar;
namespace Geometry2D {
class Geometry2DBase;
}

// The 2D hit shapes of a shape-based ball: runtime copies made at the token's start, following
// the token's visual.
class MagicBallHitShapes {
public:
    std::vector<std::shared_ptr<Geometry2D::Geometry2DBase>> runtimeGeomtry;
    // The node the shapes follow (the visual).
    eng::Ref<eng::Object> m_trans;

    // Fresh copies of the shapes (empty entries skipped), enabled on the node.
    void Start(const std::vector<std::shared_ptr<Geometry2D::Geometry2DBase>>& shapes, eng::Object* node);
    // Over the battle's avatars in order: each is hit (hit) when one of the shapes, placed at
    // factor on the node, touches its circle (position, avatarRange); the avatars a caster of
    // casterCamp (when given) is not hostile to (SceneObject::IfEnemy) are passed over, as the
    // ball never hits them.
    void Judge(float factor, std::optional<Camp> casterCamp, const std::function<void(Avatar&)>& hit);
};
