/*
 * Names the difficulty levels, with fixed numbers from 0 to 3.
 */
#pragma once

enum class GameDifficulty { Easy = 0, Normal = 1, Hard = 2, Profession = 3 };
