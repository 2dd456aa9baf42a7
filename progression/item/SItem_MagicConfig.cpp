/*
 * Reads a magic item's behaviour and cooldown after the common item fields, and makes items bound
 * to this configuration. Each call of MakeInstance gives a separate item with its own cooldown
 * state.
 */
#include "progression/item/SItem_MagicConfig.h"

#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "progression/item/SItem_Magic.h"

ENG_REGISTER_CONFIG(SItem_MagicConfig, "SItem_MagicConfig");

void SItem_MagicConfig::read(const eng::Fields& f) {
    StorehouseItemConfig::read(f);
    f.get("playerAttackModel", playerAttackModel);
    f.get("excuteCD", excuteCD);
}

std::shared_ptr<StorehouseItemBase> SItem_MagicConfig::MakeInstance() {
    auto item = std::make_shared<SItem_Magic>();
    item->Initialize(std::static_pointer_cast<SItem_MagicConfig>(self()));
    return item;
}
