#pragma once
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderContext.h"
#include "engine/gfx/Shader.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

// Renderer asset fields shared by the game's passes.
namespace FeatureFields {

inline std::shared_ptr<eng::Material> material(const nlohmann::json& fields, const char* key) {
    if (auto it = fields.find(key); it != fields.end() && it->is_string()) return eng::Material::load(it->get<std::string>());
    return nullptr;
}

// A mask as a number or a list of layer numbers.
inline void layerMask(const nlohmann::json& fields, const char* key, uint32_t& mask) {
    auto it = fields.find(key);
    if (it == fields.end()) return;
    if (it->is_number_integer()) mask = static_cast<uint32_t>(it->get<int64_t>());
    else if (it->is_array()) {
        mask = 0;
        for (auto& l : *it)
            if (l.is_number_integer()) mask |= eng::Camera::layerBit(l.get<int>());
    }
}

// Whether a renderer has a pass of that light mode.
inline bool hasPass(const eng::MeshRenderer& r, const std::string& lightMode) {
    for (auto& m : r.sharedMaterials())
        if (m && m->shader())
            for (auto& p : m->shader()->passes())
                if (p.lightMode == lightMode) return true;
    return false;
}

// Whether a renderer the camera sees has a pass of that light mode.
inline bool anyVisiblePass(const eng::RenderContext& ctx, const std::string& lightMode) {
    for (eng::MeshRenderer* r : ctx.visible())
        if (hasPass(*r, lightMode)) return true;
    return false;
}

inline bool sceneView(const eng::Camera& c) { return c.cameraType == eng::Camera::Type::SceneView; }

} // namespace FeatureFields
