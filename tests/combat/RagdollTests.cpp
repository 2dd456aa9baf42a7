/*
 * Switches a player's limbs between following the animation and falling under physics, and checks
 * both directions. Enabling the RagdollComponent stops the animator, takes the avatar's own
 * capsule out and frees the limb bodies; disabling it freezes them again, moves the avatar to
 * where the hips lay and fades the model in. The avatar's own body and capsule are therefore
 * always checked apart from the limb lists. Frames must run between the steps, since joints link,
 * bodies settle and the fade advances only as time passes.
 */
#include "AgentFixture.h"
#include "combat/agent/RagdollComponent.h"
#include "engine/physics/Joint.h"

#include <string>

namespace {
class RagdollTest : public AgentFixture {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests may use avatar and
    // ragdoll without checking them again.
    void SetUp() override {
        AgentFixture::SetUp();
        avatar = standingPlayer();
        ASSERT_NE(avatar, nullptr);
        ragdoll = avatar->m_go->getComponent<RagdollComponent>();
        ASSERT_NE(ragdoll, nullptr);
    }
    // The body and capsule that carry the whole avatar. They switch opposite to the limbs: dynamic
    // while the limbs are frozen, kinematic while the limbs fall.
    eng::RigidBody& ownBody() const { return *avatar->agent()->m_physics->m_rigid.get(); }
    eng::CapsuleCollider& ownCapsule() const { return *avatar->agent()->m_physics->m_collider.get(); }
    // The lowest point of a limb's collider.
    static float lowest(eng::Collider& c) { return c.closestPoint(c.transform().position() - glm::vec3(0.f, 10.f, 0.f)).y; }
    // Where each joint's anchor sits in the space of the limb it hangs on.
    static std::vector<glm::vec3> anchors(const std::vector<eng::Joint*>& joints) {
        std::vector<glm::vec3> out;
        // The anchor goes from the joint's own space to the world and from there into the
        // connected limb's space. Each joint needs a connected body, or this dereferences null.
        for (auto* j : joints)
            out.push_back(j->connectedBody()->transform().inverseTransformPoint(j->transform().transformPoint(j->anchor())));
        return out;
    }
    // How far a joint's anchor has drifted from its place on the other limb.
    static float gap(eng::Joint& j, glm::vec3 onOther) {
        // Both points are taken in world space; they coincide while the joint holds, so the
        // distance is the stretch.
        return glm::distance(j.transform().transformPoint(j.anchor()), j.connectedBody()->transform().transformPoint(onOther));
    }

    Avatar* avatar = nullptr;
    RagdollComponent* ragdoll = nullptr;
};
} // namespace

TEST_F(RagdollTest, TheTemplatesLimbsWaitFrozenAndWithoutCollidersWhileTheRagdollIsOff) {
    EXPECT_FALSE(ragdoll->enabled());
    EXPECT_EQ(ragdoll->rigidList.size(), 11u);
    EXPECT_EQ(ragdoll->colliderList.size(), 11u);
    EXPECT_EQ(ragdoll->nameList.front(), "Hips");
    EXPECT_EQ(ragdoll->hipsTrans.get(), avatar->m_go->findDescendant("Hips"));
    ragdoll->ForeachRigidComponent([](eng::RigidBody& rb) {
        EXPECT_TRUE(rb.isKinematic()) << rb.object()->name();
        EXPECT_EQ(rb.constraints(), eng::RigidBody::FreezeAll);
        EXPECT_EQ(rb.drag(), 9999.f);
    });
    ragdoll->ForeachColliderComponent([](eng::Collider& c) { EXPECT_FALSE(c.enabled()) << c.object()->name(); });
    EXPECT_TRUE(ownCapsule().enabled());
    EXPECT_FALSE(ownBody().isKinematic());

    // Walking moves the limbs with the model.
    avatar->agent()->Move(glm::vec3(0.f, 0.f, 1.f), 3.f);
    // 0.4 s at speed 3 is about 1.2 of travel. The limit of 0.8 leaves room for limbs that trail
    // behind the avatar's centre.
    frames(20, 0.02);
    for (auto& rb : ragdoll->rigidList) EXPECT_GT(rb->transform().position().z, 0.8f) << rb->object()->name();
}

TEST_F(RagdollTest, TheDeadPlayersLimbsFallAndComeToRestOnTheFloor) {
    auto joints = avatar->m_go->getComponentsInChildren<eng::Joint>();
    ASSERT_EQ(joints.size(), 10u);
    // The joints exist from the start but stay unlinked while the ragdoll is off, since linked
    // joints would work against the animated pose.
    for (auto* j : joints) EXPECT_FALSE(j->linked());

    ragdoll->setEnabled(true);
    EXPECT_FALSE(avatar->agent()->animator()->enabled());
    EXPECT_FALSE(ownCapsule().enabled());
    EXPECT_TRUE(ownBody().isKinematic());
    ragdoll->ForeachRigidComponent([](eng::RigidBody& rb) {
        EXPECT_FALSE(rb.isKinematic());
        EXPECT_EQ(rb.constraints(), eng::RigidBody::None);
    });
    for (eng::Material* m : materialsOf(*avatar->agent())) EXPECT_FALSE(m->isKeywordEnabled("_CLIP_FADE"));

    // Taken before the first physics frame, while the limbs still have their proper pose; later
    // this is the reference for how far a joint has stretched.
    const auto rest = anchors(joints);
    frames(1, 0.02);
    for (auto* j : joints) EXPECT_TRUE(j->linked()) << j->object()->name();
    // Six seconds, so that the body has time to fall and come to rest before speeds and heights
    // are judged.
    frames(300, 0.02);
    float highest = 0.f;
    for (auto& c : ragdoll->colliderList) {
        const float y = lowest(*c);
        EXPECT_GT(y, -0.03f) << c->object()->name() << " does not sink into the floor";
        // Keeps the greatest of the limbs' lowest points. If that one is under 0.4, no limb is
        // left hanging in the air.
        highest = std::max(highest, y);
    }
    EXPECT_LT(highest, 0.4f) << "the body lies on the floor";
    EXPECT_LT(lowest(*ragdoll->colliderList.front()), 0.25f) << "the hips are down";
    ragdoll->ForeachRigidComponent([](eng::RigidBody& rb) {
        EXPECT_LT(glm::length(rb.velocity()), 0.1f) << rb.object()->name() << " at rest";
    });
    // joints and rest share their order, so index i pairs a joint with its own recorded anchor.
    for (size_t i = 0; i < joints.size(); ++i) EXPECT_LT(gap(*joints[i], rest[i]), 0.03f) << joints[i]->object()->name() << " holds";
}

TEST_F(RagdollTest, SwitchingOffStandsTheModelUpWhereTheHipsLayAndFadesItIn) {
    ragdoll->setEnabled(true);
    frames(150, 0.02);
    // Read just before the switch, because standing up changes the pose and with it the position
    // of the hips.
    const glm::vec3 hips = ragdoll->hipsTrans->transform().position();

    ragdoll->setEnabled(false);
    eng::Animator* anim = avatar->agent()->animator();
    EXPECT_TRUE(anim->enabled());
    EXPECT_EQ(anim->stateName(), "Damage_Front_Down_StandUp");
    EXPECT_FALSE(anim->applyRootMotion());
    EXPECT_TRUE(near(ragdoll->hipsTransPos, hips, 1e-4f)) << "kept before the pose changed";
    EXPECT_FALSE(ragdoll->skinRenderList.empty()) << "the body is a skinned mesh";
    ragdoll->ForeachRigidComponent([](eng::RigidBody& rb) {
        EXPECT_TRUE(rb.isKinematic());
        EXPECT_EQ(rb.constraints(), eng::RigidBody::FreezeAll);
        EXPECT_EQ(rb.angularDrag(), 9999.f);
    });
    ragdoll->ForeachColliderComponent([](eng::Collider& c) { EXPECT_FALSE(c.enabled()); });
    EXPECT_TRUE(ownCapsule().enabled());
    EXPECT_FALSE(ownBody().isKinematic());
    EXPECT_EQ(ownBody().constraints(), 80);
    EXPECT_FLOAT_EQ(ownBody().angularDrag(), 0.1f);
    eng::Material* m = materialsOf(*avatar->agent()).front();
    EXPECT_TRUE(m->isKeywordEnabled("_CLIP_FADE"));

    // The move to the hips waits for this settle, so the position is compared only after it.
    frames(2, 0.02); // the 0.04 s settle
    // Only x and z are compared: the hips' height while lying is not the height at which the
    // avatar stands.
    EXPECT_NEAR(avatar->position().x, hips.x, 0.02f);
    EXPECT_NEAR(avatar->position().z, hips.z, 0.02f);
    // Gathers the distinct values in the order they appear. Index 0 is the value right after the
    // settle, so the first two fade steps are amounts[1] = 0.02 and amounts[2] = 0.04.
    std::vector<float> amounts{m->getFloat("fadeBlockRange")};
    // 80 frames are 1.6 s, longer than the fade; frames without a change add nothing to the list.
    for (int i = 0; i < 80; ++i) {
        frames(1, 0.02);
        if (amounts.back() != m->getFloat("fadeBlockRange")) amounts.push_back(m->getFloat("fadeBlockRange"));
    }
    // 1 s in steps of 0.02 s, the sum of the steps rounding to one more at the end.
    ASSERT_GE(amounts.size(), 51u);
    ASSERT_LE(amounts.size(), 52u);
    EXPECT_NEAR(amounts[1], 0.02f, 1e-5f);
    EXPECT_NEAR(amounts[2], 0.04f, 1e-5f);
    // The last step may pass 1 by up to one step of 0.02, hence the tolerance of 0.021 together
    // with the lower bound of 1 below.
    EXPECT_NEAR(amounts.back(), 1.f, 0.021f);
    EXPECT_GE(amounts.back(), 1.f);
    EXPECT_TRUE(m->isKeywordEnabled("_CLIP_FADE")) << "the keyword stays on";
}

TEST_F(RagdollTest, WithoutAFadeTimeTheStandUpOnlyMovesAndAnInactiveModelIgnoresTheSwitch) {
    ragdoll->matFadeTime = 0.f;
    ragdoll->setEnabled(true);
    frames(50, 0.02);
    eng::Material* m = materialsOf(*avatar->agent()).front();
    // A marker value: any write by the fade would replace 0.3.
    m->setFloat("fadeBlockRange", 0.3f);
    // Read after the marker is written, so that write is not counted in the comparison below.
    const uint64_t v = m->version();
    ragdoll->SwitchState(false);
    // 0.2 s is well past the 0.04 s settle, so a fade would have shown itself by now.
    frames(10, 0.02);
    EXPECT_EQ(m->getFloat("fadeBlockRange"), 0.3f);
    EXPECT_EQ(m->version(), v + 1) << "only the keyword was switched";

    ragdoll->SwitchState(true);
    avatar->m_go->setActive(false);
    // On an inactive object the call changes nothing: the limbs stay free and the capsule stays
    // off, as the SwitchState(true) before left them.
    ragdoll->SwitchState(false);
    ragdoll->ForeachRigidComponent([](eng::RigidBody& rb) { EXPECT_FALSE(rb.isKinematic()); });
    EXPECT_FALSE(ownCapsule().enabled());
}

// A template whose lists are empty, or whose limbs are gone, still stops the animation and
// takes the avatar's own capsule out.
TEST_F(RagdollTest, EmptyOrDestroyedLimbListsStillFreezeTheModelAndDropItsCapsule) {
    Avatar* dummy = this->dummy({3.f, 0.f, 0.f});
    ASSERT_NE(dummy, nullptr);
    // The component starts enabled, so adding it already runs the switch to the ragdoll, here with
    // empty lists.
    auto* empty = dummy->m_go->addComponent<RagdollComponent>();
    EXPECT_FALSE(dummy->agent()->animator()->enabled());
    EXPECT_FALSE(dummy->agent()->m_physics->m_collider->enabled());
    EXPECT_TRUE(dummy->agent()->m_physics->m_rigid->isKinematic());
    EXPECT_TRUE(empty->rigidList.empty());

    eng::Object::destroy(ragdoll->rigidList[3]->object());
    // Gives the destruction a frame to take effect before the lists are walked.
    frames(1, 0.02);
    ragdoll->setEnabled(true);
    int bodies = 0;
    ragdoll->ForeachRigidComponent([&](eng::RigidBody&) { ++bodies; });
    // Only bounded: the destroyed limb must be skipped and the remaining ones still visited.
    EXPECT_LT(bodies, 11);
    EXPECT_GT(bodies, 0);
}

TEST_F(RagdollTest, CollectingTheLimbsLeavesOutTheAvatarsOwnBodyAndCapsule) {
    ragdoll->CollectRagdollInfo();
    // Collecting again replaces the lists rather than adding to them. A count of 12 would mean the
    // avatar's own body was taken in, 22 that the old entries stayed.
    EXPECT_EQ(ragdoll->rigidList.size(), 11u);
    EXPECT_EQ(ragdoll->nameList.size(), 11u);
    EXPECT_EQ(ragdoll->colliderList.size(), 11u);
    for (auto& rb : ragdoll->rigidList) EXPECT_NE(rb.get(), &ownBody());
    for (auto& c : ragdoll->colliderList) EXPECT_NE(c.get(), &ownCapsule());
}
