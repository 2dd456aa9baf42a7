#pragma once
#include "engine/resource/PackAsset.h"

#include <glm/glm.hpp>
#include <memory>

// A picture cut from a texture: its rectangle in pixels (x, y, width, height) and its pivot
// as a fraction of the rectangle.
struct Sprite {
    std::shared_ptr<eng::PackAsset> texture;
    glm::vec4 rect{0.f};
    glm::vec2 pivot{0.5f, 0.5f};
};
