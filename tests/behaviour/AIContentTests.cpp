#include "behaviour/runtime/BattleBehavior.h"
#include "behaviour/tree/XNBehaviorTreeNode.h"
#include "BehaviourFixture.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "engine/physics/RigidBody.h"

#include <set>
#include <string>
#include <vector>

namespace {
using Pushes = std::vector<InputInstruct>;

class AIContentTest : public BehaviourFixture {
protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        loadPropertyTable();
        player = avatar(Camp::player, {0.f, 0.f, 0.f}, "player");
    }
    void TearDown() override {
        GameAvatarValueConfig::instance().avatarPropertyConfigDic.clear();
        BehaviourFixture::TearDown();
    }
    Avatar* monster(int id) {
        Avatar* made = nullptr;
        manager->AddAvatar(id, [&](Avatar* a) { made = a; });
        if (made)
            if (auto* body = made->m_go->getComponent<eng::RigidBody>()) {
                body->setUseGravity(false);
                body->setConstraints(eng::RigidBody::FreezeAll);
            }
        return made;
    }
    // One evaluation of the avatar's tree with the player z metres ahead.
    Pushes evaluate(Avatar& a, float z, float hostility) {
        player->setPosition(a.position() + glm::vec3(0.f, 0.f, z));
        AIBase& ai = *a.m_ai;
        ai.SetAvatarHostileValue(player.get(), hostility);
        ai.attackDecision = false;
        ai.lastAttackFrame = frame() - 1000;
        ai.inputQueue.clear();
        ai.rootBehaviorTreeNode->BehaviorTreeUpdate(&a, [&ai](InputInstruct i) { ai.AddExternalInput(i); });
        Pushes out(ai.inputQueue.begin(), ai.inputQueue.end());
        ai.inputQueue.clear();
        return out;
    }
    // The configured behaviours an instruct wakes.
    static std::set<std::string> woken(const Avatar& a, const Pushes& pushes) {
        std::set<std::string> out;
        for (const auto& b : a.m_BaseBehaviorList)
            for (InputInstruct i : pushes)
                if (b->inlineBehaviorInstruct == i) out.insert(b->configName);
        return out;
    }
    std::set<std::string> attacksAt(Avatar& a, float z, int draws = 60) {
        std::set<std::string> out;
        for (int i = 0; i < draws; ++i)
            for (const std::string& name : woken(a, evaluate(a, z, 99.f))) out.insert(name);
        return out;
    }
    eng::Ref<Avatar> player;
};
} // namespace

// The player's body radius is 0.5: reaches are measured to its edge.
TEST_F(AIContentTest, EachMonstersTreeClosesInCirclesAndStrikesAsItsKindDoes) {
    const Pushes chase{InputInstruct::move_ai}, circle{InputInstruct::move_Circuitous}, stand{};

    // The brute closes in while it waits and stands ready within reach.
    Avatar* brute = monster(2001);
    ASSERT_TRUE(brute && brute->m_ai->rootBehaviorTreeNode);
    EXPECT_EQ(evaluate(*brute, 6.f, 0.f), chase);
    EXPECT_EQ(evaluate(*brute, 2.2f, 0.f), stand);
    EXPECT_EQ(attacksAt(*brute, 2.2f), (std::set<std::string>{"GoblinBrute_Chop", "GoblinBrute_HeavySmash"}));

    // The skirmisher circles while it waits and darts in when it attacks.
    Avatar* skirmisher = monster(2002);
    ASSERT_TRUE(skirmisher && skirmisher->m_ai->rootBehaviorTreeNode);
    EXPECT_EQ(evaluate(*skirmisher, 6.f, 0.f), circle);
    EXPECT_EQ(evaluate(*skirmisher, 6.f, 99.f), chase);
    EXPECT_EQ(attacksAt(*skirmisher, 2.5f), (std::set<std::string>{"GoblinSkirmisher_Lunge"}));

    // The shaman keeps its distance and shoots its bolt from there; closer in it may burst or swing.
    Avatar* shaman = monster(2003);
    ASSERT_TRUE(shaman && shaman->m_ai->rootBehaviorTreeNode);
    EXPECT_EQ(evaluate(*shaman, 6.f, 0.f), circle);
    EXPECT_EQ(evaluate(*shaman, 9.f, 99.f), chase);
    EXPECT_EQ(attacksAt(*shaman, 4.5f), (std::set<std::string>{"GoblinShaman_Bolt"}));
    EXPECT_EQ(attacksAt(*shaman, 3.8f), (std::set<std::string>{"GoblinShaman_Bolt", "GoblinShaman_Burst"}));
    EXPECT_EQ(attacksAt(*shaman, 2.f),
              (std::set<std::string>{"GoblinShaman_Bolt", "GoblinShaman_Burst", "GoblinShaman_StaffSwing"}));

    // The boss mixes its attacks by reach; below half its hit points it only slams.
    Avatar* boss = monster(3001);
    ASSERT_TRUE(boss && boss->m_ai->rootBehaviorTreeNode);
    EXPECT_EQ(evaluate(*boss, 8.f, 0.f), circle);
    EXPECT_EQ(attacksAt(*boss, 3.4f),
              (std::set<std::string>{"HornedWarlord_Cleave", "HornedWarlord_Overhead", "HornedWarlord_Slam"}));
    EXPECT_EQ(attacksAt(*boss, 4.f), (std::set<std::string>{"HornedWarlord_Slam"}));
    boss->m_property->Hp = boss->m_property->MaxHp * 0.4f;
    EXPECT_EQ(attacksAt(*boss, 3.4f), (std::set<std::string>{"HornedWarlord_Slam"}));
}

// Each area attack's shape covers its reach: a player at the edge of the reach straight ahead
// is hit once by the whole attack, one a little beyond the shape is not. The slam also casts the
// quake, which erupts under the player wherever it stands: one more hit.
TEST_F(AIContentTest, AreaAttacksLandOnAPlayerWithinTheirReach) {
    struct Case {
        int id;
        std::string behaviour;
        float reach, outside;
        int alwaysHits = 0;
    };
    const Case cases[] = {
        {2001, "GoblinBrute_HeavySmash", 2.4f, 3.2f},
        {2003, "GoblinShaman_Burst", 3.5f, 3.8f},
        {3001, "HornedWarlord_Cleave", 3.0f, 3.8f},
        {3001, "HornedWarlord_Slam", 3.8f, 4.6f, 1},
    };
    int hits = 0;
    player->m_eventGroup.AddEvent(AvatarBattleEventType::avatarBeHitted, EventCallBack([&](EventInfos&) { ++hits; }));
    player->m_property->MaxHp = 1000000;
    player->m_property->Hp = 1000000.f;
    for (const Case& c : cases) {
        for (const float distance : {c.reach + 0.5f - 0.05f, c.outside + 0.5f}) {
            Avatar* m = monster(c.id);
            ASSERT_NE(m, nullptr);
            m->setPosition({40.f, 0.f, 40.f});
            steps(1);
            m->m_ai->rootBehaviorTreeNode = nullptr; // only the attack acts
            player->setPosition(m->position() + glm::vec3(0.f, 0.f, distance));
            BattleBehavior* attack;
            for (const auto& b : m->m_BaseBehaviorList)
                if (b->configName == c.behaviour) attack = b;
            ASSERT_NE(attack, nullptr) << c.behaviour;
            hits = 0;
            m->DoInterruptBehavior(attack, {}, 0.f);
            steps(static_cast<int>(attack->totalTime / BattleBase::battleSyetemFrameRate) + 2);
            const bool within = distance < c.reach + 0.5f;
            EXPECT_EQ(hits, (within ? 1 : 0) + c.alwaysHits) << c.behaviour << " at " << distance;
            m->curState = SceneObjectState::needRemove;
            steps(1);
        }
    }
}
