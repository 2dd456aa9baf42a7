/*
 * Runs a turret from its start to each shot. OnStart builds the avatar that casts for it and picks
 * a delay by difficulty; OnUpdate checks range and timing each time and calls Fire, which restarts
 * the timing through lastFireFrame. The configured values, attack above all, must be in place
 * before OnStart, which copies them into the avatar.
 */
#include "run/element/GameElement_Turret.h"

#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "effects/framework/ProcessData.h"
#include "effects/magic/MagicBallToken.h"
#include "effects/magic/MagicBall_Physic.h"
#include "engine/object/Transform.h"
#include "engine/physics/RigidBody.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

// Shown, it stands on the ground under it (a grid reward room puts it 2 m above its floor).
GameElement_Turret::GameElement_Turret() { landWhenShown = true; }
GameElement_Turret::~GameElement_Turret() = default;

void GameElement_Turret::OnStart() {
    GameElementBase::OnStart();
    fakeAvatar = std::make_unique<Avatar>();
    fakeAvatar->m_property->m_attack(attack);
    fakeAvatar->m_go = m_go.get();
    fakeAvatar->SetObjectCamp(m_ObjectCamp);
    const BattleBase* battle = BattleTool::Instance().m_battle.get();
    const int difficulty = battle ? static_cast<int>(battle->m_gameDifficulty) : 0;
    // A difficulty outside the table takes the first entry: with the default table 2 gives 18,
    // while 4 or -1 gives 12.
    rotationTime = difficulty >= 0 && difficulty < static_cast<int>(delayTime.size()) ? delayTime[difficulty] : delayTime[0];
    if (eng::Object* go = m_go.get()) m_rigid = go->getComponent<eng::RigidBody>();
    // Set ahead of the current frame, so the count since the last shot starts negative: with 12, a
    // turret that does not turn waits 12 frames longer for its first shot.
    lastFireFrame = BattleTool::Instance().currentFrame + static_cast<int>(rotationTime);
}

void GameElement_Turret::OnUpdate() {
    GameElementBase::OnUpdate();
    BattleTool& tool = BattleTool::Instance();
    // Nor does it shoot while the battle waits on a page or a story line (the monsters do).
    if (roomCleared || !tool.globalAIEnable || !tool.MainAvatar.get()) return;
    eng::Object* go = m_go.get();
    if (!go) return;
    const glm::vec3 d = tool.MainAvatarPosition() - go->transform().position();
    if (std::abs(d.y) > 2.f || glm::length(d) > triggerDistance) return;
    // The interval in seconds becomes battle frames here, the unit lastFireFrame is counted in.
    const float interval = fireInterval / BattleBase::battleSyetemFrameRate;
    const float since = static_cast<float>(tool.currentFrame - lastFireFrame);
    if (!ifAuto) {
        if (interval < since) Fire();
        return;
    }
    // Turning may begin rotationTime frames before the interval is up, and the shot goes as soon
    // as the turret faces the player, so it can come that much early.
    if (!(interval < since + rotationTime)) return;
    const glm::vec3 D = eng::safeNormalize(glm::vec3(d.x, 0.f, d.z));
    const glm::vec3 forward = go->transform().forward();
    const glm::vec3 F = eng::safeNormalize(glm::vec3(forward.x, 0.f, forward.z));
    // The cross product is the sine of the angle left, so the turn slows as it closes. With F
    // (0,0,1), D (1,0,0) and 12, the product's y is -1 and the turn +12 degrees, toward D.
    const float turn = -glm::cross(D, F).y * rotationTime;
    eng::Transform& t = go->transform();
    t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(turn), glm::vec3(0.f, 1.f, 0.f)));
    // Within about 8 degrees, measured on the facing before this frame's turn.
    if (glm::dot(F, D) > 0.99f) Fire();
}

void GameElement_Turret::Fire() {
    // Stamped before the check below, so a turret without a shot also waits out the interval
    // between tries.
    lastFireFrame = BattleTool::Instance().currentFrame;
    if (!targetMagicBall || !fakeAvatar) return;
    targetMagicBall->posOffset = posOffset;
    // Copied to locals so that the lambda holds no pointer to the turret.
    const int toughness = toughnessDispel;
    const StiffLevel stiff = stiffLevel;
    targetMagicBall->GetRunTimeInstance(fakeAvatar.get(), [toughness, stiff](MagicBallToken& token) {
        if (!token.m_processData) return;
        token.m_processData->TryAddData(EffectProcessData::EnemybehaviorToughnessDispel, toughness, true);
        token.m_processData->TryAddData(EffectProcessData::rootBehaviorStiffLevel, stiff, true);
    });
}
