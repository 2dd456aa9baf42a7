/*
 * Runs the combat loop and the services around it. IniteBattle must hand over a battle first:
 * without one, BattleFrame does nothing and avatars and scene objects are turned away. An avatar
 * goes from table row to model, from the model's agent to a made avatar, and then into the battle;
 * the synchronous and background routes meet in CreateAvatar. Work that spreads over time (area
 * changes, placement fades, background loading) runs as tasks, which hold weak references and look
 * them up again after each wait. The player is reached through BattleTool's MainAvatar, which
 * CreateAvatar sets.
 */
#include "combat/battle/BattleManager.h"

#include "core/settings/PlayerSettings.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/area/VirtualArea.h"
#include "combat/area/VirtualAreaStack.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarType.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/battle/BattleRhythmSystem.h"
#include "combat/battle/BattleCamera.h"
#include "combat/battle/BattleSceneRoots.h"
#include "combat/battle/BattleTool.h"
#include "combat/battle/FairyCompanion.h"
#include "combat/battle/PlayerProgress.h"
#include "core/display/BattleDisplay.h"
#include "core/display/GamePages.h"
#include "core/graphic/GraphicSettingManager.h"
#include "combat/config/AvatarAnimationGroup.h"
#include "combat/config/AvatarConfig.h"
#include "combat/weapon/AttackModelDatabase.h"
#include "behaviour/runtime/BattleBehavior.h"
#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "core/config/ConfigRecommender.h"
#include "core/audio/AudioManager.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "core/input/ExternalInput.h"
#include "core/pool/PoolBaseMono.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "core/resource/ResourcesManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/debug/DebugLines.h"
#include "engine/object/Template.h"
#include "engine/task/Task.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

ENG_REGISTER_COMPONENT(BattleManager, "BattleManager");

namespace {
// After each rendered frame the callback gets the share of totalTime (engine time) passed, up
// to 1.
eng::Task smoothTask(float totalTime, Delegate<float> callBack) {
    // The wait comes before the first call, so the callback does not run inside SmoothDoSomething
    // itself. The loop ends only after a share of 1 has been delivered, so callers can rely on
    // seeing the end value.
    for (eng::Elapsed t(eng::Elapsed::Scaled);;) {
        co_await eng::nextFrame();
        const float f = t.fraction(totalTime);
        callBack(f);
        if (f >= 1.f) break;
    }
}

// The render side's refresh of the area it shows (none without an area stack).
void refreshAreas() {
    if (VirtualAreaStack* areas = VirtualAreaStack::Instance()) areas->RefreshFeatureState();
}

// The area process; its waits are in engine time, so it also runs while the battle is locked.
eng::Task processVirtualArea(eng::Ref<BattleManager> manager, eng::Ref<VirtualArea> area, glm::vec3 beginCenter,
                             glm::vec3 endCenter, float beginRange, float endRange, float duration, Action callback,
                             bool ifEndClose) {
    // The pull-back is off while the area changes size, since the range is below zero for part of
    // the way. The last line of the task turns it on again.
    if (BattleManager* m = manager.get()) m->virtualAreaRestrictEnable = false;
    if (VirtualArea* a = area.get()) {
        // The area is off while its centre and range are written, so it comes on with the starting
        // values already in place.
        a->setEnabled(false);
        a->transform().setPosition(beginCenter);
        a->range = beginRange;
        a->setEnabled(true);
    }
    refreshAreas();
    co_await eng::nextFrame();

    if (GamePages* pages = GamePages::Instance()) pages->SetLoadingPageProcess(100);
    // The centre is written again after the frame's wait, so the glide below starts from
    // beginCenter even if something moved the area meanwhile.
    if (VirtualArea* a = area.get()) a->transform().setPosition(beginCenter);
    // The range grows evenly over duration; the centre halves its way to the end every step of
    // 0.05 s (the first at once) and lands on it once within 0.1.
    constexpr double kStep = 0.05;
    for (eng::Elapsed t(eng::Elapsed::Scaled);;) {
        // One share drives both the range and the end of the loop. Opening from -10 to 25 over 2 s
        // gives 7.5 at half time, and the range passes zero after about 0.57 s.
        const float f = t.fraction(duration);
        if (VirtualArea* a = area.get()) {
            a->range = beginRange + (endRange - beginRange) * f;
            // The halvings follow the time passed and not the number of passes, so a slow frame
            // catches up. With 8 m to go, the first pass leaves 4 m, the next step 2 m, and so on.
            const float halvings = static_cast<float>(t.steps(kStep) + 1);
            const glm::vec3 left = (beginCenter - endCenter) * std::exp2(-halvings);
            // The test is on the distance after halving, so 0.05 here is the 0.1 before it. From 8
            // m, seven halvings leave 0.0625 and the eighth would leave 0.031, so the centre is
            // set exactly on endCenter.
            a->transform().setPosition(glm::length(left) < 0.05f ? endCenter : endCenter + left);
        }
        refreshAreas();
        // Checked after the writes, so the area has its final range and centre before the loop is
        // left.
        if (f >= 1.f) break;
        co_await eng::seconds(kStep);
    }
    co_await eng::nextFrame();

    // The area is switched and the render side refreshed before the callback, so the callback
    // finds the finished state.
    if (VirtualArea* a = area.get()) a->setEnabled(!ifEndClose);
    refreshAreas();
    if (callback) callback();
    if (BattleManager* m = manager.get()) m->virtualAreaRestrictEnable = true;
}

// The player's show-up visual, after the global values' delay, 0.3 above the placement.
eng::Task showUpEffect(glm::vec3 pos) {
    const auto& values = GlobalValuePropertyConfig::config();
    // Copied before the wait, so the delay, lifetime and name used are those from the moment of
    // placement. x is the delay and y how long the visual stays; placementFade uses z and w of the
    // same vector.
    const glm::vec4 info = values.playerShowUpEffectInfo;
    const std::string name = values.playerShowUpEffect;
    co_await eng::seconds(info.x);
    if (PoolBaseMono* pool = PoolBaseMono::Instance()) {
        const glm::vec3 at = pos + glm::vec3(0.f, 0.3f, 0.f);
        pool->AddDynamicPoolObjectCommon(name, info.y, 1.f, [at](eng::Object* o) { o->transform().setPosition(at); });
    }
}

// The fade-in of a placed player: input off, facing set, body held, model faded out; after the
// global values' wait the agent fades the model in (and gives the input and body back at its end).
eng::Task placementFade(eng::Ref<KernoAgentSpace::KernoAvatarAgent> agent, float yAngle, std::string portalSound,
                        Action callback) {
    // z is the wait before the fade and w is handed to the agent's fade-in.
    const glm::vec4 info = GlobalValuePropertyConfig::config().playerShowUpEffectInfo;
    ExternalInput::Instance().enable = false;
    if (auto* a = agent.get()) {
        // yAngle in degrees on the yaw convention: 0 faces +z, 90 faces +x.
        float r = glm::radians(yAngle);
        a->SetOrientations(glm::vec3(std::sin(r), 0.f, std::cos(r)));
        a->SetPhysicsLock(true);
        a->SetAvatarFadeState(true);
        // The model is put at the start of the fade before the wait, so it does not show at the
        // new place during that time.
        a->SetAvatarFadeProcess(0.f);
    }
    co_await eng::seconds(info.z);
    // The agent is looked up again because the avatar may have been destroyed during the wait. The
    // sound and the callback below do not depend on it.
    if (auto* a = agent.get()) a->DoAvatarFadeIn(info.w);
    if (!portalSound.empty())
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlaySound(portalSound, PlayerSettings::EffectVolume());
    if (callback) callback();
}

// The model of AddAvatarAsync, loaded in the background; the row is looked up again when it
// arrives, since the table may have been read anew meanwhile.
eng::Task addAvatarAsync(eng::Ref<BattleManager> manager, int avaID, std::string modelPath,
                         std::function<void(eng::Object*)> onAssetsLoadOver, BattleManager::AvatarCallBack callBack) {
    // The holder is shared with the loader's callback, so the callback can still write its result
    // if this task has gone. The reference inside lets the code below see whether the model still
    // exists.
    auto model = std::make_shared<eng::Ref<eng::Object>>();
    eng::Task load = ResourcesManager::instance().LoadAvatarTemplateASynchronous(
        modelPath, [model](eng::Object* o) { *model = o; });
    co_await load;
    eng::Object* loaded = model->get();
    BattleManager* m = manager.get();
    // Without the manager nobody would take the model over, so it is destroyed here, and no
    // callback is made.
    if (!m) {
        if (loaded) eng::Object::destroy(loaded);
        co_return;
    }
    if (!loaded) eng::logError("BattleManager.AddAvatarAsync: no model {} for avatar {}", modelPath, avaID);
    else if (onAssetsLoadOver) onAssetsLoadOver(loaded);
    const AvatarPropertyConfig* row = nullptr;
    if (!GameAvatarValueConfig::instance().TryGetAvatarPropertyConfig(avaID, row)) {
        eng::logError("GameAvatarValueConfig donot have->{}", avaID);
        if (loaded) eng::Object::destroy(loaded);
        if (callBack) callBack(nullptr);
        co_return;
    }
    // The model is read through its reference again, as onAssetsLoadOver has had it in between. A
    // model that failed to load also comes this way: CreateAvatar then reports none and calls back
    // with null.
    m->CreateAvatar(*row, model->get(), std::move(callBack));
}
} // namespace

// ---- engine calls ----

void BattleManager::awake() {
    instance = this;
    // The drawing pass holds a weak reference and draws nothing once the manager is gone. Its
    // number is kept so that onDestroy can remove it.
    m_gizmoPass = eng::DebugLines::addPass([self = eng::Ref<BattleManager>(this)] {
        if (BattleManager* m = self.get())
            for (auto& group : m->m_GizmosGroup) group->OnDrawGizmosInfo();
    });
}

// Drops a confirm action left from before and turns the input back on, which placementFade may
// have left off when its task was cut short.
void BattleManager::onEnable() {
    ConfirmFunc = {};
    ExternalInput::Instance().enable = true;
}

void BattleManager::update() {
    ExternalInput::Instance().UpdateFrameInput();
    GraphicSettingManager::instance().GameFrameAdapt();
}

// The drawings are aged after the battle frame, and also when there is no battle.
void BattleManager::fixedUpdate() {
    BattleFrame();
    UpdateGizmosInfo();
}

// Takes ownership; a null group is ignored. The group is set up before it joins the list, so the
// drawing pass does not meet one without its data.
void BattleManager::AddGizmosInfo(std::unique_ptr<Geometry2D::GizmosInfoGroup> group, const std::vector<std::any>& objs) {
    if (!group) return;
    group->OnIniteGizmosInfo(objs);
    m_GizmosGroup.push_back(std::move(group));
}

void BattleManager::UpdateGizmosInfo() {
    // battleSyetemFrameRate is the length of a battle frame in seconds, not a number of frames per
    // second: it is added to times here and multiplied by frame counts in UpdateHitCount.
    for (auto& group : m_GizmosGroup) group->currentTime += BattleBase::battleSyetemFrameRate;
    std::erase_if(m_GizmosGroup, [](const auto& group) { return group->duration <= group->currentTime; });
}

// The order matters to listeners: both "before" events precede the battle step, while delayed
// events and the combo run after it and before AfterBattleUpdate. Nothing here asks ifLocked, so
// with a locked battle the events, the delayed events and the combo update still run.
void BattleManager::BattleFrame() {
    if (!m_battle) return;
    BattleTool& tool = BattleTool::Instance();
    ExternalInput::Instance().UpdateFrameInput();
    tool.m_IEventGroup.Dispatch(AvatarBattleEventType::BeforeBattleUpdate);
    m_battleEventGroup.Dispatch(BattleEventType::BeforeBattleUpdate);
    // Checked again because a listener of the events above may have dropped the battle.
    if (m_battle) m_battle->OnUpdate();
    delayEventGroup.OnUpdate();
    UpdateHitCount();
    m_battleEventGroup.Dispatch(BattleEventType::AfterBattleUpdate);
}

// The battle is emptied before OnBattleEnd, so listeners find it already cleared. The two combo
// listeners are removed by building equal callbacks; onEnable does not add them back, IniteBattle
// and ReSetBattle do.
void BattleManager::onDisable() {
    if (m_battle) m_battle->OnDisable();
    m_battleEventGroup.Dispatch(BattleEventType::OnBattleEnd);
    auto& bus = BattleTool::Instance().m_IEventGroup;
    bus.RemoveEvent(AvatarBattleEventType::avatarHitOther, EventCallBack(this, &BattleManager::OnAvatarHitOther));
    bus.RemoveEvent(AvatarBattleEventType::playerDoDamage, EventCallBack(this, &BattleManager::OnPlayerDoDamage));
}

void BattleManager::onDestroy() {
    // Cleared only when it still points here, so a manager that has taken over in the meantime
    // stays registered.
    if (instance.get() == this) instance.reset();
    eng::DebugLines::removePass(m_gizmoPass);
    // The battle's objects go with the manager.
    m_battle.reset();
}

// ---- battle life ----

void BattleManager::IniteBattle(std::unique_ptr<BattleBase> battle) {
    // Replacing the pointer destroys the battle held before, so pointers into that one end here.
    m_battle = std::move(battle);
    BattleTool& tool = BattleTool::Instance();
    tool.m_battle = m_battle.get();
    m_AttackModelDatabase = LoadAttackModelDatabase();
    // Listeners can already use the new battle and the attack models. The run's progress, the
    // value factors and the recorder are renewed only after this, so a listener must not count on
    // them yet.
    m_battleEventGroup.Dispatch(BattleEventType::OnBattleStart);
    tool.GameProcess = 1.f;
    if (PlayerProgress* progress = PlayerProgress::Instance()) progress->ClearRun();
    tool.m_IEventGroup.AddEvent(AvatarBattleEventType::avatarHitOther, EventCallBack(this, &BattleManager::OnAvatarHitOther));
    tool.m_IEventGroup.AddEvent(AvatarBattleEventType::playerDoDamage, EventCallBack(this, &BattleManager::OnPlayerDoDamage));
    auto& values = GlobalValuePropertyConfig::config();
    values.curStandardValueOfHpFactor = 1.f;
    values.curStandardValueOfAttackFactor = 1.f;
    BattleRhythmSystem::Instance().SuccessAttackInstruct();
    m_GameRecorder = std::make_unique<GameRecorder>();
}

std::shared_ptr<AttackModelDatabase> BattleManager::LoadAttackModelDatabase() {
    static constexpr const char* path = "BattleConfig/Prefab_AttackModelDatabase";
    // Looked up first, so a missing template is an ordinary case that is logged and leaves the
    // database empty.
    if (!eng::Resources::locate(path, {".tpl"})) {
        eng::logInfo("BattleManager: no attack-model database {}", path);
        return nullptr;
    }
    eng::Object* holder = eng::Templates::instantiate(path, nullptr, false);
    if (!holder) return nullptr;
    std::shared_ptr<AttackModelDatabase> database;
    if (auto* recommender = holder->getComponent<ConfigRecommender>(); recommender && !recommender->ConfigList.empty())
        database = std::dynamic_pointer_cast<AttackModelDatabase>(recommender->ConfigList.front());
    // The holder was needed only to reach its configuration list. The shared pointer taken above
    // keeps the database alive after the holder is destroyed; it is null when the first entry has
    // another type.
    eng::Object::destroyImmediate(holder);
    return database;
}

void BattleManager::ForeachAttackModelDatabase(const std::function<void(const AttackModelConfig&)>& callBack) const {
    if (!m_AttackModelDatabase) return;
    for (const auto& model : m_AttackModelDatabase->playerAttackModelDatabase) callBack(model);
}

// The search does not stop at the first hit, so several models with the same id are all bound. The
// result tells whether the id was found, not whether a behaviour was bound: a model without data,
// or a missing player, still gives true.
bool BattleManager::AddBehaviorToPlayer(int id, InputInstruct input) {
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    bool matched = false;
    ForeachAttackModelDatabase([&](const AttackModelConfig& model) {
        if (model.modelID != id) return;
        matched = true;
        if (!model.playerAttackModelData) return;
        auto behavior = model.playerAttackModelData->Instantiate<BattleBehavior>(id);
        if (player && behavior) player->AddBehavior(std::move(behavior), input);
        // Recorded even when there is no player at the moment, so the choice is in the profile
        // regardless of the binding.
        if (PlayerProgress* progress = PlayerProgress::Instance()) progress->SaveAttackModel(id, input);
        eng::logInfo("AddBehaviorToPlayer->{}///InputInstruct->{}", id, ToMask(input));
    });
    return matched;
}

// Unlike the overload by id, this makes the behaviour with id 0 and records nothing in the
// profile. The returned pointer is not owned by the caller, as the behaviour has been moved to the
// player.
BattleBehavior* BattleManager::AddBehaviorToPlayer(const std::shared_ptr<BattleBehaviorConfig>& config,
                                                   InputInstruct input) {
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    if (!player || !config) return nullptr;
    auto behavior = config->Instantiate<BattleBehavior>(0);
    return behavior ? player->AddBehavior(std::move(behavior), input) : nullptr;
}

void BattleManager::ReSetBattle() {
    if (m_battle) {
        m_battle->OnDisable();
        // Undoes the lock set by ClearAllScenes. It follows OnDisable, so the battle is emptied
        // before it may step again.
        m_battle->ifLocked = false;
    }
    m_battleEventGroup.Dispatch(BattleEventType::OnBattleEnd);
    BattleTool& tool = BattleTool::Instance();
    // Both combo listeners: adding one that is there changes nothing.
    tool.m_IEventGroup.AddEvent(AvatarBattleEventType::avatarHitOther, EventCallBack(this, &BattleManager::OnAvatarHitOther));
    tool.m_IEventGroup.AddEvent(AvatarBattleEventType::playerDoDamage, EventCallBack(this, &BattleManager::OnPlayerDoDamage));
    tool.GameProcess = 1.f;
    if (PlayerProgress* progress = PlayerProgress::Instance()) progress->ClearRun();
}

void BattleManager::ClearAllScenes() {
    // Locked before the scene roots are destroyed, so the battle does not step over objects that
    // are going away. It stays locked until ReSetBattle.
    if (m_battle) m_battle->ifLocked = true;
    if (BattleSceneRoots* roots = BattleSceneRoots::Instance())
        roots->ForeachSceneRoot([](eng::Object* root) { eng::Object::destroy(root); });
    ResourcesManager::instance().ClearAvatarPool();
}

void BattleManager::DoGameOverProcess() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    // Stopping must come first, otherwise it would silence the game-over music as well.
    audio->StopAll();
    audio->PlaySound(GlobalSoundEffectConfig::config().bgmGameOverName, PlayerSettings::EffectVolume());
}

void BattleManager::ClearBattleObject(bool ifClearPlayer) {
    (void)ifClearPlayer;
    if (m_battle) m_battle->OnDisable();
}

// ---- avatars and scene objects ----

void BattleManager::AddAvatar(int avaID, AvatarCallBack callBack, std::string* why) {
    // The reason is stored before the callback runs, so the callback can already read it.
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        if (callBack) callBack(nullptr);
    };
    GameAvatarValueConfig& table = GameAvatarValueConfig::instance();
    const AvatarPropertyConfig* row = nullptr;
    if (!table.TryGetAvatarPropertyConfig(avaID, row)) {
        eng::logError("GameAvatarValueConfig donot have->{}", avaID);
        return fail(table.avatarPropertyConfigDic.empty()
                        ? fmt::format("the avatar table {} has no rows", GameAvatarValueConfig::tableName)
                        : fmt::format("the avatar table {} has no row {}", GameAvatarValueConfig::tableName, avaID));
    }
    // What an avatar needs of its model, checked before the model is taken.
    auto usable = [](eng::Object& model) -> std::string {
        auto* agent = model.getComponent<KernoAgentSpace::KernoAvatarAgent>();
        if (!agent) return "the model has no KernoAvatarAgent";
        if (!agent->m_config) return "the model's agent has no avatar template";
        return {};
    };
    std::string refused;
    // The check goes along to the loader, which can then refuse a model before handing it out. An
    // empty reason afterwards means that no template could be read at all.
    eng::Object* model = ResourcesManager::instance().LoadAvatarTemplateSynchronous(row->modelPath, usable, &refused);
    if (!model) {
        eng::logError("BattleManager.AddAvatar: no model {} for avatar {}", row->modelPath, avaID);
        return fail(refused.empty() ? "its template " + row->modelPath + " cannot be read" : refused);
    }
    // The callback keeps the pointer to the caller's string. That holds because CreateAvatar calls
    // back before it returns, on success and on failure; on success the string is left untouched.
    CreateAvatar(*row, model, [why, path = row->modelPath, callBack = std::move(callBack)](Avatar* avatar) {
        if (!avatar && why) *why = "no avatar could be made from its template " + path;
        if (callBack) callBack(avatar);
    });
}

// Owns the model until an avatar exists: each failure up to then destroys it and calls back with
// null.
void BattleManager::CreateAvatar(const AvatarPropertyConfig& row, eng::Object* model, AvatarCallBack callBack) {
    auto fail = [&](const char* why) {
        eng::logError("BattleManager.CreateAvatar: {} ({})", why, row.modelPath);
        if (model) eng::Object::destroy(model);
        if (callBack) callBack(nullptr);
    };
    if (!model) return fail("no model");
    if (!m_battle) return fail("there is no battle");
    auto* agent = model->getComponent<KernoAgentSpace::KernoAvatarAgent>();
    if (!agent) return fail("the model has no KernoAvatarAgent");
    if (!agent->m_config) return fail("the model's agent has no avatar template");
    auto avatar = agent->m_config->MakeAvatar();
    if (!avatar) return fail("the avatar template made no avatar");
    // The row's values are filled in before the overload below initialises the avatar, so the
    // initialisation already finds them.
    row.SetInfo(*avatar->m_property, avatar.get());
    CreateAvatar(std::move(avatar), model, std::move(callBack));
}

// Checks again what the row overload has checked, since it can be called directly. On failure the
// avatar is destroyed with its pointer, but the model stays with the caller.
void BattleManager::CreateAvatar(std::unique_ptr<Avatar> avatar, eng::Object* model, AvatarCallBack callBack) {
    auto fail = [&](const char* why) {
        eng::logError("BattleManager.CreateAvatar: {}", why);
        if (callBack) callBack(nullptr);
    };
    if (!avatar || !model) return fail("no avatar or no model");
    if (!m_battle) return fail("there is no battle");
    auto* agent = model->getComponent<KernoAgentSpace::KernoAvatarAgent>();
    if (!agent) return fail("the model has no KernoAvatarAgent");

    model->setParent(object());
    BattleTool::SetLayer(model, BattleBase::layer_avatar);
    avatar->InitializeAvatar(agent, model, nullptr);
    // Set before the avatar is handed over and before the callback, so both already find the new
    // player through BattleTool. A later avatar of the player camp replaces the earlier one.
    if (avatar->ObjectCamp() == Camp::player) BattleTool::Instance().MainAvatar = avatar.get();
    avatar->m_AvatarAnimationGroup = AvatarAnimationGroup::GetAvatarAnimationGroup();
    if (avatar->m_property->cToughness != 0) avatar->m_property->m_AvatarType = AvatarType::outstanding;
    model->setName(avatar->c_Name);
    avatar->m_battle = m_battle.get();
    // The plain pointer is taken before ownership moves to the battle, because the callback still
    // needs it.
    Avatar* raw = avatar.get();
    m_battle->AddAvatar(std::move(avatar));
    if (callBack) callBack(raw);
}

// The row is used only to reject an unknown id at once and to get the path, which is copied into
// the task.
void BattleManager::AddAvatarAsync(int avaID, std::function<void(eng::Object*)> onAssetsLoadOver, AvatarCallBack callBack) {
    const AvatarPropertyConfig* row = nullptr;
    if (!GameAvatarValueConfig::instance().TryGetAvatarPropertyConfig(avaID, row)) {
        eng::logError("GameAvatarValueConfig donot have->{}", avaID);
        if (callBack) callBack(nullptr);
        return;
    }
    tasks().start(addAvatarAsync(eng::Ref<BattleManager>(this), avaID, row->modelPath, std::move(onAssetsLoadOver),
                                 std::move(callBack)));
}

// The callback is left out when no fairy comes of it, unlike AddAvatar, which calls back with
// null.
void BattleManager::AddFairy(std::function<void(SceneObject*)> callBack) {
    FairyCompanion* companion = FairyCompanion::Instance();
    SceneObject* fairy = companion ? companion->AddFairy(*this) : nullptr;
    if (fairy && callBack) callBack(fairy);
}

// On refusal the object is destroyed when the parameter goes out of scope. The back pointer is set
// before the battle gets the object.
bool BattleManager::AdoptSceneObject(std::unique_ptr<SceneObject> obj) {
    if (!m_battle || !obj) return false;
    obj->m_battle = m_battle.get();
    m_battle->AddSceneObject(std::move(obj));
    return true;
}

void BattleManager::AddSceneObject(SceneObject* obj) {
    if (m_battle && obj) m_battle->AddSceneObject(obj);
}

void BattleManager::DestroyEngineObject(eng::Object* go) { eng::Object::destroy(go); }

// ---- player services ----

void BattleManager::SetPlayerSP(int32_t value) {
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    if (value < m_playerSP && player) player->m_eventGroup.Dispatch(AvatarBattleEventType::avatarSpConsume);
    if (value >= maxPlayerSP && player) player->m_eventGroup.Dispatch(AvatarBattleEventType::avatarSpFull);
    m_playerSP = std::min(value, maxPlayerSP);
    m_battleEventGroup.Dispatch(BattleEventType::OnPlayerSpChange, EventInfos{player});
}

float BattleManager::SpPercent() const {
    // Both sides are converted first, as a whole-number division would give 0 for anything below
    // the maximum; 60 of 120 gives 0.5.
    return static_cast<float>(m_playerSP) / static_cast<float>(maxPlayerSP);
}

float BattleManager::SpPercentLastTime() const {
    return static_cast<float>(lastPlayerSP) / static_cast<float>(maxPlayerSP);
}

// ---- interact button ----

bool BattleManager::EnableInteractiveInterface(Action action, glm::vec3 posWS, const std::string& label) {
    // Only a live action blocks a new one, so one that is no longer alive gives way. Without a
    // display the action still becomes pending and the result is true.
    if (ConfirmFunc.alive()) return false;
    ConfirmFunc = std::move(action);
    if (BattleDisplay* hud = BattleDisplay::Instance()) hud->ResetConfirmButton(posWS, label);
    return true;
}

bool BattleManager::DisableInteractiveInterface(const Action& action) {
    if (!(action == ConfirmFunc)) return false;
    BattleDisplay* hud = BattleDisplay::Instance();
    // The action stays pending when the prompt could not be hidden, so a false result means that
    // nothing has changed.
    if (!hud || !hud->HideConfirmButton()) return false;
    ConfirmFunc = {};
    return true;
}

// ---- other services ----

void BattleManager::SetTotalTime(float timescale) { eng::Time::setTimeScale(timescale); }

void BattleManager::SmoothDoSomething(float totalTime, Delegate<float> callBack) {
    // Less than a battle frame's time calls nothing.
    if (std::floor(totalTime / BattleBase::battleSyetemFrameRate) <= 0.f) return;
    tasks().start(smoothTask(totalTime, std::move(callBack)));
}

void BattleManager::UpdateHitCount() {
    // Taken before a possible reset, so in the frame where a combo ends this still holds its final
    // count; it drops to 0 one update later.
    lastFrameHitCount = curHitCount;
    if (curHitCount == 0) return;
    float resetTime = GlobalValuePropertyConfig::config().hitCountResetTime;
    // Battle time since the last hit, counted in battle frames.
    float t = BattleBase::battleSyetemFrameRate * static_cast<float>(BattleTool::Instance().currentFrame - lastHitFrame);
    // The display gets the used share of the time: 1.5 s after a hit with a reset time of 3 s
    // gives 0.5. A reset time of zero counts as fully used, which avoids dividing by it.
    if (BattleDisplay* hud = BattleDisplay::Instance()) hud->SetHitCountProcess(resetTime > 0.f ? t / resetTime : 1.f);
    // Reaching the time exactly keeps the combo; only going past it ends it. Total and count are
    // cleared before the event, so its listeners read zeros.
    if (t > resetTime) {
        hitComboTotalDamage = 0;
        curHitCount = 0;
        BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::avatarHitCountReset);
    }
}

void BattleManager::OnAvatarHitOther(EventInfos&) {
    // Each hit counts, also several in one frame, and each restarts the reset time.
    ++curHitCount;
    lastHitFrame = BattleTool::Instance().currentFrame;
}

void BattleManager::OnPlayerDoDamage(EventInfos& infos) {
    // The size of the change is added whatever its sign, so -30 and 30 both add 30.
    if (const int* change = GetInfo<int>(infos, 0)) hitComboTotalDamage += std::abs(*change);
}

// ---- battle area and placement ----

VirtualArea* BattleManager::OwnArea() {
    // The reference empties when the area is destroyed, and a new one is then made under the
    // manager. Without an area stack there is none, so callers must check for null.
    if (VirtualArea* a = m_VirtualArea_PostProcess.get()) return a;
    VirtualAreaStack* areas = VirtualAreaStack::Instance();
    if (!areas) return nullptr;
    eng::Object* go = eng::Object::create("VirtualArea_PostProcess", object());
    VirtualArea* area = areas->CreateArea(go);
    m_VirtualArea_PostProcess = area;
    return area;
}

void BattleManager::DoVirtualAreaProcessOpen(glm::vec3 center, Action callback, bool ifEndClose) {
    VirtualAreaStack* areas = VirtualAreaStack::Instance();
    if (areas && areas->IfProcessRunning()) {
        VirtualArea* top = areas->Peek();
        // Position and range are read before the task starts, because its first act is to
        // overwrite both. They are the goal of the opening: the area grows to its own size while
        // its centre glides from the entrance to its own place.
        const glm::vec3 end = top ? top->Pos() : center;
        const float range = top ? top->range : 25.f;
        cProcessVirtualArea = tasks().start(
            processVirtualArea(this, top, center, end, -10.f, range, 2.f, std::move(callback), ifEndClose));
        return;
    }
    if (VirtualArea* own = OwnArea()) {
        own->transform().setPosition(center);
        own->range = 25.f;
    }
    DoVirtualAreaProcess(OwnArea(), center, center, -10.f, 25.f, 2.f, std::move(callback), true);
}

void BattleManager::DoVirtualAreaProcessClose(glm::vec3 center, Action callback) {
    if (GamePages* pages = GamePages::Instance()) pages->ClosePage("UI_Guide");
    VirtualAreaStack* areas = VirtualAreaStack::Instance();
    if (areas && areas->IfProcessRunning()) {
        VirtualArea* top = areas->Peek();
        // The reverse of the opening: the area shrinks from its present range while its centre
        // glides to the given point. It is left switched on at the end, with range -10.
        const glm::vec3 begin = top ? top->Pos() : center;
        const float range = top ? top->range : 25.f;
        cProcessVirtualArea = tasks().start(
            processVirtualArea(this, top, begin, center, range, -10.f, 2.f, std::move(callback), false));
        return;
    }
    if (VirtualArea* own = OwnArea()) {
        own->transform().setPosition(center);
        own->range = 25.f;
    }
    // Both centres are the same here, so only the range changes, and the area is switched off at
    // the end.
    DoVirtualAreaProcess(OwnArea(), center, center, 25.f, -10.f, 2.f, std::move(callback), true);
}

void BattleManager::DoVirtualAreaProcess(VirtualArea*, glm::vec3 beginCenter, glm::vec3 endCenter, float beginRange,
                                         float endRange, float duration, Action callback, bool ifEndClose) {
    // Two processes writing the same area would fight over its range and centre. The stopped one
    // does not reach its callback; the pull-back is turned on again by the new one when it ends.
    if (cProcessVirtualArea) tasks().stop(cProcessVirtualArea);
    cProcessVirtualArea = tasks().start(processVirtualArea(this, OwnArea(), beginCenter, endCenter, beginRange, endRange,
                                                           duration, std::move(callback), ifEndClose));
}

void BattleManager::RefreshPlayerPos(glm::vec3 pos, bool ifRefreshEffect, const std::string& portalSound, float yAngle,
                                     Action callback) {
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    // Without a player or his agent nothing happens, and the callback is not called either.
    if (!player || !player->agent()) return;
    // Moved before the camera event, so its listeners find the player at the new place.
    player->setPosition(pos);
    BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::RefreshMainCamera);
    if (ifRefreshEffect) tasks().start(showUpEffect(pos));
    tasks().start(placementFade(player->agent(), yAngle, portalSound, std::move(callback)));
}

void BattleManager::SetCameraTouchRotateState(bool allwoTouchRotate) {
    if (BattleCamera* camera = BattleCamera::Instance()) camera->SetTouchRotate(allwoTouchRotate);
}

void BattleManager::SetCameraEularangle(float angle) {
    if (BattleCamera* camera = BattleCamera::Instance()) camera->SetYAngle(angle);
}

void BattleManager::UpdateVirtualAreaRestrict(eng::Transform* target) {
    float range = virtualAreaInfo.w;
    // Written so that zero, the -1 for no area and an invalid number all leave the target alone.
    if (!(range > 0.f) || !virtualAreaRestrictEnable || !target) return;
    glm::vec3 centre(virtualAreaInfo);
    glm::vec3 pos = target->position();
    // The distance includes height. With the centre at the origin and range 10, a target at (15,
    // 0, 0) is put at (10, 0, 0), while one at (6, 0, 8) lies exactly on the sphere and stays.
    if (glm::distance(pos, centre) > range) target->setPosition(centre + eng::safeNormalize(pos - centre) * range);
}

void BattleManager::AddEffectToPlayer(const std::shared_ptr<EffectBaseConfig>& config) {
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    if (!player || !config) return;
    auto effect = config->GetEffectInstance();
    if (!effect) return;
    config->ApplyConfigData(effect.get());
    player->AddEffect(std::move(effect));
    // The player may be gone when the delay ends or while the visual shows, so the later steps
    // hold a weak reference and look it up each time.
    eng::Ref<Avatar> target(player);
    // The delay advances only in BattleFrame, so it is counted in battle frames and stands still
    // when there is no battle.
    delayEventGroup.AddDelayEvent(0.4f, EventCallBack([target](EventInfos&) {
        Avatar* ava = target.get();
        PoolBaseMono* pool = PoolBaseMono::Instance();
        if (!ava || !pool) return;
        pool->AddDynamicPoolObjectCommon(
            "PropertyUp", 2.f, 1.f, [target](eng::Object* o) {
                if (Avatar* a = target.get()) o->transform().setPosition(a->position());
            },
            [target](eng::Object* o) {
                if (Avatar* a = target.get()) o->transform().setPosition(a->position());
            });
    }));
}
