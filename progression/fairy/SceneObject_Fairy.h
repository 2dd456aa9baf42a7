#pragma once
#include "combat/scene/SceneObject.h"
#include "core/event/EventCallBack.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

class Avatar;
class AvatarMaterialAgent;
class AvatarProperty;
class BattleManager;
class FairyBehavior;
class SceneObject_FairyConfig;
namespace eng {
class Animator;
class Object;
class RigidBody;
} // namespace eng

// The fairy companion: a scene object of the APC camp that is pushed away from every avatar and
// pulled toward a point fixed beside the player, shoots the nearest enemy every fireIntervel
// seconds through a bare stand-in avatar, and once saves the player from a deadly blow by
// sacrificing itself. It acts through its four behaviours.
class SceneObject_Fairy : public SceneObject {
public:
    SceneObject_Fairy();
    ~SceneObject_Fairy() override;

    // The companion of the current player (the battle manager's PlayerFairy), none without one.
    static SceneObject_Fairy* Current();

    // Only once the story key "GameStory_HelpFeiry" has happened: makes the fairy of the asset
    // "Fairy", loads its model under the manager (named after the asset), makes it the
    // manager's PlayerFairy and adds it to the battle (which starts it at once). None before the
    // key, without a battle, or when the asset or model is missing (logged). The battle reaches
    // it as BattleManager::AddFairy.
    static SceneObject_Fairy* AddFairy(BattleManager* manager);
    // The same with a given asset and model (tests and AddFairy). A fairy still with the
    // manager leaves for the new one: the player has one companion.
    static SceneObject_Fairy* AddFairy(BattleManager* manager, SceneObject_FairyConfig* config,
                                                       eng::Object* model);

    // Not owned: the configuration asset outlives the fairy.
    SceneObject_FairyConfig* m_config = nullptr;
    glm::vec3 curForces{0.f};
    float fireIntervel = 3.f;
    // Global battle frame of the last shot attempt.
    int32_t lastFiresFrame = 0;
    eng::Ref<eng::Object> fairyShotTrans;
    // Stands for the fairy as the caster of its shots; its model is a node that follows the fairy.
    std::unique_ptr<Avatar> fakeAvatar;
    int32_t lastCheckForcesFrame = 0;
    FairyBehavior* curFairyBehavior = nullptr;
    std::unique_ptr<FairyBehavior> idleBehavior, moveBehavior, fireBehavior, offerBehavior;
    eng::Ref<eng::Animator> m_animation;
    eng::Ref<eng::RigidBody> m_rigi;
    glm::vec3 bestPos{0.f};
    // A property whose avatar is the player, for the material agent.
    std::unique_ptr<AvatarProperty> m_AvatarProperty;
    std::unique_ptr<AvatarMaterialAgent> m_materialAgents;
    // The running sacrifice task on the battle manager, 0 for none.
    uint64_t cFairyOffer = 0;

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    void UpdateBestPos();
    void ChechEnviromentForces();
    void ApplyForces();
    void DoDefaultBehavior();
    void DoMoveBehavior();
    void DoFireBehavior();
    // Cross-fades the model to the state in 0.2 s.
    void PlayAnimation(const std::string& animaName);
    // The shot's ball, from the fairy's shot point, with the stand-in as caster.
    void Shoot();
    bool SacrificeRunning() const;

    // Handlers on the global avatar bus.
    void ResetPos(EventInfos& objs);
    void FairyDead(EventInfos& objs);
    void OnPlayerSufferedDeadlyInjuries(EventInfos& objs);

private:
    void AddEvent();
    void RemoveEvent();
    void SetCurrent(FairyBehavior* behavior);
    // Keeps the stand-in's node on the fairy's shot point.
    void SyncFakeAvatar();
    static eng::Task FairyOffer(eng::Ref<SceneObject_Fairy> self);
};
