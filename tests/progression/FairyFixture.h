#pragma once
#include "core/GameFixture.h"
#include "engine/physics/SphereCollider.h"
#include "progression/fairy/FairyBehavior.h"
#include "progression/fairy/SceneObject_Fairy.h"
#include "progression/fairy/SceneObject_FairyConfig.h"
#include "support/VecNear.h"

#include <memory>
#include <nlohmann/json.hpp>

// A running battle with the player standing at the origin facing +z, and a fairy of a small
// test configuration: follow point 2 m to the player's right, a ball without effects.
class FairyFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        manager = makeManager();
        player = addAvatar(manager, Camp::player, {0, 0, 0}, "Player");
        BattleTool::Instance().MainAvatar = player.get();
        steps(1);
    }

    static nlohmann::json testConfig() {
        return {{"type", "SceneObject_FairyConfig"},
                {"beginOffset", {2, 1.5, 0}},
                {"bestPosMass", 10},
                {"commonForce", 1},
                {"fairyMass", 2},
                {"thresholdForce", 10},
                {"fireDuration", 0.5},
                {"fireTimePoint", 0.2},
                {"shotPosOffset", {0, 0, 0.3}},
                {"targetMagicBall",
                 {{"type", "MagicBall_MoveHit"}, {"duration", 1}, {"speed", 5}, {"effectPath", "MagicBall_FairyBolt"}}},
                {"OnFairyDeadEffect", {"BattleConfig/BuffEffect/Buff_FairyGrace"}}};
    }
    // The fairy of the configuration, added to the battle (and so started).
    SceneObject_Fairy* spawn(const nlohmann::json& j = testConfig()) {
        config = std::dynamic_pointer_cast<SceneObject_FairyConfig>(eng::ConfigRegistry::make(j, "Fairy"));
        config->setName("Fairy");
        eng::Object* model = eng::Object::create("model");
        auto* body = model->addComponent<eng::RigidBody>();
        body->setUseGravity(false);
        model->addComponent<eng::SphereCollider>()->setTrigger(true);
        eng::Object::create("fairyShotTrans", model);
        fairy = SceneObject_Fairy::AddFairy(manager, config.get(), model);
        return fairy.get();
    }
    eng::Ref<Avatar> enemy(glm::vec3 pos) {
        auto a = addAvatar(manager, Camp::Enemy, pos, "Enemy");
        steps(1);
        return a;
    }
    void setFrame(int f) { BattleTool::Instance().currentFrame = f; }
    // One update of the current behaviour, ending it when it finishes.
    void tick() {
        FairyBehavior* b = fairy->curFairyBehavior;
        if (b->OnBehaviorUpdate()) b->OnBehaviorEnd();
    }
    // Positions in these tests are good to a millimetre.
    static void expectNear(glm::vec3 actual, glm::vec3 expected, float eps = 1e-3f) {
        testing_support::expectNear(actual, expected, eps);
    }

    BattleManager* manager = nullptr;
    eng::Ref<Avatar> player;
    std::shared_ptr<SceneObject_FairyConfig> config;
    eng::Ref<SceneObject_Fairy> fairy;
};
