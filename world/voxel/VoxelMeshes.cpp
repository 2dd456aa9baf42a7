/*
 * Turns template JSON into meshes. A spec is first brought to one form, a list of shapes, and each
 * shape is added to a builder; one that fails is logged and skipped, so a bad entry costs only
 * itself. The list version runs the same path per entry and drops empty results.
 */
#include "world/voxel/VoxelMeshes.h"

#include "engine/base/Log.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshBuilder.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace voxel {
std::shared_ptr<eng::Mesh> meshFromShapes(const nlohmann::json& spec, std::string_view fallbackName,
                                          std::string_view templateName) {
    std::string name(fallbackName);
    const nlohmann::json* shapes = &spec;
    if (spec.is_object() && spec.contains("shapes")) {
        if (auto it = spec.find("name"); it != spec.end() && it->is_string()) name = it->get<std::string>();
        shapes = &spec["shapes"];
    }
    // A lone shape is wrapped into a list of one, so the loop and its logged index work the same
    // for each accepted form.
    const nlohmann::json list = shapes->is_array() ? *shapes : nlohmann::json::array({*shapes});
    eng::MeshBuilder b;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string why;
        if (!b.addShape(list[i], &why)) eng::logError("template {}: shape {} of mesh {} is left out: {}", templateName, i, name, why);
    }
    if (!b.vertexCount()) return nullptr;
    return b.build(name);
}

std::vector<std::shared_ptr<eng::Mesh>> meshListFromShapes(const nlohmann::json& spec, std::string_view templateName) {
    std::vector<std::shared_ptr<eng::Mesh>> out;
    if (!spec.is_array()) return out;
    for (const auto& item : spec)
        if (auto m = meshFromShapes(item, "Mesh", templateName)) out.push_back(std::move(m));
    return out;
}

std::string vectorName(const glm::vec3& v) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z); }

} // namespace voxel
