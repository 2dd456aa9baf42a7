/*
 * Places child rectangles in a row or column with a running offset that starts at the padding. It
 * overwrites the anchors and anchoredPosition of the children it places, so values set elsewhere
 * last only until the next Arrange().
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/resource/Fields.h"

namespace eng::ui {

ENG_REGISTER_COMPONENT(LayoutGroup, "LayoutGroup");

void LayoutGroup::Arrange() {
    float along = vertical ? padding.y : padding.x;
    for (size_t i = 0; i < object()->childCount(); ++i) {
        Object* child = object()->child(i);
        if (!child->activeSelf() || child->destroying()) continue;
        RectTransform* rt = RectTransform::of(child);
        if (!rt) continue;
        // With both anchors at one point, sizeDelta is the child's full size.
        rt->anchorMin = rt->anchorMax = glm::vec2(0.f, 1.f);
        const glm::vec2 size = rt->sizeDelta;
        // The pivot's place for the top left corner at (x, -y).
        const glm::vec2 corner = vertical ? glm::vec2(padding.x, -along) : glm::vec2(along, -padding.y);
        // A 100 x 40 child with a centred pivot and its corner at (10, -5) gets (60, -25).
        rt->anchoredPosition = corner + glm::vec2(size.x * rt->pivot.x, -size.y * (1.f - rt->pivot.y));
        along += (vertical ? size.y : size.x) + spacing;
    }
}

void LayoutGroup::load(const nlohmann::json& f, TemplateContext& ctx) {
    const Fields fields(f, ctx.name);
    std::string direction;
    fields.get("direction", direction);
    vertical = direction == "vertical";
    fields.get("spacing", spacing);
    fields.get("padding", padding);
}

} // namespace eng::ui
