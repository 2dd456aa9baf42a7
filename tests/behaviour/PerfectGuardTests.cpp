/*
 * Runs the real training ground to check that a held block key turns a monster's attack into a
 * perfect block, and that the same attack hurts without it. Setup loads the tables, then the scene
 * and the avatars, waits until input is enabled and places the brute in front of the player. The
 * tests drive the key, start the chop by hand and read what the player's event listeners recorded.
 */
#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "core/GameFixture.h"
#include "core/language/LanguageConfig.h"
#include "engine/base/Time.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"

#include <vector>

namespace {
// The training ground as the game starts it, with a goblin brute facing the player at arm's length.
class PerfectGuardTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LanguageConfig::instance().LoadLanguageTable();
        ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
        // The brute must not act by itself; its one attack comes from chop.
        BattleTool::Instance().globalAIEnable = false;
        manager = makeManager();
        ASSERT_NE(eng::Templates::instantiate("Scenes/TrainingGround"), nullptr);
        manager->AddAvatar(2001, [&](Avatar* a) { brute = a; });
        BattleTool::Instance().RefreshPlayer({0.f, 0.f, 2.f}, [&](Avatar* a) { player = a; });
        ASSERT_TRUE(player && brute);
        // Limited to 200 frames, or 4 s, so that a fade-in that never ends fails the assertion
        // below and does not hang the run.
        for (int i = 0; i < 200 && !ExternalInput::Instance().enable; ++i) frames(1, 0.02); // the fade-in
        ASSERT_TRUE(ExternalInput::Instance().enable);
        brute->setPosition(player->position() + player->forward() * 1.4f);
        brute->LookAt(player->position(), true);
        frames(5, 0.02);
        for (auto type : {AvatarBattleEventType::PerfectDodge, AvatarBattleEventType::PerfectParry, AvatarBattleEventType::PerfectBlock})
            player->m_eventGroup.AddEvent(type, EventCallBack([this, type](EventInfos& i) {
                // The attacker is read from slot 1 of the event's infos. A null is stored if there
                // is none, which keeps events and attackers the same length, entry for entry.
                Avatar* const* by = GetInfo<Avatar*>(i, 1);
                events.push_back(type);
                attackers.push_back(by ? *by : nullptr);
            }));
    }
    void TearDown() override {
        // The key state and the time scale are global. A test that stops at a failed assertion
        // could leave the key down or time slowed for the next one.
        eng::Input::injectKey(eng::Key::UpArrow, false);
        eng::Time::setTimeScale(1.f);
        GameFixture::TearDown();
        GameAvatarValueConfig::instance().avatarPropertyConfigDic.clear();
    }
    void chop() {
        auto config = eng::Resources::load<BattleBehaviorConfig>("BattleConfig/Behavior/GoblinBrute/GoblinBrute_Chop");
        ASSERT_NE(config, nullptr);
        auto b = config->Instantiate<BattleBehavior>(0);
        EventInfos infos{brute};
        // A fresh instance has to learn its owner before it can be started, and it is handed over
        // by move right after.
        b->OnBehaviorInitialize(infos);
        brute->DoInterruptBehavior(std::move(b), {}, 0.f);
    }

    BattleManager* manager = nullptr;
    Avatar* player = nullptr;
    Avatar* brute = nullptr;
    std::vector<AvatarBattleEventType> events;
    std::vector<Avatar*> attackers;
};
} // namespace

// Holding the block key raises the guard; the brute's chop lands on it: a perfect block, the
// player unhurt and slowed time, and the brute given hit-stop. Letting go lowers the guard.
TEST_F(PerfectGuardTest, HoldingTheBlockKeyTurnsTheBrutesChopIntoAPerfectBlock) {
    const float hp = player->m_property->Hp;
    const int sp = manager->playerSP();
    eng::Input::injectKey(eng::Key::UpArrow, true);
    frames(2, 0.02);
    ASSERT_EQ(player->GetCurBehaviorName(), "Player_Block");
    frames(10, 0.02); // past the parry
    chop();
    float slowest = 1.f;
    for (int i = 0; i < 60 && events.empty(); ++i) frames(1, 0.02);
    // The scale is read before each frame, so the first sample is from the frame in which the
    // block was reported.
    for (int i = 0; i < 5; ++i) {
        slowest = std::min(slowest, eng::Time::timeScale());
        frames(1, 0.02);
    }
    // Also guards the access to attackers[0] below: exactly one event means exactly one attacker
    // entry.
    ASSERT_EQ(events, std::vector<AvatarBattleEventType>{AvatarBattleEventType::PerfectBlock});
    EXPECT_EQ(attackers[0], brute);
    EXPECT_GT(manager->playerSP(), sp);
    EXPECT_LT(slowest, 1.f);
    // Gives the rest of the chop time to land before health is compared.
    for (int i = 0; i < 40; ++i) frames(1, 0.02);
    EXPECT_FLOAT_EQ(player->m_property->Hp, hp) << "the blocked chop did no damage";
    EXPECT_EQ(player->GetCurBehaviorName(), "Player_Block") << "still held";

    eng::Input::injectKey(eng::Key::UpArrow, false);
    // Time may still run slow: a few frames per battle frame.
    for (int i = 0; i < 20 && player->GetCurBehaviorName() == "Player_Block"; ++i) frames(1, 0.02);
    EXPECT_EQ(player->GetCurBehaviorName(), "Player_BlockRelease");
}

// The same chop without a guard hurts.
TEST_F(PerfectGuardTest, TheChopHurtsAnUnguardedPlayer) {
    const float hp = player->m_property->Hp;
    chop();
    for (int i = 0; i < 60; ++i) frames(1, 0.02);
    // Without the key none of the three guard events may be reported, while the damage shows that
    // the chop does reach the player from this distance.
    EXPECT_TRUE(events.empty());
    EXPECT_LT(player->m_property->Hp, hp);
}
