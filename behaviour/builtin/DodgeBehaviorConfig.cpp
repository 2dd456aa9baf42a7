/*
 * Builds a dodge from its asset: creation makes an empty behaviour, applies the inherited settings
 * and then the curve, and stamps the id last.
 */
#include "behaviour/builtin/DodgeBehaviorConfig.h"

#include "behaviour/builtin/DodgeBehavior.h"

#include <nlohmann/json.hpp>

ENG_REGISTER_CONFIG(DodgeBehaviorConfig, "DodgeBehaviorConfig");

void DodgeBehaviorConfig::read(const eng::Fields& f) {
    BattleBehaviorConfig::read(f);
    f.read<DodgeBehaviorSettings>(*this);
}

void DodgeBehaviorConfig::ApplyConfigData(eng::Tracked* obj) {
    BattleBehaviorConfig::ApplyConfigData(obj);
    // The cast lets an object that isn't a dodge pass with only the inherited settings applied.
    // The assignment copies just the shared settings part, leaving the rest of the dodge alone.
    if (auto* dodge = dynamic_cast<DodgeBehavior*>(obj)) static_cast<DodgeBehaviorSettings&>(*dodge) = *this;
}

std::unique_ptr<eng::Tracked> DodgeBehaviorConfig::GetTargetInstance(int configID) {
    auto dodge = std::make_unique<DodgeBehavior>();
    ApplyConfigData(dodge.get());
    dodge->behaviorID = configID;
    return dodge;
}
