#pragma once
#include "engine/resource/ConfigAsset.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

// The global tuning values ("GlobalValuePropertyConfig"), loaded once on first use.
class GlobalValuePropertyConfig : public eng::ConfigAsset {
public:
    static constexpr const char* assetName = "GlobalValuePropertyConfig";
    static constexpr const char* missingMessage = "未创建GlobalValuePropertyConfig！！！";

    int playerID = 1100;
    int playerDefaultWeaponID = 30001;
    int playerRoomNpcID = 1200;
    float fallToDead = -2.f;
    float stimeSwitchWeapon = 0.5f;
    float stimeScale = 0.5f;
    float stimeScaleDuration = 0.5f;
    float stimeRecoverPhysicalStrength = 40.f;
    float resetToughnessMinTime = 1.f;
    float resetToughnessMaxTime = 5.f;
    float itemDropSpeed = 4.f;
    float itemDropFlySpeed = 13.f;
    float hitCountResetTime = 3.f;
    float minAttackInterval = 2.f;
    // Boss store prices, brought into range when read (logged): the bounty's from 1 up to half
    // the int range (twice it is paid back), the others not below 0.
    int hpBottlePrice = 200;
    int upGradeBuffPrice = 200;
    int killBossRewardPrice = 200;
    std::vector<int> goldCoinForRefresh;
    int soulStoneForQuit = 50;
    std::vector<int> soulStoneForRefresh;
    float treasureboxOpenDelay = 1.f;
    float playerDeadDelayUI = 2.f;
    float monsterDropWeapon = 0.5f;
    float monsterPortalDelay = 1.f;
    std::vector<int> hpAgentiaCountList;
    std::vector<float> hpAgentiaFactorList;
    std::vector<int> hpLevelUpList;
    std::vector<int> psLevelUpList;
    std::vector<float> luckGoldCoinLevelUpList;
    std::vector<int> fairyAttackList;
    std::vector<float> fairyAttackSpeed;
    std::vector<int> OdinsBoon;
    std::vector<int> itemPrice;
    std::string playerShowUpEffect = "TeShuChuChang";
    // x wait before the effect, y its lifetime, z wait before the fade-in, w the fade-in's length.
    glm::vec4 playerShowUpEffectInfo{0.4f, 0.5f, 0.5f, 0.4f};
    // Name of a compute shader; empty for none.
    std::string mainPointlightShadow_cs;
    glm::vec4 mainPointlightColor{1.f, 1.f, 1.f, 1.f};
    float mainPointlightIntensity = 2.f;
    float mainPointlightRange = 5.f;
    int mainPointlightTotalWidth = 40;
    float mainPointlightClusterWidth = 0.4f;
    float mainPointlightShadowAtten = 0.3f;

    // Set at battle start and by the current map; not authored.
    float curStandardValueOfHpFactor = 0.f;
    float curStandardValueOfAttackFactor = 0.f;

    void read(const eng::Fields& f) override;

    // The asset; when it is missing the error is logged once and the class defaults are used.
    static GlobalValuePropertyConfig& config();
    // Tests: forget the held asset.
    static void ResetConfig();

    // floor(factor x defaultValue) for the current map.
    int GetStandardValueOfHp(int defaultValue) const;
    int GetStandardValueOfAttack(int defaultValue) const;
};
