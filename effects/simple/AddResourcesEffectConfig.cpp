/*
 * Loads the three amounts on top of the base fields, by string keys that must keep matching the
 * asset's spelling.
 */
#include "effects/simple/AddResourcesEffectConfig.h"

ENG_REGISTER_CONFIG(AddResourcesEffectConfig, "AddResourcesEffectConfig");

void AddResourcesEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.get("m_goldCoin", m_goldCoin);
    f.get("m_soulStone", m_soulStone);
    f.get("m_jade", m_jade);
}

std::unique_ptr<eng::Tracked> AddResourcesEffectConfig::GetTargetInstance(int) { return nullptr; }
