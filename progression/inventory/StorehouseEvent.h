#pragma once

// The events of the run inventory's bus.
enum class StorehouseEvent : int {
    // [item (StorehouseItemBase*), ifShowTips (bool)]: every add.
    GetNewItem = 0,
    // [item (StorehouseItemBase*, null when none matched)].
    RemoveItem = 1,
    // No arguments: after every add and remove.
    StorehouseRefresh = 2,
    // Never raised.
    StorehouseClear = 3,
};
