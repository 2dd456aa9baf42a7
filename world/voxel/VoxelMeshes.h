#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Mesh;
}

namespace voxel {

// A mesh from template shapes: one shape, a list of shapes, or {"name": ..., "shapes": [...]}.
// None (logged) when no shape is usable.
std::shared_ptr<eng::Mesh> meshFromShapes(const nlohmann::json& spec, std::string_view fallbackName,
                                          std::string_view templateName);
// A list of such meshes; entries that give none are left out.
std::vector<std::shared_ptr<eng::Mesh>> meshListFromShapes(const nlohmann::json& spec, std::string_view templateName);

// "(x, y, z)" with one decimal, as objects made from voxels are named.
std::string vectorName(const glm::vec3& v);

} // namespace voxel
