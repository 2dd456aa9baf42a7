#include "render/fog/FogBetterMgr.h"

#include "engine/app/Services.h"
#include "engine/base/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <algorithm>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(FogBetterMgr, "FogBetterMgr");
ENG_REGISTER_COMPONENT(FogBetterSingleControl, "FogBetterSingleControl");
ENG_REGISTER_COMPONENT(CloudShadowCtl, "CloudShadowCtl");

namespace {
CustomFogManager*& fogSlot() {
    static CustomFogManager* m = nullptr;
    return m;
}

std::shared_ptr<eng::Texture> readTexture(const eng::Fields& f, const char* key) {
    std::string name;
    if (!f.get(key, name) || name.empty()) return nullptr;
    auto t = eng::Texture::load(name);
    if (!t) f.reject(key, "no such texture");
    else t->setRepeat(true);  // it scrolls
    return t;
}
} // namespace

// ---- FogBetterMgr ----

void FogBetterMgr::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("mRealTimeUpdate", mRealTimeUpdate);
    f.get("mEnableFog", mEnableFog);
    f.getColor("mFogDistColor", mFogDistColor);
    f.getColor("mFogHeightColor", mFogHeightColor);
    if (auto t = readTexture(f, "mFogDisturbTex")) mFogDisturbTex = t;
    f.get("mFogDisturbIntensity", mFogDisturbIntensity);
    f.get("mFogDisturbSpeedX", mFogDisturbSpeedX);
    f.get("mFogDisturbSpeedY", mFogDisturbSpeedY);
    f.get("mFogDistDensity", mFogDistDensity);
    f.get("mFogDistIntensity", mFogDistIntensity);
    f.get("mFogHeightDensity", mFogHeightDensity);
    f.get("mFogHeightDistDensity", mFogHeightDistDensity);
    f.get("mFogHeightIntensity", mFogHeightIntensity);
    f.get("mFogHeightBase", mFogHeightBase);
    f.get("mFogDistOffset", mFogDistOffset);
}

void FogBetterMgr::onEnable() { CustomFogManager::Instance().TurnOn(this); }
void FogBetterMgr::onDisable() { CustomFogManager::Instance().TurnOff(this); }

void FogBetterMgr::update() {
    if (isWorking) SetFog(mEnableFog);
}

void FogBetterMgr::TurnOn() {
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
    G::setFloat("_OpenFog", enable ? 1.f : 0.f);
    G::setColor("_FogDistColor", mFogDistColor);
    G::setColor("_FogHeightColor", mFogHeightColor);
    // Without a texture the disturbance is flat (grey is its neutral value).
    G::setTexture("_FogDisturbTex", mFogDisturbTex ? mFogDisturbTex : eng::Texture::builtin("grey"));
    G::setFloat("_FogDisturbIntensity", mFogDisturbIntensity);
    G::setFloat("_FogDisturbSpeedX", mFogDisturbSpeedX);
    G::setFloat("_FogDisturbSpeedY", mFogDisturbSpeedY);
    G::setFloat("_FogDistDensity", mFogDistDensity);
    G::setFloat("_FogDistIntensity", mFogDistIntensity);
    G::setFloat("_FogHeightDensity", mFogHeightDensity);
    G::setFloat("_FogHeightDistDensity", mFogHeightDistDensity);
    G::setFloat("_FogHeightIntensity", mFogHeightIntensity);
    G::setFloat("_FogHeightBase", mFogHeightBase);
    G::setFloat("_FogDistOffset", mFogDistOffset);
}

// ---- CustomFogManager ----

CustomFogManager& CustomFogManager::Instance() {
    auto& s = fogSlot();
    if (!s) s = new CustomFogManager;
    return *s;
}

void CustomFogManager::reset() {
    delete fogSlot();
    fogSlot() = nullptr;
}

void CustomFogManager::TurnOn(FogBetterMgr* fog) {
    if (!fog) return;
    FogBetterMgr* prev = nullptr;
    if (!m_fogList.empty() && m_fogList.back().get() != fog) prev = m_fogList.back().get();
    if (std::none_of(m_fogList.begin(), m_fogList.end(), [&](const auto& r) { return r.get() == fog; }))
        m_fogList.emplace_back(fog);
    if (prev) prev->TurnOff();
    fog->TurnOn();
}

void CustomFogManager::TurnOff(FogBetterMgr* fog) {
    if (!fog) return;
    // Entries whose component is gone leave with it.
    std::erase_if(m_fogList, [&](const auto& r) { return !r.get() || r.get() == fog; });
    FogBetterMgr* next = m_fogList.empty() ? nullptr : m_fogList.back().get();
    fog->TurnOff();
    if (next) next->TurnOn();
}

// ---- FogBetterSingleControl ----

void FogBetterSingleControl::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("mRealTimeUpdate", mRealTimeUpdate);
    f.get("mEnableFogSingle", mEnableFogSingle);
    f.getColor("mFogDistColorSingle", mFogDistColorSingle);
    f.getColor("mFogHeightColorSingle", mFogHeightColorSingle);
    if (auto t = readTexture(f, "mFogDisturbTexSingle")) mFogDisturbTexSingle = t;
    f.get("mFogDisturbIntensitySingle", mFogDisturbIntensitySingle);
    f.get("mFogDisturbSpeedXSingle", mFogDisturbSpeedXSingle);
    f.get("mFogDisturbSpeedYSingle", mFogDisturbSpeedYSingle);
    f.get("mFogDistDensitySingle", mFogDistDensitySingle);
    f.get("mFogDistIntensitySingle", mFogDistIntensitySingle);
    f.get("mFogHeightDensitySingle", mFogHeightDensitySingle);
    f.get("mFogHeightDistDensitySingle", mFogHeightDistDensitySingle);
    f.get("mFogHeightIntensitySingle", mFogHeightIntensitySingle);
    f.get("mFogHeightBaseSingle", mFogHeightBaseSingle);
    f.get("mFogDistOffsetSingle", mFogDistOffsetSingle);
}

void FogBetterSingleControl::start() {
    if (auto* r = object()->getComponent<eng::MeshRenderer>()) mMaterial = r->sharedMaterial();
    SetFog();
}

void FogBetterSingleControl::update() {
    if (mRealTimeUpdate) SetFog();
}

void FogBetterSingleControl::SetFog() {
    eng::Material* m = mMaterial.get();
    if (!m) return;
    m->setKeyword(FogBetterMgr::_FOG_BETTER_SINGLE_ON, mEnableFogSingle);
    m->setColor("_FogDistColor_Single", mFogDistColorSingle);
    m->setColor("_FogHeightColor_Single", mFogHeightColorSingle);
    m->setTexture("_FogDisturbTex_Single", mFogDisturbTexSingle ? mFogDisturbTexSingle : eng::Texture::builtin("grey"));
    m->setFloat("_FogDisturbIntensity_Single", mFogDisturbIntensitySingle);
    m->setFloat("_FogDisturbSpeedX_Single", mFogDisturbSpeedXSingle);
    m->setFloat("_FogDisturbSpeedY_Single", mFogDisturbSpeedYSingle);
    m->setFloat("_FogDistDensity_Single", mFogDistDensitySingle);
    m->setFloat("_FogDistIntensity_Single", mFogDistIntensitySingle);
    m->setFloat("_FogHeightDensity_Single", mFogHeightDensitySingle);
    m->setFloat("_FogHeightDistDensity_Single", mFogHeightDistDensitySingle);
    m->setFloat("_FogHeightIntensity_Single", mFogHeightIntensitySingle);
    m->setFloat("_FogHeightBase_Single", mFogHeightBaseSingle);
    m->setFloat("_FogDistOffset_Single", mFogDistOffsetSingle);
}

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

void CloudShadowCtl::onEnable() { eng::ShaderGlobals::enableKeyword("CLOUDSHADOW"); }
void CloudShadowCtl::onDisable() { eng::ShaderGlobals::disableKeyword("CLOUDSHADOW"); }

void CloudShadowCtl::update() {
    eng::ShaderGlobals::setVector("globalCloudInfo", globalCloudInfo);
    eng::ShaderGlobals::setVector("globalCloudShape", globalCloudShape);
    eng::ShaderGlobals::setVector("globalCloudStrength", globalCloudStrength);
}

ENG_SERVICE_RESET(CustomFogManager, [] { CustomFogManager::reset(); })
