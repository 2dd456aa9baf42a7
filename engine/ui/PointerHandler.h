#pragma once
#include "engine/ui/PointerEvent.h"

namespace eng::ui {

// Implemented by components that take pointer events; each call goes to the first object
// from the hit one up to its canvas that has a component answering true to handles(kind).
class PointerHandler {
public:
    enum class Kind { Down, Up, Click, Enter, Exit, Drag, EndDrag };
    virtual ~PointerHandler() = default;
    virtual bool handles(Kind kind) const = 0;
    virtual void onPointerDown(PointerEvent&) {}
    virtual void onPointerUp(PointerEvent&) {}
    virtual void onPointerClick(PointerEvent&) {}
    virtual void onPointerEnter(PointerEvent&) {}
    virtual void onPointerExit(PointerEvent&) {}
    virtual void onDrag(PointerEvent&) {}
    virtual void onEndDrag(PointerEvent&) {}
};

} // namespace eng::ui
