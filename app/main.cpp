#include "combat/avatar/Avatar.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "behaviour/ai/AIBase.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "core/graphic/GraphicSettingManager.h"
#include "core/language/LanguageConfig.h"
#include "core/launcher/GameLauncher.h"
#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/task/Task.h"
#include "engine/resource/Resources.h"
#include "core/resource/ResourcesManager.h"
#include "progression/fairy/SceneObject_Fairy.h"
#include "progression/fairy/SceneObject_FairyConfig.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/story/GameStory.h"
#include "run/interactive/RunItemLink.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_MainPage.h"

#include <fmt/format.h>

namespace {
// Until the run's launcher exists: a battle on the training ground with the player, the
// fairy, the training dummy and three monsters that hunt the player, the follow camera on the
// player.
constexpr const char* kScene = "Scenes/TrainingGround";
constexpr int kSparringMonsters[] = {2001, 2002, 2003};

glm::vec3 pointOf(eng::Object* scene, const char* name) {
    eng::Object* o = scene ? scene->findChild(name) : nullptr;
    return o ? o->transform().position() : glm::vec3(0.f);
}

// The home room's rescue scene is what frees the fairy; until it exists the training ground
// brings the fairy along without that story key.
void addTrainingFairy(BattleManager* manager) {
    auto config = eng::Resources::load<SceneObject_FairyConfig>(SceneObject_FairyConfig::assetName);
    if (!config) return;
    if (eng::Object* model = ResourcesManager::instance().LoadAvatarTemplateSynchronous(config->modelPath))
        SceneObject_Fairy::AddFairy(manager, config.get(), model);
}

eng::Task startTrainingGround(eng::Ref<GameLauncher> launcher) {
    eng::Task table = GameAvatarValueConfig::instance().InitGameAvatarValueConfig(nullptr);
    co_await std::move(table);
    GameLauncher* l = launcher.get();
    BattleManager* manager = l ? l->m_manager.get() : nullptr;
    if (!manager) co_return;
    // The battle display subscribes to the battle's buses, so it comes after the manager.
    if (UIManager* ui = UIManager::Instance()) ui->ResetBattleUIManager();
    eng::Object* scene = eng::Templates::instantiate(kScene);
    if (!scene) eng::logError("main: the scene {} is missing; the battle has no floor", kScene);
    const glm::vec3 dummyStart = pointOf(scene, "DummyStart");
    manager->AddAvatar(GlobalValuePropertyConfig::config().playerRoomNpcID, [dummyStart](Avatar* dummy) {
        if (dummy) dummy->setPosition(dummyStart);
    });
    // Placed with its fade-in; the camera re-centres on it. The monsters come once it stands,
    // with the player as their enemy.
    eng::Ref<eng::Object> sceneRef(scene);
    BattleTool::Instance().RefreshPlayer(pointOf(scene, "PlayerStart"), [manager, sceneRef](Avatar* player) {
        if (!player) return;
        addTrainingFairy(manager);
        eng::Ref<Avatar> playerRef(player);
        int index = 0;
        for (int id : kSparringMonsters) {
            const glm::vec3 start = pointOf(sceneRef.get(), fmt::format("MonsterStart_{}", index++).c_str());
            manager->AddAvatar(id, [start, playerRef](Avatar* monster) {
                if (!monster) return;
                monster->setPosition(start);
                if (Avatar* p = playerRef.get(); p && monster->m_ai) monster->m_ai->AddHostileAvatar(p);
            });
        }
    });
}
eng::Task openMainPage() {
    eng::Task language = LanguageConfig::instance().InitLanguageConfig(nullptr);
    co_await std::move(language);
    GameStory::Instance().RefreshGameStorySystem();
    if (UIManager* ui = UIManager::Instance()) ui->OpenUI_MainPage();
}
} // namespace

int main(int, char**) {
    eng::App app;
    eng::AppConfig cfg;
    cfg.title = "Roguelike";
    if (!app.init(cfg)) return 1;
    eng::Engine::start();
    // The game's render features (the battle area's post effect) come from the renderer asset.
    if (auto features = eng::Resources::load<eng::RendererAsset>("Render/GameRenderer"))
        features->addTo(*eng::Renderer::instance());
    GraphicSettingManager::instance().RefreshGraphicSetting();
    RunItemLink::InstallRunInventory();
    // The first scene's launcher makes the battle manager, which runs the battle frame in
    // every fixed step.
    eng::Object* launcherObject = eng::Object::create("Launcher");
    launcherObject->keepAcrossLoads();
    auto* launcher = launcherObject->addComponent<GameLauncher>();
    launcher->RefeshBattleManager();
    // The main page comes once the language table is read; its start button starts the battle.
    UIManager::Create();
    UI_MainPage::startGame = [ref = eng::Ref<GameLauncher>(launcher)] {
        if (GameLauncher* l = ref.get()) l->tasks().start(startTrainingGround(ref));
    };
    launcher->tasks().start(openMainPage());
    app.run();
    PlayerInfoManager::SaveOnQuit();
    eng::Engine::stop();
    return 0;
}
