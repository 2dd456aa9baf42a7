#pragma once
#include <cstdint>
#include <string>

class PlayerInfo;

// The permanent upgrade tracks of the profile by index: 0 potion count, 1 potion strength,
// 2 max hit points, 3 stamina, 4 gold luck, 5 fairy attack, 6 fairy speed, 7 the starting-gold
// boon. Each costs itemPrice[index] of the global values per level: a negative price is that
// many jade, any other soul stones.
namespace UpgradeTracks {

constexpr int kTrackCount = 8;

enum class Result { Unknown, AtMax, Short, Bought };

// The profile's level of the track; none for an unknown index.
int32_t* Level(PlayerInfo& info, int index);
// The level in use: the profile's, at most the list's length (0 for an unknown index).
int32_t LevelOf(const PlayerInfo& info, int index);
// The length of the track's level list (its maximum level).
int ListLength(int index);
bool IsMax(const PlayerInfo& info, int index);
// The price of one level; 0 (logged) when the global values list none for it.
int Price(int index);
// Pays one level and raises the track (the currency change saves the profile); nothing for an
// unknown track, a track at its maximum or too little of the currency.
Result Pay(int index);

} // namespace UpgradeTracks
