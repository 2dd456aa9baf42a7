#pragma once
#include "progression/inventory/StorehouseItemConfig.h"

#include <memory>

class BattleBehaviorConfig;

// A magic item's configuration ("SItem_MagicConfig"): the behaviour the player performs and
// its cooldown.
class SItem_MagicConfig : public StorehouseItemConfig {
public:
    std::shared_ptr<BattleBehaviorConfig> playerAttackModel;
    // Seconds of battle time.
    float excuteCD = 0.5f;

    void read(const eng::Fields& f) override;

    ItemType GetItemType() const override { return ItemType::Magic; }
    bool enableAdd() const override { return true; }
    bool ifOnlyOne() const override { return false; }
    std::shared_ptr<StorehouseItemBase> MakeInstance() override;
};
