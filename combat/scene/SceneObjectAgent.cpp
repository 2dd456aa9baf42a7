/*
 * Registers the base agent, whose ExecuteLogic does nothing, under its class name.
 */
#include "combat/scene/SceneObjectAgent.h"

#include "engine/object/Template.h"

ENG_REGISTER_COMPONENT(SceneObjectAgent, "SceneObjectAgent");
