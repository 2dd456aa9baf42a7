#pragma once
#include "combat/launcher/InteractiveMode.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"

class BattleManager;

// Base of the scene launchers: carries the scene's start-up settings, copies them into the
// battle context when enabled, and creates or resets the battle manager.
class GameLauncher : public eng::Component {
public:
    InteractiveMode m_InteractiveMode = InteractiveMode::Keyboard;
    // Load templates from asset packs.
    bool LoadInAB = false;
    bool enableBattleBehaviorFrameDebug = false;
    bool globalAIEnable = true;
    bool ifGmPage = true;

    // The manager this launcher made; empty until the first battle.
    eng::Ref<BattleManager> m_manager;

    virtual void EnablePlayerRoom() {}
    virtual void DisablePlayerRoom() {}
    // The base waits one frame and ends.
    virtual eng::Task EnableBattle();
    virtual void DisableBattle() {}
    virtual void OnLauncherEnable() {}
    virtual void OnLauncherDisable() {}

    // Resets the battle of the manager made earlier, or makes the kept object "BattleManager"
    // with a manager and a new battle.
    void RefeshBattleManager();

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
};
