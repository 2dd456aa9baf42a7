#include "BehaviourFixture.h"
#include "behaviour/clip/AddParticleEffectBehaviorClip.h"
#include "behaviour/clip/HideAvatarModeBehaviorClip.h"
#include "behaviour/clip/TimeScaleBehaviorClip.h"
#include "behaviour/clip/TimeScaleCurveBehaviorClip.h"
#include "behaviour/clip/TrailSwitchBehaviorClip.h"
#include "behaviour/clip/WeaponSwitchBehaviorClip.h"
#include "combat/weapon/MeleeWeaponTrail.h"
#include "combat/weapon/Weapon.h"
#include "combat/weapon/WeaponHandle.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/CapsuleCollider.h"
#include "render/slash/SlashRender.h"

#include <memory>
#include <string>
#include <vector>

namespace {
class PresentationClipTest : public BehaviourFixture {
protected:
    static float speedOf(const Avatar& a) { return a.agent()->clipScale(); }
    // A body renderer on the avatar's model, taken into its materials.
    static eng::MeshRenderer* body(Avatar& a) {
        eng::Object* part = eng::Object::create("Body", a.agent()->object());
        auto* r = part->addComponent<eng::MeshRenderer>();
        r->setSharedMaterial(eng::Material::load("Models/Materials/Avatar"));
        a.agent()->AvatarAwake();
        return r;
    }
    // A hand socket holding a weapon drawn by a model, with a swing trail.
    static Weapon* arm(Avatar& a) {
        auto* agent = a.agent();
        eng::Object* hand = eng::Object::create("WeaponHand", agent->object());
        agent->m_WeaponHandle = hand->addComponent<WeaponHandle>();
        eng::Object* blade = eng::Object::create("Blade");
        Weapon* w = blade->addComponent<Weapon>();
        blade->addComponent<eng::MeshRenderer>()->setSharedMaterial(eng::Material::load("Models/Materials/Weapon"));
        blade->addComponent<MeleeWeaponTrail>();
        agent->SwitchWeapon(blade);
        return w;
    }
};
} // namespace

// A clip whose update answers true keeps the clips after it in the window from updating; they
// still open and close. Meanwhile the animation plays at the time scale and the behaviour's own
// clock runs on.
TEST_F(PresentationClipTest, ATimeScaleClipSlowsTheAnimationAndHidesTheClipsAfterIt) {
    auto a = avatar(Camp::Enemy);
    auto slow = std::make_shared<TimeScaleBehaviorClip>();
    slow->timeScale = 0.5f;
    auto after = record("after");
    // Frames 1 to 5.
    auto b = behaviour(1.f, {window(0.f, 0.1f, {slow, after})});
    run(*a, b);
    for (int f = 2; f <= 5; ++f) {
        steps(1);
        EXPECT_FLOAT_EQ(speedOf(*a), 0.5f) << f;
    }
    EXPECT_EQ(b->currentFrame, 5);
    EXPECT_EQ(callsOf("after"), (CallLog{"start:after@1", "end:after@5"}));
    steps(1);
    EXPECT_FLOAT_EQ(speedOf(*a), 1.f);

    // An interrupt inside the window gives the factor up at the next buffer update too.
    run(*a, behaviour(1.f, {window(0.f, 0.5f, {slow})}));
    steps(2);
    EXPECT_FLOAT_EQ(speedOf(*a), 0.5f);
    a->DoInterruptInlineBehavior(behaviorType::idleBehavior, {}, 0.f);
    steps(1);
    EXPECT_FLOAT_EQ(speedOf(*a), 1.f);
    EXPECT_TRUE(a->animatorSpeedBuffer.valueBuffer.empty());
}

// Each frame plays at the curve's value of the frame before, from one entry at a time; after
// the window the speed is back to 1 at once.
TEST_F(PresentationClipTest, TheTimeScaleCurvePlaysEachFrameAtTheValueOfTheFrameBefore) {
    auto a = avatar(Camp::Enemy);
    auto curve = std::make_shared<TimeScaleCurveBehaviorClip>();
    curve->m_timeScale = AnimationCurve({{0.f, 0.5f, 1.f, 1.f}, {1.f, 1.5f, 1.f, 1.f}});
    auto after = record("after");
    // Frames 1 to 10, normalised time f / 10.
    run(*a, behaviour(1.f, {window(0.f, 0.2f, {curve, after})}));
    EXPECT_FLOAT_EQ(speedOf(*a), 1.f);
    for (int f = 2; f <= 10; ++f) {
        steps(1);
        EXPECT_NEAR(speedOf(*a), 0.5f + 0.1f * static_cast<float>(f - 1), 1e-4f) << f;
        EXPECT_LE(a->animatorSpeedBuffer.valueBuffer.size(), 2u) << f;
    }
    // The value of the window's last frame is dropped with the window.
    steps(1);
    EXPECT_FLOAT_EQ(speedOf(*a), 1.f);
    EXPECT_TRUE(a->animatorSpeedBuffer.valueBuffer.empty());
    EXPECT_EQ(callsOf("after"), (CallLog{"start:after@1", "end:after@10"}));
}

// The avatar is hidden when the window opens and comes back by 0.05 a battle frame over the
// window's last 0.4 s (at once in a window shorter than that); the end shows it whole again.
TEST_F(PresentationClipTest, TheHideClipFadesBackInStepByStepOverTheLastFourTenths) {
    struct Case {
        const char* name;
        float duration;
        // Fade after each of the window's frames but the last.
        std::vector<float> fades;
    };
    const std::vector<Case> cases{
        {"0.1 s: from the first frame", 0.1f, {0.05f, 0.1f, 0.15f, 0.2f}},
        {"0.51 s: from frame 6", 0.51f, {0, 0, 0, 0, 0, 0.05f, 0.1f, 0.15f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = avatar(Camp::Enemy);
        eng::MeshRenderer* r = body(*a);
        run(*a, behaviour(2.f, {window(0.f, c.duration, {std::make_shared<HideAvatarModeBehaviorClip>()})}));
        EXPECT_TRUE(r->material()->isKeywordEnabled("_CLIP_FADE"));
        EXPECT_FALSE(r->castShadows);
        for (size_t i = 0; i < c.fades.size(); ++i) {
            EXPECT_NEAR(r->material()->getFloat("fadeBlockRange"), c.fades[i], 1e-5f) << "frame " << i + 1;
            steps(1);
        }
        if (c.duration < 0.2f) {
            // The last frame ends the window.
            EXPECT_FALSE(r->material()->isKeywordEnabled("_CLIP_FADE"));
            EXPECT_FLOAT_EQ(r->material()->getFloat("fadeBlockRange"), 1.f);
            EXPECT_TRUE(r->castShadows);
        } else {
            // Interrupted while fading: shown whole.
            a->DoInterruptInlineBehavior(behaviorType::idleBehavior, {}, 0.f);
            EXPECT_FALSE(r->material()->isKeywordEnabled("_CLIP_FADE"));
            EXPECT_FLOAT_EQ(r->material()->getFloat("fadeBlockRange"), 1.f);
            EXPECT_TRUE(r->castShadows);
        }
        a->curState = SceneObjectState::needRemove;
        steps(1);
    }
}

TEST_F(PresentationClipTest, TheTrailShowsWhileItsWindowIsOpenAndAnAvatarWithoutASocketIsSkipped) {
    auto armed = avatar(Camp::Enemy, {}, "armed");
    Weapon* w = arm(*armed);
    auto* trail = w->object()->getComponent<MeleeWeaponTrail>();
    auto clip = std::make_shared<TrailSwitchBehaviorClip>();
    run(*armed, behaviour(1.f, {window(0.f, 0.1f, {clip})}));
    EXPECT_TRUE(trail->enabled() && trail->Emit());
    steps(4);
    EXPECT_FALSE(trail->enabled());
    run(*armed, behaviour(1.f, {window(0.f, 0.5f, {clip})}));
    EXPECT_TRUE(trail->enabled());
    armed->DoInterruptInlineBehavior(behaviorType::idleBehavior, {}, 0.f);
    EXPECT_FALSE(trail->enabled());

    auto bare = avatar(Camp::Enemy, {2, 0, 0}, "bare");
    run(*bare, behaviour(1.f, {window(0.f, 0.1f, {clip})}));
    steps(5);
}

// The weapon shows in its own copy of the slot material, scaled by the curve, and gets its own
// material instance and scale back at the end; without a weapon nothing happens.
TEST_F(PresentationClipTest, TheWeaponSwitchDressesTheWeaponForTheWindowAndGivesItBack) {
    auto a = avatar(Camp::Enemy);
    Weapon* w = arm(*a);
    w->GetWeaponMat()->setFloat("_MeltThreshod", 0.25f);
    eng::Material* own = w->GetWeaponMat();
    auto clip = std::make_shared<WeaponSwitchBehaviorClip>();
    clip->m_scale = AnimationCurve({{0.f, 0.f, 2.f, 2.f}, {1.f, 2.f, 2.f, 2.f}});
    // Frames 1 to 10.
    run(*a, behaviour(1.f, {window(0.f, 0.2f, {clip})}));
    ASSERT_NE(clip->slotMat, nullptr);
    EXPECT_EQ(clip->slotMat->name(), "Material/Virture_Weapon");
    EXPECT_NE(w->GetWeaponMat(), own);
    EXPECT_NE(w->GetWeaponMat(), clip->slotMat.get());
    EXPECT_NEAR(w->ModelScale().x, 0.2f, 1e-4f);
    steps(4);
    EXPECT_NEAR(w->ModelScale().y, 1.f, 1e-4f);
    steps(5);
    EXPECT_EQ(w->GetWeaponMat(), own);
    EXPECT_FLOAT_EQ(w->GetWeaponMat()->getFloat("_MeltThreshod"), 0.25f);
    EXPECT_EQ(w->ModelScale(), glm::vec3(1.f));

    run(*a, behaviour(1.f, {window(0.f, 0.5f, {clip})}));
    steps(3);
    a->DoInterruptInlineBehavior(behaviorType::idleBehavior, {}, 0.f);
    EXPECT_EQ(w->GetWeaponMat(), own);
    EXPECT_EQ(w->ModelScale(), glm::vec3(1.f));

    auto bare = avatar(Camp::Enemy, {2, 0, 0}, "bare");
    run(*bare, behaviour(1.f, {window(0.f, 0.1f, {clip})}));
    steps(5);
}

namespace {
class ParticleClipTest : public PresentationClipTest {
protected:
    std::shared_ptr<AddParticleEffectBehaviorClip> particle() {
        auto c = std::make_shared<AddParticleEffectBehaviorClip>();
        c->effectsPath = "Test_Swing";
        c->Duration = 1.f;
        c->effectsPosOffset = {0.f, 1.f, 0.5f};
        c->effectsRotationOffset = {0.f, 90.f, 0.f};
        c->effectScale = 2.f;
        c->ifFollowAvatar = true;
        return c;
    }
    // The visual the pool handed out last.
    static eng::Object* lastVisual() {
        auto& live = PoolBaseMono::Instance()->activeObjectList;
        return live.empty() ? nullptr : live.back()->effGO.get();
    }
    static SlashRender* slashOn(Avatar& a) {
        eng::Object* go = a.agent()->object()->findChild("SlashRender");
        return go ? go->getComponent<SlashRender>() : nullptr;
    }
    int remembered() const { return manager->m_BattleMemory.GetMemoryCount(BattleMemoryType::lastHittedAvatar); }
};
} // namespace

// The effect sits at the pivot, scaled as a whole, follows the avatar while the window is open
// and stays where it is once the window has closed and the pivot is gone.
TEST_F(ParticleClipTest, TheEffectFollowsItsPivotUntilTheWindowCloses) {
    auto a = avatar(Camp::Enemy, {1, 0, 0});
    run(*a, behaviour(1.f, {window(0.f, 0.1f, {particle()})}));
    eng::Object* fx = lastVisual();
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_NEAR(glm::distance(fx->transform().position(), glm::vec3(1.f, 1.f, 0.5f)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::dot(fx->transform().forward(), glm::vec3(1, 0, 0)), 1.f, 1e-4f);
    EXPECT_EQ(fx->transform().localScale(), glm::vec3(2.f));

    a->setPosition({3, 0, 0});
    steps(1);
    EXPECT_NEAR(fx->transform().position().x, 3.f, 1e-4f);
    steps(4); // the window closes
    a->setPosition({5, 0, 0});
    frames(5, 0.02);
    EXPECT_NEAR(fx->transform().position().x, 3.f, 1e-4f);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(a->agent()->object()->findChild("pivot"), nullptr);
    // The pool takes it back after its Duration (1 s).
    steps(45);
    EXPECT_FALSE(fx->activeSelf());
}

// Only the player's effect gives slashes: one on each avatar struck since the last one, at its
// body's middle and turned like the effect; the memory is emptied so a hit slashes once.
TEST_F(ParticleClipTest, SlashesGoOnlyWithThePlayersEffectAndOncePerRememberedHit) {
    auto player = avatar(Camp::player, {}, "player");
    auto monster = avatar(Camp::Enemy, {4, 0, 0}, "monster");
    auto struck = avatar(Camp::Enemy, {0, 0, 2}, "struck");
    auto clip = particle();
    manager->m_BattleMemory.AddMemoryInfo(BattleMemoryType::lastHittedAvatar, struck.get(), false);

    run(*monster, behaviour(0.3f, {window(0.f, 0.1f, {clip})}));
    EXPECT_EQ(slashOn(*struck), nullptr);
    EXPECT_EQ(remembered(), 1);

    run(*player, behaviour(0.3f, {window(0.f, 0.1f, {clip})}));
    SlashRender* slash = slashOn(*struck);
    ASSERT_NE(slash, nullptr);
    EXPECT_TRUE(slash->enabled());
    EXPECT_EQ(remembered(), 0);
    const glm::vec3 centre = struck->agent()->object()->getComponent<eng::CapsuleCollider>()->center();
    EXPECT_NEAR(glm::distance(slash->transform().position(), glm::vec3(0, 0, 2) + centre), 0.f, 1e-4f);
    EXPECT_NEAR(glm::dot(slash->transform().forward(), lastVisual()->transform().forward()), 1.f, 1e-4f);
    EXPECT_EQ(slashOn(*player), nullptr);
    EXPECT_EQ(slashOn(*monster), nullptr);

    // It switches itself off after its hold and fade; the next effect without new hits brings no slash.
    frames(30, 0.02);
    EXPECT_FALSE(slash->enabled());
    run(*player, behaviour(0.3f, {window(0.f, 0.1f, {clip})}));
    EXPECT_FALSE(slash->enabled());

    // A new hit plays the same mark again.
    manager->m_BattleMemory.AddMemoryInfo(BattleMemoryType::lastHittedAvatar, struck.get(), false);
    steps(2);
    run(*player, behaviour(0.3f, {window(0.f, 0.1f, {clip})}));
    EXPECT_EQ(slashOn(*struck), slash);
    EXPECT_TRUE(slash->enabled());
}
