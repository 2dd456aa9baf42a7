#pragma once
#include "combat/geometry/IDrawGizmos.h"
#include "engine/resource/ConfigAsset.h"

#include <glm/glm.hpp>
#include <memory>

namespace eng {
class Transform;
}

namespace Geometry2D {

// A flat hit shape on the ground plane, placed in an owner's frame and animated over a
// normalised time from its start values (0) to its end values (1). Users take a runtime copy per
// use (GetCreateInstance), enable it with the owner, then place it and test it every frame.
// The base shape never hits.
class Geometry2DBase : public eng::ConfigAsset, public IDrawGizmos {
public:
    void read(const eng::Fields& f) override;

    void DrawGizmos(const glm::vec4&) override {}
    glm::vec4 GetColor() const override { return m_color; }
    // Hands debug lines of the placed shape to the gizmo collector.
    virtual void BuildGizmosLine() {}
    // A new shape of the same kind with the asset's start and end values; state at its defaults.
    virtual std::shared_ptr<Geometry2DBase> GetCreateInstance() const;
    virtual void OnEnableGeometry(const eng::Transform&) {}
    // Places the shape for the normalised time factor (clamped to 0..1) in the owner's frame.
    virtual void ProcessGeometryInfo(float, const eng::Transform&) {}
    // Whether the placed shape touches the circle of radius around position.
    virtual bool CheckWithCircle(const glm::vec3&, float) { return false; }
    virtual bool CheckWithBox() { return false; }

    glm::vec4 m_color{kGizmoGreen};

protected:
    // f clamped to 0..1.
    static float clampFactor(float factor);
    // The owner's local-to-world matrix times the turn a about Y.
    static glm::mat4 placement(const eng::Transform& owner, float a);
};

} // namespace Geometry2D
