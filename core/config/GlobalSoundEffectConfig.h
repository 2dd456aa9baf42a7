#pragma once
#include "engine/resource/ConfigAsset.h"

#include <optional>
#include <string>
#include <vector>

// Sound and music names ("GlobalSoundEffectConfig"), each "folder/clip" below the sound folder.
class GlobalSoundEffectConfig : public eng::ConfigAsset {
public:
    // A missing asset is not reported: every name stays empty and nothing plays.
    static constexpr const char* assetName = "GlobalSoundEffectConfig";

    std::string mainPageBgm;
    std::string playerRoomBgm;
    std::vector<std::string> bgmName;
    std::string bgmGameOverName;
    std::string bgmGamePassName;
    std::string commonButton;
    std::string buySuccess;
    std::string buyFail;
    std::string equipWeapon;
    std::string agentiaGet;
    std::string agentiaUse;
    std::string weaponStoreOpen;
    std::string levelStoreOpen;
    std::string bossStoreOpen;
    std::string goldGet;
    std::string soulStoneGet;
    std::string jadeGet;
    std::string playerFoot;
    std::string enviroment;
    std::string enterBigPortal;
    std::string enterNormalProtal;
    std::string boxOpen;
    std::string fuzhouOpen;
    std::string fuzhouGat;
    std::string psNot;
    std::optional<std::string> hitInvincibleSound;
    std::vector<std::string> triggerZhaojiaAudioName;
    std::vector<std::string> triggerDodgeAudioName;
    // Index of the current battle track; -1 before the first pick.
    int curBgm = -1;

    void read(const eng::Fields& f) override;

    // The asset; class defaults (nothing plays) when it is missing.
    static GlobalSoundEffectConfig& config();
    // Tests: forget the held asset.
    static void ResetConfig();

    // Picks and remembers the next battle track (it may repeat); empty, and an error, with no tracks.
    std::string GetRandomBGM();
    // The remembered track; empty before the first pick.
    std::string GetCurrentBGM() const;
};
