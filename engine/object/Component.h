#pragma once
#include "engine/object/Ref.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <cstdint>
#include <string>

namespace eng {

class Object;
class Transform;
class TaskHost;
class TemplateContext;
struct Contact;

// A piece of behaviour on an object. Calls, in order: awake (creation), onEnable, start (before
// its first fixed or frame call), fixedUpdate / update / lateUpdate, onDisable, onDestroy.
class Component : public Tracked {
public:
    Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Object* object() const { return m_object; }
    Transform& transform() const;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool awoken() const { return m_awoken; }
    bool started() const { return m_started; }

    // Resumable tasks hosted by this component (stop when its object is deactivated or destroyed).
    TaskHost& tasks();
    bool hasTasks() const { return m_tasks != nullptr; }

    // Template fields (and references inside the same template) are read before awake.
    virtual void load(const nlohmann::json& fields, TemplateContext& ctx);
    // Registered type name (templates), empty for unregistered types.
    const std::string& typeName() const;

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

public:
    // Physics contacts, delivered after the fixed step.
    virtual void onTriggerEnter(const Contact&) {}
    virtual void onTriggerStay(const Contact&) {}
    virtual void onTriggerExit(const Contact&) {}
    virtual void onCollisionEnter(const Contact&) {}
    virtual void onCollisionStay(const Contact&) {}
    virtual void onCollisionExit(const Contact&) {}

private:
    friend class Object;
    friend class Scene;
    friend class ComponentRegistry;
    void doAwake();
    void doEnable();
    void doDisable();
    void doStart();

    Object* m_object = nullptr;
    std::unique_ptr<TaskHost> m_tasks;
    const std::string* m_typeName = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enabledCalled = false; // onEnable ran without a matching onDisable
    bool m_started = false;
    bool m_destroyed = false; // destroy requested or done
    uint64_t m_order = 0;     // creation order, the order of frame calls
    size_t m_callIndex = SIZE_MAX; // slot in the scene's call list
};

} // namespace eng
