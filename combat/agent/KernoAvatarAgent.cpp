/*
 * Carries out in the scene what an avatar's logic asks for: movement and facing, clips, fades, the
 * shake and the item in hand. Movement calls hand a velocity and a facing to the AvatarPhysics
 * driver, which lateUpdate lets turn the node and move the body. Fades and the shake run as tasks
 * on the component and reach the materials through m_materialAgents, which is null until
 * AvatarAwake has run. A fade-in also holds the body lock and the global input switch, so each
 * path that cuts one short goes through finishInterruptedFadeIn.
 */
#include "combat/agent/KernoAvatarAgent.h"

#include "combat/avatar/Avatar.h"
#include "combat/config/AvatarConfig.h"
#include "combat/material/AvatarMaterialAgent.h"
#include "combat/material/GloableMaterialSettingConfig.h"
#include "combat/weapon/Weapon.h"
#include "combat/weapon/WeaponHandle.h"
#include "core/input/ExternalInput.h"
#include "engine/anim/Animator.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/resource/ConfigAsset.h"
#include "engine/task/Task.h"

namespace KernoAgentSpace {

ENG_REGISTER_COMPONENT(KernoAvatarAgent, "KernoAvatarAgent");

namespace {
glm::vec3 kernoAvatarAgentFlat(glm::vec3 v) { return glm::vec3(v.x, 0.f, v.z); }
// Every visual step of the agent waits this long in wall-clock time; each is timed by the
// real time passed since the fade or shake began.
constexpr float kStep = 0.02f;
} // namespace

// The agent's resumable tasks. Each holds the agent weakly: the agent hosts them, but a step
// may run code that destroys it.
struct AgentTasks {
    // Locks the body, then takes the fade amount from 1 down to 0. Nothing here undoes the lock or
    // the fade state: a faded-out avatar stays so until something else, such as a fade-in,
    // restores it.
    static eng::Task fadeOut(eng::Ref<KernoAvatarAgent> agent, float fadeDuration) {
        if (KernoAvatarAgent* a = agent.get()) {
            a->m_physics->SetPhysicsLockState(true);
            a->SetAvatarFadeState(true);
        }
        for (eng::Elapsed t(eng::Elapsed::Real);;) {
            // The amount is written before the end is tested, so the last pass still writes 0.
            // With a duration of 1 s, 0.25 s in gives 0.75.
            const float f = t.fraction(fadeDuration);
            if (KernoAvatarAgent* a = agent.get()) a->SetAvatarFadeProcess(1.f - f);
            if (f >= 1.f) break;
            auto wait = eng::realSeconds(kStep);
            co_await wait;
        }
    }

    // Input is switched off for the whole game while the avatar appears. m_fadingIn records that
    // this task owes the input and the body lock back, for the callers that stop it midway.
    static eng::Task fadeIn(eng::Ref<KernoAvatarAgent> agent, float fadeDuration) {
        ExternalInput::Instance().enable = false;
        if (KernoAvatarAgent* a = agent.get()) {
            a->m_fadingIn = true;
            a->m_physics->SetPhysicsLockState(true);
            a->SetAvatarFadeState(true);
        }
        // The loop leaves before it writes a full 1; finishInterruptedFadeIn does that, at the
        // normal end too. A duration of 0 should go straight there.
        for (eng::Elapsed t(eng::Elapsed::Real); !t.over(fadeDuration);) {
            if (KernoAvatarAgent* a = agent.get()) a->SetAvatarFadeProcess(t.fraction(fadeDuration));
            auto wait = eng::realSeconds(kStep);
            co_await wait;
        }
        // If the agent was destroyed during the fade, the input must still come back, since the
        // switch is global and would otherwise stay off.
        if (KernoAvatarAgent* a = agent.get()) a->finishInterruptedFadeIn();
        else ExternalInput::Instance().enable = true;
    }

    static eng::Task shake(eng::Ref<KernoAvatarAgent> agent, float totalTime, glm::vec3 dir) {
        const auto& settings = GloableMaterialSettingConfig::config();
        const float fullRange = settings.shakeRange;
        const float frequence = settings.shakeFrequence;
        if (KernoAvatarAgent* a = agent.get())
            a->ForeachAllAvatarMaterials([](eng::Material& m) {
                // Clears what a stopped shake may have left, so the new one does not start from an
                // old offset.
                m.setFloat("_vertexMotionRange", 0.f);
                m.setVector("_vertexMotionDir", glm::vec4(0.f));
            });
        // The range falls linearly to 0 over totalTime; the phase moves on by frequence a step.
        for (eng::Elapsed t(eng::Elapsed::Real); !t.over(totalTime);) {
            KernoAvatarAgent* a = agent.get();
            if (!a) co_return;
            // The direction goes in xyz and the phase in w: 0.1 s in, five steps have passed and w
            // is 5 x frequence. Counting steps from elapsed time keeps the phase right when a
            // frame takes longer than a step.
            const glm::vec4 motion(dir, frequence * static_cast<float>(t.steps(kStep)));
            const float range = fullRange * (1.f - t.fraction(totalTime));
            a->ForeachAllAvatarMaterials([&](eng::Material& m) {
                m.setVector("_vertexMotionDir", motion);
                m.setFloat("_vertexMotionRange", range);
            });
            auto wait = eng::realSeconds(kStep);
            co_await wait;
        }
        if (KernoAvatarAgent* a = agent.get())
            a->ForeachAllAvatarMaterials([](eng::Material& m) {
                // Undoes the keyword that BeginShake enabled; the task itself never turns it on.
                m.setFloat("_vertexMotionRange", 0.f);
                m.disableKeyword("VERTEX_MOTION");
            });
    }
};

// velocity and m_orientations are initialised from the driver, so m_physics must be declared
// before them in the class: members are initialised in declaration order, whatever the order
// written here.
KernoAvatarAgent::KernoAvatarAgent()
    : m_physics(std::make_unique<AvatarPhysics>()), velocity(m_physics->velocity), m_orientations(m_physics->m_orientations) {}

KernoAvatarAgent::~KernoAvatarAgent() = default;

void KernoAvatarAgent::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("m_config", m_config);
    f.get("unscaleAvatarBodyRange", unscaleAvatarBodyRange);
    f.get("avatarAttackRange", avatarAttackRange);
    f.get("positionBufferSize", positionBufferSize);
    if (fields.contains("backPivot")) backPivot = ctx.object(fields["backPivot"]);
    if (fields.contains("m_HpPivot")) m_HpPivot = ctx.object(fields["m_HpPivot"]);
    if (fields.contains("m_bodyFront")) m_bodyFront = ctx.object(fields["m_bodyFront"]);
    if (fields.contains("m_animation")) m_animation = ctx.component<eng::Animator>(fields["m_animation"]);
    // m_animation and m_WeaponHandle may be left out of the template: onEnable then looks for them
    // on the object.
    if (fields.contains("m_WeaponHandle")) m_WeaponHandle = ctx.component<WeaponHandle>(fields["m_WeaponHandle"]);
}

eng::Animator* KernoAvatarAgent::animator() const { return m_animation.get(); }

// Takes the x scale alone, so it expects an avatar scaled evenly: a range of 0.5 at scale 2 gives
// 1.
float KernoAvatarAgent::avatarRange() const { return unscaleAvatarBodyRange * transform().localScale().x; }

// ---- lifecycle ----

void KernoAvatarAgent::onEnable() {
    if (!m_animation) m_animation = object()->getComponent<eng::Animator>();
    // The animation moves the avatar, up to the walls in its way.
    if (eng::Animator* anim = animator())
        anim->setRootMotionHandler([self = eng::Ref<KernoAvatarAgent>(this), moved = eng::Ref<eng::Animator>(anim)](
                                       const glm::vec3& travel) {
            // The handler may outlive what it captured, hence the weak references. With a body the
            // travel is cut by travelUntilStill; without one it is applied whole.
            eng::Animator* a = moved.get();
            if (!a) return;
            KernoAvatarAgent* agent = self.get();
            eng::RigidBody* body = agent ? agent->m_physics->m_rigid.get() : nullptr;
            a->transform().translate(body ? eng::Physics::travelUntilStill(*body, travel) : travel);
        });
    // Comes before the fade-in is finished below, because unlocking works through the body and
    // capsule that Initialize stores.
    m_physics->Initialize(this);
    // A fade-in that a deactivation cut short: shown, and the input back.
    if (m_fadingIn) finishInterruptedFadeIn();
    m_eventGroup.AddEvent(AvatarBattleEventType::avatarDead, EventCallBack(this, &KernoAvatarAgent::OnAvatarDead));
    if (!m_WeaponHandle) m_WeaponHandle = Weapon::FindOnActiveParts<WeaponHandle>(object());
    positionBuffer.clear();
}

void KernoAvatarAgent::update() {
    UpdateMaterialAgent();
    Avatar* a = avatar.get();
    // Written for the player's camp alone, as the global holds a single position; it is taken one
    // unit above the avatar's origin.
    if (a && a->ObjectCamp() == Camp::player)
        eng::ShaderGlobals::setVector("cullTargetPosWS", glm::vec4(transform().position() + glm::vec3(0.f, 1.f, 0.f), 0.f));
    UpdatePositionBuffer();
}

void KernoAvatarAgent::lateUpdate() { m_physics->OnLateUpdate(); }

void KernoAvatarAgent::UpdateMaterialAgent() {
    Avatar* a = avatar.get();
    if (a && m_materialAgents) m_materialAgents->UpdateStateMask(a->m_stateMask());
}

// Keeps a trail of recent positions, oldest first. It grows by one an update until it holds
// positionBufferSize entries. From then on a position enters only when it is 2 or more from the
// last one recorded, and pushes out the oldest, so a standing avatar does not wipe its trail. A
// locked body records nothing.
void KernoAvatarAgent::UpdatePositionBuffer() {
    if (!m_physics->PhysicState()) return;
    const glm::vec3 pos = transform().position();
    if (static_cast<int32_t>(positionBuffer.size()) >= positionBufferSize) {
        if (glm::distance(pos, lastPos) < 2.f) return;
        positionBuffer.pop_front();
    }
    positionBuffer.push_back(pos);
    lastPos = pos;
}

void KernoAvatarAgent::SetPosition(glm::vec3 position) {
    transform().setPosition(position);
    // The old trail leads to the place just left, so it is dropped and restarted with three copies
    // of the new position.
    positionBuffer.clear();
    for (int i = 0; i < 3; ++i) positionBuffer.push_back(position);
}

// An agent without an avatar counts as normal.
bool KernoAvatarAgent::IfInNormalBehavior() const {
    Avatar* a = avatar.get();
    return !a || a->CheckIfNormalBehaviorState();
}

// ---- animation ----

void KernoAvatarAgent::PlayClip(const std::string& name, float fadeTime) {
    eng::Animator* anim = animator();
    // A fade leaves the playback speed as it is, so a scale set by PlayClipScale carries over into
    // the new clip. Below 0.0001 the clip is cut in at once, from its start and at speed 1.
    if (fadeTime >= 0.0001f) {
        if (anim) anim->crossFade(name, fadeTime, 0);
        return;
    }
    m_clipScale = 1.f;
    if (!anim) return;
    anim->setSpeed(1.f);
    anim->play(name, 0, 0.f);
    // A zero step brings the pose up to date now instead of at the animator's next update.
    anim->update(0.f);
}

void KernoAvatarAgent::PlayClipScale(float factor) {
    // Kept beside the animator's own speed so that clipScale() has an answer when there is no
    // animator.
    m_clipScale = factor;
    if (eng::Animator* anim = animator()) anim->setSpeed(factor);
}

void KernoAvatarAgent::PlayClipAt(const std::string& name, float timeNormalize) {
    if (eng::Animator* anim = animator()) anim->play(name, 0, timeNormalize);
}

float KernoAvatarAgent::clipScale() const {
    eng::Animator* anim = animator();
    return anim ? anim->speed() : m_clipScale;
}

bool KernoAvatarAgent::ifApplyRootMotion() const {
    eng::Animator* anim = animator();
    return anim ? anim->applyRootMotion() : m_rootMotion;
}

void KernoAvatarAgent::ifApplyRootMotion(bool on) {
    m_rootMotion = on;
    if (eng::Animator* anim = animator()) anim->setApplyRootMotion(on);
    // A locked body is already kinematic and must stay so: switching root motion off would
    // otherwise make it dynamic in the middle of a fade.
    if (!m_physics->PhysicState()) return;
    eng::RigidBody* body = m_physics->m_rigid.get();
    if (!body) return;
    // With root motion the animation's travel moves the node, so the body stops and turns
    // kinematic; without it the stored velocity drives the body again.
    if (on) {
        body->setVelocity(glm::vec3(0.f));
        body->setKinematic(true);
    } else {
        body->setKinematic(false);
    }
}

// ---- movement and facing ----

glm::vec3 KernoAvatarAgent::TransformCameraInputToWorld(glm::vec2 dir) const {
    // Without a main camera the screen's right is +x and its up is +z.
    glm::vec3 right(1.f, 0.f, 0.f), up(0.f, 0.f, 1.f);
    if (const eng::Camera* cam = eng::Camera::main()) {
        // For a camera tilted down, up keeps a part along the ground that points away from the
        // viewer, so (0, 1) means away on screen. The result is not of unit length: (1, 1) gives
        // about 1.41, which is why the callers normalise it.
        right = eng::safeNormalize(kernoAvatarAgentFlat(cam->right()));
        up = eng::safeNormalize(kernoAvatarAgentFlat(cam->up()));
    }
    return glm::vec3(dir.x * right.x + dir.y * up.x, 0.f, dir.x * right.z + dir.y * up.z);
}

glm::vec3 KernoAvatarAgent::GetAvatarForward() const { return eng::safeNormalize(kernoAvatarAgentFlat(transform().forward())); }

// Only the direction of dir counts: (0.3, 0) moves at the full speed. A zero dir stops the avatar
// and keeps its facing.
void KernoAvatarAgent::Move(glm::vec2 dir, float speed) {
    const glm::vec3 d = eng::safeNormalize(TransformCameraInputToWorld(dir));
    m_physics->SetVelocity(d * speed, false);
    if (dir != glm::vec2(0.f)) m_physics->SetOrientations(d);
}

// Moves against the vector, its length on the ground being the speed, and leaves the facing alone.
void KernoAvatarAgent::Move(glm::vec3 vector) { m_physics->SetVelocity(-vector, false); }

void KernoAvatarAgent::Move(glm::vec3 targetDir, float speed) {
    const glm::vec3 d = eng::safeNormalize(kernoAvatarAgentFlat(targetDir));
    m_physics->SetVelocity(d * speed, false);
    m_physics->SetOrientations(d);
}

// Facing and movement are separate here, so an avatar can step sideways or back while it looks at
// a target. SetOrientations flattens and normalises targetDir itself.
void KernoAvatarAgent::Move(glm::vec3 targetDir, glm::vec3 moveDir, float speed) {
    m_physics->SetVelocity(eng::safeNormalize(kernoAvatarAgentFlat(moveDir)) * speed, false);
    m_physics->SetOrientations(targetDir);
}

// Uses the node's present forward, not a facing asked for earlier in the frame that the late
// update has yet to apply.
void KernoAvatarAgent::SetVelocity(float speed) { m_physics->SetVelocity(GetAvatarForward() * speed, false); }

void KernoAvatarAgent::Stop() { m_physics->SetVelocity(glm::vec3(0.f), false); }

void KernoAvatarAgent::Rotation(glm::vec2 dir, bool immediate) {
    // Input of length 0.1 or less is ignored, so a stick near its centre does not turn the avatar.
    if (glm::length(dir) <= 0.1f) return;
    const glm::vec3 d = eng::safeNormalize(TransformCameraInputToWorld(dir));
    // Turns the node now, for code that reads the forward later in the same frame; otherwise the
    // turn waits for the late update. The facing is stored in both cases, or the late update would
    // turn the node back.
    if (immediate && d != glm::vec3(0.f)) transform().lookAlong(d);
    m_physics->SetOrientations(d);
}

void KernoAvatarAgent::Rotation(glm::vec3 target, bool immediate) {
    // target is a point in the world, its height ignored. Straight above or below the avatar the
    // direction is zero and the facing stays.
    const glm::vec3 d = eng::safeNormalize(kernoAvatarAgentFlat(target - transform().position()));
    if (immediate && d != glm::vec3(0.f)) transform().lookAlong(d);
    m_physics->SetOrientations(d);
}

// The second argument has no effect: the turn always waits for the late update.
void KernoAvatarAgent::LookAt(glm::vec3 target, bool) {
    m_physics->SetOrientations(kernoAvatarAgentFlat(target) - kernoAvatarAgentFlat(transform().position()));
}

// ---- materials, fades and shake ----

void KernoAvatarAgent::AvatarAwake() {
    std::vector<eng::MeshRenderer*> renderers;
    for (eng::MeshRenderer* r : object()->getComponentsInChildren<eng::MeshRenderer>(false))
        if (r->enabled()) renderers.push_back(r);
    Avatar* a = avatar.get();
    // Disabled renderers were left out above, so fades and shakes do not reach them through this
    // agent. The avatar should be set beforehand, or its property is passed as null.
    m_materialAgents = std::make_unique<AvatarMaterialAgent>(std::move(renderers), a ? a->m_property.get() : nullptr);
}

void KernoAvatarAgent::SetAvatarFadeState(bool fadeOn) {
    if (m_materialAgents) m_materialAgents->SetAvatarFadeState(fadeOn);
}

void KernoAvatarAgent::SetAvatarFadeProcess(float amount) {
    if (m_materialAgents) m_materialAgents->SetAvatarFadeProcess(amount);
}

void KernoAvatarAgent::BeginAvatarFadeOut(float fadeDuration) { tasks().start(AgentTasks::fadeOut(this, fadeDuration)); }

void KernoAvatarAgent::DoAvatarFadeIn(float fadeDuration) { tasks().start(AgentTasks::fadeIn(this, fadeDuration)); }

void KernoAvatarAgent::OnAvatarDead(EventInfos&) { BeginAvatarFadeOut(1.f); }

// The one way out of a fade-in, finished or cut short: full amount, fade state off, body unlocked,
// input on. Clearing the flag first marks the debt as paid, so a later shake or enable does not
// repeat it.
void KernoAvatarAgent::finishInterruptedFadeIn() {
    m_fadingIn = false;
    SetAvatarFadeProcess(1.f);
    SetAvatarFadeState(false);
    m_physics->SetPhysicsLockState(false);
    ExternalInput::Instance().enable = true;
}

void KernoAvatarAgent::BeginShake(glm::vec3 dir) {
    // Stops fades as well as an earlier shake, as they share one task host.
    tasks().stopAll();
    // A fade-in cut short still gives the body and the input back.
    if (m_fadingIn) finishInterruptedFadeIn();
    ForeachAllAvatarMaterials([](eng::Material& m) { m.enableKeyword("VERTEX_MOTION"); });
    tasks().start(AgentTasks::shake(this, GloableMaterialSettingConfig::config().shakeTime, eng::safeNormalize(dir)));
}

void KernoAvatarAgent::EndShake() {
    tasks().stopAll();
    if (m_fadingIn) finishInterruptedFadeIn();
    // The motion range may stay at its last value; with the keyword off that does not matter, and
    // the next shake resets it first.
    ForeachAllAvatarMaterials([](eng::Material& m) { m.disableKeyword("VERTEX_MOTION"); });
}

// ---- weapon socket ----

void KernoAvatarAgent::SwitchWeapon(eng::Object* weaponObject) {
    WeaponHandle* handle = m_WeaponHandle.get();
    if (!handle || !weaponObject) return;
    SetItemInHand(weaponObject);
    // The weapon's renderer joins the material agent, so that it takes part in the avatar's fades.
    if (m_materialAgents)
        if (auto* r = Weapon::FindOnActiveParts<eng::MeshRenderer>(weaponObject)) m_materialAgents->AddRender(r);
    handle->SwitchWeapon(weaponObject);
}

void KernoAvatarAgent::SetItemInHand(eng::Object* item) {
    if (!item) return;
    eng::Transform& t = item->transform();
    // Read before the parent changes and written back at the end, so the item keeps its own offset
    // under either pivot.
    const glm::vec3 localPosition = t.localPosition();
    const glm::vec3 localEuler = t.localEulerAngles();
    if (WeaponHandle* handle = m_WeaponHandle.get()) {
        Avatar* a = avatar.get();
        eng::Object* back = backPivot.get();
        // The hand is the fallback: the item goes on the back only when the avatar has its weapon
        // put away and a back pivot exists. Without a weapon handle there is no socket, and the
        // item is hidden.
        const bool inHand = !a || a->ifWeaponInHand || !back;
        item->setParent(inHand ? handle->object() : back, false);
    } else {
        item->setActive(false);
    }
    t.setLocalPosition(localPosition);
    t.setLocalEulerAngles(localEuler);
}

// ---- visitors ----

void KernoAvatarAgent::ForeachAllAvatarRenders(const std::function<void(eng::MeshRenderer&)>& callBack) {
    if (m_materialAgents) m_materialAgents->ForeachAllAvatarRenders(callBack);
    // The weapon comes after the body, and is passed over while the handle, the weapon or its
    // model is absent.
    if (WeaponHandle* handle = m_WeaponHandle.get())
        if (Weapon* w = handle->weapon())
            if (eng::MeshRenderer* r = w->weaponModel.get()) callBack(*r);
}

void KernoAvatarAgent::ForeachAllAvatarMaterials(const std::function<void(eng::Material&)>& callBack) {
    if (m_materialAgents) m_materialAgents->ForeachAllAvatarMaterials(callBack);
    if (WeaponHandle* handle = m_WeaponHandle.get())
        if (eng::Material* m = handle->GetWeaponMat()) callBack(*m);
}

} // namespace KernoAgentSpace
