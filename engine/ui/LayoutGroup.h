#pragma once
#include "engine/object/Component.h"

#include <glm/glm.hpp>

namespace eng::ui {

// Lines up the active children of its object one after another, left to right or top to
// bottom, from the top left corner of its rectangle: each child's top left corner is placed
// (children anchored and pivoted at their top left). Runs late in every frame, so children
// added or hidden during the frame are in place when it is drawn.
// Template fields: "direction" ("horizontal", "vertical"), "spacing", "padding" ([left, top]).
class LayoutGroup : public Component {
public:
    bool vertical = false;
    float spacing = 0.f;
    glm::vec2 padding{0.f};
    // Places the children now.
    void Arrange();
    void load(const nlohmann::json& fields, TemplateContext& ctx) override;

protected:
    void lateUpdate() override { Arrange(); }
};

} // namespace eng::ui
