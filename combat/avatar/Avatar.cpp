/*
 * Runs one combatant's battle frame and holds the rules for switching its behaviours, running its
 * effects and deriving its state mask. A frame starts the pending behaviour, sets the clip speed,
 * updates effects and rebuilds the mask from them, then runs the AI and the current behaviour, and
 * last turns the mask and the hit points into death or stagger. Behaviours and effects are passed
 * around as raw pointers, while separate owning lists decide when each object goes. Movement and
 * animation pass through the agent, and InitializeAvatar must have made the built-ins before the
 * first update.
 */
#include "combat/avatar/Avatar.h"

#include "behaviour/ai/AIBase.h"
#include "behaviour/builtin/DeadBehavior.h"
#include "behaviour/builtin/IdleBehavior.h"
#include "behaviour/builtin/InteractBehavior.h"
#include "behaviour/builtin/MoveBehavior.h"
#include "behaviour/builtin/StiffBehavior.h"
#include "behaviour/runtime/BattleBehavior.h"
#include "behaviour/tree/XNBehaviorTreeNode.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/battle/BattleTool.h"
#include "combat/config/AvatarAnimationGroup.h"
#include "combat/weapon/Weapon.h"
#include "combat/weapon/WeaponHandle.h"
#include "effects/framework/EffectBase.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace {
// The unqualified class name of an object.
std::string typeName(const BattleBehavior& b) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so the deleter has to be std::free. A non-zero
    // status leaves the raw type name in use.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(typeid(b).name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && d) ? std::string(d.get()) : std::string(typeid(b).name());
    // Cuts everything up to the last scope mark: in "ns::MoveBehavior" the mark is found at 2,
    // four characters go and "MoveBehavior" remains.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

std::string instructName(InputInstruct i) {
    switch (i) {
    case InputInstruct::none: return "none";
    case InputInstruct::attack_a: return "attack_a";
    case InputInstruct::attack_b: return "attack_b";
    case InputInstruct::attack_c: return "attack_c";
    case InputInstruct::dodge: return "dodge";
    case InputInstruct::move_up: return "move_up";
    case InputInstruct::move_down: return "move_down";
    case InputInstruct::move_right: return "move_right";
    case InputInstruct::move_left: return "move_left";
    case InputInstruct::attack_a_hold: return "attack_a_hold";
    case InputInstruct::attack_b_hold: return "attack_b_hold";
    case InputInstruct::attack_c_hold: return "attack_c_hold";
    case InputInstruct::dodge_hold: return "dodge_hold";
    case InputInstruct::move_ai: return "move_ai";
    case InputInstruct::move_Circuitous: return "move_Circuitous";
    case InputInstruct::any_a: return "any_a";
    case InputInstruct::any_b: return "any_b";
    case InputInstruct::any_c: return "any_c";
    case InputInstruct::any_d: return "any_d";
    case InputInstruct::any_move: return "any_move";
    case InputInstruct::any_attack: return "any_attack";
    case InputInstruct::universal: return "universal";
    }
    // Reached by a value that equals no single enumerator, such as a combination of bits; it
    // prints as the decimal mask.
    return std::to_string(ToMask(i));
}

// Compares the dynamic type, so an object of a class derived from T gives false where a
// dynamic_cast would succeed. The null test must come before the dereference.
template <typename T>
bool exactly(const BattleBehavior* b) {
    if (!b)
        return false;
    const auto& behavior = *b;
    return typeid(behavior) == typeid(T);
}
} // namespace

Avatar::Avatar() : m_property(std::make_unique<AvatarProperty>()), m_ai(std::make_unique<AIBase>()) {
    // Both belong to this avatar from the start; the template and the table row set them again.
    m_property->m_avatar = this;
    // The tree, the input and the AI update are reached through m_ai without a null test in
    // updateFrame, so it must hold an object from construction on.
    m_ai->m_avatar = this;
}

// Defined here because the owning lists destroy behaviours and effects, whose types the header
// only forward declares.
Avatar::~Avatar() {
    // Owned effects go the way ended ones go: a pooled visual may still show them.
    effectQueue.clear();
    // Both lists hold raw pointers into m_ownedEffects, so they are emptied before the effects are
    // handed on. Moving the owners into a local leaves the member empty while Retire runs.
    effectBuffer.clear();
    auto owned = std::move(m_ownedEffects);
    for (auto& e : owned) EffectBase::Retire(std::move(e));
}

// ---- properties ----

KernoAgentSpace::KernoAvatarAgent* Avatar::agent() const { return m_agent.get(); }

// An avatar without an agent (a turret's caster) stands where its own model stands.
const eng::Transform* Avatar::placement() const {
    // The agent's node comes first; when the agent or its object is gone the model's node serves,
    // and null is left for the callers, which then use the origin, +Z or the identity matrix.
    if (auto* a = m_agent.get())
        if (a->object()) return &a->object()->transform();
    if (eng::Object* go = m_go.get()) return &go->transform();
    return nullptr;
}

glm::vec3 Avatar::position() const {
    const eng::Transform* t = placement();
    return t ? t->position() : glm::vec3(0.f);
}

// Unlike the reading methods this has no fallback to the model, so an avatar without an agent
// reports a position but is not moved by this call.
void Avatar::setPosition(const glm::vec3& p) {
    if (auto* a = m_agent.get())
        if (a->object()) a->object()->transform().setPosition(p);
}

glm::vec3 Avatar::forward() const {
    const eng::Transform* t = placement();
    return t ? t->forward() : glm::vec3(0.f, 0.f, 1.f);
}

glm::mat4 Avatar::localToWorldMatrix() const {
    const eng::Transform* t = placement();
    return t ? t->localToWorld() : glm::mat4(1.f);
}

glm::vec3 Avatar::GetWorldPosition(glm::vec3 localPoint) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(localPoint, 1.f));
}

// Undoes the node's whole transform, including rotation and scale. With an unrotated, unscaled
// node at (2, 0, 0), world (3, 0, 0) gives local (1, 0, 0), and GetWorldPosition turns that back.
// A scale of zero on an axis has no inverse.
glm::vec3 Avatar::GetLocalPosition(glm::vec3 worldPoint) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(worldPoint, 1.f));
}

// ---- set-up ----

void Avatar::InitializeAvatar(KernoAgentSpace::KernoAvatarAgent* agent, eng::Object* go,
                              const std::function<void(Avatar*)>& callBack) {
    m_agent = agent;
    m_go = go;
    if (agent) agent->avatar = this;
    // Made again by a second initialisation: the old ones go at the next update like any loose one.
    for (auto& b : m_builtins) m_ownBehaviors.push_back(std::move(b));
    // The moves above leave null entries behind, so the list is cleared before the new built-ins
    // go in.
    m_builtins.clear();
    m_mayCollect = true;
    // The returned pointer addresses the behaviour itself, not its slot in the vector, so it stays
    // valid when later entries make the vector grow.
    auto builtin = [this](std::unique_ptr<BattleBehavior> b) { return m_builtins.emplace_back(std::move(b)).get(); };
    idleBehavior = builtin(std::make_unique<IdleBehavior>(this));
    moveBehavior = builtin(std::make_unique<MoveBehavior>(this));
    stiffBehavior = builtin(std::make_unique<StiffBehavior>(this));
    deadBehavior = builtin(std::make_unique<DeadBehavior>(this));
    interactBehavior = builtin(std::make_unique<InteractBehavior>(this));
    // Not started: its first update finds it not running and links to idle.
    m_CurrentBehavior = idleBehavior;
    // The agent wakes once the built-ins exist and idle is current, and the callback comes last,
    // so both meet a fully bound avatar.
    if (agent) agent->AvatarAwake();
    if (callBack) callBack(this);
}

void Avatar::AvatarAwake() {
    BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::AvatarUIActive, EventInfos{this});
}

void Avatar::OnAvatarDisable() {
    if (m_ai && m_ai->rootBehaviorTreeNode) m_ai->rootBehaviorTreeNode->OnDisableXNBehaviorTree();
}

// ---- the battle frame ----

void Avatar::OnUpdate() {
    // The frame is a separate method so that its early return for a dead or inactive avatar still
    // leads to the collection below.
    updateFrame();
    // Nothing of this avatar's behaviours runs any more.
    collectBehaviors();
}

void Avatar::updateFrame() {
    SceneObject::OnUpdate();

    // 1. The pending behaviour becomes current and starts.
    if (BattleBehavior* started = m_nextBehavior) {
        // Made current before DoBehavior runs, so code called from there already finds it as
        // m_CurrentBehavior. The behaviour it displaces may now be loose, hence the collection
        // flag.
        m_CurrentBehavior = started;
        m_mayCollect = true;
        started->DoBehavior(nextBehaviorFadeTime);
        m_nextBehavior = nullptr;
    }

    // 2. Animation speed: a speed-up wins over a slow-down.
    auto [lowest, highest] = animatorSpeedBuffer.OnUpdate();
    // A highest value of exactly 1 means no speed-up: lowest 0.2 with highest 1 plays at 0.2,
    // while lowest 0.2 with highest 1.5 plays at 1.5.
    if (auto* a = agent()) a->PlayClipScale(highest != 1.f ? highest : lowest);

    // 3. Tested before the mask is rebuilt, so a set dead bit keeps the avatar out for good.
    if (ifDead() || !isActive) return;

    // Effects come first because they rebuild the mask from zero. ApplyStateMask comes after the
    // AI and the behaviour, so bits those raise at once through RefreshStateMaskImmediate are
    // acted on before the next rebuild drops them.
    UpdateEffect();
    m_ai->UpdateBehaviorTree();
    // An interrupt leaves m_CurrentBehavior in place until the next update, so a behaviour ended
    // earlier in this frame, for example by the AI tree, still gets this call after its
    // OnBehaviorEnd.
    if (BattleBehavior* current = m_CurrentBehavior) current->OnBehaviorUpdate();
    m_ai->OnAIUpdate();
    ApplyStateMask();
    // Input is cleared only after the tree, the behaviour and the AI update have had their chance
    // to read it.
    m_ai->ClearInput();
    curAvaliableAttackInfo.clear();
}

// ---- behaviours ----

BattleBehavior* Avatar::adopt(std::unique_ptr<BattleBehavior> behavior) {
    if (!behavior) return nullptr;
    m_mayCollect = true;
    return m_ownBehaviors.emplace_back(std::move(behavior)).get();
}

bool Avatar::OwnsBehavior(const BattleBehavior* behavior) const {
    auto same = [behavior](const std::unique_ptr<BattleBehavior>& b) { return b.get() == behavior; };
    return behavior && (std::any_of(m_ownBehaviors.begin(), m_ownBehaviors.end(), same) ||
                        std::any_of(m_builtins.begin(), m_builtins.end(), same));
}

void Avatar::collectBehaviors() {
    // The flag spares the search on frames where nothing was bound, unbound or switched. Code that
    // can make an owned behaviour loose must set it, or the object stays until some later change.
    if (!m_mayCollect) return;
    m_mayCollect = false;
    // Only handed-over behaviours are examined, so lent ones and the present built-ins are never
    // destroyed here. Being bound, current or pending is each enough to keep one.
    std::erase_if(m_ownBehaviors, [this](const std::unique_ptr<BattleBehavior>& b) {
        const BattleBehavior* p = b.get();
        return p != m_CurrentBehavior && p != m_nextBehavior &&
               std::find(m_BaseBehaviorList.begin(), m_BaseBehaviorList.end(), p) == m_BaseBehaviorList.end();
    });
}

BattleBehavior* Avatar::AddBehavior(std::unique_ptr<BattleBehavior> behavior) {
    BattleBehavior* b = adopt(std::move(behavior));
    AddBehavior(b);
    return b;
}

BattleBehavior* Avatar::AddBehavior(std::unique_ptr<BattleBehavior> behavior, InputInstruct instruct) {
    BattleBehavior* b = adopt(std::move(behavior));
    AddBehavior(b, instruct);
    return b;
}

void Avatar::AddBehavior(BattleBehavior* behavior) {
    if (!behavior) return;
    // Appended before it is initialised, so its set-up code already finds it in the list. Its
    // position there is the index that DoBaseBattleBehavior and DoInterruptMoveBehavior take.
    m_BaseBehaviorList.push_back(behavior);
    EventInfos owner{this};
    behavior->OnBehaviorInitialize(owner);
}

void Avatar::AddBehavior(BattleBehavior* behavior, InputInstruct instruct) {
    if (!behavior) return;
    behavior->SetInlineBehaviorInstruct(instruct);
    // This test has to precede the erase: the behaviour already carries the new instruct and would
    // remove itself. One that was bound before only changes its instruct, and the list stays as it
    // is.
    if (std::find(m_BaseBehaviorList.begin(), m_BaseBehaviorList.end(), behavior) != m_BaseBehaviorList.end()) return;
    std::erase_if(m_BaseBehaviorList, [instruct](const BattleBehavior* b) { return b->inlineBehaviorInstruct == instruct; });
    m_mayCollect = true;
    AddBehavior(behavior);
}

void Avatar::RemoveTargetAttackMode(InputInstruct mask) {
    const uint32_t m = ToMask(mask);
    // Keeps a behaviour if its instruct has a bit outside the mask. With mask 0110, instruct 0010
    // gives 0110 and goes, while 1010 gives 1110 and stays; an instruct of 0 fits every mask.
    std::erase_if(m_BaseBehaviorList,
                  [m](const BattleBehavior* b) { return (ToMask(b->inlineBehaviorInstruct) | m) == m; });
    m_mayCollect = true;
}

void Avatar::UnbindBehavior(const BattleBehavior* behavior) {
    if (!behavior) return;
    std::erase(m_BaseBehaviorList, behavior);
    m_mayCollect = true;
    // A pending pointer is replaced as well, since the next update would otherwise start a
    // behaviour its owner may have destroyed.
    if (m_nextBehavior == behavior) m_nextBehavior = idleBehavior;
    if (m_CurrentBehavior == behavior) {
        // Ended while its owner still keeps it; idle starts at the next update.
        m_CurrentBehavior->OnBehaviorEnd();
        m_CurrentBehavior = nullptr;
        // A switch already pending is kept; idle fills in only when there is none. Until the next
        // update m_CurrentBehavior is null, which is why its users test it first.
        if (!m_nextBehavior) m_nextBehavior = idleBehavior;
    }
}

BattleBehavior* Avatar::GetInlineBehavior(behaviorType type) const {
    switch (type) {
    case behaviorType::moveBehavior: return moveBehavior;
    case behaviorType::stiffBehavior: return stiffBehavior;
    case behaviorType::deathBehavior: return deadBehavior;
    case behaviorType::interactBehavior: return interactBehavior;
    default: return idleBehavior;
    }
}

std::string Avatar::GetCurBehaviorName() const { return m_CurrentBehavior ? m_CurrentBehavior->configName : std::string(); }

bool Avatar::CheckIfNormalBehaviorState() const {
    return exactly<MoveBehavior>(m_CurrentBehavior) || exactly<DeadBehavior>(m_CurrentBehavior) ||
           exactly<IdleBehavior>(m_CurrentBehavior);
}

bool Avatar::CheckIfIdleBehaviorState() const { return exactly<IdleBehavior>(m_CurrentBehavior); }

bool Avatar::CheckIfMoveBehaviorState() const { return exactly<MoveBehavior>(m_CurrentBehavior); }

void Avatar::endCurrentBehavior() {
    if (BattleBehavior* current = m_CurrentBehavior) current->OnBehaviorEnd();
}

void Avatar::turnToInput(glm::vec2 dir) {
    if (dir == glm::vec2(0.f)) return;
    if (auto* a = agent()) a->Rotation(dir, true);
}

void Avatar::DoInterruptBehavior(BattleBehavior* behavior, glm::vec2 dir, float fadeTime) {
    if (!behavior) return;
    // A refusal returns before anything is ended, so the running behaviour and a switch already
    // pending are left untouched.
    if (behavior == m_CurrentBehavior) {
        eng::logInfo("一个尝试打断自身的行为的操作被阻止了->{}", typeName(*behavior));
        return;
    }
    // Ending comes before the target is stored, so a switch requested from inside OnBehaviorEnd is
    // overwritten by this one. Of several requests before the next update, the last one wins.
    endCurrentBehavior();
    m_nextBehavior = behavior;
    m_mayCollect = true;
    nextBehaviorFadeTime = fadeTime;
    turnToInput(dir);
}

void Avatar::DoInterruptBehavior(std::unique_ptr<BattleBehavior> behavior, glm::vec2 dir, float fadeTime) {
    DoInterruptBehavior(adopt(std::move(behavior)), dir, fadeTime);
}

void Avatar::DoInterruptInlineBehavior(behaviorType type, glm::vec2 dir, float fadeTime) {
    // The first test matters before InitializeAvatar, when both pointers are null and would
    // compare equal.
    if (m_CurrentBehavior && m_CurrentBehavior == deadBehavior) return;
    endCurrentBehavior();
    m_nextBehavior = GetInlineBehavior(type);
    m_mayCollect = true;
    nextBehaviorFadeTime = fadeTime;
    turnToInput(dir);
}

// Has no self test, unlike DoInterruptMoveBehavior: the index of the current behaviour ends it and
// starts it again at the next update. An index outside the list does nothing.
void Avatar::DoBaseBattleBehavior(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_BaseBehaviorList.size()) return;
    endCurrentBehavior();
    m_nextBehavior = m_BaseBehaviorList[static_cast<size_t>(index)];
    m_mayCollect = true;
    nextBehaviorFadeTime = 0.2f;
}

void Avatar::DoInterruptMoveBehavior(int index, float fadeTime) {
    if (index < 0 || static_cast<size_t>(index) >= m_BaseBehaviorList.size()) return;
    BattleBehavior* target = m_BaseBehaviorList[static_cast<size_t>(index)];
    if (target == m_CurrentBehavior) {
        eng::logInfo("一个尝试打断自身的行为的操作被阻止了->{}", typeName(*target));
        return;
    }
    endCurrentBehavior();
    m_nextBehavior = target;
    m_mayCollect = true;
    nextBehaviorFadeTime = fadeTime;
}

void Avatar::UpdateBehavior() {
    if (BattleBehavior* current = m_CurrentBehavior) current->OnBehaviorUpdate();
}

void Avatar::SetStiffLevel(StiffLevel level) {
    // A dynamic_cast of null gives null, so a call before the built-ins exist does nothing.
    if (auto* stiff = dynamic_cast<StiffBehavior*>(stiffBehavior)) stiff->stiffLevel = level;
}

// ---- effects ----

void Avatar::AddEffect(std::unique_ptr<EffectBase> effect) {
    if (!effect) return;
    // The raw pointer is taken first, because the move on the next line leaves the parameter
    // empty.
    effectQueue.push_back(effect.get());
    m_ownedEffects.push_back(std::move(effect));
}

// Goes through the same queue as AddEffect, so the effect still starts in UpdateEffect and not
// inside this call.
void Avatar::AddEffectImmediate(std::unique_ptr<EffectBase> effect) { AddEffect(std::move(effect)); }

void Avatar::LendEffect(EffectBase* effect) {
    if (effect) effectQueue.push_back(effect);
}

void Avatar::TakeBackEffect(const EffectBase* effect) {
    // An owned effect is refused: dropped from both lists it would never reach letGo and would
    // stay in m_ownedEffects until the avatar is destroyed.
    if (!effect || OwnsEffect(effect)) return;
    std::erase(effectQueue, effect);
    std::erase(effectBuffer, effect);
}

void Avatar::RemoveEffect(EffectBase* effect) {
    // Only a running effect can be removed; one still queued is ignored. The flag is acted on in
    // the next UpdateEffect, so until then CheckEffect still finds the effect.
    if (!effect || std::find(effectBuffer.begin(), effectBuffer.end(), effect) == effectBuffer.end()) return;
    effect->ifEffEnd = true;
    eng::logInfo("{}_{}效果被移除", effect->configName, effect->instanceID);
}

bool Avatar::OwnsEffect(const EffectBase* effect) const {
    return std::any_of(m_ownedEffects.begin(), m_ownedEffects.end(),
                       [effect](const std::unique_ptr<EffectBase>& e) { return e.get() == effect; });
}

void Avatar::letGo(EffectBase* effect) {
    auto it = std::find_if(m_ownedEffects.begin(), m_ownedEffects.end(),
                           [effect](const std::unique_ptr<EffectBase>& e) { return e.get() == effect; });
    // A lent effect is not in the owning list, so nothing happens to it here. An owned one leaves
    // the list before Retire takes it, and OwnsEffect is false from then on.
    if (it == m_ownedEffects.end()) return;
    std::unique_ptr<EffectBase> owned = std::move(*it);
    m_ownedEffects.erase(it);
    EffectBase::Retire(std::move(owned));
}

void Avatar::RemoveEffectByIndex(size_t i) {
    if (i >= effectBuffer.size()) return;
    effectBuffer[i]->ifEffEnd = true;
    eng::logInfo("效果被移除：{}", effectBuffer[i]->instanceID);
}

void Avatar::ForeachEffectBuffer(const std::function<void(EffectBase*)>& callBack) const {
    // Works on a copy of the list, so a callback that changes effectBuffer does not invalidate the
    // loop. The copy holds plain pointers and keeps no effect alive.
    auto list = effectBuffer;
    for (EffectBase* e : list) callBack(e);
}

void Avatar::ForeachBuff(const std::function<void(EffectBase*)>& callBack) const {
    auto list = effectBuffer;
    for (EffectBase* e : list)
        if (e->maxAddLevel > 1) callBack(e);
}

bool Avatar::CheckEffect(std::string_view configName) const {
    return std::any_of(effectBuffer.begin(), effectBuffer.end(), [&](const EffectBase* e) { return e->configName == configName; });
}

int Avatar::GetAvaterEffectLevel(int instanceID) const {
    // Searched from the back, so among several running effects of one asset the most recently
    // started gives the level.
    for (auto it = effectBuffer.rbegin(); it != effectBuffer.rend(); ++it)
        if ((*it)->instanceID == instanceID) return (*it)->currentLevel;
    return 0;
}

std::vector<std::string> Avatar::GetEffectsInfoList() const {
    std::vector<std::string> out;
    for (const auto& e : effectBuffer) out.push_back(e->configName + "_LV_" + std::to_string(e->currentLevel));
    return out;
}

std::vector<std::string> Avatar::GetBattleBehaviorInfoList() const {
    std::vector<std::string> out;
    for (const auto& b : m_BaseBehaviorList)
        out.push_back(std::to_string(b->behaviorID) + "->" + instructName(b->inlineBehaviorInstruct) + "->" + b->AnimationName);
    return out;
}

void Avatar::UpdateEffect() {
    // 1. Update every running effect; end those that are over or asked to end. Effects chained
    // by an ending effect join the queue and start below, in this same update.
    std::vector<EffectBase*> ended;
    // The size is read afresh on each pass, so the loop stays in bounds if an effect's own code
    // shortens the list.
    for (size_t i = 0; i < effectBuffer.size(); ++i) {
        EffectBase* e = effectBuffer[i];
        bool over = e->OnEffectUpdate();
        // The update runs before the flag is read, so an effect marked by RemoveEffect gets one
        // more OnEffectUpdate before its end. Entries are erased only after the loop, which keeps
        // the indices steady.
        if (over || e->ifEffEnd) {
            e->OnEffectEnd();
            ended.push_back(e);
        }
    }
    // 2. An owned effect is let go once it is in neither list (a lent one stays with its owner).
    for (EffectBase* e : ended) {
        auto it = std::find(effectBuffer.begin(), effectBuffer.end(), e);
        // The effect may have been taken back by its owner meanwhile. Up to here the pointer is
        // only compared, never followed.
        if (it == effectBuffer.end()) continue;
        // Erases one entry per end. An effect queued twice can be running twice, so the test below
        // waits until its last entry is gone before letting it go.
        effectBuffer.erase(it);
        if (std::find(effectBuffer.begin(), effectBuffer.end(), e) == effectBuffer.end() &&
            std::find(effectQueue.begin(), effectQueue.end(), e) == effectQueue.end())
            letGo(e);
    }
    // 3. Start the queued ones; effects queued while these start wait for the next update.
    if (!effectQueue.empty()) { // (an empty deque still costs two allocations)
        std::deque<EffectBase*> starting;
        starting.swap(effectQueue);
        for (EffectBase* e : starting) {
            if (!e->BeforeEffectStart(this)) {
                // A refused effect never enters the running list. If owned, it is retired at once,
                // unless the same object is already running.
                if (std::find(effectBuffer.begin(), effectBuffer.end(), e) == effectBuffer.end()) letGo(e);
                continue;
            }
            // Joins the running list only after its start, so while OnEffectStart runs,
            // CheckEffect and RemoveEffect do not find it through this entry.
            e->OnEffectStart(this);
            effectBuffer.push_back(e);
        }
    }
    // 4.
    stateMask = 0;
    // Rebuilding from zero drops the bits of ended effects and those raised by
    // RefreshStateMaskImmediate. Effects started just above already count.
    RefreshStateMask();
}

// ---- state mask ----

void Avatar::RefreshStateMask() {
    for (const auto& e : effectBuffer) stateMask |= e->m_stateMask();
}

void Avatar::RefreshStateMaskImmediate(avatarState state) { stateMask |= static_cast<uint32_t>(state); }

void Avatar::RefreshStateMaskImmediate(const std::vector<avatarState>& states) {
    for (avatarState s : states) RefreshStateMaskImmediate(s);
}

void Avatar::ApplyStateMask() {
    const AvatarProperty& p = *m_property;
    // With 30 of 120 hit points the ratio is 0.25. A maximum of 0 would divide by zero, so then
    // any hit points above 0 count as full and the rest as empty.
    float ratio = p.MaxHp != 0 ? p.Hp / static_cast<float>(p.MaxHp) : (p.Hp > 0.f ? 1.f : 0.f);
    // Written as a negated comparison so that a ratio that is not a number also counts as dead.
    // The dead bit stops the request from being repeated.
    if (!(ratio > 0.f) && !ifDead()) DoInterruptInlineBehavior(behaviorType::deathBehavior, glm::vec2(0.f), 0.3f);

    constexpr uint32_t unAction = static_cast<uint32_t>(avatarState::unAction);
    constexpr uint32_t baTi = static_cast<uint32_t>(avatarState::baTi);
    // Masking both bits and comparing with unAction alone is true only when unAction is set and
    // baTi is not. The tests on the current behaviour are needed because DoInterruptInlineBehavior
    // has no self test and would restart the stagger every frame.
    if ((stateMask & (unAction | baTi)) == unAction && m_CurrentBehavior != stiffBehavior &&
        m_CurrentBehavior != deadBehavior)
        DoInterruptInlineBehavior(behaviorType::stiffBehavior, glm::vec2(0.f), 0.f);
}

// ---- movement and presentation ----

void Avatar::Rotation(glm::vec2 dir, bool immediate) {
    if (auto* a = agent()) a->Rotation(dir, immediate);
}

void Avatar::Rotation(glm::vec3 target, bool immediate) {
    if (auto* a = agent()) a->Rotation(target, immediate);
}

void Avatar::LookAt(glm::vec3 target, bool immediate) {
    if (auto* a = agent()) a->LookAt(target, immediate);
}

void Avatar::Move(float speed) {
    if (auto* a = agent()) a->SetVelocity(speed);
}

void Avatar::StopAvatar() {
    if (auto* a = agent()) a->Stop();
}

void Avatar::DoPerform(const std::string& animationName, float fadeTime) {
    if (auto* a = agent()) a->PlayClip(animationName, fadeTime);
}

void Avatar::BeginShake(glm::vec3 dir) {
    if (auto* a = agent()) a->BeginShake(dir);
}

void Avatar::EndShake() {
    if (auto* a = agent()) a->EndShake();
}

std::optional<std::string> Avatar::GetNameOfAnimation(AnimationType type) const {
    if (!m_AvatarAnimationGroup) return std::nullopt;
    return m_AvatarAnimationGroup->GetNameOfAnimation(type);
}

// The death is requested by ApplyStateMask, which an inactive avatar does not reach, so there it
// waits until the avatar is enabled.
void Avatar::KillAvatar() { m_property->m_HP(0.f); }

// ---- weapon ----

// The fade time is not used: the weapon melts in at its own speed.
void Avatar::SetWeaponFadeState(float fadeTime, float targetFade) {
    (void)fadeTime;
    if (!ifPlayer()) return;
    auto* a = agent();
    WeaponHandle* handle = a ? a->weaponHandle() : nullptr;
    Weapon* weapon = handle ? handle->weapon() : nullptr;
    eng::Object* back = a ? a->backPivot.get() : nullptr;
    // Checked before any state changes, so ifWeaponInHand flips only when there is a weapon to
    // move and a pivot to receive it.
    if (!weapon || !back) return;
    if ((targetFade == 0.f && ifWeaponInHand) || (targetFade == 1.f && !ifWeaponInHand)) return; // already there
    // Only exactly 1 means the back. A target of 0.5 passes the test above and puts the weapon in
    // the hand, even if it is already there.
    const bool toBack = targetFade == 1.f;
    ifWeaponInHand = !toBack;
    weapon->SetWeaponFadeState(toBack ? 1.f : 0.f);
    eng::Object* go = weapon->object();
    go->setParent(toBack ? back : handle->object(), false);
    // Position and rotation are reset after the parent changes, so the weapon sits exactly on its
    // new parent; the quaternion, w first, is the identity.
    go->transform().setLocalPosition(glm::vec3(0.f));
    go->transform().setLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
}

void Avatar::ShowAvatarAttackTips(float fadeTime) {
    auto* a = agent();
    WeaponHandle* handle = a ? a->weaponHandle() : nullptr;
    if (Weapon* weapon = handle ? handle->weapon() : nullptr) weapon->SetAttackTips(fadeTime);
}

// ---- event handlers ----

void Avatar::SetAvatarDisable(EventInfos&) {
    // Cleared before the event goes out, so listeners see the new state. The event is raised only
    // if the model still exists, while the flag changes either way.
    isActive = false;
    if (eng::Object* go = m_go.get()) {
        go->setActive(false);
        BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::avatarDisable, EventInfos{this});
    }
}

void Avatar::SetAvatarEnable(EventInfos&) {
    // The state mask is not touched, so an avatar whose dead bit is set shows its model again but
    // still stays out of the battle frame.
    isActive = true;
    if (eng::Object* go = m_go.get()) {
        go->setActive(true);
        BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::avatarEnable, EventInfos{this});
    }
}
