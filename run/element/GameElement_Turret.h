#pragma once
#include "combat/avatar/StiffLevel.h"
#include "run/element/GameElementBase.h"

#include <array>
#include <glm/glm.hpp>
#include <memory>

class Avatar;
class MagicBall_Physic;
namespace eng {
class RigidBody;
}

// A stationary shooter: while the player is in range and roughly level with it, it throws its
// physics ball at a fixed interval. An auto turret first turns toward the player and fires only
// when facing it. Its shots are cast by a private avatar that carries the turret's attack.
class GameElement_Turret : public GameElementBase {
public:
    GameElement_Turret();
    ~GameElement_Turret() override;
    int attack = 100;
    std::shared_ptr<MagicBall_Physic> targetMagicBall;
    glm::vec3 posOffset{0.f};
    float fireInterval = 2.f;
    int toughnessDispel = 5;
    StiffLevel stiffLevel = StiffLevel::L1;
    // Casts the shots; never joins the battle.
    std::unique_ptr<Avatar> fakeAvatar;
    // Global battle frame of the last shot.
    int lastFireFrame = 0;
    bool ifAuto = false;
    float triggerDistance = 5.f;
    // By difficulty: the start delay in battle frames, the auto turret's head start and its
    // turning speed in degrees per battle frame per unit of misalignment.
    std::array<float, 4> delayTime{12.f, 14.f, 18.f, 22.f};
    eng::Ref<eng::RigidBody> m_rigid;
    float rotationTime = 0.f;
    // Its room's fight is over: it holds its fire from then on.
    bool roomCleared = false;

    void OnStart() override;
    void OnUpdate() override;
    void OnRoomClear() override { roomCleared = true; }
    void AutoRotate() {}

private:
    void Fire();
};
