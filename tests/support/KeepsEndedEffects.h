#pragma once
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"

#include <memory>
#include <vector>

namespace testing_support {
// An effect asset that keeps the effects it made once their owner lets them go, so a test can
// still read them. They are kept without their asset link, so no cycle keeps the asset alive.
template <typename Base = EffectBaseConfig>
class KeepsEndedEffects : public Base {
public:
    std::vector<std::unique_ptr<EffectBase>> ended;
    void RetireEffect(std::unique_ptr<EffectBase> effect) override {
        effect->config.reset();
        ended.push_back(std::move(effect));
    }
};
} // namespace testing_support
