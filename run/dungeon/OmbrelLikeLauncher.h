#pragma once
#include "combat/battle/GameDifficulty.h"
#include "combat/launcher/GameLauncher.h"
#include "core/event/EventCallBack.h"
#include "engine/object/Ref.h"

#include <functional>
#include <memory>

class AvatarConfig;
class OmbrelDungeonGeneration;

// The grid dungeon's launcher: its battle manager, the home room "PlayerRoom/PlayerRoom" with
// the player, the heads-up display, the generator, the step from floor to floor and the
// restart after the player's death.
class OmbrelLikeLauncher : public GameLauncher {
public:
    static constexpr const char* PlayerRoomPath = "PlayerRoom/PlayerRoom";
    static constexpr const char* GenerationPath = "OmbrelMap/OmbrelDungeon";

    static inline eng::Ref<OmbrelLikeLauncher> Instance;
    GameDifficulty m_GameDifficulty = GameDifficulty::Normal;
    eng::Ref<OmbrelDungeonGeneration> roomGeneration;
    // The heads-up display has been loaded (it lives with the page manager).
    bool m_BattleUIManager = false;
    std::shared_ptr<AvatarConfig> playerConfig;
    eng::Ref<eng::Object> m_playerRoom;

    void EnablePlayerRoom() override;
    void RefeshBattleManager();
    // The player avatar; callback once it stands armed.
    void RefreshPlayer(std::function<void()> callback);
    void LoadBattleUIManager();
    void LoadOmbrelDungeonGeneration();
    // Generates a floor, unlocks the battle, then calls callback.
    void IniteFloorInfo(std::function<void()> callback);
    void DisableBattle() override;
    void RemoveBattleEvent();
    void OnBattleFloorOver(EventInfos& infos);
    void OnPlayerAvatarDead(EventInfos& infos);
    eng::Task RestartGame();
    void OnLauncherEnable() override {}
    void OnLauncherDisable() override;
};
