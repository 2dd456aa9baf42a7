#include "core/singleton/TaskHostAgent.h"

#include "engine/base/Log.h"

TaskHostAgent* TaskHostAgent::instance() {
    if (!m_instance) {
        eng::Object* go = eng::Object::create("TaskHostAgent");
        if (!go) {
            eng::logError("TaskHostAgent: the host object could not be made");
            return nullptr;
        }
        go->addComponent<TaskHostAgent>();
    }
    return m_instance.get();
}

void TaskHostAgent::awake() {
    object()->keepAcrossLoads();
    m_instance = this;
}

void TaskHostAgent::onDestroy() {
    if (m_instance.get() == this) m_instance.reset();
}
