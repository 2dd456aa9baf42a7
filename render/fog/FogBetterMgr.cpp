/*
 * Publishes fog values to the shaders, one set for the whole scene as global values and one per
 * controlled mesh on its material. Both components load and publish through the same helpers,
 * which pair references to their fields with lists of names. Scene fogs join CustomFogManager's
 * list when enabled; the newest one works and rewrites the globals on every update, while the
 * older ones wait until it leaves. A separate component feeds the cloud shadow vectors and
 * switches their keyword.
 */
#include "render/fog/FogBetterMgr.h"

#include "engine/base/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(FogBetterMgr, "FogBetterMgr");
ENG_REGISTER_COMPONENT(FogBetterSingleControl, "FogBetterSingleControl");
ENG_REGISTER_COMPONENT(CloudShadowCtl, "CloudShadowCtl");

namespace {

// Returns null both for a field that is absent or empty and for a texture that fails to load; only
// the second case is reported.
std::shared_ptr<eng::Texture> readTexture(const eng::Fields& f, const char* key) {
    std::string name;
    if (!f.get(key, name) || name.empty()) return nullptr;
    auto t = eng::Texture::load(name);
    if (!t) f.reject(key, "no such texture");
    else t->setRepeat(true);  // it scrolls
    return t;
}

// The thirteen values both fog components carry: template field "m<name>" and shader value
// "_<name>" for the scene fog, "m<name>Single" and "_<name>_Single" for a mesh's own.
struct FogValueRefs {
    // These are references and pointers into a component, so loading through them writes its
    // fields directly. The struct must not outlive that component; here it is built afresh for
    // each call.
    glm::vec4& distColor;
    glm::vec4& heightColor;
    std::shared_ptr<eng::Texture>& disturbTex;
    std::array<float*, 10> values;  // in kFogValueNames order
};
// The position in this list links a name to its value: entry 0 is the disturbance intensity, entry
// 9 the distance offset. Adding or moving one means changing both refsOf functions and the array
// sizes in the same way.
constexpr std::array<const char*, 10> kFogValueNames = {
    "FogDisturbIntensity", "FogDisturbSpeedX", "FogDisturbSpeedY", "FogDistDensity", "FogDistIntensity",
    "FogHeightDensity", "FogHeightDistDensity", "FogHeightIntensity", "FogHeightBase", "FogDistOffset"};

struct FogValueNames {
    std::string distColor, heightColor, disturbTex;
    std::array<std::string, 10> values;
    FogValueNames(const std::string& prefix, const std::string& suffix)
        : distColor(prefix + "FogDistColor" + suffix), heightColor(prefix + "FogHeightColor" + suffix),
          disturbTex(prefix + "FogDisturbTex" + suffix) {
        // With prefix "_" and suffix "_Single", entry 9 becomes "_FogDistOffset_Single"; with "m"
        // and "Single" it becomes the field name "mFogDistOffsetSingle".
        for (size_t i = 0; i < values.size(); ++i) values[i] = prefix + kFogValueNames[i] + suffix;
    }
};

void loadFogValues(const eng::Fields& f, const FogValueRefs& r, const FogValueNames& keys) {
    f.getColor(keys.distColor.c_str(), r.distColor);
    f.getColor(keys.heightColor.c_str(), r.heightColor);
    // Assigned only when a texture was really loaded, so a missing or bad name keeps the one the
    // component already has.
    if (auto t = readTexture(f, keys.disturbTex.c_str())) r.disturbTex = t;
    for (size_t i = 0; i < r.values.size(); ++i) f.get(keys.values[i].c_str(), *r.values[i]);
}

// Onto the global values or a material: anything with setColor, setTexture and setFloat.
template <class Target>
void publishFogValues(Target& to, const FogValueRefs& r, const FogValueNames& names) {
    to.setColor(names.distColor, r.distColor);
    to.setColor(names.heightColor, r.heightColor);
    // Without a texture the disturbance is flat (grey is its neutral value).
    to.setTexture(names.disturbTex, r.disturbTex ? r.disturbTex : eng::Texture::builtin("grey"));
    for (size_t i = 0; i < r.values.size(); ++i) to.setFloat(names.values[i], *r.values[i]);
}

// Built once at start-up, which spares joining the strings on every update. The name list they
// read is constexpr and therefore ready before them.
const FogValueNames kSceneFields("m", ""), kSceneUniforms("_", "");
const FogValueNames kSingleFields("m", "Single"), kSingleUniforms("_", "_Single");

// The pointers must follow kFogValueNames exactly. All ten are float pointers, so the compiler
// accepts two swapped entries and the shader would simply get the wrong values.
FogValueRefs refsOf(FogBetterMgr& m) {
    return {m.mFogDistColor, m.mFogHeightColor, m.mFogDisturbTex,
            {&m.mFogDisturbIntensity, &m.mFogDisturbSpeedX, &m.mFogDisturbSpeedY, &m.mFogDistDensity,
             &m.mFogDistIntensity, &m.mFogHeightDensity, &m.mFogHeightDistDensity, &m.mFogHeightIntensity,
             &m.mFogHeightBase, &m.mFogDistOffset}};
}
FogValueRefs refsOf(FogBetterSingleControl& c) {
    return {c.mFogDistColorSingle, c.mFogHeightColorSingle, c.mFogDisturbTexSingle,
            {&c.mFogDisturbIntensitySingle, &c.mFogDisturbSpeedXSingle, &c.mFogDisturbSpeedYSingle,
             &c.mFogDistDensitySingle, &c.mFogDistIntensitySingle, &c.mFogHeightDensitySingle,
             &c.mFogHeightDistDensitySingle, &c.mFogHeightIntensitySingle, &c.mFogHeightBaseSingle,
             &c.mFogDistOffsetSingle}};
}
} // namespace

// ---- FogBetterMgr ----

void FogBetterMgr::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("mRealTimeUpdate", mRealTimeUpdate);
    f.get("mEnableFog", mEnableFog);
    loadFogValues(f, refsOf(*this), kSceneFields);
}

void FogBetterMgr::onEnable() { CustomFogManager::Instance().TurnOn(this); }
void FogBetterMgr::onDisable() { CustomFogManager::Instance().TurnOff(this); }

void FogBetterMgr::update() {
    // Publishes again on each update, so fields changed at run time reach the shaders. A waiting
    // fog must stay silent here, or it would overwrite the globals of the working one.
    if (isWorking) SetFog(mEnableFog);
}

void FogBetterMgr::TurnOn() {
    // A repeated call changes nothing, which lets the manager call this on a fog that is already
    // working.
    if (isWorking) return;
    isWorking = true;
    SetFog(mEnableFog);
}

void FogBetterMgr::TurnOff() {
    if (!isWorking) return;
    isWorking = false;
    SetFog(!mEnableFog);
}

void FogBetterMgr::SetFog(bool enable) {
    using G = eng::ShaderGlobals;
    // The switch is written apart from the other values, which are published whether the fog is on
    // or off.
    G::setFloat("_OpenFog", enable ? 1.f : 0.f);
    G globals;
    publishFogValues(globals, refsOf(*this), kSceneUniforms);
}

// ---- CustomFogManager ----


void CustomFogManager::TurnOn(FogBetterMgr* fog) {
    if (!fog) return;
    FogBetterMgr* prev = nullptr;
    // Taken before the new fog is appended, since afterwards the last entry would be the new fog
    // itself. It is null when the list is empty, when this fog is already last or when the last
    // component is gone.
    if (!m_fogList.empty() && m_fogList.back().get() != fog) prev = m_fogList.back().get();
    if (std::none_of(m_fogList.begin(), m_fogList.end(), [&](const auto& r) { return r.get() == fog; }))
        m_fogList.emplace_back(fog);
    // The old fog goes first because both write the same globals: in the reverse order its closing
    // SetFog would replace the values the new one has just published.
    if (prev) prev->TurnOff();
    fog->TurnOn();
}

void CustomFogManager::TurnOff(FogBetterMgr* fog) {
    if (!fog) return;
    // Entries whose component is gone leave with it.
    std::erase_if(m_fogList, [&](const auto& r) { return !r.get() || r.get() == fog; });
    // With A, B and C enabled in that order, disabling C brings B back. Disabling B instead leaves
    // C last, and both calls below return early because B was not working and C already is.
    FogBetterMgr* next = m_fogList.empty() ? nullptr : m_fogList.back().get();
    fog->TurnOff();
    if (next) next->TurnOn();
}

// ---- FogBetterSingleControl ----

void FogBetterSingleControl::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("mRealTimeUpdate", mRealTimeUpdate);
    f.get("mEnableFogSingle", mEnableFogSingle);
    loadFogValues(f, refsOf(*this), kSingleFields);
}

void FogBetterSingleControl::start() {
    // The values go onto the renderer's shared material, so whatever else draws with that material
    // object shows them too. Without a renderer mMaterial is not set here.
    if (auto* r = object()->getComponent<eng::MeshRenderer>()) mMaterial = r->sharedMaterial();
    SetFog();
}

void FogBetterSingleControl::update() {
    // Without mRealTimeUpdate the values are published only by start, and later field changes need
    // a call to SetFog.
    if (mRealTimeUpdate) SetFog();
}

void FogBetterSingleControl::SetFog() {
    eng::Material* m = mMaterial.get();
    if (!m) return;
    m->setKeyword(FogBetterMgr::_FOG_BETTER_SINGLE_ON, mEnableFogSingle);
    publishFogValues(*m, refsOf(*this), kSingleUniforms);
}

// Searches the scene only while the stored reference is empty and keeps what it finds for later
// calls. Callers must expect null when the scene has no FogBetterMgr; each such call searches
// again and logs an error.
FogBetterMgr* FogBetterSingleControl::FogMgr() {
    if (FogBetterMgr* m = mFogMgr.get()) return m;
    mFogMgr = eng::Scene::current().findObjectOfType<FogBetterMgr>();
    if (FogBetterMgr* m = mFogMgr.get()) return m;
    eng::logError("错误！！没有找到FogBetterControl,请添加一个！");
    return nullptr;
}

// ---- CloudShadowCtl ----

void CloudShadowCtl::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("globalCloudShape", globalCloudShape);
    f.get("globalCloudInfo", globalCloudInfo);
    f.get("globalCloudStrength", globalCloudStrength);
}

// Only the keyword follows enabling and disabling; the three vectors keep their last values in the
// globals.
void CloudShadowCtl::onEnable() { eng::ShaderGlobals::enableKeyword("CLOUDSHADOW"); }
void CloudShadowCtl::onDisable() { eng::ShaderGlobals::disableKeyword("CLOUDSHADOW"); }

// Sends the vectors on every update, so changes to the fields show without enabling the component
// again.
void CloudShadowCtl::update() {
    eng::ShaderGlobals::setVector("globalCloudInfo", globalCloudInfo);
    eng::ShaderGlobals::setVector("globalCloudShape", globalCloudShape);
    eng::ShaderGlobals::setVector("globalCloudStrength", globalCloudStrength);
}

