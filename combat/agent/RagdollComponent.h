#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace eng {
class Animator;
class CapsuleCollider;
class Collider;
class Material;
class MeshRenderer;
class Object;
class RigidBody;
class SkinnedMeshRenderer;
} // namespace eng

// Lets the player's body fall as a ragdoll: enabling the component hands the model's limbs to
// physics (the animation stops, the avatar's own capsule goes off); disabling it stands the model
// up where its hips lie and fades it back in. It sits disabled on the model template.
//
// The limbs are template data: "rigidList" and "colliderList" name bodies and colliders already
// on the model's parts, and "limbs" puts them there: [{"part": "Body/Hips", "components":
// [{"type": "RigidBody", ...}, {"type": "BoxCollider", ...}, {"type": "Joint", ...}]}], each
// part after the one its joint connects to. Limbs start frozen, kinematic and without colliders.
class RagdollComponent : public eng::Component {
public:
    // Cross-fade of the stand-up animation (normalised to the state's length).
    float animationCrossFadeTime = 0.f;
    // Seconds of the fade-in after the stand-up starts.
    float matFadeTime = 0.f;
    std::string defaultResetAnimationName = "Damage_Front_Down_StandUp";
    eng::Ref<eng::Object> hipsTrans;
    std::vector<std::string> nameList;
    std::vector<eng::Ref<eng::RigidBody>> rigidList;
    std::vector<eng::Ref<eng::Collider>> colliderList;
    eng::Ref<eng::Animator> m_Animator;
    // The avatar's own body and capsule.
    eng::Ref<eng::RigidBody> m_baseRigid;
    eng::Ref<eng::CapsuleCollider> m_baseCapsule;
    std::vector<eng::Ref<eng::SkinnedMeshRenderer>> skinRenderList;
    // The mesh renderers that are not skinned.
    std::vector<eng::Ref<eng::MeshRenderer>> meshRenderList;
    // Where the hips lay when the stand-up began.
    glm::vec3 hipsTransPos{0.f};

    void SwitchState(bool on);
    // Every active skinned renderer and every active mesh renderer under the component.
    void CollectedRender();
    void ForeachMaterials(const std::function<void(eng::Material&)>& callBack);
    void ForeachRigidComponent(const std::function<void(eng::RigidBody&)>& callBack);
    void ForeachColliderComponent(const std::function<void(eng::Collider&)>& callBack);
    // Fills the limb lists from the model's hierarchy (the avatar's own body and capsule left out).
    void CollectRagdollInfo();

    void EnableRagdollSystem();
    // Only while the object is active: the stand-up.
    void DisableRagdollSystem();
    // The stand-up task: the dissolve keyword on and the hips' place kept, 0.04 s later the
    // model moved there, then the fade-in over matFadeTime seconds of real time (set every 0.02 s).
    eng::Task RestartAnimationSystem();

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void addLimb(eng::Object* part, const nlohmann::json& components, eng::TemplateContext& ctx);
};
