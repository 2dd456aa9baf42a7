#pragma once
#include "core/input/InputInstruct.h"
#include "core/singleton/InstalledService.h"

#include <array>
#include <cstdint>

// What the battle asks of the player's progression: the profile, the run inventory and the
// reward catalogue. Progression implements it and installs it; while nothing is installed the
// battle keeps no run and a new player carries the default weapon's model only.
class PlayerProgress : public InstalledService<PlayerProgress> {
public:
    virtual ~PlayerProgress() = default;

    // A new run: the run inventory emptied and the run's gold cleared.
    virtual void ClearRun() = 0;
    // The default weapon taken into the run inventory and applied; false when the reward
    // catalogue has no item for it.
    virtual bool AddDefaultWeaponItem(int32_t weaponID) = 0;
    // Gold up to what the profile's boon gives a new player.
    virtual void GrantStartingGold() = 0;
    // The blessing every run starts with.
    virtual void AddAutoBlessing() = 0;
    // The profile's upgrade levels applied to the player avatar.
    virtual void ApplyPlayerInfo() = 0;
    // The profile's attack models bound to attack_a, attack_b, attack_c and dodge.
    virtual std::array<int32_t, 4> AttackModelIDs() = 0;
    // Stores the attack model bound to the instruction (and saves).
    virtual void SaveAttackModel(int32_t id, InputInstruct instruct) = 0;
};
