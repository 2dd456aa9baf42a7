/*
 * Feeds the grass shaders their ground colour map and the one object they react to, through global
 * shader values. An asset publishes its map once, on SetActive, while the components publish again
 * in their updates. They share the same two map globals, so the last writer decides what the grass
 * sees. Active follows the asset route alone; the components neither read nor change it.
 */
#include "world/grass/GrassColorMap.h"

#include "engine/base/Log.h"
#include "engine/debug/DebugLines.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "world/scatter/AreaInstanceRender.h"

#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>

ENG_REGISTER_CONFIG(CGrass::CGrassColorMap, "CGrassColorMap");
ENG_REGISTER_COMPONENT(CGrass::CGrassColorMapRenderer, "CGrassColorMapRenderer");
ENG_REGISTER_COMPONENT(CGrass::CGrassColorMapSetting, "CGrassColorMapSetting");
ENG_REGISTER_COMPONENT(CGrassInteractiveObject, "CGrassInteractiveObject");

namespace CGrass {
namespace {
// Sets texture and placement together, so a new map is not paired with an old placement. Callers
// pass 1 in uv.w for a map and a zero vector when clearing.
void publish(std::shared_ptr<eng::Texture> tex, glm::vec4 uv) {
    eng::ShaderGlobals::setTexture("_ColorMap", std::move(tex));
    eng::ShaderGlobals::setVector("_ColorMapUV", uv);
}

std::shared_ptr<eng::Texture> textureField(const eng::Fields& f, const char* key) {
    std::string name;
    if (f.get(key, name) && !name.empty()) return eng::Texture::load(name);
    return nullptr;
}
} // namespace

CGrassColorMap::~CGrassColorMap() {
    // An older map's end must not clear the pointer to a newer active one.
    if (Active == this) Active = nullptr;
}

void CGrassColorMap::read(const eng::Fields& f) {
    f.get("resolution", resolution);
    if (const nlohmann::json* b = f.find("bounds")) ReadBounds(*b, bounds);
    f.get("uv", uv);
    texture = textureField(f, "texture");
    customTex = textureField(f, "customTex");
    f.get("overrideTexture", overrideTexture);
    f.get("hasScalemap", hasScalemap);
    f.get("pathOfPic", pathOfPic);
}

// The base texture is required even when the override is the one shown. A refusal only warns, and
// the map published before stays in place. On success uv.w is overwritten in the asset itself.
void CGrassColorMap::SetActive() {
    if (!texture || (overrideTexture && !customTex)) {
        eng::logWarning("Tried to activate grass color map with null texture ({})", name());
        return;
    }
    uv.w = 1.f;
    publish(overrideTexture ? customTex : texture, uv);
    Active = this;
}

void CGrassColorMap::DisableGlobally() {
    publish(nullptr, glm::vec4(0.f));
    Active = nullptr;
}

void CGrassColorMap::SaveCacheImage(eng::Texture* image, const std::string& folderPath, const std::string& imageName) {
    if (folderPath.empty() || imageName.empty() || !image) return;
    std::error_code ec;
    // With an error_code a bad path counts as no directory instead of throwing, which matters
    // because this check stands outside the try block.
    if (!std::filesystem::is_directory(folderPath, ec)) {
        eng::logError("cls:PageViewShowControl cls:SaveCacheImage info:CacheFoder  isn't exist, path:!{}", folderPath);
        return;
    }
    try {
        eng::Image pixels = image->read();
        if (pixels.empty()) throw std::runtime_error("the picture could not be read");
        if (!pixels.writePng(std::filesystem::path(folderPath) / imageName))
            throw std::runtime_error("the file could not be written");
    } catch (const std::exception& e) {
        eng::logError("cls:PageViewShowControl cls:SaveCacheImage ExceptionInfo:{}", e.what());
    }
}

void CGrassColorMapRenderer::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("folderPath", folderPath);
    if (const nlohmann::json* b = f.find("bounds")) ReadBounds(*b, bounds);
    f.get("uv", uv);
    texture = textureField(f, "texture");
    f.get("resIdx", resIdx);
    f.get("resolution", resolution);
    f.get("renderLayer", renderLayer);
    f.get("useLayers", useLayers);
    f.get("thirdPartyShader", thirdPartyShader);
    f.get("showBounds", showBounds);
}

glm::vec3 CGrassColorMapRenderer::GetWorldPos(const glm::vec3& local) const {
    return glm::vec3(object()->transform().localToWorld() * glm::vec4(local, 1.f));
}

// Replaces whatever SetActive published, even with a null texture. The 1 goes into a copy, so the
// stored uv stays as loaded.
void CGrassColorMapRenderer::update() { publish(texture, glm::vec4(uv.x, uv.y, uv.z, 1.f)); }
// Clears the globals without checking who set them last.
void CGrassColorMapRenderer::onDisable() { publish(nullptr, glm::vec4(0.f)); }

void CGrassColorMapRenderer::DrawGizmos() const {
    const glm::vec3 c = GetWorldPos(bounds.center());
    const glm::vec3 h = bounds.size() * 0.5f;
    // Bits 1, 2 and 4 of the index pick the high side in x, y and z. Edges start at the corner
    // whose bit is clear, so the 12 edges are drawn once per alpha: corner 5 (high x, low y, high
    // z) draws only the edge to 7.
    auto corner = [&](int i) { return c + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z); };
    for (float alpha : {0.25f, 1.f})
        for (int i = 0; i < 8; ++i)
            for (int bit : {1, 2, 4})
                if (!(i & bit)) eng::DebugLines::add(corner(i), corner(i | bit), glm::vec4(0.f, 0.66f, 1.f, alpha));
}

void CGrassColorMapSetting::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("uv", uv);
    colorMap = textureField(f, "colorMap");
}

void CGrassColorMapSetting::update() {
    // Without a texture the global one is left alone, but the placement is still written and
    // applies to whatever map is set.
    if (colorMap) eng::ShaderGlobals::setTexture("_ColorMap", colorMap);
    eng::ShaderGlobals::setVector("_ColorMapUV", glm::vec4(uv.x, uv.y, uv.z, 1.f));
}

} // namespace CGrass

void CGrassInteractiveObject::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("range", range);
}

void CGrassInteractiveObject::update() {
    // Position in xyz, radius in w. There is a single global, so with several such objects the
    // last one updated wins.
    interactiveObject = glm::vec4(object()->transform().position(), range);
    eng::ShaderGlobals::setVector("_interactiveObject", interactiveObject);
}
