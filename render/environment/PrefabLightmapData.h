#pragma once
#include "engine/gfx/RenderSettings.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Light;
class MeshRenderer;
class Texture;
} // namespace eng

// The fog a template brings.
struct FogInfo {
    bool fogEnable = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.f};
    eng::FogMode fogMode = eng::FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.f;
    float fogEndDistance = 300.f;
};
// {"fogEnable", "fogColor", "fogMode" (1 linear, 2 exponential, 3 exponential squared, or
// those names), "fogDensity", "fogStartDistance", "fogEndDistance"}.
void readFogInfo(const nlohmann::json& j, const std::string& owner, FogInfo& out);
// Makes the fog the scene's: switched on whatever fogEnable holds.
void applyFog(const FogInfo& fog);

// A template's baked lighting: its lightmaps, where its renderers sit in them, how its lights
// were baked, its ambient colour, reflection cubemap and fog. Enabling it pushes it on the
// render-settings stack, disabling pops it. The lightmaps named in the template are read when
// its lighting first goes live (a map's rooms that are never shown read none) and stay with it
// until it goes. Template fields: "m_AmbientColor",
// "m_AmbientIntensity", "m_ReflectionCubemap" (texture), "m_RendererInfo" and
// "m_TerrainRendererInfo" ([{"renderer": part, "lightmapIndex", "lightmapOffsetScale"}]),
// "m_Lightmaps", "m_LightmapsDir", "m_ShadowMasks" (texture names), "m_LightInfo"
// ([{"light": part, "lightmapBaketype", "mixedLightingMode"}]), "m_FogInfo".
class PrefabLightmapData : public eng::Component {
public:
    struct RendererInfo {
        eng::Ref<eng::MeshRenderer> renderer;
        int lightmapIndex = 0;
        glm::vec4 lightmapOffsetScale{1.f, 1.f, 0.f, 0.f};
    };
    // The engine draws terrains as mesh renderers too.
    using TerrainRendererInfo = RendererInfo;
    struct LightInfo {
        eng::Ref<eng::Light> light;
        int lightmapBaketype = 0;
        int mixedLightingMode = 0;
    };

    glm::vec4 m_AmbientColor{0.2f, 0.2f, 0.2f, 1.f};
    float m_AmbientIntensity = 1.f;
    std::shared_ptr<eng::Texture> m_ReflectionCubemap;
    std::vector<RendererInfo> m_RendererInfo;
    std::vector<TerrainRendererInfo> m_TerrainRendererInfo;
    std::vector<std::shared_ptr<eng::Texture>> m_Lightmaps;
    std::vector<std::shared_ptr<eng::Texture>> m_LightmapsDir;
    std::vector<std::shared_ptr<eng::Texture>> m_ShadowMasks;
    std::vector<LightInfo> m_LightInfo;
    FogInfo m_FogInfo;
    // The template's texture names of m_Lightmaps, m_LightmapsDir and m_ShadowMasks, not read
    // yet (LoadMaps reads them).
    std::vector<std::string> m_LightmapNames, m_LightmapDirNames, m_ShadowMaskNames;

    // The registered templates, in registration order.
    static std::vector<PrefabLightmapData*> mLightMapDataList;

    void ActiveRenderSetting();
    void DeActiveRenderSetting();
    static void RegisterData(PrefabLightmapData* data);
    static void UnRegisterData(PrefabLightmapData* data);
    // Reads the textures the template names, the first time (empty entries stay for names
    // that do not load).
    void LoadMaps();
    // Adds its lightmaps to the engine's list (once each), points its renderers at them, gives
    // their meshes lightmap uvs where they have none (LightmapUV.h) and makes its ambient,
    // reflection and fog the scene's. Nothing without renderer entries.
    void Init();
    // Drops the lightmaps no registered template uses any more and applies every registered
    // template again.
    void Clean();
    void SetAmbientColor();
    static void ApplyRendererInfo(const std::vector<RendererInfo>& infos, const std::vector<TerrainRendererInfo>& terrains,
                                  const std::vector<int>& remap, const std::vector<LightInfo>& lights, bool unused);
    // Empties the engine's lightmap list.
    static void Clear();

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    ~PrefabLightmapData() override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    bool m_mapsRead = true;
};
