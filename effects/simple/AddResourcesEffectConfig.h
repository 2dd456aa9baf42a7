#pragma once
#include "effects/framework/EffectBaseConfig.h"

// The asset of a resource grant ("AddResourcesEffectConfig"): amounts of gold, soul stones and
// jade. It makes no runtime effect; whoever hands out such an asset reads the amounts.
class AddResourcesEffectConfig : public EffectBaseConfig {
public:
    int m_goldCoin = 0;
    int m_soulStone = 0;
    int m_jade = 0;

    void read(const eng::Fields& f) override;
    // Nothing: no creator may count on an effect from this asset.
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
