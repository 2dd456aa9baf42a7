#pragma once
#include "combat/launcher/InteractiveMode.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"

#include <functional>
#include <string>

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

    // The longest a launcher waits for content (a table, a map, a room) in real time.
    static constexpr double contentWaitSeconds = 30.0;
    // Waits until arrived() holds, at most contentWaitSeconds; past that logs "<what> did not
    // arrive within 30 s; <fallback>" and ends. The caller asks arrived() again to know which.
    static eng::Task WaitForContent(std::function<bool()> arrived, std::string what, std::string fallback);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
};
