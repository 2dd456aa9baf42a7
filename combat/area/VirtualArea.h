#pragma once
#include "engine/object/Component.h"

#include <glm/glm.hpp>

// A battle area as the battle sees it: a sphere of radius `range` around its object. The
// drawn area component derives from it; the battle moves it and sets its range. A range of 0
// or less means that there is no area.
class VirtualArea : public eng::Component {
public:
    float range = 2.f;

    // The centre: the world position of the area's object.
    glm::vec3 Pos() const;
};
