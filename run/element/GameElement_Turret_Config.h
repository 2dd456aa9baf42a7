#pragma once
#include "combat/avatar/StiffLevel.h"
#include "run/element/GameElementConfig.h"

#include <glm/glm.hpp>
#include <memory>

class GameElement_Turret;
class MagicBall_Physic;

// The asset of a turret ("GameElement_Turret_Config"): its shot and how it fires.
class GameElement_Turret_Config : public GameElementConfig {
public:
    std::shared_ptr<MagicBall_Physic> targetMagicBall;
    glm::vec3 posOffset{0.f};
    float fireInterval = 2.f;
    int toughnessDispel = 5;
    StiffLevel stiffLevel = StiffLevel::L1;
    bool ifAuto = false;
    float triggerDistance = 30.f;
    float force = 2.f;
    int baseAttack = 20;

    void read(const eng::Fields& f) override;
    GameElementType m_type() const override { return GameElementType::turret; }
    // A new turret on an inactive instance of modePath, configured and started, then handed
    // to callBack.
    void GetInstance(const ElementCallBack& callBack) override;
    // A turret on a designer-placed object.
    void OnGameElementAwake(eng::Object* go) override;
    // Configures the turret, hands it over to the battle and enables it: the turret, or none
    // (destroyed) without a battle.
    GameElement_Turret* IniteElement(std::unique_ptr<GameElement_Turret> turret);
};
