#pragma once
#include "behaviour/runtime/BehaviorConfig.h"

#include <string>
#include <vector>

// An asset of stagger settings ("StiffBehaviorConfig"): the behaviour fields only; it makes no
// behaviour (the stagger is built into every avatar) and nothing reads animationNames.
class StiffBehaviorConfig : public BehaviorConfig {
public:
    std::vector<std::string> animationNames;

    void read(const eng::Fields& f) override;
};
