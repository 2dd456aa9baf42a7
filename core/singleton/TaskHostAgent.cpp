/*
 * Hands out one shared host component, kept in m_instance through KeptComponent.
 */
#include "core/singleton/TaskHostAgent.h"

#include "core/singleton/KeptComponent.h"

TaskHostAgent* TaskHostAgent::instance() { return KeptComponent(m_instance, "TaskHostAgent"); }
