#pragma once

// The kinds of pickup template.
enum class InteractiveItemType : int {
    none = 0,
    hpPackage = 1,
    goldCoin = 2,
    soulStone = 3,
    Jade = 4,
    totalCount = 5,
};
