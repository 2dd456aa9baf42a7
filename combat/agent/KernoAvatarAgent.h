#pragma once
#include "combat/agent/AvatarPhysics.h"
#include "combat/battle/AvatarBattleEventType.h"
#include "core/event/IEventGroup.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

class Avatar;
class AvatarConfig;
class AvatarMaterialAgent;
class WeaponHandle;
namespace eng {
class Animator;
class Material;
class MeshRenderer;
} // namespace eng

namespace KernoAgentSpace {

// The engine side of an avatar: the component on its model. The avatar moves and turns through
// the physics driver, plays its animations through the animator, fades and shakes through its
// materials, and keeps a short trail of positions. The avatar's logic runs in battle frames;
// the agent's own work runs once per rendered frame and late in the frame.
class KernoAvatarAgent : public eng::Component {
public:
    KernoAvatarAgent();
    ~KernoAvatarAgent() override;

    // The avatar template of this model.
    std::shared_ptr<AvatarConfig> m_config;
    // Body radius before the model's scale.
    float unscaleAvatarBodyRange = 0.5f;
    // The hand socket and its current weapon; looked up among the children when enabled if the
    // template names none.
    eng::Ref<WeaponHandle> m_WeaponHandle;
    // Where the player's weapon rests between attacks.
    eng::Ref<eng::Object> backPivot;
    // The model's animator; the one on the agent's object when the template names none.
    eng::Ref<eng::Animator> m_animation;
    // Anchor of floating texts and of effects shown on the avatar.
    eng::Ref<eng::Object> m_HpPivot;
    // Front of the body: aim point, damage texts, dropped items.
    eng::Ref<eng::Object> m_bodyFront;
    // Made by AvatarAwake.
    std::unique_ptr<AvatarMaterialAgent> m_materialAgents;
    // Reach used by the battle's attack-range query.
    float avatarAttackRange = 2.f;
    IEventGroup<AvatarBattleEventType> m_eventGroup;
    // Last point added to the position trail.
    glm::vec3 lastPos{0.f};
    int32_t positionBufferSize = 5;
    // Set by the avatar's initialisation.
    eng::Ref<Avatar> avatar;
    std::unique_ptr<AvatarPhysics> m_physics;
    std::deque<glm::vec3> positionBuffer;
    // The driver's stored velocity and desired facing.
    glm::vec3& velocity;
    glm::vec3& m_orientations;

    Avatar* m_avatar() const { return avatar.get(); }
    // The animator, or null.
    eng::Animator* animator() const;
    // The body radius: unscaleAvatarBodyRange times the node's x scale.
    float avatarRange() const;
    // The trail holds more than 2 points.
    bool posBufferEnable() const { return positionBuffer.size() > 2; }

    // ---- animation ----
    // fadeTime >= 0.0001: cross-fade over fadeTime times the state's length. Otherwise speed 1,
    // the state from its start, evaluated at once.
    void PlayClip(const std::string& name, float fadeTime);
    void PlayClipScale(float factor);
    void PlayClipAt(const std::string& name, float timeNormalize);
    // The animator's speed (the last one asked for without an animator).
    float clipScale() const;
    bool ifApplyRootMotion() const;
    // While the body is unlocked, root motion makes it kinematic (the animation moves the
    // avatar) and switching it off gives the body back to physics.
    void ifApplyRootMotion(bool on);

    // ---- movement and facing ----
    // A screen input (x right, y up) as a ground-plane direction (y = 0) of the main camera,
    // through the camera's flattened right and up vectors.
    glm::vec3 TransformCameraInputToWorld(glm::vec2 dir) const;
    // The node's forward, flattened and normalised.
    glm::vec3 GetAvatarForward() const;
    // Along the camera-relative input, facing it when the input is not zero.
    void Move(glm::vec2 dir, float speed);
    // Knock-back: the negated vector.
    void Move(glm::vec3 vector);
    void Move(glm::vec3 targetDir, float speed);
    // Moving along moveDir while facing targetDir.
    void Move(glm::vec3 targetDir, glm::vec3 moveDir, float speed);
    void SetVelocity(float speed);
    void Stop();
    // Ignored for an input of length 0.1 or less.
    void Rotation(glm::vec2 dir, bool immediate);
    void Rotation(glm::vec3 target, bool immediate);
    // The turn happens late in the frame whatever immediate says.
    void LookAt(glm::vec3 target, bool immediate);
    // Moves the agent and fills the trail with that point.
    void SetPosition(glm::vec3 position);

    // ---- the driver's lock and facing, for callers that hold the agent ----
    void SetOrientations(glm::vec3 dir) { m_physics->SetOrientations(dir); }
    void SetPhysicsLock(bool locked) { m_physics->SetPhysicsLockState(locked); }
    bool physicsLocked() const { return !m_physics->PhysicState(); }

    // ---- materials, fades and shake ----
    // Makes the material agent over every active renderer under the agent.
    void AvatarAwake();
    void SetAvatarFadeState(bool fadeOn);
    void SetAvatarFadeProcess(float amount);
    // Body locked, clip fade on, the model fades out over fadeDuration seconds of wall-clock
    // time (set every 0.02 s) and stays faded out and locked.
    void BeginAvatarFadeOut(float fadeDuration);
    // External input off and body locked while the model fades in; both come back at the end.
    void DoAvatarFadeIn(float fadeDuration);
    // Stops every task of the agent and shakes the vertices along dir for the settings' shakeTime.
    void BeginShake(glm::vec3 dir);
    void EndShake();
    // avatarDead on the agent's own group: the 1 s fade-out.
    void OnAvatarDead(EventInfos& infos);

    // ---- weapon socket ----
    WeaponHandle* weaponHandle() const { return m_WeaponHandle.get(); }
    // Nothing without a hand socket. Otherwise the weapon goes into the hand (or onto the back),
    // its model joins the materials and the socket switches to it.
    void SwitchWeapon(eng::Object* weaponObject);
    // Parents the object to the hand socket while the avatar's weapon is in the hand, else to the
    // back pivot, keeping its local pose; without a hand socket the object is hidden.
    void SetItemInHand(eng::Object* item);

    // ---- visitors ----
    // The material agent's renderers (or materials), then the current weapon's.
    void ForeachAllAvatarRenders(const std::function<void(eng::MeshRenderer&)>& callBack);
    void ForeachAllAvatarMaterials(const std::function<void(eng::Material&)>& callBack);

    // ---- other ----
    void DispatchEvent(AvatarBattleEventType type, EventInfos& infos) { m_eventGroup.Dispatch(type, infos); }
    // True without an avatar.
    bool IfInNormalBehavior() const;
    // The material step of the per-frame work.
    void UpdateMaterialAgent();
    // Weapon trails are drawn elsewhere: nothing here.
    void SetTrailRender(bool active) { (void)active; }

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void update() override;
    void lateUpdate() override;

private:
    friend struct AgentTasks;
    void UpdatePositionBuffer();
    // Ends a fade-in that a shake stopped: shown, body unlocked, input on.
    void finishInterruptedFadeIn();

    float m_clipScale = 1.f;
    bool m_rootMotion = false;
    bool m_fadingIn = false;
};

} // namespace KernoAgentSpace
