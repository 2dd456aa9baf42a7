#pragma once

// Kinds of grid dungeon room.
enum class OmbrelRoomType { UintRoom = 0, FightRoom = 1, StartRoom = 2, BossRoom = 3 };
