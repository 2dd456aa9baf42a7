#pragma once
#include "behaviour/runtime/BattleBehaviorInfo.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/avatar/avatarState.h"
#include "combat/avatar/behaviorType.h"
#include "combat/battle/AvatarBattleEventType.h"
#include "combat/config/AnimationType.h"
#include "combat/scene/SceneObject.h"
#include "core/event/IEventGroup.h"
#include "core/input/InputInstruct.h"
#include "combat/avatar/StiffLevel.h"
#include "combat/avatar/ValueBuffer.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AIBase;
class AvatarAnimationGroup;
class BattleBehavior;
class EffectBase;
namespace KernoAgentSpace {
class KernoAvatarAgent;
}

// The combatant: a scene object with its combat values, its AI, its five built-in behaviours and
// the behaviours bound to input, the effects it carries, its state mask, its own bus and the
// engine agent on its model, through which it moves, turns and animates.
//
// Requests now, effects later: an interrupt ends the current behaviour at once and the target
// starts at the next update; a queued effect starts at the next effect update.
//
// Behaviours: the avatar owns its built-ins, what it is handed whole (a unique_ptr to AddBehavior
// or DoInterruptBehavior) and keeps each of those until the end of the first update at which it
// is neither bound, current nor pending, so one switched away from while its own code runs
// outlives that code. A behaviour bound or interrupted into by raw pointer is lent: its owner
// calls UnbindBehavior before it dies.
class Avatar : public SceneObject {
public:

    Avatar();
    ~Avatar() override;

    // Behaviours bound to input instructs, in binding order: owned or lent (see above).
    std::vector<BattleBehavior*> m_BaseBehaviorList;
    std::unique_ptr<AvatarProperty> m_property;
    std::unique_ptr<AIBase> m_ai;
    // Timed animation speeds (hit-stop, slow motion).
    ValueBuffer animatorSpeedBuffer;
    std::shared_ptr<AvatarAnimationGroup> m_AvatarAnimationGroup;
    BattleBehavior* m_CurrentBehavior = nullptr;
    // Switched in at the next update; none when nothing is pending.
    BattleBehavior* m_nextBehavior = nullptr;
    float nextBehaviorFadeTime = 0.f;
    // Not owned: the component on the avatar's model.
    eng::Ref<KernoAgentSpace::KernoAvatarAgent> m_agent;
    // The built-ins, owned by m_builtins.
    BattleBehavior *idleBehavior = nullptr, *moveBehavior = nullptr, *deadBehavior = nullptr, *stiffBehavior = nullptr,
                   *interactBehavior = nullptr;
    // Effects added since the last update, first in first out.
    std::deque<EffectBase*> effectQueue;
    // Running effects, in start order.
    std::vector<EffectBase*> effectBuffer;
    IEventGroup<AvatarBattleEventType> m_eventGroup;
    uint32_t stateMask = 0;
    // Emptied every update; nothing fills it.
    std::vector<BattleBehaviorInfo> curAvaliableAttackInfo;
    // Takes part in the battle; the template switches it on.
    bool isActive = false;
    StiffLevel currentStiffLevel = StiffLevel::L1;
    // The weapon sits in the hand socket (true) or at the back pivot.
    bool ifWeaponInHand = true;

    // ---- properties ----
    uint32_t m_stateMask() const { return stateMask; }
    bool ifDead() const { return (stateMask & static_cast<uint32_t>(avatarState::dead)) != 0; }
    bool ifPlayer() const { return m_ObjectCamp == Camp::player; }
    bool _ifWeaponInHand() const { return ifWeaponInHand; }
    // The agent's node; zero when the agent or its node is gone.
    glm::vec3 position() const;
    // Moves the agent's node; nothing without an agent.
    void setPosition(const glm::vec3& p);
    glm::vec3 forward() const;
    glm::mat4 localToWorldMatrix() const;
    glm::vec3 GetWorldPosition(glm::vec3 localPoint) const;
    glm::vec3 GetLocalPosition(glm::vec3 worldPoint) const;
    KernoAgentSpace::KernoAvatarAgent* agent() const;

    // ---- set-up ----
    // Binds the avatar to its agent and model, makes the built-ins (idle current, not started)
    // and calls back.
    virtual void InitializeAvatar(KernoAgentSpace::KernoAvatarAgent* agent, eng::Object* go,
                                  const std::function<void(Avatar*)>& callBack);
    // Admission to the battle: raises AvatarUIActive with the avatar on the global bus.
    void AvatarAwake();
    // The avatar's own disable, called directly when the battle is disabled.
    void OnAvatarDisable();

    // The battle frame of the avatar (see the .cpp for the order).
    void OnUpdate() override;

    // ---- behaviours ----
    // Appends (no duplicate test) and binds the behaviour to this avatar, which takes it over.
    BattleBehavior* AddBehavior(std::unique_ptr<BattleBehavior> behavior);
    // Binds the behaviour to the instruct; a new one replaces every behaviour of that instruct.
    BattleBehavior* AddBehavior(std::unique_ptr<BattleBehavior> behavior, InputInstruct instruct);
    // The same for a lent behaviour.
    void AddBehavior(BattleBehavior* behavior);
    void AddBehavior(BattleBehavior* behavior, InputInstruct instruct);
    // For the owner of a lent behaviour before it dies (never from inside that behaviour's own
    // code): takes it out of the list, ends it when current, and idle takes over when it was
    // current or pending.
    void UnbindBehavior(const BattleBehavior* behavior);
    // The avatar owns the behaviour (a built-in or one handed over that it still keeps).
    bool OwnsBehavior(const BattleBehavior* behavior) const;
    // Removes every behaviour whose instruct lies inside the mask (none included).
    void RemoveTargetAttackMode(InputInstruct mask);
    // By index: the callback may add behaviours (it visits them too) but not remove any.
    template <typename Fn>
    void ForeachBehavior(Fn&& fn) const {
        for (size_t i = 0; i < m_BaseBehaviorList.size(); ++i) fn(m_BaseBehaviorList[i]);
    }
    // The built-in of that type; idle for battleBehavior and unknown values.
    BattleBehavior* GetInlineBehavior(behaviorType type) const;
    std::string GetCurBehaviorName() const;
    // The current behaviour is exactly an idle, move or dead behaviour (derived classes do not count).
    bool CheckIfNormalBehaviorState() const;
    bool CheckIfIdleBehaviorState() const;
    bool CheckIfMoveBehaviorState() const;
    // Ends the current behaviour and makes the target pending; refused (logged) for the current
    // one. A non-zero dir turns the avatar at once toward that input direction.
    void DoInterruptBehavior(BattleBehavior* behavior, glm::vec2 dir, float fadeTime);
    // The same for a behaviour the avatar takes over.
    void DoInterruptBehavior(std::unique_ptr<BattleBehavior> behavior, glm::vec2 dir, float fadeTime);
    // The same for a built-in; nothing while the death is current; no self test.
    void DoInterruptInlineBehavior(behaviorType type, glm::vec2 dir, float fadeTime);
    void DoBaseBattleBehavior(int index);
    void DoInterruptMoveBehavior(int index, float fadeTime);
    void UpdateBehavior();
    void SetStiffLevel(StiffLevel level);

    // ---- effects ----
    // Queues an effect the avatar then owns: it lets it go (EffectBase::Retire) when it ends or
    // when the avatar is destroyed.
    void AddEffect(std::unique_ptr<EffectBase> effect);
    void AddEffectImmediate(std::unique_ptr<EffectBase> effect);
    // Queues an effect another owner keeps (a weapon's): ending drops it from the lists only,
    // and it can be queued again. Its owner calls TakeBackEffect before it dies.
    void LendEffect(EffectBase* effect);
    // Drops a lent effect from the queue and the running list at once, without ending it.
    void TakeBackEffect(const EffectBase* effect);
    void RemoveEffect(EffectBase* effect);
    void RemoveEffectByIndex(size_t i);
    void ForeachEffectBuffer(const std::function<void(EffectBase*)>& callBack) const;
    // Only the stackable buffs (maxAddLevel above 1).
    void ForeachBuff(const std::function<void(EffectBase*)>& callBack) const;
    bool CheckEffect(std::string_view configName) const;
    // currentLevel of the last running effect of that asset; 0 when none.
    int GetAvaterEffectLevel(int instanceID) const;
    std::vector<std::string> GetEffectsInfoList() const;
    std::vector<std::string> GetBattleBehaviorInfoList() const;
    void UpdateEffect();
    // Whether the avatar owns the effect (handed over by AddEffect and not yet let go).
    bool OwnsEffect(const EffectBase* effect) const;

    // ---- state mask ----
    // ORs every running effect's mask into the avatar's.
    void RefreshStateMask();
    // ORs the bits in at once; they hold until the next effect update rebuilds the mask.
    void RefreshStateMaskImmediate(avatarState state);
    void RefreshStateMaskImmediate(const std::vector<avatarState>& states);
    // Death at zero hit points, stagger under unAction without baTi.
    void ApplyStateMask();

    // ---- movement and presentation, through the agent ----
    void Rotation(glm::vec2 dir, bool immediate);
    void Rotation(glm::vec3 target, bool immediate);
    void LookAt(glm::vec3 target, bool immediate);
    // Velocity along the flattened facing; nothing without an agent.
    void Move(float speed);
    void StopAvatar();
    void DoPerform(const std::string& animationName, float fadeTime);
    void BeginShake(glm::vec3 dir);
    void EndShake();
    std::optional<std::string> GetNameOfAnimation(AnimationType type) const;
    void ReadExternalInput() {}
    // Hit points to 0 without events; the death follows at the next update.
    void KillAvatar();

    // ---- weapon ----
    // Puts the player's weapon in the hand (target 0) or at the back (target 1).
    void SetWeaponFadeState(float fadeTime, float targetFade);
    void ShowAvatarAttackTips(float fadeTime);

    // ---- event handlers ----
    void SetAvatarDisable(EventInfos& infos);
    void SetAvatarEnable(EventInfos& infos);

private:
    // The behaviours handed over, bound or not; m_mayCollect when some may be loose.
    std::vector<std::unique_ptr<BattleBehavior>> m_ownBehaviors;
    std::vector<std::unique_ptr<BattleBehavior>> m_builtins;
    bool m_mayCollect = false;

    const eng::Transform* placement() const;
    void updateFrame();
    // Destroys the owned behaviours that are neither bound, current nor pending.
    void collectBehaviors();
    BattleBehavior* adopt(std::unique_ptr<BattleBehavior> behavior);
    void endCurrentBehavior();
    void turnToInput(glm::vec2 dir);
    // Lets go of an owned effect that has left both lists.
    void letGo(EffectBase* effect);

    // The effects this avatar owns, queued or running, in hand-over order.
    std::vector<std::unique_ptr<EffectBase>> m_ownedEffects;
};
