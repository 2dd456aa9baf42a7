/*
 * Plays an attack from the game's data on a real monster and checks that its projectile hits the
 * player. The fixture loads the property table, sets up a player who counts the hits taken,
 * creates a monster by id with its physics and behaviour tree stilled, and starts one of its
 * behaviours by name.
 */
#include "BehaviourFixture.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "effects/magic/MagicBallToken.h"
#include "engine/physics/RigidBody.h"

#include <memory>
#include <string>

namespace {
class MagicContentTest : public BehaviourFixture {
protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        loadPropertyTable();
        player = avatar(Camp::player, {0.f, 0.f, 0.f}, "player");
        // Far more health than one attack can take, so the player lives through the steps.
        player->m_property->MaxHp = 1000000;
        player->m_property->Hp = 1000000.f;
        player->m_eventGroup.AddEvent(AvatarBattleEventType::avatarBeHitted, EventCallBack([this](EventInfos&) { ++hits; }));
    }
    void TearDown() override {
        // The table belongs to a singleton and would otherwise stay filled for later tests.
        GameAvatarValueConfig::instance().avatarPropertyConfigDic.clear();
        BehaviourFixture::TearDown();
    }
    Avatar* monster(int id, glm::vec3 pos) {
        Avatar* made = nullptr;
        manager->AddAvatar(id, [&](Avatar* a) { made = a; });
        // The avatar arrives through the callback; if that has not run by now, the caller gets
        // null and must check for it.
        if (!made) return nullptr;
        if (auto* body = made->m_go->getComponent<eng::RigidBody>()) {
            body->setUseGravity(false);
            body->setConstraints(eng::RigidBody::FreezeAll);
        }
        made->setPosition(pos);
        steps(1);
        made->m_ai->rootBehaviorTreeNode = nullptr; // only the attack acts
        return made;
    }
    void play(Avatar& m, const std::string& name) {
        for (const auto& b : m.m_BaseBehaviorList)
            if (b->configName == name) {
                m.DoInterruptBehavior(b, {}, 0.f);
                return;
            }
        // FAIL leaves only this helper: the test goes on and fails, with the missing name in its
        // message.
        FAIL() << name;
    }
    eng::Ref<Avatar> player;
    int hits = 0;
};
} // namespace

// From the distance it keeps, the shaman's bolt reaches the player and hits once.
TEST_F(MagicContentTest, TheShamansBoltHitsThePlayerFromItsRange) {
    Avatar* shaman = monster(2003, {0.f, 0.f, -4.5f});
    ASSERT_NE(shaman, nullptr);
    shaman->LookAt(player->position(), true);
    play(*shaman, "GoblinShaman_Bolt");
    // 120 steps are 2.4 s, enough for the cast and the flight over 4.5 units.
    steps(120);
    EXPECT_EQ(hits, 1);
    EXPECT_LT(player->m_property->Hp, 1000000.f);
    int balls = 0;
    manager->m_battle->ForeachAllSceneObject([&](SceneObject* o) { balls += dynamic_cast<MagicBallToken*>(o) ? 1 : 0; });
    // The ball must be gone from the battle after its hit.
    EXPECT_EQ(balls, 0);
}
