#pragma once
#include "combat/launcher/GameLauncher.h"
#include "core/event/EventCallBack.h"

#include <string>

// The launcher of a start scene that fights one battle scene. At creation it makes the battle
// manager, reads the language table, refreshes the story and opens the main page; the start
// (AskGameStart on the game bus) reads the avatar-value table, resets the battle display and
// builds the scene: its template, the avatars of its AvatarSpawnPoint markers, the player at
// its player start and, when asked, the fairy.
// Template fields: those of GameLauncher, "scene", "playerStart", "bringFairy".
class BattleSceneLauncher : public GameLauncher {
public:
    // The scene's template, and the name of its marker where the player stands.
    std::string scene;
    std::string playerStart = "PlayerStart";
    // The fairy comes along without its story key.
    bool bringFairy = false;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void OnAskGameStart(EventInfos& infos);

protected:
    void awake() override;
    void onDestroy() override;
};
