#pragma once
#include "engine/object/Object.h"

#include <glm/glm.hpp>

// A battle area: a sphere around its object's position. Enabling puts it on top of the area
// stack, disabling takes it off; the enabled top drives the battle-area post effect.
class VirtualArea_PostProcess : public eng::Component {
public:
    float range = 2.f;

    glm::vec3 Pos() const;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;
};
