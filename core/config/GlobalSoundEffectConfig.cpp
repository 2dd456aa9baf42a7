/*
 * Reads the sound names from the asset and picks the battle music among them. GetRandomBGM stores
 * its pick in curBgm, and GetCurrentBGM answers from that index without drawing, so asking for the
 * current track changes nothing. Picks come from the shared battle random source, so each one also
 * moves the sequence that other battle draws get.
 */
#include "core/config/GlobalSoundEffectConfig.h"

#include "core/battle/BattleRandom.h"
#include "core/config/HeldConfig.h"

ENG_REGISTER_CONFIG(GlobalSoundEffectConfig, "GlobalSoundEffectConfig");

void GlobalSoundEffectConfig::read(const eng::Fields& f) {
// The member's name is also the key, so renaming a member changes which field of the asset is
// read.
#define READ(field) f.get(#field, field)
    READ(mainPageBgm);
    READ(playerRoomBgm);
    READ(bgmName);
    READ(bgmGameOverName);
    READ(bgmGamePassName);
    READ(commonButton);
    READ(buySuccess);
    READ(buyFail);
    READ(equipWeapon);
    READ(agentiaGet);
    READ(agentiaUse);
    READ(weaponStoreOpen);
    READ(levelStoreOpen);
    READ(bossStoreOpen);
    READ(goldGet);
    READ(soulStoneGet);
    READ(jadeGet);
    READ(playerFoot);
    READ(enviroment);
    READ(enterBigPortal);
    READ(enterNormalProtal);
    READ(boxOpen);
    READ(fuzhouOpen);
    READ(fuzhouGat);
    READ(psNot);
    READ(triggerZhaojiaAudioName);
    READ(triggerDodgeAudioName);
#undef READ
    std::string invincible;
    if (f.has("hitInvincibleSound")) {
        f.get("hitInvincibleSound", invincible);
        // Set only from a JSON string; any other kind leaves the optional as it was, so "not
        // given" stays distinct from an empty name.
        if (f.json()["hitInvincibleSound"].is_string()) hitInvincibleSound = invincible;
    }
}

GlobalSoundEffectConfig& GlobalSoundEffectConfig::config() { return HeldConfig<GlobalSoundEffectConfig>::get(); }

void GlobalSoundEffectConfig::ResetConfig() { HeldConfig<GlobalSoundEffectConfig>::Reset(); }

std::string GlobalSoundEffectConfig::GetRandomBGM() {
    int n = static_cast<int>(bgmName.size());
    if (n == 0) {
        eng::logError("GlobalSoundEffectConfig: bgmName is empty, there is no battle music to play");
        return {};
    }
    // Without a valid index the draw is the pick itself; otherwise it is a step onward from the
    // current track, wrapped at the end. With 4 tracks, current 3 and step 2 give (3 + 2) % 4 = 1,
    // and step 0 repeats track 3.
    if (curBgm < 0 || curBgm >= n) curBgm = BattleRandom::rng.range(n);
    else curBgm = (curBgm + BattleRandom::rng.range(n)) % n;
    return bgmName[static_cast<size_t>(curBgm)];
}

std::string GlobalSoundEffectConfig::GetCurrentBGM() const {
    if (curBgm < 0 || curBgm >= static_cast<int>(bgmName.size())) return {};
    return bgmName[static_cast<size_t>(curBgm)];
}
