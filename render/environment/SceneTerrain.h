#pragma once
#include "engine/object/Component.h"

namespace eng {
class Material;
} // namespace eng

// A terrain as a scene template's environment settings find it among their children (the
// world's GPU terrain is one).
class SceneTerrain : public eng::Component {
public:
    // The material it draws with, or none.
    virtual eng::Material* TerrainMaterial() const = 0;
    // Takes up changes made to its material (nothing to do for a terrain that reads it every frame).
    virtual void Flush() {}
};
