/*
 * Owns the root objects, drives the frame calls of registered components and destroys objects
 * either at once or at the end of the frame. Components sit in one call list in creation order;
 * removing one leaves a null slot, so a pass walking the list by index is not disturbed.
 * endOfFrame empties the destroy queues and is the one place where the null slots are squeezed
 * out.
 */
#include "engine/object/Scene.h"

#include "engine/base/Assert.h"
#include "engine/task/Task.h"

#include <algorithm>

namespace eng {
namespace {
std::unique_ptr<Scene>& currentSlot() {
    static std::unique_ptr<Scene> s;
    return s;
}
} // namespace

Scene::Scene() = default;

// destroyNow takes the object out of m_roots, which is what ends this loop.
Scene::~Scene() {
    while (!m_roots.empty()) destroyNow(m_roots.back().get());
}

Scene& Scene::current() {
    auto& s = currentSlot();
    if (!s) s = std::make_unique<Scene>();
    return *s;
}

void Scene::resetCurrent() {
    auto& s = currentSlot();
    s.reset();
    s = std::make_unique<Scene>();
}

void Scene::adopt(std::unique_ptr<Object> o) {
    o->m_scene = this;
    m_roots.push_back(std::move(o));
}

// Ownership passes to the caller. An object that is not a root gives null and leaves the list as
// it was.
std::unique_ptr<Object> Scene::release(Object* o) {
    auto it = std::find_if(m_roots.begin(), m_roots.end(), [o](auto& p) { return p.get() == o; });
    if (it == m_roots.end()) return nullptr;
    auto out = std::move(*it);
    m_roots.erase(it);
    return out;
}

void Scene::registerComponent(Component* c) {
    ENG_ASSERT(c->m_callIndex == SIZE_MAX, "a component registered with a scene twice");
    c->m_order = m_nextOrder++;
    c->m_callIndex = m_calls.size();
    m_calls.push_back(c);
    ++m_live;
}

void Scene::unregisterComponent(Component* c) {
    size_t i = c->m_callIndex;
    // SIZE_MAX, the index of an unregistered component, fails the range check, so a second call
    // changes nothing.
    if (i >= m_calls.size() || m_calls[i] != c) return;
    m_calls[i] = nullptr;
    c->m_callIndex = SIZE_MAX;
    --m_live;
    ++m_holes;
}

Object* Scene::find(std::string_view path, bool includeInactive) const {
    size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = path.substr(0, slash);
        for (auto& r : m_roots)
            if (r->name() == first && (includeInactive || r->activeInHierarchy())) {
                // For "Ship/Gun/Muzzle" the root must be named "Ship" and findChild gets
                // "Gun/Muzzle". A miss moves on to the next root, since several may share a name.
                Object* o = r->findChild(path.substr(slash + 1));
                if (o && (includeInactive || o->activeInHierarchy())) return o;
            }
        return nullptr;
    }
    Object* found = nullptr;
    for (auto& r : m_roots) {
        r->visit(
            [&](Object& o) {
                if (found) return false;
                if (o.name() == path) found = &o;
                return !found;
            },
            includeInactive);
        if (found) break;
    }
    return found;
}

void Scene::unloadAll() {
    // Collected first because destroyNow erases from m_roots, which would break a loop over it.
    std::vector<Object*> gone;
    for (auto& r : m_roots)
        if (!r->keptAcrossLoads()) gone.push_back(r.get());
    for (Object* o : gone) destroyNow(o);
}

template <typename Fn>
void Scene::each(Fn&& fn, uint8_t skip) {
    ++m_iterating;
    // The size is fixed up front: components registered during the pass wait for the next one.
    // Indexing, unlike iterators, survives the list growing meanwhile.
    size_t n = m_calls.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_calls[i];
        // A component with no such call is still started by the first call that reaches it.
        if (c && (!(c->m_noCalls & skip) || !c->m_started) && c->isActiveAndEnabled()) fn(c);
    }
    --m_iterating;
}

void Scene::fixedUpdate() {
    each([](Component* c) {
        if (!c->m_started) {
            c->doStart();
            // Start code may have disabled the component or its object, so the state is checked
            // again before the call.
            if (!c->isActiveAndEnabled()) return;
        }
        c->fixedUpdate();
    }, Component::NoFixedUpdate);
}

void Scene::update() {
    each([](Component* c) {
        if (!c->m_started) {
            c->doStart();
            if (!c->isActiveAndEnabled()) return;
        }
        c->update();
    }, Component::NoUpdate);
    // Tasks resume after the frame calls.
    ++m_iterating;
    size_t n = m_calls.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_calls[i];
        // Only the object's activity counts here, so tasks of a disabled component go on while its
        // object is active.
        if (c && c->m_tasks && c->m_object && c->m_object->activeInHierarchy()) c->m_tasks->tick();
    }
    --m_iterating;
}

void Scene::lateUpdate() {
    each([](Component* c) {
        if (c->m_started) c->lateUpdate();
    }, Component::NoLateUpdate);
}

// The queues hold weak handles: something queued twice, or destroyed before the frame ends, reads
// as null later and is skipped.
void Scene::queueDestroy(Object* o) { m_destroyObjects.emplace_back(o); }
void Scene::queueDestroy(Component* c) { m_destroyComponents.emplace_back(c); }

void Scene::destroyNow(Object* o) {
    if (!o) return;
    // The destroy calls run while the object is still attached to its parent or scene; only then
    // is it detached.
    o->runDestroyCalls();
    std::unique_ptr<Object> holder;
    if (Object* p = o->m_parent) {
        auto& v = p->m_children;
        auto it = std::find_if(v.begin(), v.end(), [o](auto& x) { return x.get() == o; });
        if (it != v.end()) {
            holder = std::move(*it);
            v.erase(it);
        }
    } else {
        holder = release(o);
    }
    // holder dies here with the object's children and components.
}

void Scene::endOfFrame() {
    // Destroys may queue more destroys; run until none are left.
    while (!m_destroyComponents.empty() || !m_destroyObjects.empty()) {
        // Moved out so that destroys queued by the callbacks below go to the member, not to the
        // vector being walked.
        auto comps = std::move(m_destroyComponents);
        m_destroyComponents.clear();
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            if (c->m_enabledCalled) c->doDisable();
            if (c->m_tasks) c->m_tasks->stopAll();
            if (c->m_awoken) {
                // Cleared before the call, so onDestroy is not entered again through this flag.
                c->m_awoken = false;
                c->onDestroy();
            }
            Object* o = c->m_object;
            auto& v = o->m_components;
            auto it = std::find_if(v.begin(), v.end(), [c](auto& x) { return x.get() == c; });
            if (it != v.end()) v.erase(it);
        }
        auto objs = std::move(m_destroyObjects);
        m_destroyObjects.clear();
        for (auto& r : objs)
            if (Object* o = r.get()) destroyNow(o);
    }
    // Compacts once more than 64 slots and more than a quarter of the list are null: 65 holes in
    // 259 entries qualify (260 > 259), in 260 they do not. Never during a pass, whose indices
    // would shift.
    if (m_iterating == 0 && m_holes > 64 && m_holes * 4 > m_calls.size()) {
        m_calls.erase(std::remove(m_calls.begin(), m_calls.end(), nullptr), m_calls.end());
        // unregisterComponent finds its slot by this index, so it must follow the move.
        for (size_t i = 0; i < m_calls.size(); ++i) m_calls[i]->m_callIndex = i;
        m_holes = 0;
    }
}

} // namespace eng
