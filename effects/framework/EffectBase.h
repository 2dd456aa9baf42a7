#pragma once
#include "combat/battle/BattleTime.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <string>

class Avatar;

// A consequence carried by one avatar. The carrier queues it and, at its next effect update,
// asks BeforeEffectStart, then OnEffectStart, updates it once per battle frame while it runs and
// calls OnEffectEnd when the update answers true or ifEffEnd is set. The carrier ORs the
// stateMask of its running effects into its own state mask.
class EffectBase : public BattleTime {
public:
    std::string effectKey;
    // Identity of the asset it was made from.
    int instanceID = 0;
    std::string configName;
    eng::Ref<Avatar> caster;
    int maxAddLevel = 1;
    float duration = 0.f;
    bool ifEffEnd = false;
    uint32_t stateMask = 0;
    int currentLevel = 1;

    uint32_t m_stateMask() const { return stateMask; }

    virtual void OnEffectStart(Avatar* carrier) { caster = carrier; }
    // Whether the effect may start on the carrier.
    virtual bool BeforeEffectStart(Avatar* carrier) {
        (void)carrier;
        return true;
    }
    // One battle frame; true when the effect is over.
    virtual bool OnEffectUpdate() { return false; }
    virtual void OnEffectEnd() {}
};
