/*
 * Runs the lifetime and hierarchy of objects and the calls on their components. An object is owned
 * by its parent's child list or by the scene, and moving it hands that ownership over. Each object
 * caches whether it is active in the hierarchy; refreshActive pushes changes down the tree and
 * wakes, enables or disables components. Destruction first marks and queues, and runDestroyCalls
 * makes the closing calls. Component calls can change the tree during a walk, so flags are set
 * before a call and tested again after it.
 */
#include "engine/object/Object.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/object/Scene.h"
#include "engine/task/Task.h"

#include <algorithm>

namespace eng {

// ---- Component ----

Component::Component() = default;

Component::~Component() {
    if (m_object && m_object->m_scene) m_object->m_scene->unregisterComponent(this);
}

Transform& Component::transform() const { return m_object->transform(); }

bool Component::isActiveAndEnabled() const {
    return m_enabled && !m_destroyed && m_object && m_object->m_activeInHierarchy;
}

// The wish is stored even when it cannot act yet; attach or refreshActive reads it once the object
// is active. On an inactive object setEnabled(false) just flips the flag, and a first activation
// later runs awake but no onEnable.
void Component::setEnabled(bool on) {
    if (m_enabled == on) return;
    m_enabled = on;
    if (!m_object || !m_object->m_activeInHierarchy || !m_awoken || m_destroyed) return;
    if (on && !m_enabledCalled) doEnable();
    else if (!on && m_enabledCalled) doDisable();
}

TaskHost& Component::tasks() {
    if (!m_tasks) m_tasks = std::make_unique<TaskHost>();
    return *m_tasks;
}

void Component::load(const nlohmann::json&, TemplateContext&) {}

const std::string& Component::typeName() const {
    static const std::string none;
    return m_typeName ? *m_typeName : none;
}

void Component::doAwake() {
    m_awoken = true;
    awake();
}
// The flag is set before the call so that an onEnable which calls setEnabled(false) finds it true
// and gets its onDisable at once. Set afterwards, it would stay true with no disable call made.
void Component::doEnable() {
    m_enabledCalled = true;
    onEnable();
}
void Component::doDisable() {
    m_enabledCalled = false;
    onDisable();
}
void Component::doStart() {
    m_started = true;
    start();
}

// ---- Object ----

Object::Object(std::string name) : m_name(std::move(name)), m_transform(this) {}

Object::~Object() {
    // Children and components go with us; their scene registrations are dropped by their destructors.
    m_children.clear();
    m_components.clear();
}

// The parent's scene wins over the current one. Under an inactive parent the new object has its
// own active flag on but is not active in the hierarchy.
Object* Object::create(std::string name, Object* parent) {
    ENG_ASSERT(!parent || !parent->m_destroyPending, "an object made under one that is being destroyed");
    Scene& scene = parent && parent->m_scene ? *parent->m_scene : Scene::current();
    std::unique_ptr<Object> o(new Object(std::move(name)));
    Object* raw = o.get();
    raw->m_scene = &scene;
    if (parent) {
        raw->m_parent = parent;
        raw->m_activeInHierarchy = parent->m_activeInHierarchy;
        parent->m_children.push_back(std::move(o));
    } else {
        raw->m_activeInHierarchy = true;
        scene.adopt(std::move(o));
    }
    return raw;
}

// Marks the whole subtree, then queues just the top object, since its children go with it. A
// second request, or one for a descendant, returns at the first test.
void Object::destroy(Object* o) {
    if (!o || o->m_destroyPending) return;
    // Tasks end with the request: a task of a dying object is never resumed.
    o->visit([](Object& x) {
        x.m_destroyPending = true;
        for (auto& c : x.m_components)
            if (c->m_tasks) c->m_tasks->stopAll();
        return true;
    });
    if (o->m_scene) o->m_scene->queueDestroy(o);
}

// The object keeps owning the component for now, but m_destroyed already hides it from
// getComponent and stops further enable calls.
void Object::destroy(Component* c) {
    if (!c || c->m_destroyed) return;
    c->m_destroyed = true;
    if (c->m_tasks) c->m_tasks->stopAll();
    if (c->m_object && c->m_object->m_scene) c->m_object->m_scene->queueDestroy(c);
}

void Object::destroyImmediate(Object* o) {
    if (!o) return;
    if (o->m_scene) o->m_scene->destroyNow(o);
}

Object* Object::find(std::string_view nameOrPath) { return Scene::current().find(nameOrPath); }

void Object::setLayerRecursive(int l) {
    visit([l](Object& o) {
        o.m_layer = l;
        return true;
    });
}

void Object::setActive(bool on) {
    if (m_activeSelf == on) return;
    ENG_ASSERT(!on || !m_destroyPending, "an object that is being destroyed switched on");
    m_activeSelf = on;
    refreshActive(m_parent ? m_parent->m_activeInHierarchy : true);
}

void Object::refreshActive(bool parentActive) {
    bool now = parentActive && m_activeSelf;
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    if (now) {
        // Indexed because a call may attach components and make the vector reallocate. Those had
        // their calls from attach already, and the flags keep this loop from repeating them.
        for (size_t i = 0; i < m_components.size(); ++i) {
            Component* c = m_components[i].get();
            if (c->m_destroyed) continue;
            if (!c->m_awoken) c->doAwake();
            // The nested switch-off has run its own pass over components and children; going on
            // would enable components on an inactive object.
            if (!m_activeInHierarchy) return; // a call switched us off again
            if (c->m_enabled && !c->m_enabledCalled && !c->m_destroyed) c->doEnable();
            if (!m_activeInHierarchy) return;
        }
    } else {
        for (size_t i = 0; i < m_components.size(); ++i) {
            Component* c = m_components[i].get();
            if (c->m_enabledCalled) c->doDisable();
            if (c->m_tasks) c->m_tasks->stopAll();
        }
    }
    // A child's call may move children elsewhere (a placed game element goes under the battle
    // manager): walk the children as they were, each while it is still ours.
    std::vector<Ref<Object>> children;
    children.reserve(m_children.size());
    for (auto& c : m_children) children.emplace_back(c.get());
    for (auto& ref : children)
        if (Object* child = ref.get(); child && child->m_parent == this) child->refreshActive(m_activeInHierarchy);
}

// Ownership, back pointer and scene registration are in place before awake runs, so awake can use
// them. It may also disable or destroy the component or switch the object off, hence the tests
// before doEnable. On an inactive object both calls wait for refreshActive.
Component* Object::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    ENG_ASSERT(raw, "a null component added");
    ENG_ASSERT(!raw->m_object, "a component added twice");
    ENG_ASSERT(!m_destroyPending, "a component added to an object that is being destroyed");
    raw->m_object = this;
    m_components.push_back(std::move(c));
    if (m_scene) m_scene->registerComponent(raw);
    if (m_activeInHierarchy) {
        raw->doAwake();
        if (raw->m_enabled && m_activeInHierarchy && !raw->m_destroyed && !raw->m_enabledCalled) raw->doEnable();
    }
    return raw;
}

size_t Object::siblingIndex() const {
    if (!m_parent) return 0;
    const auto& v = m_parent->m_children;
    auto it = std::find_if(v.begin(), v.end(), [this](auto& p) { return p.get() == this; });
    return static_cast<size_t>(it - v.begin());
}

void Object::setSiblingIndex(size_t index) {
    if (!m_parent) return;
    auto& v = m_parent->m_children;
    auto it = std::find_if(v.begin(), v.end(), [this](auto& p) { return p.get() == this; });
    if (it == v.end()) return;
    std::unique_ptr<Object> self = std::move(*it);
    v.erase(it);
    // The index counts places after the removal: with A B C D, moving A to 2 gives B C A D, and an
    // index of 9 is cut to 3, the last place.
    index = std::min(index, v.size());
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Object::setParent(Object* newParent, bool worldStays) {
    if (newParent == m_parent) return;
    ENG_ASSERT(!newParent || newParent->m_scene == m_scene, "an object moved under one of another scene");
    ENG_ASSERT(!newParent || !newParent->m_destroyPending, "an object moved under one that is being destroyed");
    ENG_ASSERT(!newParent || (newParent != this && !newParent->isChildOf(this)),
               "an object moved under itself or its descendant");
    trySetParent(newParent, worldStays);
}

bool Object::trySetParent(Object* newParent, bool worldStays) {
    if (newParent == m_parent) return true;
    if (newParent && (newParent == this || newParent->isChildOf(this))) {
        logError("object {} was not moved under {}: that is the object itself or one of its descendants",
                 logExcerpt(m_name), logExcerpt(newParent->m_name));
        return false;
    }
    glm::vec3 pos = m_transform.position();
    glm::quat rot = m_transform.rotation();
    glm::vec3 scale = m_transform.lossyScale();

    // Between leaving the old owner and joining the new one, this pointer alone keeps the object
    // alive. If it is still null after the release, the move stops before the parent changes.
    std::unique_ptr<Object> self;
    if (m_parent) {
        auto& v = m_parent->m_children;
        auto it = std::find_if(v.begin(), v.end(), [this](auto& p) { return p.get() == this; });
        self = std::move(*it);
        v.erase(it);
    } else if (m_scene) {
        self = m_scene->release(this);
    }
    if (!self) return false;
    m_parent = newParent;
    if (newParent) {
        m_keep = false;
        newParent->m_children.push_back(std::move(self));
    } else {
        m_scene->adopt(std::move(self));
    }
    // A new parent is a change of the world placement, whether or not the local one follows.
    m_transform.changed();
    if (worldStays) {
        m_transform.setPosition(pos);
        m_transform.setRotation(rot);
        // The local scale is the world scale divided by the parent's: 6 under a parent of 2 gives
        // 3. A parent axis of 0 counts as 1 to avoid dividing by zero.
        glm::vec3 ps = newParent ? newParent->m_transform.lossyScale() : glm::vec3(1.f);
        for (int i = 0; i < 3; ++i) ps[i] = ps[i] == 0.f ? 1.f : ps[i];
        m_transform.setLocalScale(scale / ps);
    }
    // Comes last so that component calls see the new parent and the final placement.
    refreshActive(newParent ? newParent->m_activeInHierarchy : true);
    return true;
}

// Takes one name per step: A/B follows the first child named A, then looks for B under it, without
// trying another A. An empty path gives the object itself.
Object* Object::findChild(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto& c : cur->m_children)
            if (c->m_name == part) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(cur);
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child beats the second child itself.
Object* Object::findDescendant(std::string_view name) const {
    for (auto& c : m_children) {
        if (c->m_name == name) return c.get();
        if (Object* d = c->findDescendant(name)) return d;
    }
    return nullptr;
}

Object* Object::root() {
    Object* o = this;
    while (o->m_parent) o = o->m_parent;
    return o;
}

bool Object::isChildOf(const Object* ancestor) const {
    for (const Object* p = m_parent; p; p = p->m_parent)
        if (p == ancestor) return true;
    return false;
}

void Object::keepAcrossLoads() { root()->m_keep = true; }

void Object::visit(const std::function<bool(Object&)>& fn, bool includeInactive) {
    if (!includeInactive && !m_activeInHierarchy) return;
    if (!fn(*this)) return;
    // Indexed so that fn may add children during the walk; ones appended to this object are
    // visited too.
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->visit(fn, includeInactive);
}

// Works from parent to children: an object makes its own components' calls, then passes on to its
// children, whose own active flags are still set and so lead to their disable calls.
void Object::runDestroyCalls() {
    // Disable calls first (the object leaves the hierarchy), then destroy calls.
    if (m_activeInHierarchy) {
        m_activeInHierarchy = false;
        for (size_t i = 0; i < m_components.size(); ++i) {
            Component* c = m_components[i].get();
            if (c->m_enabledCalled) c->doDisable();
        }
    }
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (c->m_tasks) c->m_tasks->stopAll();
        bool wasAwake = c->m_awoken;
        c->m_destroyed = true;
        // Cleared before the call, so a second run over the same object does not repeat onDestroy.
        // A component that never woke gets no onDestroy.
        c->m_awoken = false;
        if (wasAwake) c->onDestroy();
    }
    m_destroyPending = true;
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->runDestroyCalls();
}

} // namespace eng
