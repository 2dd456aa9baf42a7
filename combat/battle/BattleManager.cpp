#include "combat/battle/BattleManager.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "core/input/ExternalInput.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/object/Template.h"
#include "engine/task/Task.h"
#include "run/map/RoguelikeMap.h"
#include "run/room/RoguelikeFirstBattleRoom.h"
#include "run/room/RoguelikePlayerRoom.h"
#include "ui/battle/BattleUIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

ENG_REGISTER_COMPONENT(BattleManager, "BattleManager");

namespace {
eng::Task smoothTask(int n, Delegate<float> callBack) {
    for (int i = 1; i <= n; ++i) {
        co_await eng::nextFrame();
        callBack(static_cast<float>(i) / static_cast<float>(n));
    }
}
} // namespace

// ---- engine calls ----

void BattleManager::awake() { instance = this; }

void BattleManager::onEnable() {
    ConfirmFunc = {};
    ExternalInput::Instance().enable = true;
}

void BattleManager::update() {
    ExternalInput::Instance().UpdateFrameInput();
}

void BattleManager::fixedUpdate() { BattleFrame(); }

void BattleManager::BattleFrame() {
    if (!m_battle) return;
    BattleTool& tool = BattleTool::Instance();
    ExternalInput::Instance().UpdateFrameInput();
    tool.m_IEventGroup.Dispatch(AvatarBattleEventType::BeforeBattleUpdate);
    m_battleEventGroup.Dispatch(BattleEventType::BeforeBattleUpdate);
    if (m_battle) m_battle->OnUpdate();
    delayEventGroup.OnUpdate();
    UpdateHitCount();
    m_battleEventGroup.Dispatch(BattleEventType::AfterBattleUpdate);
}

void BattleManager::onDisable() {
    if (m_battle) m_battle->OnDisable();
    m_battleEventGroup.Dispatch(BattleEventType::OnBattleEnd);
    auto& bus = BattleTool::Instance().m_IEventGroup;
    bus.RemoveEvent(AvatarBattleEventType::avatarHitOther, EventCallBack(this, &BattleManager::OnAvatarHitOther));
    bus.RemoveEvent(AvatarBattleEventType::playerDoDamage, EventCallBack(this, &BattleManager::OnPlayerDoDamage));
}

void BattleManager::onDestroy() {
    if (instance.get() == this) instance.reset();
    // The battle's objects go with the manager.
    m_battle.reset();
}

// ---- battle life ----

void BattleManager::IniteBattle(std::unique_ptr<BattleBase> battle) {
    m_battle = std::move(battle);
    BattleTool& tool = BattleTool::Instance();
    tool.m_battle = m_battle.get();
    tool.m_BattleManager = this;
    m_battleEventGroup.Dispatch(BattleEventType::OnBattleStart);
    tool.GameProcess = 1.f;
    tool.m_IEventGroup.AddEvent(AvatarBattleEventType::avatarHitOther, EventCallBack(this, &BattleManager::OnAvatarHitOther));
    tool.m_IEventGroup.AddEvent(AvatarBattleEventType::playerDoDamage, EventCallBack(this, &BattleManager::OnPlayerDoDamage));
    auto& values = GlobalValuePropertyConfig::config();
    values.curStandardValueOfHpFactor = 1.f;
    values.curStandardValueOfAttackFactor = 1.f;
}

void BattleManager::ReSetBattle() {
    if (m_battle) {
        m_battle->OnDisable();
        m_battle->ifLocked = false;
    }
    m_battleEventGroup.Dispatch(BattleEventType::OnBattleEnd);
    BattleTool& tool = BattleTool::Instance();
    // Both combo listeners: adding one that is there changes nothing.
    tool.m_IEventGroup.AddEvent(AvatarBattleEventType::avatarHitOther, EventCallBack(this, &BattleManager::OnAvatarHitOther));
    tool.m_IEventGroup.AddEvent(AvatarBattleEventType::playerDoDamage, EventCallBack(this, &BattleManager::OnPlayerDoDamage));
    tool.GameProcess = 1.f;
}

void BattleManager::ClearAllScenes() {
    if (m_battle) m_battle->ifLocked = true;
    if (auto* map = RoguelikeMap::current.get()) eng::Object::destroy(map->object());
    if (auto* room = RoguelikePlayerRoom::curRoguelikePlayerRoom.get()) eng::Object::destroy(room->object());
    if (auto* room = RoguelikeFirstBattleRoom::curRogueFirstBattleRoom.get()) eng::Object::destroy(room->object());
}

void BattleManager::ClearBattleObject(bool ifClearPlayer) {
    (void)ifClearPlayer;
    if (m_battle) m_battle->OnDisable();
}

// ---- avatars and scene objects ----

void BattleManager::AddAvatar(int avaID, AvatarCallBack callBack) {
    // Rows come from the avatar-value table, which is not loaded in this build: no id has one.
    eng::logError("GameAvatarValueConfig donot have->{}", avaID);
    if (callBack) callBack(nullptr);
}

void BattleManager::CreateAvatar(std::shared_ptr<Avatar> avatar, eng::Object* model, AvatarCallBack callBack) {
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
    if (avatar->ObjectCamp() == Camp::player) BattleTool::Instance().MainAvatar = avatar.get();
    model->setName(avatar->c_Name);
    avatar->m_battle = m_battle.get();
    Avatar* raw = avatar.get();
    m_battle->AddAvatar(std::move(avatar));
    if (callBack) callBack(raw);
}

void BattleManager::AddSceneObject(std::shared_ptr<SceneObject> obj) {
    if (!m_battle) return;
    if (obj) obj->m_battle = m_battle.get();
    m_battle->AddSceneObject(std::move(obj));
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
    return static_cast<float>(m_playerSP) / static_cast<float>(maxPlayerSP);
}

float BattleManager::SpPercentLastTime() const {
    return static_cast<float>(lastPlayerSP) / static_cast<float>(maxPlayerSP);
}

// ---- interact button ----

bool BattleManager::EnableInteractiveInterface(Action action, glm::vec3 posWS, const std::string& label) {
    if (ConfirmFunc.alive()) return false;
    ConfirmFunc = std::move(action);
    if (BattleUIManager* hud = BattleUIManager::Instance()) hud->ResetConfirmButton(posWS, label);
    return true;
}

bool BattleManager::DisableInteractiveInterface(const Action& action) {
    if (!(action == ConfirmFunc)) return false;
    BattleUIManager* hud = BattleUIManager::Instance();
    if (!hud || !hud->interactiveButton) return false;
    if (eng::Object* button = hud->interactiveButton->object()) button->setActive(false);
    ConfirmFunc = {};
    return true;
}

// ---- other services ----

void BattleManager::SetTotalTime(float timescale) { eng::Time::setTimeScale(timescale); }

void BattleManager::SmoothDoSomething(float totalTime, Delegate<float> callBack) {
    int n = static_cast<int>(std::floor(totalTime / BattleBase::battleSyetemFrameRate));
    if (n <= 0) return;
    tasks().start(smoothTask(n, std::move(callBack)));
}

void BattleManager::UpdateHitCount() {
    lastFrameHitCount = curHitCount;
    if (curHitCount == 0) return;
    float resetTime = GlobalValuePropertyConfig::config().hitCountResetTime;
    float t = BattleBase::battleSyetemFrameRate * static_cast<float>(BattleTool::Instance().currentFrame - lastHitFrame);
    if (BattleUIManager* hud = BattleUIManager::Instance()) hud->SetHitCountProcess(resetTime > 0.f ? t / resetTime : 1.f);
    if (t > resetTime) {
        hitComboTotalDamage = 0;
        curHitCount = 0;
        BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::avatarHitCountReset);
    }
}

void BattleManager::OnAvatarHitOther(EventInfos&) {
    ++curHitCount;
    lastHitFrame = BattleTool::Instance().currentFrame;
}

void BattleManager::OnPlayerDoDamage(EventInfos& infos) {
    if (const int* change = GetInfo<int>(infos, 0)) hitComboTotalDamage += std::abs(*change);
}

void BattleManager::UpdateVirtualAreaRestrict(eng::Transform* target) {
    float range = virtualAreaInfo.w;
    if (!(range > 0.f) || !virtualAreaRestrictEnable || !target) return;
    glm::vec3 centre(virtualAreaInfo);
    glm::vec3 pos = target->position();
    if (glm::distance(pos, centre) > range) target->setPosition(centre + eng::safeNormalize(pos - centre) * range);
}
