/*
 * Reads the animation settings of a behaviour asset and copies them, as one base-class assignment,
 * into a tracked object that is a BehaviorBase; other objects stay untouched.
 */
#include "behaviour/runtime/BehaviorConfig.h"

#include "behaviour/runtime/BehaviorBase.h"

ENG_REGISTER_CONFIG(BehaviorConfig, "BehaviorConfig");

void BehaviorConfig::read(const eng::Fields& f) { f.read<BehaviorSettings>(*this); }

void BehaviorConfig::ApplyConfigData(eng::Tracked* obj) {
    auto* b = dynamic_cast<BehaviorBase*>(obj);
    if (!b) return;
    static_cast<BehaviorSettings&>(*b) = *this;
}

std::unique_ptr<eng::Tracked> BehaviorConfig::GetTargetInstance(int) { return nullptr; }
