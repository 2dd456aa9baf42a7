#pragma once
#include <glm/glm.hpp>
#include <optional>

namespace eng {

class Camera;

namespace ui {

// The size of the screen the UI lays out on, in pixels (the window's drawable size, or
// 1920x1080 without a window; tests may fix it), and projections through the main camera.
class Screen {
public:
    static int width();
    static int height();
    static glm::vec2 size() { return glm::vec2(static_cast<float>(width()), static_cast<float>(height())); }
    // None goes back to the window's size.
    static void setSize(std::optional<glm::ivec2> size);

    // The main camera's screen point of a world point (pixels of this screen, origin bottom
    // left, z the depth in front of the camera); the point itself when there is no main camera.
    static glm::vec3 worldToScreen(const glm::vec3& world);
    // Window pixels (origin top left, as input gives them) to screen pixels (origin bottom left).
    static glm::vec2 fromWindow(glm::vec2 windowPixels);
};

} // namespace ui
} // namespace eng
