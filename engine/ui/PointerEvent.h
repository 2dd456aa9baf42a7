#pragma once
#include <glm/glm.hpp>

namespace eng {
class Object;
}

namespace eng::ui {

// One pointer's event: the mouse (id -1) or a touch (its finger id), in screen pixels with the
// origin at the bottom left.
struct PointerEvent {
    long long pointerId = -1;
    glm::vec2 position{0.f};
    glm::vec2 delta{0.f};
    glm::vec2 pressPosition{0.f};
    // What the pointer went down on (the object that got the down), and what it is over now.
    Object* pointerPress = nullptr;
    Object* pointerEnter = nullptr;
    bool dragging = false;
};

} // namespace eng::ui
