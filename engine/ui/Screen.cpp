#include "engine/ui/Screen.h"

#include "engine/app/App.h"
#include "engine/base/Time.h"
#include "engine/app/Services.h"
#include "engine/gfx/Camera.h"

namespace eng::ui {

namespace {
std::optional<glm::ivec2> s_fixed;

// The window's size, asked of the window once per rendered frame (layout asks it often).
struct Asked {
    const App* app = nullptr;
    uint64_t frame = ~uint64_t(0);
    glm::ivec2 size{0};
};
Asked s_asked;

glm::ivec2 current() {
    if (s_fixed) return *s_fixed;
    if (App* app = App::instance()) {
        const uint64_t frame = static_cast<uint64_t>(Time::frameCount());
        if (s_asked.app != app || s_asked.frame != frame) s_asked = {app, frame, {app->drawableWidth(), app->drawableHeight()}};
        if (s_asked.size.x > 0 && s_asked.size.y > 0) return s_asked.size;
    }
    return {1920, 1080};
}
} // namespace

int Screen::width() { return current().x; }
int Screen::height() { return current().y; }
void Screen::setSize(std::optional<glm::ivec2> size) {
    s_fixed = size;
    s_asked = {};
}

glm::vec3 Screen::worldToScreen(const glm::vec3& world) {
    // Through the camera's view onto this screen: the same point whatever the camera draws
    // into (a capture's texture, the 1280x720 it assumes without a window).
    if (Camera* cam = Camera::main()) {
        const glm::vec3 v = cam->worldToViewportPoint(world);
        return {v.x * static_cast<float>(width()), v.y * static_cast<float>(height()), v.z};
    }
    return world;
}

glm::vec2 Screen::fromWindow(glm::vec2 p) {
    // Window pixels may differ from drawable pixels on high-density displays.
    float sx = 1.f, sy = 1.f;
    if (App* app = App::instance(); app && app->width() > 0 && app->height() > 0 && !s_fixed) {
        sx = static_cast<float>(app->drawableWidth()) / static_cast<float>(app->width());
        sy = static_cast<float>(app->drawableHeight()) / static_cast<float>(app->height());
    }
    return {p.x * sx, static_cast<float>(height()) - p.y * sy};
}

ENG_SERVICE_RESET(Screen, [] { Screen::setSize(std::nullopt); })

} // namespace eng::ui
