#pragma once
#include "combat/weapon/AttackModelConfig.h"
#include "engine/resource/ConfigAsset.h"

#include <vector>

// The player's attack models ("AttackModelDatabase"), shipped on the template
// "BattleConfig/Prefab_AttackModelDatabase" and read by the battle manager.
class AttackModelDatabase : public eng::ConfigAsset {
public:
    std::vector<AttackModelConfig> playerAttackModelDatabase;

    // Entries: {"modelID", "dateQuality" (number), "playerAttackModelData" (a behaviour asset
    // name or an inline behaviour)}. An entry that is not an object is logged and left out.
    void read(const eng::Fields& f) override;

    // A new list of the models of that quality, in order.
    std::vector<AttackModelConfig> GetAttackModelConfigByQuality(DataQuality quality) const;
};
