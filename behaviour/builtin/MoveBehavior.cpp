/*
 * Moves the avatar by whichever input the frame holds, with the AI chase first, then circling,
 * then directions. The start looks up the animation names, and the updates compare them with the
 * current one to avoid restarting a clip that is already playing. Circling first lets the distance
 * logic approach or back off, and strafes only when that declines. The running flag set at the
 * start also governs the animation-speed entry, so the end must clear it.
 */
#include "behaviour/builtin/MoveBehavior.h"

#include "core/settings/PlayerSettings.h"
#include "behaviour/ai/AIBase.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/area/ReachableFloor.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "core/audio/AudioManager.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Transform.h"

#include <cmath>

namespace {
// Fade of every animation change inside a move.
constexpr float changeFadeTime = 0.2f;
// Speeds of circling and backing off, as shares of the move speed.
constexpr float circleSpeedFactor = 0.2f;
constexpr float walkBackSpeedFactor = 0.4f;
// The lifetime of the move's animation-speed entry; it ends with the move instead.
constexpr float speedEntryLifetime = 9999.f;
// How far ahead a keep-away step looks for the floor the player can reach.
constexpr float keepAwayLookAhead = 1.f;

std::string nameOf(const Avatar& a, AnimationType type) { return a.GetNameOfAnimation(type).value_or(""); }

glm::vec3 flat(glm::vec3 v) { return glm::vec3(v.x, 0.f, v.z); }
} // namespace

MoveBehavior::MoveBehavior(Avatar* avatar) {
    m_caster = avatar;
    behaviorType = ::behaviorType::moveBehavior;
    configName = "MoveBehavior";
}

float MoveBehavior::Speed() const {
    Avatar* a = m_avatar();
    return a ? a->m_property->MoveSpeed : 0.f;
}

// The name is recorded even when it is empty or there is no avatar, so callers that compare it
// with the wanted name don't ask again in each update.
void MoveBehavior::playMove(const std::string& name, float fadeTime) {
    currentMoveName = name;
    Avatar* a = m_avatar();
    if (a && !name.empty()) a->DoPerform(name, fadeTime);
}

void MoveBehavior::DoBehavior(float fadeTime) {
    Avatar* a = m_avatar();
    if (a) a->SetWeaponFadeState(0.1f, 1.f);
    m_behaviorState = true;
    startFrame = BattleTool::Instance().currentFrame;
    if (!a) return;
    moveName = nameOf(*a, AnimationType::move);
    walkRightName = nameOf(*a, AnimationType::walkRight);
    walkLeftName = nameOf(*a, AnimationType::walkLeft);
    walkBackName = nameOf(*a, AnimationType::walkBack);
    idleName = nameOf(*a, AnimationType::idle);
    // A new move starts as a walk again, even if the last one had turned into a run; otherwise the
    // run check would return at once.
    currentType = AnimationType::move;
    if (auto* agent = a->agent()) agent->ifApplyRootMotion(false);
    playMove(moveName, fadeTime);

    // In force exactly while this move runs.
    eng::Ref<MoveBehavior> self(this);
    // The lambda holds a reference it can test, not a bare pointer, because the entry sits in the
    // avatar's buffer and may be asked after this behaviour is gone. It answers true, meaning
    // finished, when the behaviour no longer exists or its running flag is off.
    a->animatorSpeedBuffer.AddValue(a->m_property->MoveAnimationSpeed, speedEntryLifetime, [self] {
        MoveBehavior* m = self.get();
        return !m || !m->m_behaviorState;
    });

    // The footstep loop belongs to the player alone; OnBehaviorEnd stops it under the same
    // condition and with the same sound.
    if (!a->ifPlayer()) return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayLoopSound(GlobalSoundEffectConfig::config().playerFoot,
                             PlayerSettings::BgmVolume(), [](GameAudioSource* s) {
                                 // The volume is read from the settings again whenever the source
                                 // updates, so a change is heard while the loop is playing.
                                 s->SetUpdateFuc([](eng::AudioSource* source) {
                                     source->setVolume(PlayerSettings::BgmVolume());
                                 });
                             });
}

bool MoveBehavior::OnBehaviorUpdate() {
    ++currentFrame;
    Avatar* a = m_avatar();
    if (!a) return false;
    a->m_property->RecoverPhysicalStrength(1.f);
    // Past this point the avatar is steered. The frame count and the stamina recovery above go on
    // even while its state forbids that.
    if (!a->CheckIfNormalBehaviorState()) return false;

    AIBase& ai = *a->m_ai;
    if (ai.CheckInputInstruct(InputInstruct::move_ai)) {
        chase(ai.targetPos() - a->position());
    } else if (ai.CheckInputInstruct(InputInstruct::move_Circuitous)) {
        CircuitousMoveLogic();
    } else {
        PlayerRunStateUpdate();
        glm::vec2 dir = ai.ComputeInputInstructDirMask();
        if (dir != glm::vec2(0.f))
            if (auto* agent = a->agent()) agent->Move(dir, Speed());
    }
    return false;
}

void MoveBehavior::chase(const glm::vec3& toTarget) {
    if (currentMoveName != moveName) playMove(moveName, changeFadeTime);
    Avatar* a = m_avatar();
    // Height is dropped from the direction, so a target above or below doesn't tilt the movement.
    if (auto* agent = a ? a->agent() : nullptr) agent->Move(flat(toTarget), Speed());
}

void MoveBehavior::PlayerRunStateUpdate() {
    // Once running, nothing more is counted until a new start sets the type back to move.
    if (currentType == AnimationType::run) return;
    ++moveFrameCount;
    Avatar* a = m_avatar();
    // The comparison is strict: with frames of 0.25 s and a change time of 1 s, the fourth counted
    // frame gives exactly 1 and still walks, and the fifth starts the run.
    if (!a || !(BattleBase::battleSyetemFrameRate * static_cast<float>(moveFrameCount) > a->m_property->MoveSpeedChangeTime))
        return;
    currentType = AnimationType::run;
    moveFrameCount = 0;
    std::string run = nameOf(*a, AnimationType::run);
    if (!run.empty()) a->DoPerform(run, changeFadeTime);
}

void MoveBehavior::CircuitousMoveLogic() {
    // Distance comes first: if the avatar was sent toward or away from the target, circling must
    // not give it a second move in the same update.
    if (WalkBackLogic()) return;
    Avatar* a = m_avatar();
    if (!a) return;
    const glm::vec3 d = a->m_ai->targetPos() - a->position();

    const BattleTool& tool = BattleTool::Instance();
    const float elapsed = tool.m_battle ? tool.m_battle->currentDuration() : tool.currentDuration();
    // Whole seconds within the cycle; the second remainder keeps a negative time in range. 13.7 s
    // gives 3, which circles left, while -3 s gives -3, then 7, which circles right.
    const int s = ((static_cast<int>(std::trunc(elapsed)) % 10) + 10) % 10;

    float side = 0.f;
    switch (s) {
    case 2: case 3: case 4: side = 1.f; break;
    case 7: case 8: side = -1.f; break;
    default: break;
    }
    auto* agent = a->agent();
    // Seconds 0, 1, 5, 6 and 9 leave the side at zero, and the avatar stands.
    if (side == 0.f) {
        currentMoveName = idleName;
        if (agent) agent->Stop();
        if (!idleName.empty()) a->DoPerform(idleName, changeFadeTime);
        return;
    }
    // Side +1 is to the left of d.
    glm::vec3 moveDir = eng::safeNormalize(glm::cross(d, glm::vec3(0.f, 1.f, 0.f))) * side;
    if (!ReachableFloor::Reachable(a->position() + moveDir * keepAwayLookAhead)) {
        // At the rim of the floor the player can reach: it stands rather than leave it.
        currentMoveName = idleName;
        if (agent) agent->Stop();
        if (!idleName.empty()) a->DoPerform(idleName, changeFadeTime);
        return;
    }
    // The direction to the target and the direction of travel are passed separately, which lets
    // the avatar strafe around the target.
    if (agent) agent->Move(d, moveDir, circleSpeedFactor * Speed());
    AIMoveAnimatorUpdate(side);
}

bool MoveBehavior::WalkBackLogic() {
    Avatar* a = m_avatar();
    if (!a) return false;
    const glm::vec3 d = a->m_ai->targetPos() - a->position();
    const float m = glm::length(d);
    const float balance = a->m_property->avatarhostileBalanceDistance;
    // Beyond the balance distance the chase takes over, and a drawn back-off distance is kept for
    // later.
    if (m > balance) {
        chase(d);
        return true;
    }
    // With a balance of 5 the draw lies between 3 and 5. At a distance of 4, a draw of 4.5 backs
    // off and a draw of 3.5 leaves the avatar to circle.
    if (lastRandomDis < 0.f) lastRandomDis = BattleTool::rng.range(balance - 2.f, balance);
    // Backing off the floor the player can reach would take it out of the fight.
    const bool floorBehind = ReachableFloor::Reachable(a->position() - eng::safeNormalize(flat(d)) * keepAwayLookAhead);
    if (walkBackName.empty() || !(m < lastRandomDis) || !floorBehind) {
        // Forgetting the draw makes the next update within the balance distance draw again. While
        // backing off continues the value stays, so the avatar retreats until it has reached that
        // distance.
        lastRandomDis = -1.f;
        return false;
    }
    if (auto* agent = a->agent()) agent->Move(d, -d, walkBackSpeedFactor * Speed());
    if (currentMoveName != walkBackName) playMove(walkBackName, changeFadeTime);
    return true;
}

void MoveBehavior::AIMoveAnimatorUpdate(float leftOrRight) {
    if (walkRightName.empty() || walkLeftName.empty()) return;
    // The exact comparison works because the caller passes only the literals 1 and -1 here.
    const std::string& name = leftOrRight == 1.f ? walkLeftName : walkRightName;
    if (name != currentMoveName) playMove(name, changeFadeTime);
}

void MoveBehavior::OnBehaviorEnd() {
    // Clearing the flag is what makes the animation-speed entry report itself finished.
    m_behaviorState = false;
    startFrame = 0;
    currentFrame = 0;
    animatorFrame = 0.f;
    Avatar* a = m_avatar();
    if (!a) return;
    if (auto* agent = a->agent()) agent->Stop();
    if (a->ifPlayer())
        if (AudioManager* audio = AudioManager::Instance()) audio->StopLoopSound(GlobalSoundEffectConfig::config().playerFoot);
}
