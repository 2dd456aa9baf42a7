#pragma once
#include "engine/object/Component.h"

#include <glm/glm.hpp>
#include <vector>

namespace eng::ui {

// A screen-space overlay canvas: the UI under it is drawn over the scene, canvases in rising
// sorting order (equal orders in the order they were enabled). The scaler fits a reference
// resolution to the screen, blending between matching its width (0) and its height (1).
// A canvas inside another is laid out in it and keeps its parent's order unless it
// overrides the sorting.
// Template fields: "sortingOrder", "overrideSorting", "scaleWithScreenSize" (false: one canvas
// unit per pixel), "referenceResolution" ([w, h]), "matchWidthOrHeight".
class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    bool scaleWithScreenSize = true;
    glm::vec2 referenceResolution{1920.f, 1080.f};
    float matchWidthOrHeight = 0.f;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // Not inside another canvas.
    bool isRoot() const;
    // The order it draws in (its own, or its root's unless it overrides).
    int effectiveSortingOrder() const;

    // The enabled graphics of its active objects in drawing order (depth first, parents
    // before children), without those of canvases inside it.
    void collectGraphics(std::vector<class Graphic*>& out) const;

    // Enabled canvases in drawing order.
    static std::vector<Canvas*> drawOrder();
    // Enabled canvases in the order they were enabled.
    static const std::vector<Canvas*>& enabledCanvases();

    void load(const nlohmann::json& fields, TemplateContext& ctx) override;
    ~Canvas() override;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace eng::ui
