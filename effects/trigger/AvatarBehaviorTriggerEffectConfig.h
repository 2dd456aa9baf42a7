#pragma once
#include "behaviour/runtime/BattleBehaviorTag.h"
#include "effects/framework/EffectBaseConfig.h"

#include <memory>
#include <vector>

class BattleBehaviorConfig;

// What a behaviour trigger asset and every effect made from it share: read from the asset once and
// copied into each effect as it is.
struct AvatarBehaviorTriggerEffectSettings {
    std::vector<BattleBehaviorTag> behaviorTags;
    // Every listed tag is needed (an empty list passes); else one is enough (an empty list never does).
    bool ifAllMarked = false;
    // behaviorBegin, else behaviorEnd.
    bool ifBeginTrigger = true;
    float triggerInterval = 0.f;
    std::vector<std::shared_ptr<EffectBaseConfig>> effToSelf;
    std::shared_ptr<BattleBehaviorConfig> nextBattleBehavior;
    float linkFadeTime = 0.f;

    template <typename F>
    void fields(F&& f) {
        f("behaviorTags", behaviorTags);
        f("ifAllMarked", ifAllMarked);
        f("ifBeginTrigger", ifBeginTrigger);
        f("triggerInterval", triggerInterval);
        f("effToSelf", effToSelf);
        f("nextBattleBehavior", nextBattleBehavior);
        f("linkFadeTime", linkFadeTime);
    }
};

// The asset of a trigger on the carrier's behaviours by their tags
// ("AvatarBehaviorTriggerEffectConfig").
class AvatarBehaviorTriggerEffectConfig : public EffectBaseConfig, public AvatarBehaviorTriggerEffectSettings {
public:

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
