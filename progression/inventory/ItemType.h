#pragma once

// The kinds of run item.
enum class ItemType : int {
    WeaponItem = 0,
    Magic = 1,
};
