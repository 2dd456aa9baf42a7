#pragma once
#include "core/singleton/SingleClass.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Material;
class Texture;
} // namespace eng

// One set of distance and height fog values. The working component (the one enabled last that
// is still enabled, see CustomFogManager) publishes them as global shader values every frame.
// Template fields: the m-prefixed fields below by name ("mEnableFog", "mFogDistColor",
// "mFogDisturbTex" a texture name, ...).
class FogBetterMgr : public eng::Component {
public:
    static inline const std::string _FOG_BETTER_ON = "_FOG_BETTER_ON";
    static inline const std::string _FOG_BETTER_SINGLE_ON = "_FOG_BETTER_SINGLE_ON";
    static inline bool isPlanarReflectionSupported = false;

    bool mRealTimeUpdate = false;
    bool mEnableFog = false;
    bool isWorking = false;
    glm::vec4 mFogDistColor{1.f};
    glm::vec4 mFogHeightColor{1.f};
    std::shared_ptr<eng::Texture> mFogDisturbTex;
    float mFogDisturbIntensity = 0.1f;
    float mFogDisturbSpeedX = 0.3f;
    float mFogDisturbSpeedY = 0.8f;
    float mFogDistDensity = 1.f;
    float mFogDistIntensity = 1.f;
    float mFogHeightDensity = 1.f;
    float mFogHeightDistDensity = 0.f;
    float mFogHeightIntensity = 1.f;
    float mFogHeightBase = 0.f;
    float mFogDistOffset = 0.f;

    void TurnOn();
    void TurnOff();
    // Publishes the fourteen global values, with "_OpenFog" = enable.
    void SetFog(bool enable);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;
};

// Hands the fog to the component enabled last: turning one on turns the previous last one off.
class CustomFogManager : public Utility::SingleClass<CustomFogManager> {
public:
    static CustomFogManager& Instance() { return instance(); }

    void TurnOn(FogBetterMgr* fog);
    void TurnOff(FogBetterMgr* fog);

    std::vector<eng::Ref<FogBetterMgr>> m_fogList;  // in the order first turned on
};

// One mesh's own fog values on its shared material, under the keyword "_FOG_BETTER_SINGLE_ON".
// Template fields: "mRealTimeUpdate", "mEnableFogSingle" and the thirteen values with the
// suffix "Single" ("mFogDistColorSingle", ...).
class FogBetterSingleControl : public eng::Component {
public:
    bool mRealTimeUpdate = false;
    std::shared_ptr<eng::Material> mMaterial;
    bool mEnableFogSingle = false;
    glm::vec4 mFogDistColorSingle{1.f};
    glm::vec4 mFogHeightColorSingle{1.f};
    std::shared_ptr<eng::Texture> mFogDisturbTexSingle;
    float mFogDisturbIntensitySingle = 0.1f;
    float mFogDisturbSpeedXSingle = 0.3f;
    float mFogDisturbSpeedYSingle = 0.8f;
    float mFogDistDensitySingle = 1.f;
    float mFogDistIntensitySingle = 1.f;
    float mFogHeightDensitySingle = 1.f;
    float mFogHeightDistDensitySingle = 0.f;
    float mFogHeightIntensitySingle = 1.f;
    float mFogHeightBaseSingle = 0.f;
    float mFogDistOffsetSingle = 0.f;

    void SetFog();
    // The cached scene fog, else the first in the scene (logged when there is none).
    static FogBetterMgr* FogMgr();

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void start() override;
    void update() override;

private:
    static inline eng::Ref<FogBetterMgr> mFogMgr;
};

// Moving cloud shadows: the global keyword "CLOUDSHADOW" while enabled, and its three vectors
// every frame. Template fields: "globalCloudShape", "globalCloudInfo", "globalCloudStrength".
// The lit shaders read them as: shape (coverage, cloud size in metres, wind x, wind z), info
// (speed in sizes a second, unused, edge softness, octaves), strength (ambient darkening, sun
// darkening, overall scale, fine detail).
class CloudShadowCtl : public eng::Component {
public:
    glm::vec4 globalCloudShape{0.5f, 15.f, 10.f, 10.f};
    glm::vec4 globalCloudInfo{0.02f, 0.f, 0.1f, 2.f};
    glm::vec4 globalCloudStrength{0.04f, 0.33f, 1.f, 0.2f};

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;
};
