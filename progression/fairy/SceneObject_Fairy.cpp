/*
 * Runs the player's companion in battle. AddFairy builds it from its configuration and model and
 * hands it to the battle manager; OnStart equips it; each OnUpdate then refreshes the steering
 * force and the caster's pose before the current behaviour acts on them. A behaviour that ends
 * calls back into the fairy, which installs the next one. Shots are cast by fakeAvatar, an avatar
 * whose node copies the model's pose. Three battle events reset the fairy's place, mark it for
 * removal or start the sacrifice, a coroutine that heals the player and fades the fairy out.
 */
#include "progression/fairy/SceneObject_Fairy.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/battle/FairyCompanion.h"
#include "combat/material/AvatarMaterialAgent.h"
#include "core/resource/ResourcesManager.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/framework/EffectProcessData.h"
#include "effects/framework/ProcessData.h"
#include "effects/magic/MagicBallBase.h"
#include "effects/magic/MagicBallToken.h"
#include "combat/avatar/StiffLevel.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/resource/Resources.h"
#include "progression/fairy/FairyBehavior_Fire.h"
#include "progression/fairy/FairyBehavior_Idle.h"
#include "progression/fairy/FairyBehavior_Move.h"
#include "progression/fairy/FairyBehavior_Offer.h"
#include "progression/fairy/SceneObject_FairyConfig.h"
#include "progression/profile/PlayerInfoManager.h"
#include "core/display/BattleDisplay.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace {
IEventGroup<AvatarBattleEventType>& globalBus() { return BattleTool::Instance().m_IEventGroup; }

constexpr const char* unlockKey = "GameStory_HelpFeiry";
constexpr float crossFadeSeconds = 0.2f;
constexpr float groundRayLength = 20.f;
// The sacrifice fade: from 1 to 0 over this much real time, set every offerFadeStep.
constexpr double offerFadeSeconds = 1.0;
constexpr double offerFadeStep = 0.02;

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.f, v.z}; }
Avatar* player() { return BattleTool::Instance().MainAvatar.get(); }
} // namespace

SceneObject_Fairy::SceneObject_Fairy() = default;

SceneObject_Fairy::~SceneObject_Fairy() {
    curFairyBehavior = nullptr;
    // Stops a sacrifice still under way; an id of 0 means there is none to stop.
    if (BattleManager* manager = BattleManager::instance.get(); manager && cFairyOffer) manager->tasks().stop(cFairyOffer);
}

// ---- spawning ----

SceneObject_Fairy* SceneObject_Fairy::Current() {
    BattleManager* manager = BattleManager::instance.get();
    return manager ? dynamic_cast<SceneObject_Fairy*>(manager->PlayerFairy.get()) : nullptr;
}

SceneObject_Fairy* SceneObject_Fairy::AddFairy(BattleManager* manager) {
    if (!PlayerInfoManager::Instance().IfGameStoryEventHappend(unlockKey)) return nullptr;
    auto config = eng::Resources::load<SceneObject_FairyConfig>(SceneObject_FairyConfig::assetName);
    if (!config) {
        eng::logError("SceneObject_Fairy: no fairy configuration {}", SceneObject_FairyConfig::assetName);
        return nullptr;
    }
    eng::Object* model = ResourcesManager::instance().LoadAvatarTemplateSynchronous(config->modelPath);
    if (!model) {
        eng::logError("SceneObject_Fairy: no fairy model {}", config->modelPath);
        return nullptr;
    }
    return AddFairy(manager, config.get(), model);
}

// Takes over the model: it is destroyed here if the fairy can't be made, and otherwise becomes a
// child of the manager's object.
SceneObject_Fairy* SceneObject_Fairy::AddFairy(BattleManager* manager, SceneObject_FairyConfig* config,
                                                               eng::Object* model) {
    if (!manager || !manager->m_battle || !config || !model) {
        eng::logError("SceneObject_Fairy: no battle for the fairy");
        if (model) eng::Object::destroy(model);
        return nullptr;
    }
    if (auto* old = dynamic_cast<SceneObject_Fairy*>(manager->PlayerFairy.get());
        old && old->curState != SceneObjectState::needRemove) {
        // Unhooks the old fairy right away, so that it doesn't answer events alongside the new one
        // while it waits to be removed.
        old->RemoveEvent();
        old->curState = SceneObjectState::needRemove;
    }
    auto fairy = config->MakeFairy();
    model->setParent(manager->object());
    const std::string& assetName = config->name();
    // Keeps the part after the last slash: "A/B/Fairy" gives "Fairy". Without a slash rfind
    // returns npos, npos + 1 wraps to 0, and the whole name is kept.
    model->setName(assetName.substr(assetName.rfind('/') + 1));
    model->setActive(true);
    fairy->c_Name = model->name();
    fairy->m_go = model;
    // Must come before the move in the next line, after which the local pointer can't be relied
    // on.
    manager->PlayerFairy = fairy.get();
    return manager->AddSceneObject(std::move(fairy));
}

namespace {
class Companion final : public FairyCompanion {
public:
    SceneObject* AddFairy(BattleManager& manager) override { return SceneObject_Fairy::AddFairy(&manager); }
};
Companion s_companion;
} // namespace

INSTALL_SERVICE(FairyCompanion, [] { return static_cast<FairyCompanion*>(&s_companion); })

// ---- life ----

void SceneObject_Fairy::OnStart() {
    SceneObject::OnStart();
    SetObjectCamp(Camp::APC);
    eng::Object* model = m_go.get();
    Avatar* owner = player();

    m_AvatarProperty = std::make_unique<AvatarProperty>();
    m_AvatarProperty->SetPropertyInfo(owner);
    std::vector<eng::MeshRenderer*> renderers;
    if (model) renderers = model->getComponentsInChildren<eng::MeshRenderer>();
    m_materialAgents = std::make_unique<AvatarMaterialAgent>(std::move(renderers), m_AvatarProperty.get());

    AddEvent();
    UpdateBestPos();
    if (model) {
        model->transform().setPosition(bestPos);
        fairyShotTrans = model->findDescendant("fairyShotTrans");
        m_animation = model->getComponentInChildren<eng::Animator>();
        m_rigi = model->getComponentInChildren<eng::RigidBody>();
    }

    // Shared end callback, for a behaviour that chose no successor. The three behaviours are
    // reused, so each resets its own state when it starts.
    auto toDefault = [this] { DoDefaultBehavior(); };
    idleBehavior = std::make_unique<FairyBehavior_Idle>(toDefault, this);
    moveBehavior = std::make_unique<FairyBehavior_Move>(toDefault, this);
    fireBehavior = std::make_unique<FairyBehavior_Fire>(toDefault, this);

    const PlayerInfo& info = PlayerInfoManager::Instance().m_PlayerInfo;
    fakeAvatar = std::make_unique<Avatar>();
    fakeAvatar->c_Name = c_Name;
    fakeAvatar->m_property->m_attack(info.GetFairyAttack());
    fakeAvatar->SetObjectCamp(Camp::APC);
    // The shots start from a node that keeps the fairy's pose; its body is locked, so it
    // touches nothing.
    eng::Object* caster = eng::Object::create(c_Name + "_Caster", model ? model->parent() : nullptr);
    auto* agent = caster->addComponent<KernoAgentSpace::KernoAvatarAgent>();
    agent->SetPhysicsLock(true);
    agent->avatar = fakeAvatar.get();
    // Avatar and agent must be linked before SyncFakeAvatar, which returns early when the avatar
    // has no agent.
    fakeAvatar->m_agent = agent;
    fakeAvatar->m_go = caster;
    SyncFakeAvatar();

    fireIntervel = info.GetFairyAttackSpeed();
    DoDefaultBehavior();
}

void SceneObject_Fairy::OnUpdate() {
    SceneObject::OnUpdate();
    ChechEnviromentForces();
    SyncFakeAvatar();
    // Held in a local because OnBehaviorEnd replaces curFairyBehavior. The successor is started at
    // once but gets its first update with the next OnUpdate.
    if (FairyBehavior* b = curFairyBehavior; b && b->OnBehaviorUpdate()) b->OnBehaviorEnd();
}

void SceneObject_Fairy::OnDisable() { RemoveEvent(); }

void SceneObject_Fairy::AddEvent() {
    auto& bus = globalBus();
    bus.AddEvent(AvatarBattleEventType::RefreshMainCamera, EventCallBack(this, &SceneObject_Fairy::ResetPos));
    bus.AddEvent(AvatarBattleEventType::playerDead, EventCallBack(this, &SceneObject_Fairy::FairyDead));
    bus.AddEvent(AvatarBattleEventType::playerSufferedDeadlyInjuries,
                 EventCallBack(this, &SceneObject_Fairy::OnPlayerSufferedDeadlyInjuries));
}

// Has to mirror AddEvent pair by pair; a handler left registered would still point to this fairy
// after it is gone.
void SceneObject_Fairy::RemoveEvent() {
    auto& bus = globalBus();
    bus.RemoveEvent(AvatarBattleEventType::RefreshMainCamera, EventCallBack(this, &SceneObject_Fairy::ResetPos));
    bus.RemoveEvent(AvatarBattleEventType::playerDead, EventCallBack(this, &SceneObject_Fairy::FairyDead));
    bus.RemoveEvent(AvatarBattleEventType::playerSufferedDeadlyInjuries,
                    EventCallBack(this, &SceneObject_Fairy::OnPlayerSufferedDeadlyInjuries));
}

// ---- steering ----

void SceneObject_Fairy::UpdateBestPos() {
    Avatar* owner = player();
    if (!owner || !owner->m_go || !m_config) return;
    const eng::Transform& t = owner->m_go->transform();
    const glm::vec3 o = m_config->beginOffset;
    // The offset is read in the player's own axes: (1, 2, -1) means one unit to the right, two up
    // and one behind, and it turns with the player.
    bestPos = owner->position() + t.forward() * o.z + t.up() * o.y + t.right() * o.x;
}

// Fills curForces: the battle's avatars push the fairy away, weaker with the square of the
// distance, and bestPos pulls it, stronger in proportion to the distance.
void SceneObject_Fairy::ChechEnviromentForces() {
    UpdateBestPos();
    glm::vec3 force(0.f);
    const glm::vec3 pos = position();
    const float common = m_config ? m_config->commonForce : 0.f;
    const float mass = m_config ? static_cast<float>(m_config->fairyMass) : 0.f;
    BattleBase* battle = m_battle ? m_battle.get() : BattleTool::Instance().m_battle.get();
    if (battle) {
        battle->ForeachAllAvatar([&](Avatar* a) {
            const glm::vec3 d = flat(pos - a->position());
            const float len2 = glm::dot(d, d);
            // Same spot on the ground plane: there is no direction to push in, and the division
            // would be by zero.
            if (len2 <= 0.f) return;
            // With commonForce 1 and masses 2 and 3 the push is 6 at distance 1 and 6 / 4 = 1.5 at
            // distance 2.
            force += d / std::sqrt(len2) * common * (a->m_property->Mass * mass) / len2;
        });
    }
    const glm::vec3 e = flat(bestPos - pos);
    const float bestMass = m_config ? static_cast<float>(m_config->bestPosMass) : 0.f;
    // The distance isn't normalised away, so the pull shrinks to zero at bestPos.
    force += e * common * (bestMass * mass);
    curForces = force;
}

void SceneObject_Fairy::ApplyForces() {
    eng::Transform* t = transform();
    if (!t) return;
    if (eng::RigidBody* body = m_rigi.get()) {
        body->addForce(curForces);
        const glm::vec3 v = flat(body->velocity());
        // Faces the way it actually travels; below this speed the direction means little, so the
        // last facing stays.
        if (glm::length(v) > 1e-4f) t->lookAlong(v);
    }
    float h = bestPos.y;
    eng::RayHit hit;
    // Avatars are left out of the ray, or the fairy would climb over anyone standing below it.
    const uint32_t mask = eng::Physics::AllLayers & ~eng::Physics::layerBit(BattleBase::layer_avatar);
    if (eng::Physics::raycast(t->position(), glm::vec3(0.f, -1.f, 0.f), groundRayLength, hit, mask)) {
        Avatar* owner = player();
        const float playerY = owner ? owner->position().y : 0.f;
        // Raised ground lifts the fairy, lower ground doesn't sink it: with bestPos.y 2 and the
        // player at 0, ground at 1.5 gives 3.5, and ground at -3 leaves 2.
        h += std::max(0.f, hit.point.y - playerY);
    }
    const glm::vec3 p = t->position();
    t->setPosition({p.x, h, p.z});
}

void SceneObject_Fairy::SyncFakeAvatar() {
    eng::Transform* t = transform();
    auto* agent = fakeAvatar ? fakeAvatar->agent() : nullptr;
    if (!t || !agent) return;
    eng::Transform& node = agent->transform();
    node.setPosition(t->position());
    node.setRotation(t->rotation());
    agent->SetOrientations(t->forward());
}

// ---- behaviours ----

void SceneObject_Fairy::SetCurrent(FairyBehavior* behavior) {
    // Switches without calling the old behaviour's OnBehaviorEnd, so a behaviour can be cut short,
    // as the sacrifice does.
    curFairyBehavior = behavior;
    if (behavior) behavior->OnBehaviorStart();
}

void SceneObject_Fairy::DoDefaultBehavior() { SetCurrent(idleBehavior.get()); }
void SceneObject_Fairy::DoMoveBehavior() { SetCurrent(moveBehavior.get()); }
void SceneObject_Fairy::DoFireBehavior() { SetCurrent(fireBehavior.get()); }

void SceneObject_Fairy::PlayAnimation(const std::string& animaName) {
    eng::Animator* animator = m_animation.get();
    if (!animator) return;
    const float length = animator->stateLength(animaName);
    // The blend is passed as a share of the state's length: 0.2 s on a 0.8 s state is 0.25. A
    // length of 0 gives no blend and avoids the division.
    animator->crossFade(animaName, length > 0.f ? crossFadeSeconds / length : 0.f);
}

void SceneObject_Fairy::Shoot() {
    if (!m_config || !fakeAvatar) return;
    auto ball = m_config->ShotMagicBall();
    if (!ball) return;
    SyncFakeAvatar();
    ball->GetRunTimeInstance(fakeAvatar.get(), [](MagicBallToken& token) {
        if (token.m_processData)
            token.m_processData->TryAddData(EffectProcessData::rootBehaviorStiffLevel, StiffLevel::L1, true);
    });
}

// ---- events ----

void SceneObject_Fairy::ResetPos(EventInfos& objs) {
    (void)objs;
    UpdateBestPos();
    if (eng::Transform* t = transform()) t->setPosition(bestPos);
    SyncFakeAvatar();
}

void SceneObject_Fairy::FairyDead(EventInfos& objs) {
    (void)objs;
    curState = SceneObjectState::needRemove;
}

bool SceneObject_Fairy::SacrificeRunning() const {
    BattleManager* manager = BattleManager::instance.get();
    return cFairyOffer != 0 && manager && manager->tasks().running(cFairyOffer);
}

void SceneObject_Fairy::OnPlayerSufferedDeadlyInjuries(EventInfos& objs) {
    (void)objs;
    if (SacrificeRunning()) return;
    Avatar* owner = player();
    BattleManager* manager = BattleManager::instance.get();
    if (!owner || !manager) return;
    // A first point of health at once; the large heal comes from FairyOffer.
    owner->m_property->ChangeHp(1.f);
    // The fairy saves the player once: a later deadly injury no longer reaches it.
    globalBus().RemoveEvent(AvatarBattleEventType::playerSufferedDeadlyInjuries,
                            EventCallBack(this, &SceneObject_Fairy::OnPlayerSufferedDeadlyInjuries));
    if (m_config) {
        for (const auto& cfg : m_config->OnFairyDeadEffect) {
            if (!cfg) continue;
            if (auto effect = cfg->GetEffectInstance()) {
                effect->IniteProcessData(nullptr);
                owner->AddEffect(std::move(effect));
            }
        }
    }
    // The task gets a Ref, not a plain pointer, because it spans many frames and the fairy may be
    // gone when it resumes.
    cFairyOffer = manager->tasks().start(FairyOffer(eng::Ref<SceneObject_Fairy>(this)));
}

eng::Task SceneObject_Fairy::FairyOffer(eng::Ref<SceneObject_Fairy> self) {
    SceneObject_Fairy* fairy = self.get();
    if (!fairy) co_return;
    fairy->offerBehavior = std::make_unique<FairyBehavior_Offer>([fairy] { fairy->DoDefaultBehavior(); }, fairy);
    // The offer's update returns false each time, so this behaviour won't hand over to another by
    // itself.
    fairy->SetCurrent(fairy->offerBehavior.get());

    Avatar* owner = player();
    if (eng::Transform* t = fairy->transform(); t && owner) {
        auto* agent = owner->agent();
        eng::Object* pivot = agent && agent->m_HpPivot ? agent->m_HpPivot.get() : nullptr;
        // Starts at the agent's m_HpPivot, or at the player's position without one; the
        // behaviour's next update then lifts it above the player.
        t->setPosition(pivot ? pivot->transform().position() : owner->position());
        if (owner->m_go) t->setRotation(owner->m_go->transform().rotation());
    }
    if (fairy->m_materialAgents) {
        fairy->m_materialAgents->SetAvatarFadeState(true);
        fairy->m_materialAgents->SetAvatarFadeProcess(1.f);
    }
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::StoryEvent, EventInfos{std::string("FairyOffer")});

    if (Avatar* p = player()) {
        const int32_t maxHp = p->m_property->MaxHp;
        // Heals by the full maximum, and the number shown is that amount, not what was missing:
        // MaxHp 100 shows "+100".
        p->m_property->ChangeHp(static_cast<float>(maxHp));
        if (BattleDisplay* hud = BattleDisplay::Instance()) {
            auto* agent = p->agent();
            hud->AddTextInfo(agent ? agent->object() : p->m_go.get(), "+" + std::to_string(maxHp), TextInfoType::healInfo,
                             false, 0.6f);
        }
    }

    for (eng::Elapsed t(eng::Elapsed::Real); !t.over(offerFadeSeconds);) {
        // The fairy is looked up again after each wait, and the task ends if it is gone.
        fairy = self.get();
        if (!fairy) co_return;
        if (fairy->m_materialAgents) fairy->m_materialAgents->SetAvatarFadeProcess(1.f - t.fraction(offerFadeSeconds));
        auto wait = eng::realSeconds(offerFadeStep);
        co_await wait;
    }
    fairy = self.get();
    if (!fairy) co_return;
    // The loop stops once the time is over, before it would set 0, so the last step is done here.
    if (fairy->m_materialAgents) fairy->m_materialAgents->SetAvatarFadeProcess(0.f);
    // Cleared so that the destructor doesn't try to stop a task that is about to finish by itself.
    fairy->cFairyOffer = 0;
    fairy->curState = SceneObjectState::needRemove;
    // A new fairy may have taken the slot during the fade; its reference must stay.
    if (BattleManager* manager = BattleManager::instance.get(); manager && manager->PlayerFairy == fairy)
        manager->PlayerFairy.reset();
}
