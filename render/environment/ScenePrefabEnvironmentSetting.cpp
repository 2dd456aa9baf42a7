/*
 * Sets up shadows, fog and terrain normal mapping when a scene template is switched on, and strips
 * shadow casting from renderers. The main component loads its fields first, then on enable listens
 * for the bloom and depth of field events, finds its volume and feeds the stored player settings
 * through the same two handlers the events use. Disabling only removes the listeners: shadow
 * distance, camera flag and fog stay as set.
 */
#include "render/environment/ScenePrefabEnvironmentSetting.h"

#include "combat/battle/BattleTool.h"
#include "core/graphic/GraphicSettingManager.h"
#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/PostProcessVolume.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "render/environment/SceneTerrain.h"

#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(ScenePrefabEnvironmentSetting, "ScenePrefabEnvironmentSetting");
ENG_REGISTER_COMPONENT(RefreshPrefabState, "RefreshPrefabState");
ENG_REGISTER_COMPONENT(AutoSetPrefabInfos, "AutoSetPrefabInfos");

namespace {
// Reads slot 0 of the event as a bool; an event without one counts as off.
bool flagOf(const EventInfos& objs) {
    const bool* on = GetInfo<bool>(objs, 0);
    return on && *on;
}
} // namespace

void ScenePrefabEnvironmentSetting::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("renderShadows", renderShadows);
    f.get("shadowsDistance", shadowsDistance);
    f.getColor("m_AmbientColor", m_AmbientColor);
    std::string name;
    if (f.get("m_ReflectionCubemap", name) && !name.empty()) m_ReflectionCubemap = eng::Texture::load(name);
    // Both lookups share name, so the result of get is tested first: without it, a template with
    // no "m_SkyBox" could try to load the cubemap's name as a material.
    if (f.get("m_SkyBox", name) && !name.empty()) m_SkyBox = eng::Material::load(name);
    if (const nlohmann::json* fog = f.find("m_FogInfo")) readFogInfo(*fog, ctx.name, m_FogInfo);
}

void ScenePrefabEnvironmentSetting::onEnable() {
    eng::RenderSettings::shadowDistance = shadowsDistance;
    auto& bus = BattleTool::Instance().GameEventGroup();
    bus.AddEvent(GameEventType::ChangeGraphicSettingBloom, EventCallBack(this, &ScenePrefabEnvironmentSetting::SetBloom));
    bus.AddEvent(GameEventType::ChangeGraphicSettingDof, EventCallBack(this, &ScenePrefabEnvironmentSetting::SetDof));
    // Has to come before the SetDof and SetBloom calls below, which write into this volume and do
    // nothing while it is empty.
    m_Volume = object()->getComponentInChildren<eng::PostProcessVolume>(true);
    GraphicSettingManager& settings = GraphicSettingManager::instance();
    // Any level but 0 is on, as a switch on the settings page reads it: a level 2 stored by an
    // older settings page must not turn the effect off at every scene start.
    EventInfos dof{settings.GetGraphicItem(GraphicSettingItem::Dof) != 0};
    // The handlers take their argument by non-const reference, so it has to be a named variable
    // and not a temporary.
    SetDof(dof);
    EventInfos bloom{settings.GetGraphicItem(GraphicSettingItem::Bloom) != 0};
    SetBloom(bloom);
    if (eng::Camera* cam = eng::Camera::main()) cam->renderShadows = renderShadows;
    applyFog(m_FogInfo);
    // The children of a template being switched on are not active yet: look at all of them.
    if (SceneTerrain* terrain = object()->getComponentInChildren<SceneTerrain>(true)) {
        if (eng::Material* m = terrain->TerrainMaterial()) {
            m->enableKeyword("_NORMALMAP");
            m->setFloat("_EnableNormalMap", 1.f);
        }
        // Comes after the keyword and the float so that the terrain takes up both changes at once.
        // It is called even when there is no material.
        terrain->Flush();
    }
}

void ScenePrefabEnvironmentSetting::onDisable() {
    auto& bus = BattleTool::Instance().GameEventGroup();
    // Removal names the same object and method pair that onEnable added; change both places
    // together.
    bus.RemoveEvent(GameEventType::ChangeGraphicSettingBloom, EventCallBack(this, &ScenePrefabEnvironmentSetting::SetBloom));
    bus.RemoveEvent(GameEventType::ChangeGraphicSettingDof, EventCallBack(this, &ScenePrefabEnvironmentSetting::SetDof));
}

void ScenePrefabEnvironmentSetting::SetBloom(EventInfos& objs) {
    eng::PostProcessVolume* v = m_Volume.get();
    // A missing volume, or a profile without bloom, leaves the switch without effect.
    if (v && v->profile.bloom) v->profile.bloom->active = flagOf(objs);
}

void ScenePrefabEnvironmentSetting::SetDof(EventInfos& objs) {
    eng::PostProcessVolume* v = m_Volume.get();
    if (v && v->profile.depthOfField) v->profile.depthOfField->active = flagOf(objs);
}

void ScenePrefabEnvironmentSetting::ExecuteCustomFunction() {
    eng::logInfo("开始收集当前场景信息");
    // Each mode is set together with its value: custom reflection with the cubemap, flat ambient
    // with the single colour. An empty m_ReflectionCubemap clears the scene's custom reflection.
    eng::RenderSettings::defaultReflectionMode = eng::DefaultReflectionMode::Custom;
    eng::RenderSettings::customReflection = m_ReflectionCubemap;
    eng::RenderSettings::ambientMode = eng::AmbientMode::Flat;
    eng::RenderSettings::ambientLight = m_AmbientColor;
    // From here the data runs the other way, from the scene into the component. The fog loaded
    // from the template is overwritten, and the next onEnable applies the recorded values instead.
    m_FogInfo.fogEnable = eng::RenderSettings::fog;
    m_FogInfo.fogColor = eng::RenderSettings::fogColor;
    m_FogInfo.fogMode = eng::RenderSettings::fogMode;
    m_FogInfo.fogStartDistance = eng::RenderSettings::fogStartDistance;
    m_FogInfo.fogEndDistance = eng::RenderSettings::fogEndDistance;
    m_FogInfo.fogDensity = eng::RenderSettings::fogDensity;
}

void RefreshPrefabState::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("includeSelf", includeSelf);
}

void RefreshPrefabState::onEnable() {
    // Passing true takes in inactive descendants too, so parts shown later are already without
    // shadows. With includeSelf false, renderers on the component's own object keep their setting.
    for (eng::MeshRenderer* r : object()->getComponentsInChildren<eng::MeshRenderer>(true))
        if (includeSelf || r->object() != object()) r->castShadows = false;
}

void AutoSetPrefabInfos::onEnable() {
    // Passing false leaves inactive children out: one that is activated later keeps its own shadow
    // setting.
    for (eng::MeshRenderer* r : object()->getComponentsInChildren<eng::MeshRenderer>(false)) r->castShadows = false;
}
