#pragma once
#include "core/event/EventCallBack.h"

#include <cstdint>

// The boss bounty of the boss store: soul stones paid now and twice as many back at the next
// boss kill. The stake is kept in the profile, so a bounty bought before quitting still pays.
class BossBounty {
public:
    // A stake is waiting for a boss kill.
    static bool Running();
    // Pays the stake (saved) and waits for the next killBoss of the game bus.
    static void Stake(int32_t soulStones);
    // Hears killBoss while a stake waits (the profile's loading calls it too).
    static void Listen();
    // killBoss: twice the stake is paid (saved) and the bounty ends.
    static void OnKillBoss(EventInfos& infos);
};
