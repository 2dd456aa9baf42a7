#pragma once
#include "combat/avatar/avatarState.h"
#include "combat/battle/BattleTime.h"
#include "core/language/LanguageConfig.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/framework/ProcessData.h"
#include "behaviour/clip/RotationState.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Avatar;
class DynamicPoolObject;
class EffectBaseConfig;
namespace eng {
class Object;
}

// A consequence carried by one avatar, made from its asset (EffectBaseConfig). The carrier
// queues it and, at its next effect update, asks BeforeEffectStart (stacking and replacement),
// then OnEffectStart; it updates it once per battle frame while it runs and calls OnEffectEnd
// when the update answers true or ifEffEnd is set; the end starts the linked effects, which
// share this effect's ProcessData. The carrier ORs the stateMask of its running effects into
// its own state mask. The start frame is the global battle frame of the start; currentFrame
// counts the updates.
class EffectBase : public BattleTime, public EffectBaseSettings {
public:
    using LanguageType = LanguageConfig::LanguageType;

    EffectBase();

    // Identity of the asset it was made from; 0 for an effect made without one.
    int instanceID = 0;
    // The description in descLanguageType.
    std::string desc = "Default";
    // The carrier, set when the effect starts.
    eng::Ref<Avatar> caster;
    // Own record at first; the chain's record once shared.
    std::shared_ptr<ProcessData> m_processData;
    // Seconds; 0 = no time limit.
    float duration = 0.f;
    // End request: the effect ends at the carrier's next effect update.
    bool ifEffEnd = false;
    std::shared_ptr<EffectBaseConfig> config;
    uint32_t stateMask = 0;
    int currentLevel = 1;
    LanguageType descLanguageType = LanguageType::Chinese;
    std::string configName;

    int level() const { return currentLevel; }
    void level(int value) { currentLevel = value; }
    uint32_t m_stateMask() const { return stateMask; }
    // levelValueFactor x (level - 1) + 1: how much a stacked effect's values grow.
    float LevelValueFactor(float levelValueFactor) const;

    // ---- the carrier's calls ----
    // Carrier, state bits, start frame; asks the pool for the visual when effectsPath is set.
    virtual void OnEffectStart(Avatar* carrier);
    // Stacking and replacement against the carrier's running effects; always true.
    virtual bool BeforeEffectStart(Avatar* carrier);
    // The pool's set-up call of the visual: places it.
    virtual void EffectParticleObjEnable(eng::Object* visual);
    // The pool's call on every physics step while the visual lives: places it again when
    // ifFloowAvatar is set and the carrier still has its agent.
    virtual void EffectParticleObjUpdate(eng::Object* visual);
    // One battle frame; true once the duration has run out (never with duration 0).
    virtual bool OnEffectUpdate();
    // Queues the linked effects on the carrier with this effect's ProcessData.
    virtual void OnEffectEnd();
    virtual void SerializeEffect() {}

    // ---- process data ----
    // Queues the effect on its base caster, or on its carrier without one; with neither it is
    // let go.
    static void AddToBaseCaster(std::unique_ptr<EffectBase> effect);
    // Shares the other effect's record (the same one, not a copy).
    void SetProcessData(const EffectBase* other);
    // Empties the record and makes the avatar its base caster.
    void IniteProcessData(Avatar* baseCaster);

    // ---- the visual ----
    // Places the visual by effectRotationState, relative to the carrier.
    void UpdateEffectTrans(eng::Object* visual);

    // ---- the end of an owned effect ----
    // Where an ended effect goes: back to the asset that made it (EffectBaseConfig::RetireEffect),
    // else Release.
    static void Retire(std::unique_ptr<EffectBase> effect);
    // Kept by its pooled visual while that still shows (the visual keeps following the carrier),
    // destroyed otherwise.
    static void Release(std::unique_ptr<EffectBase> effect);

    // ---- texts ----
    // The description, translated again when the language changed.
    const std::string& GetDesc();
    // Title and body; per-level values of the body picked by the level of the player's running
    // effect of the same asset.
    std::pair<std::string, std::string> GetParseTitleAndDesc();
    // "Ⅱ" to "Ⅴ" for levels 2 to 5, else empty.
    std::string GetLevelTips() const;

protected:
    // The base start without the visual: carrier, state bits, start frame.
    void StartOnCarrier(Avatar* carrier);
    // The pooled visual effectsPath for `life` seconds, placed by this effect.
    void requestVisual(float life);

private:
    // The pool's entry of the last visual asked for.
    std::weak_ptr<DynamicPoolObject> m_visual;
};
