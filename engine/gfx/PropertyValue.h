#pragma once
#include <glm/glm.hpp>
#include <memory>

namespace eng {

class GpuBuffer;
class Texture;

// One shader property's value, by its id (PropertyIds): a vector (floats and colours too), a
// matrix, a texture or a buffer. Materials and the global values hold them alike.
struct PropertyValue {
    enum class Kind { Vector, Matrix, Texture, Buffer };
    int id = -1;
    Kind kind = Kind::Vector;
    glm::vec4 v{0.f};
    glm::mat4 m{1.f};
    std::shared_ptr<Texture> tex;
    std::shared_ptr<GpuBuffer> buf;
};

} // namespace eng
