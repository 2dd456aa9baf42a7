/*
 * Switches a character model between animation and a physics-driven ragdoll. Loading gathers the
 * limb bodies and colliders and leaves them frozen. Enabling the component looks up the avatar's
 * own body, capsule and animator, gathers the renderers, then releases the limbs. Disabling gives
 * control back to the animator and the capsule, while a task moves the model to its hips and fades
 * it in. The limb and renderer lists are shared by both directions, so they must be filled before
 * either switch runs.
 */
#include "combat/agent/RagdollComponent.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/SkinnedMeshRenderer.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resource/ConfigAsset.h"
#include "engine/task/Task.h"

ENG_REGISTER_COMPONENT(RagdollComponent, "RagdollComponent");

namespace {
// A limb while the ragdoll is off: held by its bone, colliding with nothing.
void freeze(eng::RigidBody& rb) {
    // EnableRagdollSystem undoes each of these four settings. One added here needs its counterpart
    // there, or the limb stays held when it should fall.
    rb.setDrag(9999.f);
    rb.setAngularDrag(9999.f);
    rb.setConstraints(eng::RigidBody::FreezeAll);
    rb.setKinematic(true);
}

} // namespace

void RagdollComponent::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("animationCrossFadeTime", animationCrossFadeTime);
    f.get("matFadeTime", matFadeTime);
    f.get("defaultResetAnimationName", defaultResetAnimationName);
    f.get("nameList", nameList);
    if (fields.contains("hipsTrans")) hipsTrans = ctx.object(fields["hipsTrans"]);
    // References that resolve to no body are dropped, so nameList, read separately above, need not
    // match rigidList index by index.
    if (auto it = fields.find("rigidList"); it != fields.end() && it->is_array())
        for (const auto& ref : *it)
            if (auto* rb = ctx.component<eng::RigidBody>(ref)) rigidList.emplace_back(rb);
    if (auto it = fields.find("colliderList"); it != fields.end() && it->is_array())
        for (const auto& ref : *it)
            if (auto* c = ctx.component<eng::Collider>(ref)) colliderList.emplace_back(c);
    if (auto it = fields.find("limbs"); it != fields.end() && it->is_array()) {
        for (const auto& limb : *it) {
            if (!limb.is_object() || !limb.contains("part") || !limb.contains("components")) {
                eng::logError("template {}: a ragdoll limb needs a part and its components", ctx.name);
                continue;
            }
            const auto& name = limb["part"];
            // A plain string is wrapped into a reference object before the lookup: "Body/Hips"
            // becomes {"$ref": "Body/Hips"}. Any other value is passed on as it is.
            eng::Object* part = ctx.object(name.is_string() ? nlohmann::json{{"$ref", name}} : name);
            if (!part) continue; // logged by the lookup
            addLimb(part, limb["components"], ctx);
        }
    }
    // Runs after both sources have been read, so bodies made from "limbs" are frozen too. Drag
    // loaded from the template does not last: freezing sets 9999 and enabling the ragdoll sets 0.
    for (auto& rb : rigidList)
        if (eng::RigidBody* b = rb.get()) freeze(*b);
    for (auto& c : colliderList)
        if (eng::Collider* col = c.get()) col->setEnabled(false);
}

// Adds the listed components to one part. A bad entry is logged and skipped without giving up the
// rest of the limb.
void RagdollComponent::addLimb(eng::Object* part, const nlohmann::json& components, eng::TemplateContext& ctx) {
    if (!components.is_array()) return;
    bool named = false;
    for (const auto& c : components) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            eng::logError("template {}: a component of the ragdoll limb {} has no type", ctx.name, part->name());
            continue;
        }
        auto comp = eng::ComponentRegistry::make(c["type"].get<std::string>());
        if (!comp) {
            eng::logError("template {}: unknown component type {} on the ragdoll limb {}", ctx.name,
                          c["type"].get<std::string>(), part->name());
            continue;
        }
        // The component is attached before its fields are read. If reading throws, it stays on the
        // part and still enters the lists below.
        eng::Component* raw = part->addComponent(std::move(comp));
        try {
            raw->load(c, ctx);
        } catch (const std::exception& e) {
            eng::logError("template {}: bad fields for {} on the ragdoll limb {}: {}", ctx.name, raw->typeName(),
                          part->name(), e.what());
        }
        // Only bodies and colliders are listed, since only they are switched later; a joint is
        // just attached. The part's name is added once, with its first body: a body plus a box
        // collider gives one name, one body and one collider.
        if (auto* rb = dynamic_cast<eng::RigidBody*>(raw)) {
            rigidList.emplace_back(rb);
            if (!named) nameList.push_back(part->name());
            named = true;
        } else if (auto* col = dynamic_cast<eng::Collider*>(raw)) {
            colliderList.emplace_back(col);
        }
    }
}

void RagdollComponent::onEnable() {
    m_baseRigid = object()->getComponent<eng::RigidBody>();
    m_baseCapsule = object()->getComponent<eng::CapsuleCollider>();
    m_Animator = object()->getComponent<eng::Animator>();
    // Must come before the switch, which changes the materials of the renderers collected here.
    // The stand-up later uses the same lists.
    CollectedRender();
    EnableRagdollSystem();
}

void RagdollComponent::onDisable() { DisableRagdollSystem(); }

// Leaves the component's enabled flag alone and does not collect the renderers again.
void RagdollComponent::SwitchState(bool on) { on ? EnableRagdollSystem() : DisableRagdollSystem(); }

void RagdollComponent::CollectedRender() {
    skinRenderList.clear();
    meshRenderList.clear();
    for (eng::MeshRenderer* r : object()->getComponentsInChildren<eng::MeshRenderer>(false)) {
        if (!r->enabled()) continue;
        // A renderer goes into exactly one list, so ForeachMaterials does not visit it twice.
        if (eng::SkinnedMeshRenderer* s = r->asSkinned()) skinRenderList.emplace_back(s);
        else meshRenderList.emplace_back(r);
    }
}

void RagdollComponent::ForeachMaterials(const std::function<void(eng::Material&)>& callBack) {
    for (size_t i = 0; i < skinRenderList.size(); ++i)
        if (eng::SkinnedMeshRenderer* r = skinRenderList[i].get())
            for (eng::Material* m : r->materials())
                if (m) callBack(*m);
    for (size_t i = 0; i < meshRenderList.size(); ++i)
        if (eng::MeshRenderer* r = meshRenderList[i].get())
            for (eng::Material* m : r->materials())
                if (m) callBack(*m);
}

// Bodies that no longer exist are skipped. The size is read again on every pass, so a callback may
// append to the list.
void RagdollComponent::ForeachRigidComponent(const std::function<void(eng::RigidBody&)>& callBack) {
    for (size_t i = 0; i < rigidList.size(); ++i)
        if (eng::RigidBody* rb = rigidList[i].get()) callBack(*rb);
}

void RagdollComponent::ForeachColliderComponent(const std::function<void(eng::Collider&)>& callBack) {
    for (size_t i = 0; i < colliderList.size(); ++i)
        if (eng::Collider* c = colliderList[i].get()) callBack(*c);
}

void RagdollComponent::EnableRagdollSystem() {
    // The animator goes off first; left running, it would keep posing the bones that physics is
    // about to move.
    if (eng::Animator* a = m_Animator.get()) a->setEnabled(false);
    ForeachMaterials([](eng::Material& m) { m.disableKeyword("_CLIP_FADE"); });
    ForeachRigidComponent([](eng::RigidBody& rb) {
        rb.setDrag(0.f);
        rb.setAngularDrag(0.f);
        rb.setConstraints(eng::RigidBody::None);
        rb.setKinematic(false);
        rb.setVelocity(glm::vec3(0.f));
    });
    ForeachColliderComponent([](eng::Collider& c) { c.setEnabled(true); });
    // The upright capsule would otherwise collide with the limbs inside it, and the kinematic base
    // body keeps the avatar's root from falling on its own.
    if (eng::CapsuleCollider* capsule = m_baseCapsule.get()) capsule->setEnabled(false);
    if (eng::RigidBody* body = m_baseRigid.get()) body->setKinematic(true);
}

eng::Task RagdollComponent::RestartAnimationSystem() {
    // The component can be destroyed during a wait, so the pointer is fetched again from this
    // reference after each one, and the task ends if it is gone.
    eng::Ref<RagdollComponent> ragdoll(this);
    RagdollComponent* r = this;
    r->ForeachMaterials([](eng::Material& m) { m.enableKeyword("_CLIP_FADE"); });
    if (eng::Object* hips = r->hipsTrans.get()) r->hipsTransPos = hips->transform().position();
    auto settle = eng::realSeconds(0.04);
    co_await settle;
    r = ragdoll.get();
    if (!r) co_return;
    // The root takes the hips' full position, height included: hips at (3, 0.2, 5) put the model's
    // origin at (3, 0.2, 5).
    r->transform().setPosition(r->hipsTransPos);
    // The time is checked before the wait. With matFadeTime at 1, a pass begun at 0.99 s still
    // writes its value at about 1.01 s.
    for (eng::Elapsed t(eng::Elapsed::Real); !t.over(r->matFadeTime);) {
        auto wait = eng::realSeconds(0.02);
        co_await wait;
        r = ragdoll.get();
        if (!r) co_return;
        const float amount = t.fraction(r->matFadeTime);
        r->ForeachMaterials([amount](eng::Material& m) { m.setFloat("fadeBlockRange", amount); });
    }
}

void RagdollComponent::DisableRagdollSystem() {
    // On an inactive object nothing changes: no task starts and the limbs stay as they are.
    if (!object() || !object()->activeInHierarchy()) return;
    // An earlier stand-up still running would compete with the new one for the model's position
    // and fade value.
    tasks().stopAll();
    tasks().start(RestartAnimationSystem());
    if (eng::Animator* a = m_Animator.get()) {
        a->setEnabled(true);
        a->crossFade(defaultResetAnimationName, animationCrossFadeTime, 0);
        // A step of zero time applies the cross-fade's pose now, without advancing the animation.
        a->update(0.f);
        a->setApplyRootMotion(false);
    }
    ForeachRigidComponent([](eng::RigidBody& rb) { freeze(rb); });
    ForeachColliderComponent([](eng::Collider& c) { c.setEnabled(false); });
    if (eng::CapsuleCollider* capsule = m_baseCapsule.get()) capsule->setEnabled(true);
    if (eng::RigidBody* body = m_baseRigid.get()) {
        body->setKinematic(false);
        body->setDrag(0.f);
        body->setAngularDrag(0.1f);
        body->setVelocity(glm::vec3(0.f));
        // Keeps the capsule upright while leaving it free to turn about the y axis.
        body->setConstraints(eng::RigidBody::FreezeRotationX | eng::RigidBody::FreezeRotationZ);
    }
}

void RagdollComponent::CollectRagdollInfo() {
    m_baseRigid = object()->getComponent<eng::RigidBody>();
    m_baseCapsule = object()->getComponent<eng::CapsuleCollider>();
    nameList.clear();
    rigidList.clear();
    colliderList.clear();
    auto bodies = object()->getComponentsInChildren<eng::RigidBody>(true);
    for (size_t i = 0; i < bodies.size(); ++i) {
        // The avatar's own body is left out only as the first result, so this relies on the search
        // returning the object's own components before its children's. The capsules below follow
        // the same rule.
        if (i == 0 && bodies[i] == m_baseRigid.get()) continue;
        rigidList.emplace_back(bodies[i]);
        nameList.push_back(bodies[i]->object()->name());
    }
    auto capsules = object()->getComponentsInChildren<eng::CapsuleCollider>(true);
    for (size_t i = 0; i < capsules.size(); ++i) {
        if (i == 0 && capsules[i] == m_baseCapsule.get()) continue;
        colliderList.emplace_back(capsules[i]);
    }
    // Boxes and spheres are taken without exception, including one on the avatar's own object.
    for (auto* b : object()->getComponentsInChildren<eng::BoxCollider>(true)) colliderList.emplace_back(b);
    for (auto* s : object()->getComponentsInChildren<eng::SphereCollider>(true)) colliderList.emplace_back(s);
}
