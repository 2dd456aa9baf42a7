/*
 * Registers a component without behaviour of its own under its template name.
 */
#include "engine/ui/CanvasRaycaster.h"

#include "engine/object/Template.h"

namespace eng::ui {

ENG_REGISTER_COMPONENT(CanvasRaycaster, "CanvasRaycaster");

} // namespace eng::ui
