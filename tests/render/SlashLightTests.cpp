#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/SkinnedMeshRenderer.h"
#include "engine/object/Object.h"
#include "engine/physics/CapsuleCollider.h"
#include "render/light/AutoForcusLight.h"
#include "render/slash/AfterImageCreator.h"
#include "render/slash/SlashRender.h"
#include "support/EngineFixture.h"
#include "support/GfxFixture.h"
#include "support/VecNear.h"

#include <vector>

using namespace eng;
using testing_support::near;

namespace {
// A character with a capsule and two skinned renderers sharing one material.
class SlashLightTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        character = Object::create("Monster");
        character->transform().setPosition({1.f, 0.f, 2.f});
        character->addComponent<CapsuleCollider>()->setCenter({0.f, 1.f, 0.f});
        auto shared = std::make_shared<Material>(Shader::find("Avatar"), "skin");
        for (const char* n : {"Body", "Head"}) {
            auto* r = Object::create(n, character)->addComponent<SkinnedMeshRenderer>();
            r->setSharedMaterial(shared);
        }
        slashObject = Object::create("Slash");
        slashObject->transform().setEulerAngles({0.f, 90.f, 0.f});
    }
    Material* materialOf(int part) {
        return character->child(static_cast<size_t>(part))->getComponent<MeshRenderer>()->sharedMaterial().get();
    }
    Object* character = nullptr;
    Object* slashObject = nullptr;
};
} // namespace

// The light holds 0.2 s at full strength, fades in eleven steps of 0.02 s (100, 90, ..., 0)
// and then switches its keyword off; each renderer's own material carries it.
TEST_F(SlashLightTest, HoldThenElevenFadeSteps) {
    SlashRender::AddSlash(character, slashObject->transform());
    SlashRender* slash = character->getComponentInChildren<SlashRender>();
    ASSERT_NE(slash, nullptr);
    EXPECT_EQ(slash->object()->name(), "SlashRender");
    EXPECT_EQ(slash->object()->parent(), character);
    EXPECT_TRUE(near(slash->transform().position(), {1.f, 1.f, 2.f}));
    EXPECT_TRUE(near(slash->transform().forward(), slashObject->transform().forward()));
    ASSERT_EQ(slash->matList.size(), 2u);
    EXPECT_NE(materialOf(0), materialOf(1));
    for (int part : {0, 1}) {
        EXPECT_TRUE(materialOf(part)->isKeywordEnabled("SLASH_LIGHT"));
        EXPECT_FLOAT_EQ(materialOf(part)->getFloat("slashColorPow"), 100.f);
        EXPECT_EQ(materialOf(part)->getColor("slashColor"), glm::vec4(1.f, 0.f, 0.f, 1.f));
    }
    frames(1, 0.01);
    // The plane: world to the slash's space, origin at the hit point.
    const glm::mat4 m = materialOf(0)->getMatrix("SlashPlaneMatrix");
    EXPECT_TRUE(near(glm::vec3(m * glm::vec4(1.f, 1.f, 2.f, 1.f)), glm::vec3(0.f)));

    // Sample the strength each 0.01 s and keep its distinct values in order.
    std::vector<float> steps;
    for (int i = 0; i < 80 && slash->enabled(); ++i) {
        const float v = materialOf(0)->getFloat("slashColorPow");
        if (steps.empty() || steps.back() != v) steps.push_back(v);
        frames(1, 0.01);
    }
    ASSERT_EQ(steps.size(), 11u);
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], 100.f - 10.f * static_cast<float>(i), 1e-3f) << i;
    EXPECT_FALSE(slash->enabled());
    EXPECT_FALSE(materialOf(0)->isKeywordEnabled("SLASH_LIGHT"));
    EXPECT_TRUE(slash->matList.empty());
}

// A second hit during the fade moves the plane without restarting or raising the fade; a
// character whose renderers share one instance gets it once.
TEST_F(SlashLightTest, ASecondHitOnlyMovesThePlane) {
    auto inst = std::make_shared<Material>(Shader::find("Avatar"), "one");
    for (int part : {0, 1}) character->child(static_cast<size_t>(part))->getComponent<MeshRenderer>()->setMaterial(inst);
    SlashRender::AddSlash(character, slashObject->transform());
    SlashRender* slash = character->getComponentInChildren<SlashRender>();
    EXPECT_EQ(slash->matList.size(), 1u);
    frames(30, 0.01); // into the fade
    const float during = inst->getFloat("slashColorPow");
    EXPECT_LT(during, 100.f);
    slashObject->transform().setEulerAngles({0.f, 0.f, 0.f});
    character->transform().setPosition({4.f, 0.f, 0.f});
    SlashRender::AddSlash(character, slashObject->transform());
    EXPECT_EQ(character->getComponentsInChildren<SlashRender>().size(), 1u);
    EXPECT_TRUE(near(slash->transform().position(), {4.f, 1.f, 0.f}));
    frames(1, 0.001);
    EXPECT_LE(inst->getFloat("slashColorPow"), during);
    frames(30, 0.01);
    EXPECT_FALSE(slash->enabled());
}

namespace {
class FocusLightTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Object::create("Camera")->addComponent<Camera>();
        Object* o = Object::create("FocusLight");
        o->setActive(false);
        focus = o->addComponent<AutoForcusLight>();
        lamp = Object::create("Lamp", o)->addComponent<Light>();
        lamp->type = Light::Type::Point;
        focus->m_light = lamp;
        o->setActive(true);
        player = Object::create("Player");
        player->transform().setPosition({3.f, 0.f, 1.f});
    }
    AutoForcusLight* focus = nullptr;
    Light* lamp = nullptr;
    Object* player = nullptr;
};
} // namespace

// The focus light follows its target and shines only while the first sun on the avatar layer
// is at 0.8 or dimmer; without such a sun it stays as it is, without a target nothing moves.
TEST_F(FocusLightTest, ShinesWhileTheSunIsDimAndFollowsItsTarget) {
    EXPECT_EQ(AutoForcusLight::Instance(), focus);
    frames(1);
    EXPECT_TRUE(near(focus->transform().position(), glm::vec3(0.f)));
    focus->Refresh(player);
    lamp->setEnabled(false);
    frames(1);
    EXPECT_FALSE(lamp->enabled()); // no sun: unchanged
    EXPECT_TRUE(near(focus->transform().position(), {3.f, 1.f, 1.f}));

    Light* otherLayer = Object::create("Backdrop sun")->addComponent<Light>();
    otherLayer->cullingMask = Camera::layerBit(0);
    otherLayer->intensity = 0.1f;
    Light* sun = Object::create("Sun")->addComponent<Light>();
    struct Case {
        float intensity;
        bool on;
    };
    for (const Case c : {Case{0.8f, true}, Case{0.81f, false}, Case{0.3f, true}}) {
        sun->intensity = c.intensity;
        frames(1);
        EXPECT_EQ(lamp->enabled(), c.on) << c.intensity;
    }
}

// A looping controller starts again in the frame its run reaches the total, so the curve's end
// is never applied; a one-shot one stays at the end.
TEST_F(FocusLightTest, PointLightCurvesLoopOrHoldTheEnd) {
    for (bool loop : {true, false}) {
        Object* o = Object::create("Flicker");
        auto* light = o->addComponent<Light>();
        light->type = Light::Type::Point;
        o->setActive(false);
        auto* c = o->addComponent<PointLightController>();
        c->intensityCurve = AnimationCurve::Linear(0.f, 1.f, 1.f, 3.f);
        c->rangeCurve = AnimationCurve::Linear(0.f, 2.f, 1.f, 6.f);
        c->ifLoop = loop;
        o->setActive(true);
        frames(2, 0.25);
        EXPECT_NEAR(light->intensity, 2.f, 1e-4f);
        EXPECT_NEAR(light->range, 4.f, 1e-4f);
        frames(2, 0.25);
        EXPECT_NEAR(light->intensity, loop ? 1.f : 3.f, 1e-4f) << loop;
        Object::destroy(o);
    }
}

namespace {
// A character of two parts leaving after-images.
class AfterImageTest : public SlashLightTest {
protected:
    AfterImageCreator* creator(float life, float interval = 0.2f) {
        character->setActive(false);
        auto* c = character->addComponent<AfterImageCreator>();
        c->LifeTime = life;
        c->IntervalTime = interval;
        character->setActive(true);
        return c;
    }
};
} // namespace

// A frame longer than two intervals still makes one after-image; copies stand where the parts
// stand and age by their place in the live list (oldest: stencil 1, queue 3500).
TEST_F(AfterImageTest, OnePerFrameOldestFirstWithStencilAndQueue) {
    AfterImageCreator* c = creator(1.f);
    frames(1, 0.5);
    ASSERT_EQ(c->mActivedAfterImages.size(), 1u);
    frames(1, 0.2);
    ASSERT_EQ(c->mActivedAfterImages.size(), 2u);
    EXPECT_EQ(c->mParent->name(), "Monster_AfterImages");
    AfterImageObj& oldest = *c->mActivedAfterImages[0];
    AfterImageObj& newest = *c->mActivedAfterImages[1];
    ASSERT_EQ(oldest.ChildMesh.size(), 2u);
    EXPECT_EQ(oldest.ChildMesh[0]->object()->name(), "AfterImage_0");
    EXPECT_TRUE(near(oldest.ChildMesh[1]->transform().position(), character->child(1)->transform().position()));
    EXPECT_FLOAT_EQ(oldest.Mats[0][0]->getFloat("_StencilRef"), 1.f);
    EXPECT_EQ(oldest.Mats[0][0]->renderQueue(), 3500);
    EXPECT_FLOAT_EQ(newest.Mats[0][0]->getFloat("_StencilRef"), 2.f);
    EXPECT_EQ(newest.Mats[0][0]->renderQueue(), 3499);
    EXPECT_FLOAT_EQ(oldest.Mats[1][0]->getFloat("_CullMode"), 2.f);

    c->HideAllAfterImage();
    EXPECT_TRUE(c->mActivedAfterImages.empty());
    EXPECT_EQ(c->mAfterImagesPool.size(), 2u);
    frames(1, 0.3);
    EXPECT_TRUE(c->mActivedAfterImages.empty()); // IsCreate is off
}

// With no life an after-image is drawn once and recycled in the next frame; the pool keeps it
// for the next one. A mirrored character culls the other side.
TEST_F(AfterImageTest, ZeroLifeRecyclesAndMirroringFlipsCulling) {
    character->transform().setLocalScale({-1.f, 1.f, 1.f});
    AfterImageCreator* c = creator(0.f);
    frames(1, 0.2);
    ASSERT_EQ(c->mActivedAfterImages.size(), 1u);
    EXPECT_FLOAT_EQ(c->mActivedAfterImages[0]->Mats[0][0]->getFloat("_CullMode"), 1.f);
    frames(1, 0.05);
    EXPECT_TRUE(c->mActivedAfterImages.empty());
    ASSERT_EQ(c->mAfterImagesPool.size(), 1u);
    EXPECT_FALSE(c->mAfterImagesPool[0]->ParentGO->activeSelf());
    frames(1, 0.2);
    EXPECT_EQ(c->mActivedAfterImages.size(), 1u);
    EXPECT_TRUE(c->mAfterImagesPool.empty());
    character->setActive(false);
    EXPECT_FALSE(c->mParent);
}

// Each after-image is the skinned pose baked when it was made: its corners stand where the
// bones held them then, and a later pose changes only the later copy.
TEST_F(AfterImageTest, EachCopyBakesTheSkinnedPoseOfItsMoment) {
    MeshBuilder b;
    b.box({0.2f, 1.f, 0.2f}, glm::vec4(1.f));
    auto mesh = b.build("arm");
    ASSERT_TRUE(mesh->setSkin(std::vector<SkinWeights>(mesh->vertices().size())));
    Object* bone = Object::create("Bone", character);
    auto* body = character->child(0)->getComponent<SkinnedMeshRenderer>();
    body->setMesh(mesh);
    body->setBones({bone}, {glm::inverse(bone->transform().localToWorld())});
    bone->transform().setLocalEulerAngles({0.f, 0.f, 90.f});
    bone->transform().setLocalPosition({0.f, 1.f, 0.f});

    AfterImageCreator* c = creator(5.f);
    frames(1, 0.2);
    ASSERT_EQ(c->mActivedAfterImages.size(), 1u);
    const glm::vec3 corner = mesh->vertices()[0].position;
    auto worldOf = [](MeshRenderer* r) {
        return glm::vec3(r->transform().localToWorld() * glm::vec4(r->mesh()->vertices()[0].position, 1.f));
    };
    MeshRenderer* first = c->mActivedAfterImages[0]->ChildMesh[0].get();
    ASSERT_TRUE(first->mesh());
    EXPECT_NE(first->mesh(), mesh);
    EXPECT_EQ(first->mesh()->name(), "Body");
    const glm::vec3 posed = glm::vec3(bone->transform().localToWorld() * body->bindposes()[0] * glm::vec4(corner, 1.f));
    EXPECT_TRUE(near(worldOf(first), posed));
    EXPECT_FALSE(c->mActivedAfterImages[0]->ChildMesh[1]->mesh()) << "a renderer without a mesh bakes nothing";

    bone->transform().setLocalEulerAngles({0.f, 0.f, 0.f});
    frames(1, 0.2);
    ASSERT_EQ(c->mActivedAfterImages.size(), 2u);
    EXPECT_TRUE(near(worldOf(first), posed));
    const glm::vec3 later = glm::vec3(bone->transform().localToWorld() * body->bindposes()[0] * glm::vec4(corner, 1.f));
    EXPECT_TRUE(near(worldOf(c->mActivedAfterImages[1]->ChildMesh[0].get()), later));
    EXPECT_FALSE(near(later, posed));
}

namespace {
// After-image materials on quads facing a camera that clears to black.
class AfterImageDrawTest : public testing_support::GfxFixture {
protected:
    void SetUp() override {
        GfxFixture::SetUp();
        cameraBeforeOrigin(glm::vec4(0.f, 0.f, 0.f, 1.f));
    }
    // A quad across the view at depth z, facing the camera (or away from it).
    MeshRenderer* quad(std::shared_ptr<Material> m, float z, bool facing = true) {
        MeshBuilder b;
        const glm::vec3 tl(-2.f, 2.f, z), tr(2.f, 2.f, z), br(2.f, -2.f, z), bl(-2.f, -2.f, z);
        if (facing) b.quad(tl, tr, br, bl, glm::vec4(1.f));
        else b.quad(tr, tl, bl, br, glm::vec4(1.f));
        auto* r = Object::create("Copy")->addComponent<MeshRenderer>();
        r->setMesh(b.build("quad"));
        r->setSharedMaterial(std::move(m));
        return r;
    }
    // An after-image material as a creator leaves it: colour, place in the live list, culling.
    static std::shared_ptr<Material> copy(const glm::vec4& colour, int index, float cull = 2.f) {
        auto m = std::make_shared<Material>(Shader::find("Hidden/AfterImage"), "AfterImage");
        m->setFloat("_RimScale", 0.f);
        m->setColor("_AfterImageColor", colour);
        m->setFloat("_StencilRef", static_cast<float>(index + 1));
        m->setRenderQueue(3500 - index);
        m->setFloat("_CullMode", cull);
        return m;
    }
    glm::vec4 middle() {
        frames(1);
        return Renderer::instance()->readScreen().color(kWidth / 2, kHeight / 2);
    }
};
} // namespace

// "_CullMode" is each copy's own: 2 culls the back, 1 the front (a mirrored character), 0 none.
TEST_F(AfterImageDrawTest, EachCopyCullsByItsOwnCullMode) {
    struct Case {
        float cull;
        bool facing;
        bool drawn;
    };
    for (const Case& c : {Case{2.f, true, true}, Case{2.f, false, false}, Case{1.f, true, false}, Case{1.f, false, true},
                          Case{0.f, true, true}, Case{0.f, false, true}}) {
        MeshRenderer* r = quad(copy(glm::vec4(1.f), 0, c.cull), 0.f, c.facing);
        EXPECT_EQ(middle().r > 0.1f, c.drawn) << "cull " << c.cull << (c.facing ? " facing" : " turned away");
        Object::destroyImmediate(r->object());
    }
}

// Each copy draws a pixel once under its "_StencilRef": two overlapping parts of one copy do not
// add up, and an older copy (lower reference, drawn after) leaves the pixels of a newer one.
TEST_F(AfterImageDrawTest, TheStencilReferenceDrawsEachPixelOncePerCopyNewestFirst) {
    // Alone, a half-faded white copy of a white part: 0.8 x 0.5 of white over black.
    MeshRenderer* front = quad(copy(glm::vec4(1.f, 1.f, 1.f, 0.5f), 0), 0.f);
    const float one = middle().r;
    EXPECT_NEAR(one, 0.4f, 0.02f);
    MeshRenderer* behind = quad(front->sharedMaterial(), 0.5f);
    EXPECT_NEAR(middle().r, one, 0.01f) << "the copy's second part does not blend over its first";
    Object::destroyImmediate(behind->object());

    // The newest copy (index 1) in red drawn first; the oldest (index 0) in green stays out of it.
    front->setSharedMaterial(copy(glm::vec4(0.f, 1.f, 0.f, 0.5f), 0));
    quad(copy(glm::vec4(1.f, 0.f, 0.f, 0.5f), 1), 0.5f);
    const glm::vec4 seen = middle();
    EXPECT_NEAR(seen.r, 0.4f, 0.02f);
    EXPECT_LT(seen.g, 0.01f);
}
