#include "ProbeEffect.h"
#include "core/GameFixture.h"
#include "combat/weapon/WeaponHandle.h"
#include "core/pool/PoolBaseMono.h"
#include "support/VecNear.h"

#include <glm/gtc/constants.hpp>

using testing_support::expectNear;

namespace {
using K = EffectProcessData;

// A carrier at (1, 0, 2) facing +z, with its body-front point 0.5 ahead and 1 up, and a visual
// under a stand-in pool object.
class EffectPlacementTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        manager = makeManager();
        carrier = addAvatar(manager, Camp::player, {1, 0, 2}, "Carrier");
        other = addAvatar(manager, Camp::Enemy, {4, 3, 2}, "Other");
        eng::Object* front = eng::Object::create("BodyFront", carrier->agent()->object());
        front->transform().setLocalPosition({0, 1, 0.5f});
        carrier->agent()->m_bodyFront = front;
        pool = eng::Object::create("Pool");
        visual = eng::Object::create("Fx", pool);
        auto a = std::make_shared<ProbeEffectConfig>();
        a->setName("Test/Spark");
        effect = a->GetEffectInstance();
        effect->caster = carrier.get();
    }
    void place(RotationState state) {
        effect->effectRotationState = state;
        effect->UpdateEffectTrans(visual);
    }
    glm::vec3 position() const { return visual->transform().position(); }
    glm::vec3 forward() const { return visual->transform().forward(); }

    BattleManager* manager = nullptr;
    eng::Ref<Avatar> carrier, other;
    eng::Object* pool = nullptr;
    eng::Object* visual = nullptr;
    std::shared_ptr<EffectBase> effect;
};
} // namespace

TEST_F(EffectPlacementTest, FixedPlacementsUseTheCarrierItsBodyFrontOrItsNodesAxes) {
    effect->effectsPosOffset = {0, 1, 0};
    effect->effectsRotationOffset = {0, 90, 0};
    visual->transform().setRotation(eng::yawRotation(0.3f));
    place(RotationState::zeroWS);
    expectNear(position(), {1, 1, 2});
    expectNear(forward(), {0, 0, 1});

    place(RotationState::zeroLocal);
    expectNear(position(), {1, 1, 2.5f});
    expectNear(forward(), {1, 0, 0});

    // Config: the offsets on the carrier's own axes; the visual stays with its parent.
    carrier->agent()->object()->transform().setRotation(eng::yawRotation(glm::half_pi<float>()));
    effect->effectsPosOffset = {0, 0, 1};
    place(RotationState::Config);
    expectNear(position(), {2, 0, 2});
    expectNear(forward(), {0, 0, -1}); // two quarter turns
    EXPECT_EQ(visual->parent(), pool);
}

TEST_F(EffectPlacementTest, TargetPlacementsLookLevelAtTheEffectCasterOrStayWithoutOne) {
    visual->transform().setRotation(eng::yawRotation(0.3f));
    const glm::quat before = visual->transform().rotation();
    place(RotationState::faceToTaget); // no entry yet: the first position and rotation stay
    expectNear(position(), {1, 0, 2});
    EXPECT_EQ(visual->transform().rotation(), before);

    effect->m_processData->TryAddData(K::EffectCaster, other.get(), true);
    place(RotationState::faceToTaget);
    expectNear(forward(), {1, 0, 0}); // level, although the caster stands 3 higher
    place(RotationState::backToTarget);
    expectNear(forward(), {-1, 0, 0});
    expectNear(position(), {1, 0, 2});

}

// At the hand socket of the effect caster, or of the carrier without one; at the avatar's own
// position when its model has no socket.
TEST_F(EffectPlacementTest, TheHandPlacementTakesTheWeaponHandleOfTheEffectCasterOrOfTheCarrier) {
    auto hand = [](Avatar& a, glm::vec3 local) {
        eng::Object* socket = eng::Object::create("Hand", a.agent()->object());
        socket->transform().setLocalPosition(local);
        a.agent()->m_WeaponHandle = socket->addComponent<WeaponHandle>();
    };
    hand(*carrier, {0, 1, 0.4f});
    hand(*other, {0.3f, 1.2f, 0});
    effect->m_processData->TryAddData(K::EffectCaster, other.get(), true);
    place(RotationState::onTagetHand);
    expectNear(position(), {4.3f, 4.2f, 2});
    effect->m_processData->ClearData();
    place(RotationState::onTagetHand);
    expectNear(position(), {1, 1, 2.4f});

    other->agent()->m_WeaponHandle = nullptr;
    effect->m_processData->TryAddData(K::EffectCaster, other.get(), true);
    place(RotationState::onTagetHand);
    expectNear(position(), {4, 3, 2});
}

TEST_F(EffectPlacementTest, TheFairyPlacementCopiesANodeUnderTheEffectCaster) {
    eng::Object* shot = eng::Object::create("fairyShotTrans");
    shot->transform().setPosition({5, 1, 5});
    shot->transform().setRotation(eng::yawRotation(glm::half_pi<float>()));
    place(RotationState::FairyCast);
    expectNear(position(), {1, 0, 2});
    effect->m_processData->TryAddData(K::EffectCaster, shot, true);
    place(RotationState::FairyCast);
    expectNear(position(), {5, 1, 5});
    expectNear(forward(), {1, 0, 0});
}

TEST_F(EffectPlacementTest, AFollowingVisualIsPlacedAgainWhileTheCarrierHasItsAgent) {
    effect->effectRotationState = RotationState::zeroWS;
    effect->EffectParticleObjEnable(visual);
    expectNear(position(), {1, 0, 2});
    carrier->setPosition({3, 0, 3});
    effect->EffectParticleObjUpdate(visual);
    expectNear(position(), {1, 0, 2}); // not following
    effect->ifFloowAvatar = true;
    effect->EffectParticleObjUpdate(visual);
    expectNear(position(), {3, 0, 3});
    eng::Object::destroyImmediate(carrier->agent()->object());
    effect->EffectParticleObjUpdate(visual);
    expectNear(position(), {3, 0, 3});
}

TEST_F(EffectPlacementTest, AStartedEffectShowsItsPooledVisualWhichFollowsAndOutlivesIt) {
    auto a = std::make_shared<ProbeEffectConfig>();
    a->setName("Test/Spark");
    a->Duration = 0.03f;          // two updates
    a->effectsPath = "Spark";     // not in the effect-path table: the pool's empty stand-in
    a->effectDuration = 0.15f;    // taken back at the pool's eighth step (0.16 s)
    a->effectsTemplateScale = {2, 9, 9};
    a->effectsPosOffset = {0, 1, 0};
    a->effectRotationState = RotationState::zeroWS;
    a->ifFloowAvatar = true;
    carrier->AddEffect(a->GetEffectInstance());
    steps(1);
    PoolBaseMono* pool = PoolBaseMono::Instance();
    ASSERT_EQ(pool->activeObjectList.size(), 1u);
    auto entry = pool->activeObjectList[0];
    eng::Object* fx = entry->effGO.get();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(entry->info, "Spark");
    EXPECT_FLOAT_EQ(entry->duration, 0.15f);
    EXPECT_EQ(fx->transform().localScale(), glm::vec3(2.f));
    expectNear(fx->transform().position(), {1, 1, 2});

    carrier->setPosition({3, 0, 3});
    steps(1);
    expectNear(fx->transform().position(), {3, 1, 3});
    steps(2);
    EXPECT_TRUE(carrier->effectBuffer.empty()); // the effect is over, its visual lives on
    EXPECT_TRUE(fx->activeSelf());
    carrier->setPosition({5, 0, 5});
    steps(1);
    expectNear(fx->transform().position(), {5, 1, 5});
    steps(3); // seven pool steps
    EXPECT_TRUE(fx->activeSelf());
    steps(1);
    EXPECT_TRUE(pool->activeObjectList.empty());
    EXPECT_FALSE(fx->activeSelf());
}

// The carrier lets an ended effect go; while its visual shows, the pool's entry keeps it (the
// visual keeps following), and it goes with the visual. Without a live visual it goes at once.
TEST_F(EffectPlacementTest, AnEndedEffectIsKeptByItsVisualAndGoesWithIt) {
    auto a = std::make_shared<ProbeEffectConfig>();
    a->setName("Test/Spark");
    a->Duration = 0.03f;          // two updates
    a->effectsPath = "Spark";
    a->effectDuration = 0.15f;    // taken back at the pool's eighth step
    a->ifFloowAvatar = true;
    auto made = a->GetEffectInstance();
    eng::Ref<EffectBase> shown(made.get());
    carrier->AddEffect(std::move(made));
    steps(1);
    PoolBaseMono* pool = PoolBaseMono::Instance();
    ASSERT_EQ(pool->activeObjectList.size(), 1u);
    DynamicPoolObject* entry = pool->activeObjectList[0].get();
    EXPECT_EQ(entry->kept, nullptr); // the carrier owns it while it runs
    steps(2);
    ASSERT_TRUE(carrier->effectBuffer.empty());
    ASSERT_TRUE(shown.alive());
    EXPECT_EQ(entry->kept.get(), shown.get());
    steps(5); // seven pool steps
    EXPECT_TRUE(shown.alive());
    steps(1);
    EXPECT_TRUE(pool->activeObjectList.empty());
    EXPECT_FALSE(shown.alive());

    a->effectsPath.clear(); // no visual: nothing keeps it
    made = a->GetEffectInstance();
    eng::Ref<EffectBase> unseen(made.get());
    carrier->AddEffect(std::move(made));
    steps(3);
    EXPECT_TRUE(carrier->effectBuffer.empty());
    EXPECT_FALSE(unseen.alive());
}

namespace {
// An effect that counts the pool's calls to place its visual.
struct CountedPlacement : EffectBase {
    int* placed = nullptr;
    void EffectParticleObjUpdate(eng::Object* visual) override {
        ++*placed;
        EffectBase::EffectParticleObjUpdate(visual);
    }
};
struct CountedPlacementConfig : EffectBaseConfig {
    int* placed = nullptr;
    std::unique_ptr<eng::Tracked> GetTargetInstance(int) override {
        auto e = std::make_unique<CountedPlacement>();
        ApplyConfigData(e.get());
        e->placed = placed;
        return e;
    }
};
} // namespace

TEST_F(EffectPlacementTest, AVisualOutlivingItsUnsharedEffectNoLongerCallsIt) {
    int placed = 0;
    auto a = std::make_shared<CountedPlacementConfig>();
    a->placed = &placed;
    a->setName("Test/Spark");
    a->effectsPath = "Spark";
    a->effectDuration = 0.15f;
    auto owned = a->Instantiate<EffectBase>(0); // held by its owner alone, shared by nobody
    ASSERT_TRUE(owned);
    owned->OnEffectStart(carrier.get());
    PoolBaseMono* pool = PoolBaseMono::Instance();
    ASSERT_EQ(pool->activeObjectList.size(), 1u);
    steps(1);
    EXPECT_GT(placed, 0);
    const int before = placed;
    owned.reset(); // the owner dies with the pool's calls pending
    steps(3);
    EXPECT_EQ(placed, before);
    EXPECT_EQ(pool->activeObjectList.size(), 1u); // the visual lives on without it
}
