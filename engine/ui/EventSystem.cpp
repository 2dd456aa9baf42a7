/*
 * Mouse and touch input becomes pointer events on UI objects. poll feeds pointerDown, pointerMove
 * and pointerUp with a pointer id and a screen position; these raycast the canvases, update what
 * is hovered and deliver events to handlers found by walking up from the hit object. The receivers
 * found at the press stay in the pointer's record until the release, so a drag goes on when the
 * pointer leaves them. Handlers can change the object tree while events run, so objects are held
 * as Ref and tested before use.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/object/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <utility>

namespace eng::ui {

namespace {
using Kind = PointerHandler::Kind;

bool hasHandler(const Object& o, Kind k) {
    for (size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.componentAt(i);
        // A disabled handler does not count, so the search in handlerOf goes on to the parent.
        if (auto* h = dynamic_cast<PointerHandler*>(c); h && c->isActiveAndEnabled() && h->handles(k)) return true;
    }
    return false;
}

// The first object from o upwards (up to its canvas root) with a handler of the kind.
Object* handlerOf(Object* o, Kind k) {
    for (; o; o = o->parent()) {
        if (hasHandler(*o, k)) return o;
        // The object of the root canvas has been tested by now; nested canvases do not stop the
        // walk.
        if (Canvas* c = o->getComponent<Canvas>(); c && c->isRoot()) break;
    }
    return nullptr;
}

void deliver(Object* o, Kind k, PointerEvent& e) {
    if (!o || !o->activeInHierarchy()) return;
    // The receivers are collected before any is called, because a handler may add or remove
    // components. The Ref tells whether the component still exists; the bare handler pointer
    // beside it cannot.
    std::vector<std::pair<Ref<Component>, PointerHandler*>> list;
    for (size_t i = 0; i < o->componentCount(); ++i) {
        Component* c = o->componentAt(i);
        if (auto* h = dynamic_cast<PointerHandler*>(c); h && h->handles(k)) list.emplace_back(Ref<Component>(c), h);
    }
    for (auto& [ref, h] : list) {
        // Tested right before each call, so one handler can switch off the next.
        if (!ref || !ref->isActiveAndEnabled()) continue;
        switch (k) {
        case Kind::Down: h->onPointerDown(e); break;
        case Kind::Up: h->onPointerUp(e); break;
        case Kind::Click: h->onPointerClick(e); break;
        case Kind::Enter: h->onPointerEnter(e); break;
        case Kind::Exit: h->onPointerExit(e); break;
        case Kind::Drag: h->onDrag(e); break;
        case Kind::EndDrag: h->onEndDrag(e); break;
        }
    }
}

// Runs from the object itself up to its topmost parent; hover depends on this order.
std::vector<Ref<Object>> chain(Object* o) {
    std::vector<Ref<Object>> out;
    for (; o; o = o->parent()) out.emplace_back(o);
    return out;
}
} // namespace

EventSystem& EventSystem::instance() {
    static EventSystem s;
    return s;
}

std::vector<Graphic*> EventSystem::raycastAll(glm::vec2 screen) const {
    std::vector<Graphic*> hits;
    std::vector<Canvas*> canvases = Canvas::drawOrder();
    std::vector<Graphic*> graphics;
    // Canvases and their graphics are both walked against the drawing order, so what was drawn
    // last, and lies on top, comes first in the hits.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const CanvasRaycaster* ray = (*it)->object()->getComponent<CanvasRaycaster>();
        if (!ray || !ray->enabled()) continue;
        graphics.clear();
        (*it)->collectGraphics(graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if (!(*g)->raycastTarget) continue;
            RectTransform* rt = (*g)->rectTransform();
            if (rt && rt->containsScreenPoint(screen)) hits.push_back(*g);
        }
    }
    return hits;
}

Object* EventSystem::raycast(glm::vec2 screen) const {
    auto hits = raycastAll(screen);
    return hits.empty() ? nullptr : hits.front()->object();
}

bool EventSystem::pointerOverUi(long long id) const {
    auto it = m_pointers.find(id);
    return it != m_pointers.end() && it->second.enter;
}

void EventSystem::hover(Pointer& p, Object* hit) {
    if (p.enter.get() == hit) return;
    // Comparing both chains spares the common parents: moving from child C to child D of the same
    // panel sends exit to C and enter to D, and nothing to the panel. Both are taken before any
    // event, so handlers that move objects do not alter them.
    const std::vector<Ref<Object>> oldChain = chain(p.enter.get());
    const std::vector<Ref<Object>> newChain = chain(hit);
    auto contains = [](const std::vector<Ref<Object>>& list, Object* o) {
        return std::any_of(list.begin(), list.end(), [o](const Ref<Object>& r) { return r.raw() == o; });
    };
    p.event.pointerEnter = hit;
    for (const Ref<Object>& o : oldChain)
        if (o && !contains(newChain, o.get()) && hasHandler(*o, Kind::Exit)) deliver(o.get(), Kind::Exit, p.event);
    p.enter = hit;
    // Enters go from the outermost object inwards, the reverse of the exits.
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (*it && !contains(oldChain, it->get()) && hasHandler(**it, Kind::Enter)) deliver(it->get(), Kind::Enter, p.event);
}

void EventSystem::pointerDown(long long id, glm::vec2 screen) {
    Pointer& p = m_pointers[id];
    p.event.pointerId = id;
    p.event.delta = screen - p.event.position;
    p.event.position = screen;
    p.event.pressPosition = screen;
    p.event.dragging = false;
    Object* hit = raycast(screen);
    // Hover comes before the down, as a finger may have had no earlier move; a Button shows
    // Pressed only when it has had both enter and down.
    hover(p, hit);
    Object* click = handlerOf(hit, Kind::Click);
    Object* press = handlerOf(hit, Kind::Down);
    // Without a down handler the click receiver stands in as the pressed object. It is then named
    // in pointerPress and still gets the up.
    if (!press) press = click;
    p.press = press;
    p.click = click;
    p.drag = handlerOf(hit, Kind::Drag);
    p.down = true;
    p.event.pointerPress = press;
    if (press) deliver(press, Kind::Down, p.event);
}

void EventSystem::pointerMove(long long id, glm::vec2 screen) {
    Pointer& p = m_pointers[id];
    p.event.pointerId = id;
    p.event.delta = screen - p.event.position;
    p.event.position = screen;
    hover(p, raycast(screen));
    if (!p.down || !p.drag) return;
    // Once set, dragging lasts until the release, even if the pointer returns to its start. With a
    // threshold of 10, a move of (6, 8) has length 10 and starts the drag.
    if (!p.event.dragging && glm::length(screen - p.event.pressPosition) >= dragThreshold) p.event.dragging = true;
    // poll moves the mouse every frame, so a resting pointer has to be filtered out here.
    if (p.event.dragging && p.event.delta != glm::vec2(0.f)) deliver(p.drag.get(), Kind::Drag, p.event);
}

void EventSystem::pointerUp(long long id, glm::vec2 screen) {
    // Without this test the lookups below would create a record for an unknown pointer.
    if (!m_pointers.count(id)) return;
    // Hover and drag are brought to the release point before the up is sent.
    pointerMove(id, screen);
    Pointer& p = m_pointers[id];
    if (!p.down) return;
    p.down = false;
    p.event.pointerPress = p.press.get();
    if (Object* press = p.press.get()) deliver(press, Kind::Up, p.event);
    // Raycast again after the up was delivered, so changes made by its handler count. The handlers
    // are compared, not the hit graphics: pressing a button's icon and releasing on its label
    // still clicks the button.
    Object* hitClick = handlerOf(raycast(screen), Kind::Click);
    if (Object* click = p.click.get(); click && click == hitClick) deliver(click, Kind::Click, p.event);
    if (p.event.dragging)
        if (Object* drag = p.drag.get()) deliver(drag, Kind::EndDrag, p.event);
    p.event.dragging = false;
    p.press.reset();
    p.click.reset();
    p.drag.reset();
    p.event.pointerPress = nullptr;
    // The mouse has id -1 and keeps its record, so its hover outlasts the release.
    if (id >= 0) {
        // A lifted finger leaves what it was over.
        hover(m_pointers[id], nullptr);
        m_pointers.erase(id);
    }
}

void EventSystem::poll() {
    const auto& touches = Input::touches();
    if (!touches.empty()) {
        for (const Touch& t : touches) {
            const glm::vec2 pos = Screen::fromWindow(t.position);
            switch (t.phase) {
            case Touch::Phase::Began: pointerDown(t.id, pos); break;
            case Touch::Phase::Moved:
            case Touch::Phase::Stationary: pointerMove(t.id, pos); break;
            case Touch::Phase::Ended: {
                // A quick tap lifts within the frame it went down in: down first, so it clicks.
                auto it = m_pointers.find(t.id);
                if (it == m_pointers.end() || !it->second.down) pointerDown(t.id, pos);
                pointerUp(t.id, pos);
                break;
            }
            }
        }
        // The mouse is not read while there are touches, so a finger that the platform also
        // reports as a mouse is not handled twice.
        return;
    }
    const glm::vec2 pos = Screen::fromWindow(Input::pointer());
    // Needed even without motion, since the UI can move or change under a resting pointer.
    pointerMove(-1, pos);
    if (Input::pressed(Key::Mouse0)) {
        pointerDown(-1, pos);
        m_mouseDown = true;
    }
    // A release counts only if its press was seen here. Press and release within one frame run in
    // this order and still make a click.
    if (Input::released(Key::Mouse0) && m_mouseDown) {
        pointerUp(-1, pos);
        m_mouseDown = false;
    }
}

void EventSystem::reset() {
    // The records are dropped without sending any exit, up or end of drag.
    m_pointers.clear();
    m_mouseDown = false;
}

} // namespace eng::ui
