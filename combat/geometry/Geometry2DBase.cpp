/*
 * Supplies what the flat shapes share: colour loading, time clamping and the matrix that places
 * them.
 */
#include "combat/geometry/Geometry2DBase.h"

#include "combat/geometry/GizmosHelper.h"
#include "engine/object/Transform.h"

#include <algorithm>

namespace Geometry2D {

void Geometry2DBase::read(const eng::Fields& f) { f.get("m_color", m_color); }

std::shared_ptr<Geometry2DBase> Geometry2DBase::GetCreateInstance() const { return std::make_shared<Geometry2DBase>(); }

float Geometry2DBase::clampFactor(float factor) { return std::clamp(factor, 0.f, 1.f); }

// The turn applies first, in the owner's frame; the reverse order would swing the shape about the
// world's Y axis.
glm::mat4 Geometry2DBase::placement(const eng::Transform& owner, float a) {
    return owner.localToWorld() * GizmosHelper::BuildRotationYMatrix(a);
}

ENG_REGISTER_CONFIG(Geometry2DBase, "Geometry2DBase");

} // namespace Geometry2D
