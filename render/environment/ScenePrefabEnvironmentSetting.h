#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "render/environment/PrefabLightmapData.h"

#include <memory>

namespace eng {
class Material;
class PostProcessVolume;
class Texture;
} // namespace eng

// A scene template's shadows, fog and terrain settings (a terrain among its children draws with
// its normal map: "_NORMALMAP" and "_EnableNormalMap" on its material); switches its volume's
// bloom and depth of field with the player's graphics settings. Template fields: "renderShadows",
// "shadowsDistance", "m_AmbientColor", "m_ReflectionCubemap", "m_SkyBox", "m_FogInfo".
class ScenePrefabEnvironmentSetting : public eng::Component {
public:
    bool renderShadows = true;
    float shadowsDistance = 34.f;
    glm::vec4 m_AmbientColor{0.2f, 0.2f, 0.2f, 1.f};
    std::shared_ptr<eng::Texture> m_ReflectionCubemap;
    std::shared_ptr<eng::Material> m_SkyBox;
    FogInfo m_FogInfo;
    eng::Ref<eng::PostProcessVolume> m_Volume;

    void SetBloom(EventInfos& objs);
    void SetDof(EventInfos& objs);
    // Applies its reflection and ambient to the scene and records the scene's fog into m_FogInfo.
    void ExecuteCustomFunction();

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
};

// Switches shadow casting off on every mesh renderer of its object (if includeSelf) and its
// descendants, active or not. Template field: "includeSelf".
class RefreshPrefabState : public eng::Component {
public:
    bool includeSelf = true;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
};

// Switches shadow casting off on the mesh renderers of its object and its active children.
class AutoSetPrefabInfos : public eng::Component {
protected:
    void onEnable() override;
};
