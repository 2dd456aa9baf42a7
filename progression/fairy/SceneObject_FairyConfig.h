#pragma once
#include "combat/scene/SceneObjectConfig.h"

#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class EffectBaseConfig;
class MagicBallBase;
class SceneObject_Fairy;

// The fairy companion's settings (asset "Fairy"): its model, follow point, steering masses and
// forces, its shot and its sacrifice.
class SceneObject_FairyConfig : public SceneObjectConfig {
public:
    static constexpr const char* assetName = "Fairy";

    // Below "avatar_root", loaded by the battle manager.
    std::string modelPath;
    // The follow point: x along the player's right, y along its up, z along its forward.
    glm::vec3 beginOffset{0.f};
    int32_t bestPosMass = 0;
    float commonForce = 1.f;
    int32_t fairyMass = 40;
    // Separates resting from moving.
    float thresholdForce = 10.f;
    // Position offset of the shot's ball.
    glm::vec3 shotPosOffset{0.f};
    // Longest time a shot may take, and the time into it at which the ball goes.
    float fireDuration = 0.f;
    float fireTimePoint = 0.f;
    std::shared_ptr<MagicBallBase> targetMagicBall;
    std::string audioName;
    // Put on the player when the fairy sacrifices itself.
    std::vector<std::shared_ptr<EffectBaseConfig>> OnFairyDeadEffect;
    // Pooled visual shown during the sacrifice.
    std::string effectsPath;

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    // A new fairy bound to this asset.
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
    // The same, handed over whole (the battle takes it).
    std::unique_ptr<SceneObject_Fairy> MakeFairy();

    // A copy of targetMagicBall of its own (the shared asset stays untouched) with posOffset
    // set to shotPosOffset; none without a ball.
    std::shared_ptr<MagicBallBase> ShotMagicBall();

private:
    // The ball's description as read (an asset's JSON, or the inline object).
    nlohmann::json m_ballJson;
    std::shared_ptr<MagicBallBase> m_shotBall;
};
