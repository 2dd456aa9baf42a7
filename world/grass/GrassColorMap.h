#pragma once
#include "engine/gfx/Bounds.h"
#include "engine/object/Component.h"
#include "engine/resource/ConfigAsset.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Texture;
}

namespace CGrass {

// A baked colour map of the ground for the grass shaders ("_ColorMap", placed by
// "_ColorMapUV"). Asset fields: "resolution", "bounds" ({"center", "size"}), "uv", "texture",
// "customTex" (texture names), "overrideTexture", "hasScalemap", "pathOfPic".
class CGrassColorMap : public eng::ConfigAsset {
public:
    int resolution = 1024;
    eng::Bounds bounds;
    glm::vec4 uv{0.f};
    std::shared_ptr<eng::Texture> texture, customTex;
    bool overrideTexture = false;
    bool hasScalemap = false;
    static inline CGrassColorMap* Active = nullptr;
    std::string pathOfPic = "Asset";

    void SetActive();
    static void DisableGlobally();
    // Writes the picture as a PNG file named imageName (as given) into an existing folder.
    static void SaveCacheImage(eng::Texture* image, const std::string& folderPath, const std::string& imageName);
    void read(const eng::Fields& f) override;
    ~CGrassColorMap() override;
};

// Holds a baked map's settings and result and publishes the map every frame. Template fields:
// "folderPath", "bounds", "uv", "texture", "resIdx", "resolution", "renderLayer", "useLayers",
// "thirdPartyShader", "showBounds".
class CGrassColorMapRenderer : public eng::Component {
public:
    struct LayerScaleSettings {
        int layerID = 0;
        float strength = 1.f;
    };
    std::string renderData;
    std::string folderPath = "Assets";
    eng::Bounds bounds;
    glm::vec4 uv{0.f};
    std::shared_ptr<eng::Texture> texture;
    int resIdx = 4;
    int resolution = 1024;
    uint32_t renderLayer = 0;
    bool useLayers = false;
    bool thirdPartyShader = false;
    eng::Object* renderCam = nullptr;
    bool showBounds = true;
    std::vector<LayerScaleSettings> layerScales;

    glm::vec3 GetWorldPos(const glm::vec3& local) const;
    void DrawGizmos() const;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void update() override;

protected:
    void onDisable() override;
};

// A simple colour map setting. Template fields: "uv", "colorMap" (a texture name).
class CGrassColorMapSetting : public eng::Component {
public:
    glm::vec4 uv{0.f};
    std::shared_ptr<eng::Texture> colorMap;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void update() override;
};

} // namespace CGrass

// The one object whose position and radius the grass shaders read ("_interactiveObject").
// Template field: "range".
class CGrassInteractiveObject : public eng::Component {
public:
    float range = 1.f;
    glm::vec4 interactiveObject{0.f};
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void update() override;
};
