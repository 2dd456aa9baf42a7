#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Ref.h"
#include "engine/resource/ConfigAsset.h"

#include <cstdint>

// An experience curve ("PlayerLevelSystem"). Nothing in the game starts it yet.
class PlayerLevelSystem : public eng::ConfigAsset, public eng::Tracked {
public:
    static constexpr const char* assetName = "PlayerLevelSystem";
    static constexpr const char* missingMessage = "未创建 PlayerLevelSystem";

    int32_t level0Experience = 100;
    int32_t level0BaseMonsterExp = 20;
    int32_t floorExpFactor = 100;

    // Run-time, not stored.
    int32_t currentLevel = 0;
    int32_t currentExp = 0;
    int32_t currentLevelNeedExp = 0;

    void read(const eng::Fields& f) override;

    // The asset, loaded on first use; the class values (and an error) when it is missing.
    static PlayerLevelSystem& Instance();
    // Tests: forget the held asset.
    static void ResetInstance();

    // Level 1 with no experience, listening to avatarDead on the global avatar bus.
    void BeginPlayerLevelSystem();
    void EndPlayerLevelSystem() {}
    // ceil(log10(level) x 10) + level0Experience; levels below 1 count as 1.
    int32_t GetLevelExp(int32_t level) const;
    void OnAvatarDead(EventInfos& objs) { (void)objs; }
};
