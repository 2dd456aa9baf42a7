#pragma once
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"

#include <memory>
#include <vector>

namespace testing_support {
// Effects kept after their owner let them go, for the test that reads them; GameFixture empties
// the list after each test.
inline std::vector<std::unique_ptr<EffectBase>>& endedEffects() {
    static std::vector<std::unique_ptr<EffectBase>> kept;
    return kept;
}

// An effect asset whose effects are kept (in endedEffects) once their owner lets them go, so a
// test can still read them.
template <typename Base = EffectBaseConfig>
class KeepsEndedEffects : public Base {
public:
    void RetireEffect(std::unique_ptr<EffectBase> effect) override { endedEffects().push_back(std::move(effect)); }
};
} // namespace testing_support
