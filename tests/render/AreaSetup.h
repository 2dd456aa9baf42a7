#pragma once
#include "engine/object/Object.h"
#include "render/area/VirtualArea_PostProcess.h"

#include <glm/glm.hpp>

// An area of the radius at pos, enabled after its fields are set (it joins the stack then).
inline VirtualArea_PostProcess* makeArea(const char* name, glm::vec3 pos, float range) {
    eng::Object* go = eng::Object::create(name);
    go->transform().setPosition(pos);
    go->setActive(false);
    auto* a = go->addComponent<VirtualArea_PostProcess>();
    a->range = range;
    go->setActive(true);
    return a;
}
