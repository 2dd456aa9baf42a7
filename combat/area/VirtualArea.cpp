/*
 * Takes a battle area's centre from its object's transform, so moving the object moves the area.
 */
#include "combat/area/VirtualArea.h"

#include "engine/object/Object.h"

glm::vec3 VirtualArea::Pos() const { return object()->transform().position(); }
