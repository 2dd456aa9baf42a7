#pragma once
#include "engine/object/Component.h"

#include <memory>

namespace eng {
class Mesh;
}

namespace Geometry2D {

class Geometry2DBase;

// A flat 2 × 2 quad on the ground plane around the object, for showing a hit shape in a running
// game. The mesh is made on first read and dropped when the component is disabled.
class RuntimeGeometryRender : public eng::Component {
public:
    RuntimeGeometryRender();
    ~RuntimeGeometryRender() override;

    // Set by whoever shows a shape; not read here.
    std::shared_ptr<Geometry2DBase> m_geometry;

    eng::Mesh* m_mesh();

protected:
    void onDisable() override;

private:
    std::unique_ptr<eng::Mesh> mesh;
};

} // namespace Geometry2D
