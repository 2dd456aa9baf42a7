#pragma once

// The kinds of pickup template (the same enumeration as the reward system's).
enum class InteractiveItemType : int {
    none = 0,
    hpPackage = 1,
    goldCoin = 2,
    soulStone = 3,
    Jade = 4,
    totalCount = 5,
};
