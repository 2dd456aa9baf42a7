#pragma once
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

// A kept component whose only job is to host resumable tasks of plain objects.
class TaskHostAgent : public eng::Component {
public:
    // The host, made on first use and again after it was destroyed.
    static TaskHostAgent* instance();

private:
    static inline eng::Ref<TaskHostAgent> m_instance;
};
