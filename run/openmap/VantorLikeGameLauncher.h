#pragma once
#include "combat/launcher/GameLauncher.h"
#include "core/event/EventCallBack.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <functional>
#include <memory>
#include <string>

class AvatarConfig;

// The open map's launcher: loads the map the archive names (else firstMapPath), the heads-up
// display, and restarts after the player's death.
class VantorLikeGameLauncher : public GameLauncher {
public:
    std::string firstMapPath;
    // The heads-up display has been loaded (it lives with the page manager).
    bool m_BattleUIManager = false;
    std::shared_ptr<AvatarConfig> playerConfig;

    // Listens for the player's death.
    void RefreshPlayer();
    void LoadBattleUIManager();
    // Loads the map the archive names when it is a plain name in the maps' folder (that of
    // firstMapPath), else firstMapPath; a name that is no map template, or whose map does not
    // register within the content wait, gives way to firstMapPath too. Calls back in any case,
    // with VantorLikeGameMap::currentMap none when no map could be loaded.
    eng::Task LoadMap(std::function<void()> callBack);
    // The folder of firstMapPath ("OpenMap"), empty when it has none.
    std::string MapsFolder() const;
    bool IsMapPath(const std::string& path) const;
    void OnPlayerAvatarDead(EventInfos& infos);
    eng::Task RestartGame();
    void OnLauncherEnable() override {}
    void OnLauncherDisable() override { GameLauncher::OnLauncherDisable(); }

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onDestroy() override;

private:
    // An active instance of the template when it holds a map; none (logged) otherwise.
    eng::Object* InstantiateMap(const std::string& path);
};

// Leads the open map as the game plays it (beside its launcher, on "OpenMap/OpenMapStart"): the
// battle, the player on the map, the map's elements switched on, and the way back to the main
// game's home through the map's exit or after the player's death.
class VantorLikeGameFlow : public eng::Component {
public:
    static constexpr int MapID = 2100;
    static constexpr const char* StartTemplate = "OpenMap/OpenMapStart";
    // Text id of the room line while the open map runs.
    static constexpr const char* TitleText = "MapName_OpenMap";
    static inline eng::Ref<VantorLikeGameFlow> current;

    eng::Ref<VantorLikeGameLauncher> launcher;

    void LeaveToMainGame();
    void OnPlayerDead(EventInfos& infos);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    eng::Task Enter();
    eng::Task AfterDeath();
    eng::Task Leave();
    bool m_leaving = false;
};

// The open map's exit: the player walking in goes back to the main game's home.
class VantorLikeGameExit : public eng::Component {
public:
    void onTriggerEnter(const eng::Contact& contact) override;
};
