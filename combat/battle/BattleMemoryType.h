#pragma once

// What the battle memory keeps.
enum class BattleMemoryType : int {
    // The avatars the player has just hit.
    lastHittedAvatar = 0,
};
