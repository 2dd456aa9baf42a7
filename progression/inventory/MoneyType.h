#pragma once

// The currency of a price.
enum class MoneyType : int {
    goldCoin = 0,
    soulStone = 1,
    jade = 2,
};
