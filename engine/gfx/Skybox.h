#pragma once
#include "engine/object/Component.h"

#include <memory>

namespace eng {

class Material;

// The sky of the camera on the same object, drawn when the camera clears to "skybox": the
// material's first pass over the whole view behind everything (its shader places the sky
// at the far plane). Template field: "material" (a material name).
class Skybox : public Component {
public:
    std::shared_ptr<Material> material;
    void load(const nlohmann::json& fields, TemplateContext& ctx) override;
};

} // namespace eng
