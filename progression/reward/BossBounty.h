#pragma once
#include "core/event/EventCallBack.h"

#include <cstdint>
#include <limits>

// The boss bounty of the boss store: soul stones paid now and twice as many back at the next
// boss kill. The stake is kept in the profile, so a bounty bought before quitting still pays.
class BossBounty {
public:
    // The largest stake: twice it still counts in soul stones.
    static constexpr int32_t kMaxStake = std::numeric_limits<int32_t>::max() / 2;

    // A stake is waiting for a boss kill.
    static bool Running();
    // Pays the stake (saved) and waits for the next killBoss of the game bus; true when taken. A
    // stake of 0 or less buys nothing (false, logged); one above kMaxStake is taken as kMaxStake.
    static bool Stake(int32_t soulStones);
    // Hears killBoss while a stake waits (the profile's loading calls it too).
    static void Listen();
    // killBoss: twice the stake is paid (saved) and the bounty ends.
    static void OnKillBoss(EventInfos& infos);
};
