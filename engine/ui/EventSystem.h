#pragma once
#include "engine/object/Ref.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/PointerHandler.h"

#include <map>
#include <vector>

namespace eng {
class Object;
}

namespace eng::ui {

class Graphic;

// Routes pointers to the UI, each pointer id on its own (a joystick and a button held at
// once): the topmost graphic that takes hits under the pointer (canvases in reverse drawing
// order, whose raycaster is on) gets down, enter and exit; up, click, drag and end-drag go to
// what got the down, click only when the pointer is released over it. A drag starts once the
// pointer has moved dragThreshold pixels from where it went down. A finger that goes down and
// up within one frame (a quick tap at a low frame rate) is a down and an up.
// The engine system made by UiSystem feeds it the mouse and the touches every frame; tests
// call the pointer operations directly.
class EventSystem {
public:
    static EventSystem& instance();
    float dragThreshold = 10.f;

    void pointerDown(long long id, glm::vec2 screen);
    void pointerMove(long long id, glm::vec2 screen);
    void pointerUp(long long id, glm::vec2 screen);
    // The mouse and the touches of this frame (Input).
    void poll();
    // Forgets every pointer (tests; scene changes).
    void reset();

    // The topmost hit object at a screen point, or none.
    Object* raycast(glm::vec2 screen) const;
    // Every graphic under the point that takes hits, topmost first.
    std::vector<Graphic*> raycastAll(glm::vec2 screen) const;
    bool pointerOverUi(long long id) const;

private:
    struct Pointer {
        PointerEvent event;
        Ref<Object> press;      // the object that got the down (down handler or click handler)
        Ref<Object> click;      // its click receiver
        Ref<Object> drag;       // the object that takes drags
        Ref<Object> enter;      // hovered object
        bool down = false;
    };
    void hover(Pointer& p, Object* hit);
    std::map<long long, Pointer> m_pointers;
    bool m_mouseDown = false;
};

} // namespace eng::ui
