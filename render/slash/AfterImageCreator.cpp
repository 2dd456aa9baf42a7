/*
 * Leaves fading copies of a character behind it by baking its skinned meshes at intervals and
 * drawing them with materials made for the copies. update drives the cycle: makeAfterImage takes a
 * copy from the pool or builds one, UpdateMats ages it, and Recovery returns it to the pool once
 * its Rate reaches 1. The renderer list filled in start sets the index that meshRender, ChildMesh
 * and Mats share, so start must run first. Disabling or destroying the component frees the live
 * copies, the pool and their common parent object.
 */
#include "render/slash/AfterImageCreator.h"

#include "engine/base/Time.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/SkinnedMeshRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(AfterImageCreator, "AfterImageCreator");

namespace {
constexpr const char* kShader = "Hidden/AfterImage";
}

void AfterImageObj::UpdateMats(const AfterImageCreator& creator, float deltaTime, int index) {
    // A LifeTime of 0 or less gives Rate 1 directly, which avoids the division and lets the next
    // update recycle the copy.
    Rate = LifeTime <= 0.f ? 1.f : std::clamp(TimeOut / LifeTime, 0.f, 1.f);
    const glm::vec4 colour = creator.AfterImageColor ? creator.AfterImageColor->Evaluate(Rate) : glm::vec4(1.f);
    for (auto& slot : Mats)
        for (auto& m : slot) {
            if (!m) continue;
            m->setColor("_AfterImageColor", colour);
            // The index is the place in the live list and shifts when an older copy leaves, so
            // both numbers are written again on each update. Index 0 gets reference 1 and queue
            // 3500, index 2 gets 3 and 3498.
            m->setFloat("_StencilRef", static_cast<float>(index + 1));
            m->setRenderQueue(3500 - index);
        }
    // Ageing after Rate is computed shows a new copy at Rate 0 first. With LifeTime 0.5 and steps
    // of 0.125 the rates are 0, 0.25, 0.5, 0.75 and 1.
    TimeOut += deltaTime;
}

void AfterImageObj::DisposeMeshData() {
    for (auto& r : ChildMesh)
        if (eng::MeshRenderer* mr = r.get()) mr->setMesh(nullptr);
}

// The record stays alive throughout: self owns it until the last line hands it to the pool. Its
// objects and materials are kept for reuse, while the baked meshes are released.
void AfterImageObj::Recovery(std::vector<std::unique_ptr<AfterImageObj>>& pool, std::unique_ptr<AfterImageObj> self) {
    DisposeMeshData();
    if (eng::Object* go = ParentGO.get()) go->setActive(false);
    pool.push_back(std::move(self));
}

void AfterImageObj::DisposeData() {
    DisposeMeshData();
    Mats.clear();
    if (eng::Object* go = ParentGO.get()) eng::Object::destroy(go);
    ParentGO.reset();
}

void AfterImageCreator::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("IsCreate", IsCreate);
    f.get("IntervalTime", IntervalTime);
    f.get("LifeTime", LifeTime);
    if (const nlohmann::json* g = f.find("AfterImageColor")) {
        eng::Gradient grad;
        // The gradient is read into a local first, so a malformed list leaves AfterImageColor as
        // it was. With no gradient set, UpdateMats uses white.
        if (grad.read(*g)) AfterImageColor = grad;
        else f.reject("AfterImageColor", "not a list of colour keys");
    }
    f.get("RimScale", RimScale);
    f.getColor("RimColor", RimColor);
    f.get("mIsMirror", mIsMirror);
}

void AfterImageCreator::start() {
    meshRender.clear();
    // Inactive renderers are listed too, because a part may be switched on later; makeAfterImage
    // checks their state at the moment of baking.
    for (eng::SkinnedMeshRenderer* r : object()->getComponentsInChildren<eng::SkinnedMeshRenderer>(true)) meshRender.emplace_back(r);
    auto shader = eng::Shader::find(kShader);
    // Without a usable shader the member stays null here and update returns before creating
    // anything.
    if (shader && !shader->isError()) mAfterImageShader = shader;
}

void AfterImageCreator::update() {
    if (mIsMirror || meshRender.empty() || !mAfterImageShader) return;
    const float dt = eng::Time::deltaTime();
    mTimeOut += dt;
    if (mTimeOut >= IntervalTime) {
        // Subtracting the interval keeps the remainder, so the average spacing holds at uneven
        // frame rates. At most one copy is made per update: with an interval of 0.2 and a step of
        // 0.5, one is made and 0.3 is left for the next update.
        mTimeOut -= IntervalTime;
        if (IsCreate) makeAfterImage();
    }
    // Expired copies go before UpdateMats assigns new indices, and a copy that reached Rate 1 in
    // the last update has had that frame on screen. Walking backwards keeps the remaining indices
    // valid after an erase.
    for (size_t i = mActivedAfterImages.size(); i-- > 0;)
        if (mActivedAfterImages[i]->Rate >= 1.f) {
            auto obj = std::move(mActivedAfterImages[i]);
            mActivedAfterImages.erase(mActivedAfterImages.begin() + static_cast<std::ptrdiff_t>(i));
            // The raw pointer makes the call independent of when obj is emptied by the move.
            AfterImageObj* raw = obj.get();
            raw->Recovery(mAfterImagesPool, std::move(obj));
        }
    for (size_t i = mActivedAfterImages.size(); i-- > 0;) mActivedAfterImages[i]->UpdateMats(*this, dt, static_cast<int>(i));
}

void AfterImageCreator::makeAfterImage() {
    std::unique_ptr<AfterImageObj> obj;
    if (!mAfterImagesPool.empty()) {
        obj = std::move(mAfterImagesPool.back());
        mAfterImagesPool.pop_back();
        if (eng::Object* go = obj->ParentGO.get()) go->setActive(true);
        // A pooled copy still has Rate 1 from its last life; without this reset the loop in update
        // would recycle it at once.
        obj->TimeOut = 0.f;
        obj->Rate = 0.f;
    } else {
        obj = std::make_unique<AfterImageObj>();
        // The common parent is created without a parent of its own, so the copies stay where they
        // were left when the character moves on.
        if (!mParent) mParent = eng::Object::create(object()->name() + "_AfterImages");
        eng::Object* parentGO = eng::Object::create(object()->name() + "_AfterImage", mParent.get());
        obj->ParentGO = parentGO;
        for (size_t i = 0; i < meshRender.size(); ++i) {
            eng::Object* child = eng::Object::create("AfterImage_" + std::to_string(i), parentGO);
            auto* r = child->addComponent<eng::MeshRenderer>();
            r->castShadows = false;
            r->receiveShadows = false;
            std::vector<std::shared_ptr<eng::Material>> mats;
            const eng::SkinnedMeshRenderer* src = meshRender[i].get();
            // One material per slot of the source, and at least one even when the source is gone
            // or has none.
            const size_t slots = src ? std::max<size_t>(1, src->sharedMaterials().size()) : 1;
            for (size_t j = 0; j < slots; ++j) mats.push_back(std::make_shared<eng::Material>(mAfterImageShader, "AfterImage"));
            r->setSharedMaterials(mats);
            obj->ChildMesh.emplace_back(r);
            obj->Mats.push_back(std::move(mats));
        }
    }
    const glm::vec3 s = transform().lossyScale();
    // An odd number of negative axes reverses triangle winding, so the cull mode has to change
    // with it. Scale (-1, 1, 1) has product -1 and selects 1; (-1, -1, 1) has product 1 and
    // selects 2.
    const bool mirrored = s.x * s.y * s.z < 0.f;
    for (size_t i = 0; i < meshRender.size() && i < obj->ChildMesh.size(); ++i) {
        eng::SkinnedMeshRenderer* src = meshRender[i].get();
        eng::MeshRenderer* dst = obj->ChildMesh[i].get();
        if (!src || !dst) continue;
        eng::Transform& t = dst->transform();
        t.setLocalScale(src->transform().localScale());
        t.setPosition(src->transform().position());
        t.setRotation(src->transform().rotation());
        // Stays null when the source is hidden, disabled or has no mesh, so that part of the copy
        // has nothing to draw.
        std::shared_ptr<eng::Mesh> baked;
        if (src->object()->activeInHierarchy() && src->enabled() && src->mesh()) {
            baked = std::make_shared<eng::Mesh>(src->object()->name());
            src->bakeMesh(*baked);
        }
        dst->setMesh(std::move(baked));
        for (size_t j = 0; j < obj->Mats[i].size(); ++j) {
            auto& m = obj->Mats[i][j];
            const auto& shared = src->sharedMaterials();
            m->setTexture("_AfterImageMainTex", j < shared.size() && shared[j] ? shared[j]->getTexture("_MainTex") : nullptr);
            m->setFloat("_RimScale", RimScale);
            m->setColor("_RimColor", RimColor);
            m->setFloat("_CullMode", mirrored ? 1.f : 2.f);
        }
    }
    // Stored per copy, so a later change of the creator's LifeTime affects new copies alone.
    // Appending keeps the list ordered from oldest to newest.
    obj->LifeTime = LifeTime;
    mActivedAfterImages.push_back(std::move(obj));
}

void AfterImageCreator::HideAllAfterImage() {
    // Creation stays off until IsCreate is set again; the recycled copies remain in the pool.
    IsCreate = false;
    while (!mActivedAfterImages.empty()) {
        auto obj = std::move(mActivedAfterImages.back());
        mActivedAfterImages.pop_back();
        AfterImageObj* raw = obj.get();
        raw->Recovery(mAfterImagesPool, std::move(obj));
    }
}

void AfterImageCreator::SetRootEnable(bool on) {
    if (eng::Object* p = mParent.get()) p->setActive(on);
}

// AfterImageObj has no destructor that removes its scene object, so DisposeData must run before
// the lists are cleared. A second call finds empty lists and no parent and does nothing, which
// lets both onDisable and onDestroy use it.
void AfterImageCreator::disposeAll() {
    for (size_t i = mActivedAfterImages.size(); i-- > 0;) mActivedAfterImages[i]->DisposeData();
    for (size_t i = mAfterImagesPool.size(); i-- > 0;) mAfterImagesPool[i]->DisposeData();
    mActivedAfterImages.clear();
    mAfterImagesPool.clear();
    if (eng::Object* p = mParent.get()) eng::Object::destroy(p);
    mParent.reset();
}

void AfterImageCreator::onDisable() { disposeAll(); }

void AfterImageCreator::onDestroy() { disposeAll(); }
