/*
 * Carries a scene's settings into the battle when its launcher is enabled, and starts or restarts
 * the battle on request. Enabling copies the loaded fields into the resource manager and the
 * battle context and then runs the derived launcher's hook. RefeshBattleManager reuses the manager
 * kept in m_manager while it is alive, and WaitForContent lets a launcher's tasks wait for content
 * with a time limit.
 */
#include "combat/launcher/GameLauncher.h"

#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/battle/Battle_ARPG.h"
#include "core/config/ConfigBase.h"
#include "core/resource/ResourcesManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/object/Template.h"

ENG_REGISTER_COMPONENT(GameLauncher, "GameLauncher");

eng::Task GameLauncher::EnableBattle() { co_await eng::nextFrame(); }

// The arguments are taken by value because the coroutine goes on using them after the call that
// started it has returned.
eng::Task GameLauncher::WaitForContent(std::function<bool()> arrived, std::string what, std::string fallback) {
    const double until = eng::Time::realTime() + contentWaitSeconds;
    // The condition is tested before the deadline, so content that is already there costs no
    // frame, and content that arrives on the last frame still counts.
    while (!arrived()) {
        if (eng::Time::realTime() >= until) {
            eng::logError("{} did not arrive within {} s; {}", what, contentWaitSeconds, fallback);
            co_return;
        }
        auto w = eng::nextFrame();
        co_await w;
    }
}

void GameLauncher::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("m_InteractiveMode", m_InteractiveMode);
    f.get("LoadInAB", LoadInAB);
    f.get("enableBattleBehaviorFrameDebug", enableBattleBehaviorFrameDebug);
    f.get("globalAIEnable", globalAIEnable);
    f.get("ifGmPage", ifGmPage);
}

void GameLauncher::onEnable() {
    ResourcesManager::instance()._useResPack = LoadInAB;
    BattleTool& tool = BattleTool::Instance();
    tool.globalAIEnable = globalAIEnable;
    tool.m_InteractiveMode = m_InteractiveMode;
    tool.enableBattleBehaviorFrameDebug = enableBattleBehaviorFrameDebug;
    // Runs last, so that a derived launcher finds the settings above already in place.
    OnLauncherEnable();
}

void GameLauncher::onDisable() { OnLauncherDisable(); }

void GameLauncher::RefeshBattleManager() {
    BattleManager* existing = m_manager.get();
    // A manager that is being destroyed can still be reached through the reference; resetting it
    // would leave no battle once it is gone, so a new one is made instead.
    if (existing && !existing->object()->destroying()) {
        existing->ReSetBattle();
        return;
    }
    eng::Object* go = eng::Object::create("BattleManager");
    BattleManager* manager = go->addComponent<BattleManager>();
    m_manager = manager;
    manager->IniteBattle(std::make_unique<Battle_ARPG>());
    go->keepAcrossLoads();
}
