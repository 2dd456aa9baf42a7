/*
 * Brings the game up to its main page and, when a game start is asked for, builds the battle
 * scene. awake sets up the battle manager, subscribes to AskGameStart and starts launch. The event
 * starts startScene, which waits for the avatar table, resets the battle display, instantiates the
 * scene and spawns in a fixed order: neutral avatars, the player, then the fairy and the hostile
 * avatars from the player's callback.
 */
#include "run/launcher/BattleSceneLauncher.h"

#include "behaviour/ai/AIBase.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/display/GamePages.h"
#include "core/language/LanguageConfig.h"
#include "core/resource/ResourcesManager.h"
#include "engine/base/Log.h"
#include "engine/object/Template.h"
#include "engine/resource/ConfigAsset.h"
#include "engine/resource/Resources.h"
#include "progression/fairy/SceneObject_Fairy.h"
#include "progression/fairy/SceneObject_FairyConfig.h"
#include "progression/story/GameStory.h"
#include "run/launcher/AvatarSpawnPoint.h"

#include <vector>

ENG_REGISTER_COMPONENT(BattleSceneLauncher, "BattleSceneLauncher");

namespace {
struct Spawn {
    int avatarID = 0;
    glm::vec3 position{0.f};
};

eng::Task launch() {
    eng::Task language = LanguageConfig::instance().InitLanguageConfig(nullptr);
    // Waiting here keeps the story refresh and the main page from running before the language
    // configuration is done.
    co_await language;
    GameStory::Instance().RefreshGameStorySystem();
    if (GamePages* pages = GamePages::Instance()) pages->OpenUI_MainPage();
}

// Freed or not; a freed fairy came with the player already.
void bringFairyAlong(BattleManager* manager) {
    if (manager->PlayerFairy) return;
    // A missing config or model leaves the battle without a fairy; the rest of the start goes on.
    auto config = eng::Resources::load<SceneObject_FairyConfig>(SceneObject_FairyConfig::assetName);
    if (!config) return;
    if (eng::Object* model = ResourcesManager::instance().LoadAvatarTemplateSynchronous(config->modelPath))
        SceneObject_Fairy::AddFairy(manager, config.get(), model);
}

eng::Task startScene(eng::Ref<BattleSceneLauncher> launcher) {
    eng::Task table = GameAvatarValueConfig::instance().InitGameAvatarValueConfig(nullptr);
    co_await table;
    // Looked up only after the wait, since the launcher may have been destroyed meanwhile; without
    // it or a manager the start ends quietly.
    BattleSceneLauncher* self = launcher.get();
    BattleManager* manager = self ? BattleManager::instance.get() : nullptr;
    if (!manager) co_return;
    // The battle display subscribes to the battle's buses, so it comes after the manager.
    if (GamePages* pages = GamePages::Instance()) pages->ResetBattleUIManager();
    eng::Object* scene = eng::Templates::instantiate(self->scene);
    if (!scene) eng::logError("BattleSceneLauncher: the scene {} is missing; the battle has no floor", self->scene);

    // Markers are sorted by hostileToPlayer: hostile ones wait in after, because they need a
    // player to be set against. IDs and positions are copied, so later callbacks do not depend on
    // the markers.
    std::vector<Spawn> before, after;
    if (scene)
        scene->visit(
            [&](eng::Object& o) {
                if (auto* point = o.getComponent<AvatarSpawnPoint>())
                    (point->hostileToPlayer ? after : before).push_back({point->avatarID, o.transform().position()});
                return true;
            },
            false);
    // The position is captured by value, so the callback stays valid even if it runs after this
    // loop has ended.
    for (const Spawn& s : before)
        manager->AddAvatar(s.avatarID, [at = s.position](Avatar* a) {
            if (a) a->setPosition(at);
        });

    eng::Object* start = scene ? scene->findChild(self->playerStart.c_str()) : nullptr;
    if (scene && !start) eng::logError("BattleSceneLauncher: the scene {} has no {}", self->scene, self->playerStart);
    // Without a scene or a start marker the player is placed at the world origin.
    const glm::vec3 playerAt = start ? start->transform().position() : glm::vec3(0.f);
    // Placed with its fade-in; the hostile avatars come once it stands, with it as their enemy.
    BattleTool::Instance().RefreshPlayer(playerAt, [manager, after, fairy = self->bringFairy](Avatar* player) {
        if (!player) return;
        if (fairy) bringFairyAlong(manager);
        // Held as a Ref because a hostile avatar may arrive after the player is gone; it is then
        // still placed, but gets no enemy. The same holds for one without an AI.
        eng::Ref<Avatar> playerRef(player);
        for (const Spawn& s : after)
            manager->AddAvatar(s.avatarID, [at = s.position, playerRef](Avatar* a) {
                if (!a) return;
                a->setPosition(at);
                if (Avatar* p = playerRef.get(); p && a->m_ai) a->m_ai->AddHostileAvatar(p);
            });
    });
}
} // namespace

void BattleSceneLauncher::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    // The base class reads its own fields from the same template data first.
    GameLauncher::load(fields, ctx);
    eng::Fields f(fields, ctx.name);
    f.get("scene", scene);
    f.get("playerStart", playerStart);
    f.get("bringFairy", bringFairy);
}

void BattleSceneLauncher::awake() {
    // The launcher has to outlive scene loads, as it holds the subscription that starts the
    // battle.
    object()->keepAcrossLoads();
    // The battle manager runs the battle frame in every fixed step from now on.
    RefeshBattleManager();
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::AskGameStart,
                                                     EventCallBack(this, &BattleSceneLauncher::OnAskGameStart));
    tasks().start(launch());
}

void BattleSceneLauncher::onDestroy() {
    // Takes back the subscription made in awake, so that the event does not call a destroyed
    // launcher.
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::AskGameStart,
                                                        EventCallBack(this, &BattleSceneLauncher::OnAskGameStart));
}

// this is handed over as a Ref, which lets startScene notice after its wait that the launcher is
// gone.
void BattleSceneLauncher::OnAskGameStart(EventInfos&) { tasks().start(startScene(this)); }
