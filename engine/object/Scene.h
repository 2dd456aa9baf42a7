#pragma once
#include "engine/object/Object.h"

#include <memory>
#include <string_view>
#include <vector>

namespace eng {

// The loaded scene: its root objects and, in creation order, the components it calls.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene new objects go to.
    static Scene& current();
    // Replaces the current scene with an empty one (tests). Kept objects are not carried over.
    static void resetCurrent();

    size_t rootCount() const { return m_roots.size(); }
    Object* rootAt(size_t i) const { return m_roots[i].get(); }
    // Active objects only unless asked.
    Object* find(std::string_view nameOrPath, bool includeInactive = false) const;
    template <typename T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto& r : m_roots)
            if (auto* t = r->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : m_roots)
            for (auto* t : r->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }

    // Destroys every root object not kept across loads (at once).
    void unloadAll();

    // Calls, driven by the loop.
    void fixedUpdate();
    void update();
    void lateUpdate();
    // Runs the deferred destroys of this frame.
    void endOfFrame();

    size_t componentCount() const { return m_live; }

private:
    friend class Object;
    friend class Component;
    void adopt(std::unique_ptr<Object> o);
    std::unique_ptr<Object> release(Object* o);
    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    void queueDestroy(Object* o);
    void queueDestroy(Component* c);
    void destroyNow(Object* o);
    template <typename Fn>
    void each(Fn&& fn, uint8_t skip);

    std::vector<std::unique_ptr<Object>> m_roots;
    std::vector<Component*> m_calls; // creation order; null where removed
    size_t m_live = 0;
    size_t m_holes = 0;
    uint64_t m_nextOrder = 1;
    std::vector<Ref<Object>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
    int m_iterating = 0;
};

} // namespace eng
