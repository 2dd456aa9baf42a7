#include "behaviour/runtime/BehaviorConfig.h"

#include "behaviour/runtime/BehaviorBase.h"

ENG_REGISTER_CONFIG(BehaviorConfig, "BehaviorConfig");

void BehaviorConfig::read(const eng::Fields& f) {
    f.get("AnimationName", AnimationName);
    f.get("totalTime", totalTime);
    f.get("ifApplyRootMotion", ifApplyRootMotion);
}

void BehaviorConfig::ApplyConfigData(eng::Tracked* obj) {
    auto* b = dynamic_cast<BehaviorBase*>(obj);
    if (!b) return;
    b->AnimationName = AnimationName;
    b->totalTime = totalTime;
    b->ifApplyRootMotion = ifApplyRootMotion;
}

std::shared_ptr<eng::Tracked> BehaviorConfig::GetTargetInstance(int) { return nullptr; }
