/*
 * Reads the fairy's settings, binds new fairies to them and keeps a private copy of the shot's
 * ball. The ball exists twice: the shared asset in targetMagicBall, and its JSON, from which
 * ShotMagicBall builds the copy on first use. That copy is cached until the next read.
 */
#include "progression/fairy/SceneObject_FairyConfig.h"

#include "effects/framework/EffectBaseConfig.h"
#include "effects/magic/MagicBallBase.h"
#include "engine/base/Log.h"
#include "engine/resource/Resources.h"
#include "progression/fairy/SceneObject_Fairy.h"

ENG_REGISTER_CONFIG(SceneObject_FairyConfig, "SceneObject_FairyConfig");

void SceneObject_FairyConfig::read(const eng::Fields& f) {
    SceneObjectConfig::read(f);
    f.get("modelPath", modelPath);
    f.get("beginOffset", beginOffset);
    f.get("bestPosMass", bestPosMass);
    f.get("commonForce", commonForce);
    f.get("fairyMass", fairyMass);
    f.get("thresholdForce", thresholdForce);
    f.get("shotPosOffset", shotPosOffset);
    f.get("fireDuration", fireDuration);
    f.get("fireTimePoint", fireTimePoint);
    f.get("targetMagicBall", targetMagicBall);
    f.get("audioName", audioName);
    f.get("OnFairyDeadEffect", OnFairyDeadEffect);
    f.get("effectsPath", effectsPath);
    // The has check leaves the stored JSON alone when a ball is already set but these fields do
    // not mention it.
    if (targetMagicBall && f.has("targetMagicBall")) {
        const auto& v = f.json()["targetMagicBall"];
        if (v.is_string()) {
            if (auto j = eng::Resources::loadJson(v.get<std::string>())) m_ballJson = *j;
        } else {
            m_ballJson = v;
        }
    }
    // Drops the cached copy so that the next shot is built from the description just read.
    m_shotBall.reset();
}

void SceneObject_FairyConfig::ApplyConfigData(eng::Tracked* obj) {
    SceneObjectConfig::ApplyConfigData(obj);
    // Objects of another type get only the base settings.
    if (auto* fairy = dynamic_cast<SceneObject_Fairy*>(obj)) fairy->m_config = this;
}

std::unique_ptr<eng::Tracked> SceneObject_FairyConfig::GetTargetInstance(int) { return MakeFairy(); }

std::unique_ptr<SceneObject_Fairy> SceneObject_FairyConfig::MakeFairy() {
    auto fairy = std::make_unique<SceneObject_Fairy>();
    ApplyConfigData(fairy.get());
    return fairy;
}

std::shared_ptr<MagicBallBase> SceneObject_FairyConfig::ShotMagicBall() {
    if (!targetMagicBall) return nullptr;
    if (!m_shotBall) {
        // A description that failed to load is not an object, so no copy is made. Nothing is
        // cached then, and the next call tries again.
        auto copy = m_ballJson.is_object()
                        ? std::dynamic_pointer_cast<MagicBallBase>(eng::ConfigRegistry::make(m_ballJson, targetMagicBall->name()))
                        : nullptr;
        if (!copy) {
            eng::logError("{}: the shot ball {} cannot be copied", name(), targetMagicBall->name());
            return nullptr;
        }
        copy->setName(targetMagicBall->name());
        m_shotBall = std::move(copy);
    }
    // Written on every call, so a changed shotPosOffset also reaches a ball that is already
    // cached.
    m_shotBall->posOffset = shotPosOffset;
    return m_shotBall;
}
