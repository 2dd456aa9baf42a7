#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace eng {
class Mesh;
}

// A mesh from a template field: one shape or a list of shapes (MeshBuilder); none when nothing
// in it builds (logged with the template's name).
std::shared_ptr<eng::Mesh> ShapeMeshFromField(const nlohmann::json& field, const std::string& templateName,
                                              const std::string& what);
