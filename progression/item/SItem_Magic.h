#pragma once
#include "combat/avatar/BehaviorLoan.h"
#include "progression/inventory/StorehouseItemBase.h"

#include <cstdint>
#include <memory>

class BattleBehavior;
class BattleBehaviorConfig;
class SItem_MagicConfig;

// A magic item: one behaviour the player performs on use, then a cooldown on battle frames.
class SItem_Magic : public StorehouseItemBase {
public:
    std::shared_ptr<BattleBehaviorConfig> playerAttackModel;
    float excuteCD = 0.5f;
    bool ifEquiped = false;

    // Bound to its configuration, with no model.
    void Initialize(std::shared_ptr<SItem_MagicConfig> config);
    SItem_Magic();
    ~SItem_Magic() override;

    // The player performs the behaviour; refused (false) while the cooldown runs or when
    // there is no player or behaviour.
    bool Use();
    void ItemApply(bool showTips) override;
    // Makes the behaviour object for the player.
    void OnPushInStorehouse() override;
    // The slot's cooldown mask follows currentCDRate.
    void OnBagItemUpdate(BagSlot* item) override;

    // Seconds left, never below -1; -1 before the first use.
    float currentCD() const;
    // Fraction of the cooldown left; 0 for cooldowns of 0.02 s or less and once it has run out.
    float currentCDRate() const;

private:
    // This item's own, lent to the player at each use and taken back when it dies or is made again.
    std::unique_ptr<BattleBehavior> m_BattleBehavior;
    BehaviorLoan m_lent;
    int32_t lastExcuteTime = 0;
    bool m_used = false;
};
