#pragma once
#include "combat/battle/AvatarBattleEventType.h"
#include "core/event/IEventGroup.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

class Avatar;
class AvatarConfig;

namespace KernoAgentSpace {

// The engine side of an avatar: the component on its model. The avatar moves, turns, animates
// and fades through it. Placement and facing work on the node's transform; the calls into the
// animator, the materials and the physics body are the points where those systems attach.
class KernoAvatarAgent : public eng::Component {
public:
    // The avatar template of this model.
    std::shared_ptr<AvatarConfig> m_config;
    // Body radius before the model's scale.
    float unscaleAvatarBodyRange = 0.5f;
    // Reach used by the battle's attack-range query.
    float avatarAttackRange = 2.f;
    eng::Ref<eng::Object> backPivot;
    eng::Ref<eng::Object> m_HpPivot;
    eng::Ref<eng::Object> m_bodyFront;
    IEventGroup<AvatarBattleEventType> m_eventGroup;
    // Set by the avatar's initialisation.
    eng::Ref<Avatar> avatar;

    Avatar* m_avatar() const { return avatar.get(); }
    // The body radius: unscaleAvatarBodyRange times the node's x scale.
    float avatarRange() const;

    // ---- movement and facing ----
    // The facing the avatar turns to late in the frame (unit, on the ground plane).
    glm::vec3 m_orientations{0.f, 0.f, 1.f};
    // The velocity asked for (vertical part dropped); the body applies it.
    glm::vec3 velocity{0.f};

    // A screen input (x right, y up) as a ground-plane direction of the main camera.
    glm::vec3 TransformCameraInputToWorld(glm::vec2 dir) const;
    // The node's forward, flattened and normalised.
    glm::vec3 GetAvatarForward() const;
    void SetOrientations(glm::vec3 dir);
    void Move(glm::vec2 dir, float speed);
    void Move(glm::vec3 vector);
    void Move(glm::vec3 targetDir, float speed);
    void Move(glm::vec3 targetDir, glm::vec3 moveDir, float speed);
    void SetVelocity(float speed);
    void Stop();
    // Ignored for an input of length 0.1 or less.
    void Rotation(glm::vec2 dir, bool immediate);
    void Rotation(glm::vec3 target, bool immediate);
    void LookAt(glm::vec3 target, bool immediate);

    // ---- animation ----
    // Cross-fade (fadeTime >= 0.0001, normalised to the state's length) or play at once.
    void PlayClip(const std::string& name, float fadeTime);
    void PlayClipScale(float factor);
    float clipScale() const { return m_clipScale; }
    bool ifApplyRootMotion() const { return m_rootMotion; }
    void ifApplyRootMotion(bool on) { m_rootMotion = on; }

    // ---- body, materials, presentation ----
    void SetPhysicsLock(bool locked) { m_physicsLocked = locked; }
    bool physicsLocked() const { return m_physicsLocked; }
    void SetAvatarFadeState(bool fadeOn) { (void)fadeOn; }
    void SetAvatarFadeProcess(float amount) { (void)amount; }
    // Fades the model in over fadeDuration seconds of wall-clock time with the external input
    // off and the body locked; both come back at the end.
    void DoAvatarFadeIn(float fadeDuration);
    void BeginShake(glm::vec3 dir) { (void)dir; }
    void EndShake() {}
    // Makes the material agent over the model's renderers.
    void AvatarAwake() {}

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    // The facing starts as the node's own.
    void onEnable() override;
    void lateUpdate() override;

private:
    float m_clipScale = 1.f;
    bool m_rootMotion = false;
    bool m_physicsLocked = false;
};

} // namespace KernoAgentSpace
