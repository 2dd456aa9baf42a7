#pragma once
#include "engine/object/Component.h"

#include <glm/glm.hpp>

namespace eng::ui {

// A rectangle laid out in its parent's rectangle: anchors (fractions of the parent), the
// pivot (a fraction of its own size), the pivot's offset from the anchors' reference point
// and the size beyond the anchors' span. Scale and rotation (about z, degrees) are the
// object's local transform. Coordinates are screen pixels with the origin at the bottom left
// once the canvas scale is applied; a canvas root fills the screen.
// Template fields: "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"
// ([x, y]), "offsetMin", "offsetMax" (instead of position and size), "stretch" (true: anchors
// 0..1 and zero offsets).
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.f};
    glm::vec2 sizeDelta{100.f, 100.f};

    // An object's rectangle, or none when it has no RectTransform.
    static RectTransform* of(const Object* o);

    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.f) - pivot); }
    void setOffsets(glm::vec2 min, glm::vec2 max);
    // Anchors 0..1 and zero offsets: fills the parent.
    void stretch();

    // The parent's rectangle in its own space (pivot at the origin); the screen in canvas
    // units for a canvas root or an object without a laid-out parent.
    struct Rect {
        glm::vec2 min{0.f}, max{0.f};
        glm::vec2 size() const { return max - min; }
        glm::vec2 center() const { return (min + max) * 0.5f; }
        bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
    };
    // Own rectangle in own space (the pivot at the origin).
    Rect rect() const;
    glm::vec2 size() const { return rect().size(); }
    void setSize(glm::vec2 s);
    float width() const { return size().x; }
    void setWidth(float w);

    // Position of the pivot in the parent's space (relative to the parent's pivot).
    glm::vec2 localPosition() const;
    void setLocalPosition(glm::vec2 p);
    // Position of the pivot in screen pixels.
    glm::vec2 position() const;
    void setPosition(glm::vec2 screen);

    // Own space to screen pixels (2D affine).
    glm::mat3 localToScreen() const;
    glm::mat3 localMatrix() const;
    // The screen point in own space; false when the transform is degenerate (zero scale).
    bool screenToLocal(glm::vec2 screen, glm::vec2& local) const;
    // Whether the screen point is inside the rectangle.
    bool containsScreenPoint(glm::vec2 screen) const;
    // Corners in screen pixels: bottom left, top left, top right, bottom right.
    void screenCorners(glm::vec2 out[4]) const;

    // Laid out for a parent rectangle: own rectangle and the pivot's place in the parent.
    void layoutIn(const Rect& parent, Rect& own, glm::vec2& pivotPos) const;

    void load(const nlohmann::json& fields, TemplateContext& ctx) override;

private:
    // The parent's rectangle and its local-to-screen matrix.
    void parentFrame(Rect& rect, glm::mat3& toScreen) const;
    // Own rectangle and own local-to-screen matrix, laid out from the top in one pass.
    void frame(Rect& own, glm::mat3& toScreen) const;
    // The rectangle it is laid out in, or none (a canvas root, no laid-out parent).
    const RectTransform* laidOutParent() const;
    // The screen in canvas units as the parent of a rectangle without one.
    void screenFrame(Rect& rect, glm::mat3& toScreen) const;
    // layoutIn for the parent this transform has now.
    void layoutInParent(Rect& own, glm::vec2& pivotPos) const;
};

} // namespace eng::ui
