#pragma once
#include "behaviour/runtime/BattleBehaviorTag.h"
#include "effects/framework/EffectBaseConfig.h"

#include <memory>
#include <vector>

class BattleBehaviorConfig;

// The asset of a trigger on the carrier's behaviours by their tags
// ("AvatarBehaviorTriggerEffectConfig").
class AvatarBehaviorTriggerEffectConfig : public EffectBaseConfig {
public:
    std::vector<BattleBehaviorTag> behaviorTags;
    bool ifAllMarked = false;
    bool ifBeginTrigger = true;
    float triggerInterval = 0.f;
    std::vector<std::shared_ptr<EffectBaseConfig>> effToSelf;
    std::shared_ptr<BattleBehaviorConfig> nextBattleBehavior;
    float linkFadeTime = 0.f;

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::shared_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
