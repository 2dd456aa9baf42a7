/*
 * Makes a prefab's baked lighting live by adding its lightmaps to the global list, pointing its
 * renderers at them and setting ambient light, reflection and fog. Enabling and disabling only
 * notify RenderSettingsManager; ActiveRenderSetting and DeActiveRenderSetting do the work. load()
 * stores lightmap names, and the textures are read at the first Init(). All objects write the same
 * global settings, so the last Init() decides them. When one leaves, Clean() shrinks the global
 * list and runs Init() again for those still registered, because list positions have moved.
 */
#include "render/environment/PrefabLightmapData.h"

#include "engine/base/Log.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/LightmapUV.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "render/environment/RenderSettingsManager.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(PrefabLightmapData, "PrefabLightmapData");

// Raw pointers in order of registration. The destructor removes its own, so that Clean() does not
// follow a dead one.
std::vector<PrefabLightmapData*> PrefabLightmapData::mLightMapDataList;

ENG_SERVICE_RESET(PrefabLightmapData, [] { PrefabLightmapData::mLightMapDataList.clear(); })

void readFogInfo(const nlohmann::json& j, const std::string& owner, FogInfo& out) {
    eng::Fields f(j, owner);
    f.get("fogEnable", out.fogEnable);
    f.getColor("fogColor", out.fogColor);
    // Names and whole numbers are both accepted: "Exponential" and 2 give the same mode. 0 stands
    // for unrecognised, which leaves out.fogMode alone and is reported only if the field is
    // present.
    int mode = 0;
    std::string name;
    if (f.get("fogMode", name))
        mode = name == "Linear" ? 1 : name == "Exponential" ? 2 : name == "ExponentialSquared" ? 3 : 0;
    else if (const nlohmann::json* v = f.find("fogMode"); v && v->is_number_integer())
        mode = v->get<int>();
    if (mode >= 1 && mode <= 3) out.fogMode = static_cast<eng::FogMode>(mode);
    else if (f.has("fogMode")) f.reject("fogMode", "not a fog mode");
    f.get("fogDensity", out.fogDensity);
    f.get("fogStartDistance", out.fogStartDistance);
    f.get("fogEndDistance", out.fogEndDistance);
}

void applyFog(const FogInfo& fog) {
    eng::RenderSettings::fog = true;
    eng::RenderSettings::fogColor = fog.fogColor;
    eng::RenderSettings::fogMode = fog.fogMode;
    eng::RenderSettings::fogStartDistance = fog.fogStartDistance;
    eng::RenderSettings::fogEndDistance = fog.fogEndDistance;
    eng::RenderSettings::fogDensity = fog.fogDensity;
}

// Only the pointer is removed. No Clean() runs here, so this object's lightmaps stay in the global
// list until something rebuilds it.
PrefabLightmapData::~PrefabLightmapData() { UnRegisterData(this); }

void PrefabLightmapData::onEnable() {
    if (RenderSettingsManager* m = RenderSettingsManager::Instance()) m->PushPrefabLightmapData(this);
}

void PrefabLightmapData::onDisable() {
    if (RenderSettingsManager* m = RenderSettingsManager::Instance()) m->PopPrefabLightmapData(this);
}

void PrefabLightmapData::ActiveRenderSetting() {
    RegisterData(this);
    Init();
}

void PrefabLightmapData::DeActiveRenderSetting() {
    // Must come before Clean(), which would otherwise count this object's maps as used and run its
    // Init() again.
    UnRegisterData(this);
    Clean();
}

void PrefabLightmapData::RegisterData(PrefabLightmapData* data) {
    // A second entry would make Clean() run Init() twice for the same object.
    if (std::find(mLightMapDataList.begin(), mLightMapDataList.end(), data) == mLightMapDataList.end())
        mLightMapDataList.push_back(data);
}

void PrefabLightmapData::UnRegisterData(PrefabLightmapData* data) { std::erase(mLightMapDataList, data); }

void PrefabLightmapData::LoadMaps() {
    if (m_mapsRead) return;
    // Stays set until load() receives new names, so the repeated Init() calls from Clean() do not
    // read the textures again.
    m_mapsRead = true;
    auto read = [](const std::vector<std::string>& names, std::vector<std::shared_ptr<eng::Texture>>& out) {
        // Without names the list is left alone, which preserves textures placed in it by other
        // means.
        if (names.empty()) return;
        out.clear();
        // A missing map stays an empty entry: the lists keep their order.
        for (const std::string& n : names) out.push_back(n.empty() ? nullptr : eng::Texture::load(n));
    };
    read(m_LightmapNames, m_Lightmaps);
    read(m_LightmapDirNames, m_LightmapsDir);
    read(m_ShadowMaskNames, m_ShadowMasks);
}

void PrefabLightmapData::Init() {
    // An object without renderer entries changes nothing at all, not even ambient light or fog.
    if (m_RendererInfo.empty()) return;
    LoadMaps();
    try {
        auto& list = eng::RenderSettings::lightmaps;
        std::vector<eng::LightmapData> added;
        // Translates this prefab's own map numbers into positions in the global list. Example:
        // with 3 global entries and maps A and B, where B is already at position 1, A is appended
        // at 3 + 0 and remap becomes {3, 1}.
        std::vector<int> remap(m_Lightmaps.size(), 0);
        // Direction maps and shadow masks belong to a lightmap by position, so a list of another
        // length is not used.
        const bool dirFits = m_LightmapsDir.size() == m_Lightmaps.size();
        const bool maskFits = m_ShadowMasks.size() == m_Lightmaps.size();
        for (size_t i = 0; i < m_Lightmaps.size(); ++i) {
            int found = -1;
            for (size_t k = 0; k < list.size(); ++k)
                if (list[k].lightmapColor && list[k].lightmapColor == m_Lightmaps[i]) found = static_cast<int>(k);
            if (found >= 0) {
                // The existing entry is reused whole, with the direction map and shadow mask it
                // already has.
                remap[i] = found;
                continue;
            }
            remap[i] = static_cast<int>(list.size() + added.size());
            eng::LightmapData d;
            d.lightmapColor = m_Lightmaps[i];
            if (dirFits) d.lightmapDir = m_LightmapsDir[i];
            if (maskFits) d.shadowMask = m_ShadowMasks[i];
            added.push_back(std::move(d));
        }
        // Built aside and moved in near the end, so an exception before that leaves the global
        // list as it was.
        std::vector<eng::LightmapData> next = list;
        next.insert(next.end(), added.begin(), added.end());

        // A single missing direction map makes the whole scene non-directional, as the mode and
        // the shader keyword are global. Both are set from this one flag and must agree.
        bool directional = !m_LightmapsDir.empty() && dirFits;
        for (size_t i = 0; i < m_LightmapsDir.size(); ++i)
            if (!m_LightmapsDir[i]) {
                eng::logInfo("{}  lost LightmapsDir->{}", object()->name(), i);
                directional = false;
                break;
            }
        eng::RenderSettings::lightmapsMode =
            directional ? eng::LightmapsMode::CombinedDirectional : eng::LightmapsMode::NonDirectional;
        if (directional) eng::ShaderGlobals::enableKeyword("DIRLIGHTMAP_COMBINED");
        else eng::ShaderGlobals::disableKeyword("DIRLIGHTMAP_COMBINED");
        eng::logInfo("PrefabLightmapData--> LightmapSettings.lightmapsMode ={}",
                     eng::lightmapsModeName(eng::RenderSettings::lightmapsMode));

        // The infos keep the prefab's own numbers and only the renderers receive global ones,
        // which is why Init() can be repeated after the list has changed.
        ApplyRendererInfo(m_RendererInfo, m_TerrainRendererInfo, remap, m_LightInfo, false);
        // Their lightmap uvs now, not in the frame that first draws them.
        auto prepare = [&](const std::vector<RendererInfo>& infos) {
            // Looks maps up by the prefab's own index in m_Lightmaps, because the new global list
            // is not in place yet.
            for (const RendererInfo& info : infos) {
                eng::MeshRenderer* r = info.renderer.get();
                if (!r || !r->mesh() || info.lightmapIndex < 0 || static_cast<size_t>(info.lightmapIndex) >= m_Lightmaps.size())
                    continue;
                if (const eng::Texture* map = m_Lightmaps[static_cast<size_t>(info.lightmapIndex)].get())
                    eng::prepareLightmapUV(*r->mesh(), info.lightmapOffsetScale, *map);
            }
        };
        prepare(m_RendererInfo);
        prepare(m_TerrainRendererInfo);
        eng::RenderSettings::lightmaps = std::move(next);
        SetAmbientColor();
    } catch (const std::exception& e) {
        // Logged and not passed on, so the loop in Clean() still reaches the remaining objects.
        eng::logError("{}", e.what());
    }
}

void PrefabLightmapData::ApplyRendererInfo(const std::vector<RendererInfo>& infos,
                                           const std::vector<TerrainRendererInfo>& terrains, const std::vector<int>& remap,
                                           const std::vector<LightInfo>& lights, bool) {
    auto point = [&](const std::vector<RendererInfo>& list) {
        for (const RendererInfo& info : list) {
            eng::MeshRenderer* r = info.renderer.get();
            // Covers renderers that are gone and indices outside the prefab's maps. Such a
            // renderer keeps the lightmap it had.
            if (!r || info.lightmapIndex < 0 || static_cast<size_t>(info.lightmapIndex) >= remap.size()) continue;
            r->lightmapIndex = remap[static_cast<size_t>(info.lightmapIndex)];
            r->lightmapScaleOffset = info.lightmapOffsetScale;
        }
    };
    point(infos);
    point(terrains);
    for (const LightInfo& info : lights) {
        eng::Light* l = info.light.get();
        if (!l) continue;
        l->bakingOutput.probeOcclusionLightIndex = 0;
        l->bakingOutput.occlusionMaskChannel = 0;
        l->bakingOutput.lightmapBakeType = info.lightmapBaketype;
        l->bakingOutput.mixedLightingMode = info.mixedLightingMode;
        l->bakingOutput.isBaked = true;
    }
}

// Overwrites the global values without saving them. Turning this object off therefore brings back
// no earlier state; the values change when another object's Init() sets its own.
void PrefabLightmapData::SetAmbientColor() {
    eng::RenderSettings::defaultReflectionMode = eng::DefaultReflectionMode::Custom;
    eng::RenderSettings::customReflection = m_ReflectionCubemap;
    eng::RenderSettings::ambientIntensity = m_AmbientIntensity;
    eng::RenderSettings::ambientMode = eng::AmbientMode::Flat;
    eng::RenderSettings::ambientLight = m_AmbientColor;
    applyFog(m_FogInfo);
}

// Keeps the entries that some registered object still uses. Example: if the list is A, B, C and
// only C is in use, C moves from position 2 to 0, so renderers holding 2 have to be pointed at it
// again by Init().
void PrefabLightmapData::Clean() {
    std::vector<eng::LightmapData> kept;
    for (const eng::LightmapData& d : eng::RenderSettings::lightmaps) {
        // Entries for missing maps are dropped here. Init() appends new ones for the objects that
        // need them, since an empty texture never matches an existing entry.
        if (!d.lightmapColor) continue;
        bool used = false;
        for (PrefabLightmapData* p : mLightMapDataList)
            if (std::find(p->m_Lightmaps.begin(), p->m_Lightmaps.end(), d.lightmapColor) != p->m_Lightmaps.end()) used = true;
        // Init() compares with the global list but not with its own additions, so a new texture
        // named twice gets two entries. The first is kept here.
        bool twice = std::any_of(kept.begin(), kept.end(), [&](auto& k) { return k.lightmapColor == d.lightmapColor; });
        if (used && !twice) kept.push_back(d);
    }
    eng::RenderSettings::lightmaps = std::move(kept);
    // Loops over a copy, as RegisterData() may write to the shared list. Registration order is
    // kept, so ambient light and fog end up as the last registered object with renderers sets
    // them.
    const std::vector<PrefabLightmapData*> registered = mLightMapDataList;
    for (PrefabLightmapData* p : registered) {
        RegisterData(p);
        p->Init();
    }
}

// Empties only the global list. Registered objects stay registered, and renderers keep their
// indices.
void PrefabLightmapData::Clear() { eng::RenderSettings::lightmaps.clear(); }

void PrefabLightmapData::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.getColor("m_AmbientColor", m_AmbientColor);
    f.get("m_AmbientIntensity", m_AmbientIntensity);
    std::string cube;
    // Unlike the lightmaps, the cubemap is read at once.
    if (f.get("m_ReflectionCubemap", cube) && !cube.empty()) m_ReflectionCubemap = eng::Texture::load(cube);
    // Read when the lighting first goes live (LoadMaps).
    auto textures = [&](const char* key, std::vector<std::string>& names, std::vector<std::shared_ptr<eng::Texture>>& out) {
        // An absent key keeps the present names and textures. A key that is there discards the old
        // textures, and the reset flag makes the next Init() read every named list again.
        if (!f.get(key, names)) return;
        out.clear();
        m_mapsRead = false;
    };
    textures("m_Lightmaps", m_LightmapNames, m_Lightmaps);
    textures("m_LightmapsDir", m_LightmapDirNames, m_LightmapsDir);
    textures("m_ShadowMasks", m_ShadowMaskNames, m_ShadowMasks);
    auto renderers = [&](const char* key, std::vector<RendererInfo>& out) {
        const nlohmann::json* list = f.find(key);
        if (!list) return;
        // Checked before out is cleared, so a malformed field leaves the earlier entries in place.
        if (!list->is_array()) {
            f.reject(key, "not a list");
            return;
        }
        out.clear();
        for (auto& e : *list) {
            if (!e.is_object()) continue;
            RendererInfo info;
            // Without this key the reference stays empty, and ApplyRendererInfo() and the uv
            // preparation skip the entry.
            if (e.contains("renderer")) info.renderer = ctx.component<eng::MeshRenderer>(e["renderer"]);
            eng::Fields ef(e, ctx.name);
            ef.get("lightmapIndex", info.lightmapIndex);
            ef.get("lightmapOffsetScale", info.lightmapOffsetScale);
            out.push_back(std::move(info));
        }
    };
    renderers("m_RendererInfo", m_RendererInfo);
    renderers("m_TerrainRendererInfo", m_TerrainRendererInfo);
    if (const nlohmann::json* list = f.find("m_LightInfo"); list && list->is_array()) {
        m_LightInfo.clear();
        for (auto& e : *list) {
            if (!e.is_object()) continue;
            LightInfo info;
            // An entry that names no light is still stored, and ApplyRendererInfo() passes over
            // it.
            if (e.contains("light")) info.light = ctx.component<eng::Light>(e["light"]);
            eng::Fields ef(e, ctx.name);
            ef.get("lightmapBaketype", info.lightmapBaketype);
            ef.get("mixedLightingMode", info.mixedLightingMode);
            m_LightInfo.push_back(std::move(info));
        }
    }
    if (const nlohmann::json* fog = f.find("m_FogInfo")) readFogInfo(*fog, ctx.name, m_FogInfo);
}
