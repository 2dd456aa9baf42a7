#pragma once

// Kinds of game element: the key of the element index.
enum class GameElementType {
    adorning = 0,
    reward = 1,
    resourcesReward = 2,
    hpReward = 3,
    pitfall = 4,
    turret = 5,
    magicStore = 6,
    Store = 7,
    weaponWheelDisk = 8,
    HitToTrigger = 9,
    finalStore = 10,
};
