#pragma once

// The reward kind of a room, a door, a reward page or a blessing pool.
enum class RewardType : int {
    hp_reward = 0,
    resource_reward = 1,
    buffReward02 = 2,
    buffReward03 = 3,
    buffReward04 = 4,
    weapon_reward = 5,
    commonRewardCount = 6,
    buffReward01 = 7,
    store_reward = 8,
    boss_reward = 9,
};
