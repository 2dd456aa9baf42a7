#pragma once
#include "combat/geometry/Geometry2DBase.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace Geometry2D {

// A sector: (apex offset X, apex offset Z, radius, half angle), the arc opening along local +Z.
// It keeps the owner given at enabling and tests in that owner's frame.
class Geometry2DSector : public Geometry2DBase {
public:
    void read(const eng::Fields& f) override;
    void BuildGizmosLine() override;
    std::shared_ptr<Geometry2DBase> GetCreateInstance() const override;
    void OnEnableGeometry(const eng::Transform& owner) override;
    void ProcessGeometryInfo(float factor, const eng::Transform& owner) override;
    // Also turns m_color red on a hit and green on a miss. False once the owner is gone.
    bool CheckWithCircle(const glm::vec3& position, float radius) override;

    glm::vec4 begineInfo{0.f, 0.f, 2.f, 1.5f};
    glm::vec4 endInfo{0.f, 0.f, 2.f, 1.5f};
    float begineYAngle = 0.f;
    float endYAngle = 0.f;
    // State after the last placement.
    float curYAngle = 0.f;
    glm::vec4 curInfo{0.f};
    // The owner kept at enabling (checked before each use).
    eng::Ref<eng::Object> m_trans;

private:
    // World to the sector's frame, for the placement and the owner's pose it was made for.
    glm::mat4 m_toSector{1.f};
    const eng::Object* m_frameOwner = nullptr;
    uint64_t m_frameVersion = 0;
    glm::vec4 m_frameInfo{0.f};
    float m_frameYAngle = 0.f;
};

} // namespace Geometry2D
