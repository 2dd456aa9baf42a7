#include "combat/agent/KernoAvatarAgent.h"

#include "combat/config/AvatarConfig.h"
#include "core/input/ExternalInput.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/resource/ConfigAsset.h"
#include "engine/task/Task.h"

namespace KernoAgentSpace {

ENG_REGISTER_COMPONENT(KernoAvatarAgent, "KernoAvatarAgent");

namespace {
glm::vec3 flat(glm::vec3 v) { return glm::vec3(v.x, 0.f, v.z); }

eng::Task fadeIn(eng::Ref<KernoAvatarAgent> agent, float fadeDuration) {
    ExternalInput::Instance().enable = false;
    if (KernoAvatarAgent* a = agent.get()) {
        a->SetPhysicsLock(true);
        a->SetAvatarFadeState(true);
    }
    int n = fadeDuration > 0.f ? static_cast<int>(fadeDuration / 0.02f) : 0;
    while (n > 0) {
        if (KernoAvatarAgent* a = agent.get()) a->SetAvatarFadeProcess(1.f - static_cast<float>(n) * 0.02f / fadeDuration);
        --n;
        co_await eng::realSeconds(0.02);
    }
    if (KernoAvatarAgent* a = agent.get()) {
        a->SetAvatarFadeProcess(1.f);
        a->SetAvatarFadeState(false);
        a->SetPhysicsLock(false);
    }
    ExternalInput::Instance().enable = true;
}
} // namespace

void KernoAvatarAgent::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.getConfig("m_config", m_config);
    f.get("unscaleAvatarBodyRange", unscaleAvatarBodyRange);
    f.get("avatarAttackRange", avatarAttackRange);
    if (fields.contains("backPivot")) backPivot = ctx.object(fields["backPivot"]);
    if (fields.contains("m_HpPivot")) m_HpPivot = ctx.object(fields["m_HpPivot"]);
    if (fields.contains("m_bodyFront")) m_bodyFront = ctx.object(fields["m_bodyFront"]);
}

float KernoAvatarAgent::avatarRange() const { return unscaleAvatarBodyRange * transform().localScale().x; }

// ---- movement and facing ----

glm::vec3 KernoAvatarAgent::TransformCameraInputToWorld(glm::vec2 dir) const {
    // Without a main camera the screen's right is +x and its up is +z.
    glm::vec3 right(1.f, 0.f, 0.f), up(0.f, 0.f, 1.f);
    return glm::vec3(dir.x * right.x + dir.y * up.x, 0.f, dir.x * right.z + dir.y * up.z);
}

glm::vec3 KernoAvatarAgent::GetAvatarForward() const { return eng::safeNormalize(flat(transform().forward())); }

void KernoAvatarAgent::SetOrientations(glm::vec3 dir) {
    glm::vec3 d = eng::safeNormalize(flat(dir));
    if (d != glm::vec3(0.f)) m_orientations = d;
}

void KernoAvatarAgent::Move(glm::vec2 dir, float speed) {
    glm::vec3 d = TransformCameraInputToWorld(dir);
    velocity = eng::safeNormalize(d) * speed;
    if (dir != glm::vec2(0.f)) SetOrientations(d);
}

void KernoAvatarAgent::Move(glm::vec3 vector) { velocity = flat(-vector); }

void KernoAvatarAgent::Move(glm::vec3 targetDir, float speed) {
    glm::vec3 d = eng::safeNormalize(flat(targetDir));
    velocity = d * speed;
    SetOrientations(d);
}

void KernoAvatarAgent::Move(glm::vec3 targetDir, glm::vec3 moveDir, float speed) {
    velocity = eng::safeNormalize(flat(moveDir)) * speed;
    SetOrientations(targetDir);
}

void KernoAvatarAgent::SetVelocity(float speed) { velocity = GetAvatarForward() * speed; }

void KernoAvatarAgent::Stop() { velocity = glm::vec3(0.f); }

void KernoAvatarAgent::Rotation(glm::vec2 dir, bool immediate) {
    if (glm::length(dir) <= 0.1f) return;
    glm::vec3 d = eng::safeNormalize(TransformCameraInputToWorld(dir));
    if (immediate) transform().lookAlong(d);
    SetOrientations(d);
}

void KernoAvatarAgent::Rotation(glm::vec3 target, bool immediate) {
    glm::vec3 d = eng::safeNormalize(target - transform().position());
    if (immediate && d != glm::vec3(0.f)) transform().lookAlong(d);
    SetOrientations(d);
}

void KernoAvatarAgent::LookAt(glm::vec3 target, bool) { SetOrientations(flat(target) - flat(transform().position())); }

void KernoAvatarAgent::onEnable() {
    glm::vec3 f = GetAvatarForward();
    if (f != glm::vec3(0.f)) m_orientations = f;
}

void KernoAvatarAgent::lateUpdate() {
    if (glm::dot(GetAvatarForward(), m_orientations) < 0.99999f) transform().lookAlong(m_orientations);
}

// ---- animation ----

void KernoAvatarAgent::PlayClip(const std::string& name, float fadeTime) {
    (void)name;
    if (fadeTime < 0.0001f) m_clipScale = 1.f;
}

void KernoAvatarAgent::PlayClipScale(float factor) { m_clipScale = factor; }

// ---- presentation ----

void KernoAvatarAgent::DoAvatarFadeIn(float fadeDuration) { tasks().start(fadeIn(this, fadeDuration)); }

} // namespace KernoAgentSpace
