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
    // The defaults mark the component as having no such call, so the scene skips it from then
    // on: an override never calls these.
    virtual void fixedUpdate() { m_noCalls |= NoFixedUpdate; }
    virtual void update() { m_noCalls |= NoUpdate; }
    virtual void lateUpdate() { m_noCalls |= NoLateUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

public:
    // Physics contacts, delivered after the fixed step. The defaults mark the component as not
    // listening to that kind, so the physics skips it from then on: an override never calls
    // these.
    enum ContactKind : uint8_t {
        TriggerEnter = 1, TriggerStay = 2, TriggerExit = 4,
        CollisionEnter = 8, CollisionStay = 16, CollisionExit = 32,
    };
    virtual void onTriggerEnter(const Contact&) { m_deafTo |= TriggerEnter; }
    virtual void onTriggerStay(const Contact&) { m_deafTo |= TriggerStay; }
    virtual void onTriggerExit(const Contact&) { m_deafTo |= TriggerExit; }
    virtual void onCollisionEnter(const Contact&) { m_deafTo |= CollisionEnter; }
    virtual void onCollisionStay(const Contact&) { m_deafTo |= CollisionStay; }
    virtual void onCollisionExit(const Contact&) { m_deafTo |= CollisionExit; }
    // The contact kinds this component has shown it does not handle.
    bool deafTo(ContactKind kind) const { return (m_deafTo & kind) != 0; }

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
    uint8_t m_deafTo = 0;     // ContactKind bits
    enum : uint8_t { NoFixedUpdate = 1, NoUpdate = 2, NoLateUpdate = 4 };
    uint8_t m_noCalls = 0;
    uint64_t m_order = 0;     // creation order, the order of frame calls
    size_t m_callIndex = SIZE_MAX; // slot in the scene's call list
};

} // namespace eng
