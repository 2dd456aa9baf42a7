#pragma once
#include "engine/object/Component.h"

namespace eng::ui {

// Lets pointers hit the graphics of the canvas on the same object; a canvas without an
// enabled one ignores pointers ("CanvasRaycaster" in templates).
class CanvasRaycaster : public Component {};

} // namespace eng::ui
