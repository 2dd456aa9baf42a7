/*
 * Keeps one list of callbacks, without nulls or repeats, and calls them in the order they were
 * added.
 */
#include "combat/battle/PlayerFollowers.h"

#include <algorithm>
#include <vector>

namespace {
// Built on first use, so callbacks can register during static initialisation.
std::vector<PlayerFollowers::Follow>& followers() {
    static std::vector<PlayerFollowers::Follow> list;
    return list;
}
} // namespace

void PlayerFollowers::Add(Follow follow) {
    auto& list = followers();
    if (follow && std::find(list.begin(), list.end(), follow) == list.end()) list.push_back(follow);
}

void PlayerFollowers::FollowPlayer(eng::Object* target) {
    for (Follow follow : followers()) follow(target);
}
