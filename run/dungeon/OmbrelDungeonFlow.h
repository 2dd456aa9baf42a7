#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"

class OmbrelLikeLauncher;

// Leads the grid dungeon as the game plays it (beside its launcher, on "OmbrelMap/OmbrelStart"):
// the home room with the player, the home room's portal into a floor, the restart in the home
// room after the player's death, and the home room's exit back to the main game's home.
class OmbrelDungeonFlow : public eng::Component {
public:
    static constexpr int MapID = 2000;
    static constexpr const char* StartTemplate = "OmbrelMap/OmbrelStart";
    // Text id of the room line while the dungeon runs.
    static constexpr const char* TitleText = "MapName_GridDungeon";
    // The camera's yaw on a floor: the view looks along the grid's up, as the mini-map does, so
    // every room's down wall stands nearest the camera.
    static constexpr float CameraYaw = 0.f;
    static inline eng::Ref<OmbrelDungeonFlow> current;

    eng::Ref<OmbrelLikeLauncher> launcher;
    bool inDungeon = false;

    void EnterHome();
    void EnterDungeon();
    void LeaveToMainGame();
    void OnPlayerDead(EventInfos& infos);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    eng::Task Restart();
    eng::Task Leave();
    bool m_leaving = false;
};

// A trigger of the dungeon's home room: the player walking in enters the dungeon ("action" 0)
// or goes back to the main game (1).
class OmbrelDungeonPortal : public eng::Component {
public:
    int action = 0;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void onTriggerEnter(const eng::Contact& contact) override;
};
