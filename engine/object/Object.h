#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Scene;

// An engine object: name, layer, active flag, transform, parent and children, components.
// Made with Object::create; owned by its parent or by the scene.
class Object : public Tracked {
public:
    // A new active object at the root of the current scene (or under parent).
    static Object* create(std::string name = "Object", Object* parent = nullptr);
    // Deferred to the end of the frame; children go with their parent.
    static void destroy(Object* o);
    static void destroy(Component* c);
    // At once (careful: not from inside the object's own calls).
    static void destroyImmediate(Object* o);
    // First active object with this name, or a path "A/B/C" from a root.
    static Object* find(std::string_view nameOrPath);

    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }
    int layer() const { return m_layer; }
    void setLayer(int l) { m_layer = l; }
    void setLayerRecursive(int l);

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool on);
    bool destroying() const { return m_destroyPending; }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    Object* parent() const { return m_parent; }
    // Keeps the world position and rotation unless worldStays is false. A parent that is this
    // object or one of its descendants is a programmer error (it stops a checked build); a build
    // without checks refuses it as trySetParent does.
    void setParent(Object* parent, bool worldStays = true);
    // setParent without the checks of programmer errors: false, logged and the parent unchanged,
    // when parent is this object or one of its descendants (the move would make a loop).
    bool trySetParent(Object* parent, bool worldStays = true);
    size_t childCount() const { return m_children.size(); }
    Object* child(size_t i) const { return m_children[i].get(); }
    // Direct child by name, or a path "A/B".
    Object* findChild(std::string_view nameOrPath) const;
    // Any descendant by name (depth first).
    Object* findDescendant(std::string_view name) const;
    Object* root();
    bool isChildOf(const Object* ancestor) const;
    // Its place among its parent's children (0 first; the UI draws earlier children below
    // later ones); clamped to the last place. Root objects keep their place.
    size_t siblingIndex() const;
    void setSiblingIndex(size_t index);

    // Kept when the scene is cleared (root objects only).
    void keepAcrossLoads();
    bool keptAcrossLoads() const { return m_keep; }

    template <typename T, typename... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> c) { return attach(std::move(c)); }

    template <typename T>
    T* getComponent() const {
        for (auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(
            [&](Object& o) {
                if (found) return false;
                if (auto* t = o.getComponent<T>()) found = t;
                return !found;
            },
            includeInactive);
        return found;
    }
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(
            [&](Object& o) {
                for (auto* t : o.getComponents<T>()) out.push_back(t);
                return true;
            },
            includeInactive);
        return out;
    }
    template <typename T>
    T* getComponentInParent() const {
        for (const Object* o = this; o; o = o->m_parent)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    size_t componentCount() const { return m_components.size(); }
    Component* componentAt(size_t i) const { return m_components[i].get(); }

    // Visits this object and its descendants depth first; return false to skip a subtree.
    void visit(const std::function<bool(Object&)>& fn, bool includeInactive = true);
    void visit(const std::function<bool(Object&)>& fn, bool includeInactive = true) const {
        const_cast<Object*>(this)->visit(fn, includeInactive);
    }

    Scene* scene() const { return m_scene; }

private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    explicit Object(std::string name);
    Component* attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);
    void collectDestroy();
    void runDestroyCalls();

    std::string m_name;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_keep = false;
    bool m_destroyPending = false;
    Transform m_transform;
    Object* m_parent = nullptr;
    Scene* m_scene = nullptr;
    std::vector<std::unique_ptr<Object>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

} // namespace eng
