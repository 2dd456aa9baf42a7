/*
 * Builds one mesh from the shapes in a template field, logging and skipping a bad shape so that
 * the others still build.
 */
#include "render/gpufx/ShapeMesh.h"

#include "engine/base/Log.h"
#include "engine/gfx/MeshBuilder.h"

#include <nlohmann/json.hpp>

std::shared_ptr<eng::Mesh> ShapeMeshFromField(const nlohmann::json& field, const std::string& templateName,
                                              const std::string& what) {
    eng::MeshBuilder b;
    // A single shape becomes a list of one, so both forms share the loop.
    const nlohmann::json list = field.is_array() ? field : nlohmann::json::array({field});
    for (size_t i = 0; i < list.size(); ++i) {
        std::string why;
        if (!b.addShape(list[i], &why)) eng::logError("template {}: shape {} of {} is left out: {}", templateName, i, what, why);
    }
    return b.vertexCount() ? b.build(what) : nullptr;
}
