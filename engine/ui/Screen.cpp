#include "engine/ui/Screen.h"

#include "engine/app/App.h"
#include "engine/app/Services.h"
#include "engine/gfx/Camera.h"

namespace eng::ui {

namespace {
std::optional<glm::ivec2> s_fixed;

glm::ivec2 current() {
    if (s_fixed) return *s_fixed;
    if (App* app = App::instance()) {
        const glm::ivec2 s(app->drawableWidth(), app->drawableHeight());
        if (s.x > 0 && s.y > 0) return s;
    }
    return {1920, 1080};
}
} // namespace

int Screen::width() { return current().x; }
int Screen::height() { return current().y; }
void Screen::setSize(std::optional<glm::ivec2> size) { s_fixed = size; }

glm::vec3 Screen::worldToScreen(const glm::vec3& world) {
    if (Camera* cam = Camera::main()) return cam->worldToScreenPoint(world);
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
