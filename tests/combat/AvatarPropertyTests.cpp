/*
 * Checks an avatar's property values: hit points, toughness, stamina, and the filling of them from
 * a table row. The fixture makes a player and a monster and turns the battle events they raise
 * into short strings, in order of arrival. Tests change a property, then compare both the value
 * and that list, so the order of announcements is checked too. Delayed effects are reached by
 * stepping battle frames.
 */
#include "combat/avatar/AvatarPropertyConfig.h"
#include "core/GameFixture.h"
#include "support/ShakeCounter.h"

#include <string>
#include <vector>

namespace {
using testing_support::ShakeCounter;

class AvatarPropertyTest : public GameFixture {
protected:
    // The listeners are added after the first step, so nothing announced while the avatars start
    // up gets into the list. Hit point and kill events go both to the shared bus and to an
    // avatar's own group, and are recorded under separate names to show which comes first.
    void SetUp() override {
        GameFixture::SetUp();
        manager = makeManager();
        player = addAvatar(manager, Camp::player, {}, "player");
        monster = addAvatar(manager, Camp::Enemy, {}, "monster");
        steps(1);
        auto& bus = BattleTool::Instance().m_IEventGroup;
        auto record = [this](const char* name) {
            return [this, name](EventInfos& infos) {
                // An entry is the name plus an int from slot 0 and a float from slot 1, where the
                // event carries them. Damage of -500 becomes "damage:-500"; a stamina change of
                // -20 becomes "stamina:-20.000000", as to_string prints a float with six decimals.
                std::string e = name;
                if (const int* v = GetInfo<int>(infos, 0)) e += ":" + std::to_string(*v);
                if (const float* v = GetInfo<float>(infos, 1)) e += ":" + std::to_string(*v);
                events.push_back(e);
            };
        };
        bus.AddEvent(AvatarBattleEventType::hpChange, record("hp.global"));
        bus.AddEvent(AvatarBattleEventType::killOther, record("kill.global"));
        bus.AddEvent(AvatarBattleEventType::playerDoDamage, record("damage"));
        bus.AddEvent(AvatarBattleEventType::playerSufferedDeadlyInjuries, record("deadly"));
        bus.AddEvent(AvatarBattleEventType::physicalStrengthChange, record("stamina"));
        bus.AddEvent(AvatarBattleEventType::toughnessBreak, record("break"));
        bus.AddEvent(AvatarBattleEventType::toughnessChange, record("reset"));
        for (auto* a : {player.get(), monster.get()}) {
            a->m_eventGroup.AddEvent(AvatarBattleEventType::hpChange, record(a == player.get() ? "hp.player" : "hp.monster"));
        }
        player->m_eventGroup.AddEvent(AvatarBattleEventType::killOther, record("kill.player"));
    }
    AvatarProperty& p(const eng::Ref<Avatar>& a) { return *a->m_property; }
    // The battle frame at which a delayed toughness reset arrives, counted from the break.
    int framesUntilReset() {
        // Earlier resets are counted first, so that only a new one ends the loop. The result is -1
        // if none arrives within 999 steps.
        int resetsBefore = static_cast<int>(std::count(events.begin(), events.end(), "reset"));
        for (int n = 1; n < 1000; ++n) {
            steps(1);
            if (std::count(events.begin(), events.end(), "reset") > resetsBefore) return n;
        }
        return -1;
    }

    BattleManager* manager = nullptr;
    eng::Ref<Avatar> player, monster;
    std::vector<std::string> events;
};
} // namespace

TEST_F(AvatarPropertyTest, HitPointChangesAreClampedAndAnnounced) {
    struct Case {
        float start, delta;
        bool onPlayer;
        float hp;
        std::vector<std::string> events;
    };
    // Hit points stop at 0 and at the maximum of 120, but the damage event carries the requested
    // change: 120 - 500 ends at 0 and reports -500. Fractions stay in the hit points while the
    // event rounds down, so 0.5 is reported as 0 and -0.5 as -1. The player raises no damage
    // event, and at zero raises the deadly one in place of the kills.
    const Case cases[] = {
        {120, -500, false, 0, {"hp.global", "hp.monster", "kill.player", "kill.global", "damage:-500"}},
        {120, 30, false, 120, {"hp.global", "hp.monster", "damage:30"}},
        {60, 0.5f, false, 60.5f, {"hp.global", "hp.monster", "damage:0"}},
        {60, -0.5f, false, 59.5f, {"hp.global", "hp.monster", "damage:-1"}},
        {10, -10, true, 0, {"hp.global", "hp.player", "deadly"}},
        {50, -20, true, 30, {"hp.global", "hp.player"}},
    };
    for (const auto& c : cases) {
        auto& prop = p(c.onPlayer ? player : monster);
        prop.MaxHp = 120;
        prop.m_HP(c.start);
        events.clear();
        prop.ChangeHp(c.delta);
        EXPECT_FLOAT_EQ(prop.m_HP(), c.hp) << c.delta;
        EXPECT_EQ(events, c.events) << c.delta;
    }
    // The plain setter keeps at most the maximum, has no lower bound and says nothing.
    events.clear();
    p(monster).m_HP(500);
    EXPECT_FLOAT_EQ(p(monster).m_HP(), 120);
    p(monster).m_HP(-5);
    EXPECT_FLOAT_EQ(p(monster).m_HP(), -5);
    EXPECT_TRUE(events.empty());
    // The attack setter does have a lower bound: -3 reads back as 0.
    p(monster).m_attack(-3);
    EXPECT_EQ(p(monster).m_attack(), 0);
}

TEST_F(AvatarPropertyTest, AListenerOfADeadlyBlowMayHealThePlayerInTime) {
    p(player).m_HP(10);
    BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::playerSufferedDeadlyInjuries,
                                                  [this](EventInfos&) { p(player).ChangeHp(30); });
    // The listener runs inside this call and calls ChangeHp again. Hit points go from 10 to 0 and
    // then to 30 before the outer call returns, so death has to be decided from the value left
    // after the listeners.
    p(player).ChangeHp(-10);
    EXPECT_FLOAT_EQ(p(player).m_HP(), 30);
    steps(1);
    EXPECT_EQ(player->m_nextBehavior, nullptr); // alive: no death asked for
}

TEST_F(AvatarPropertyTest, ToughnessBreaksAndResetsAfterADelayThatGrowsWithItsSize) {
    auto& values = GlobalValuePropertyConfig::config();
    values.resetToughnessMinTime = 1.f;
    values.resetToughnessMaxTime = 5.f;
    // A delay of d seconds fires in the first step whose elapsed time is more than d.
    struct Case {
        int full;
        float delay;
        int frames;
    };
    // The delay grows evenly from the minimum to the maximum and is full at a toughness of 70: 35
    // is half of that, so 1 + 4 * 0.5 = 3 seconds, and 140 stays at 5. At 0.02 per step, 3 seconds
    // are reached after 150 steps and exceeded in step 151.
    const Case cases[] = {{70, 5.f, 251}, {35, 3.f, 151}, {140, 5.f, 251}, {0, 1.f, 51}};
    auto& prop = p(monster);
    for (const auto& c : cases) {
        prop.constanceToughness = c.full;
        prop.cToughness = c.full;
        events.clear();
        // One more than the full toughness is taken, which shows that the value stops at 0. It
        // also lets the case with no toughness break.
        EXPECT_TRUE(prop.ApplyToughness(-c.full - 1));
        EXPECT_EQ(prop.cToughness, 0);
        EXPECT_TRUE(prop.recoverState);
        EXPECT_EQ(events, (std::vector<std::string>{"break:" + std::to_string(c.delay)})) << c.full;
        EXPECT_FALSE(prop.ApplyToughness(-5)); // broken: refused, unchanged
        EXPECT_EQ(framesUntilReset(), c.frames) << c.full;
        EXPECT_EQ(prop.cToughness, c.full);
        EXPECT_FALSE(prop.recoverState);
    }
}

TEST_F(AvatarPropertyTest, AToughnessResetForARemovedAvatarIsDropped) {
    p(monster).constanceToughness = 70;
    p(monster).cToughness = 10;
    p(monster).ApplyToughness(-20);
    monster->curState = SceneObjectState::needRemove;
    // This reference does not keep the avatar alive; it serves to confirm below that the step
    // destroyed it.
    eng::Ref<Avatar> life = monster;
    monster.reset();
    steps(1);
    ASSERT_FALSE(life.alive());
    p(player).curPhysicalStrength = p(player).PhysicalStrength; // a standing player recovers stamina, with its event
    events.clear();
    // Three hundred steps are 6 seconds. The pending reset must come due in that time, find its
    // avatar gone and leave the queue without an event.
    steps(300);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(manager->delayEventGroup.pendingCount(), 0u);
}

TEST_F(AvatarPropertyTest, StaminaIsSpentRecoveredAndRefusedOnlyToThePlayer) {
    auto* hud = eng::Object::create("HUD")->addComponent<ShakeCounter>();
    BattleUIManager::instance = hud;
    auto& me = p(player);
    me.PhysicalStrength = 100;
    me.curPhysicalStrength = 9;
    // The setup has already made one step, so nine more give frame 10.
    steps(9); // frame 10: more than 9 frames since the last warning (none yet)
    EXPECT_FALSE(me.ConsumePhysicalStrengthEnable(10, true));
    EXPECT_EQ(hud->shakes, 1);
    for (int i = 0; i < 9; ++i) {
        steps(1);
        me.ConsumePhysicalStrengthEnable(10, true);
    }
    EXPECT_EQ(hud->shakes, 1); // at most once every 10 battle frames
    steps(1);
    // A refusal that asks for no warning neither shakes the display nor restarts the waiting time,
    // so the next call may warn at once.
    EXPECT_FALSE(me.ConsumePhysicalStrengthEnable(10, false));
    EXPECT_EQ(hud->shakes, 1);
    EXPECT_FALSE(me.ConsumePhysicalStrengthEnable(10, true));
    EXPECT_EQ(hud->shakes, 2);
    // A cost equal to what is left is allowed. The monster passes with nothing left, because the
    // check applies to the player.
    EXPECT_TRUE(me.ConsumePhysicalStrengthEnable(9, true));
    p(monster).curPhysicalStrength = 0;
    EXPECT_TRUE(p(monster).ConsumePhysicalStrengthEnable(1000, true));

    events.clear();
    // The event reports the requested -20, although only 9 were there to take.
    me.ConsumePhysicalStrength(20); // clamped at 0
    EXPECT_FLOAT_EQ(me.curPhysicalStrength, 0);
    me.ConsumePhysicalStrength(0); // no event for nothing
    me.PhysicalStrengthRecoverSpeed = 50;
    me.RecoverPhysicalStrength(1); // 50 per second at the fixed 0.02
    EXPECT_FLOAT_EQ(me.curPhysicalStrength, 1.f);
    me.curPhysicalStrength = 100;
    me.RecoverPhysicalStrength(1); // full: nothing
    me.RecoverPhysicalStrengthTotal(5); // full: still announced
    EXPECT_EQ(events, (std::vector<std::string>{"stamina:-20.000000", "stamina", "stamina:5.000000"}));
}

TEST_F(AvatarPropertyTest, ARowFillsTheValuesScaledForEveryCampButThePlayers) {
    GlobalValuePropertyConfig::config().curStandardValueOfHpFactor = 1.5f;
    GlobalValuePropertyConfig::config().curStandardValueOfAttackFactor = 1.5f;
    AvatarPropertyConfig row;
    row.baseHp = 100;
    row.baseAttack = 15;
    row.constanceToughness = 40;
    row.PhysicalStrength = 80;
    row.MoveSpeed = 450;
    row.CommonBehaviorFadeTime = 0.3f;
    row.avatarCViewRange = 12;
    row.minAttackInterval = 1.25f;
    row.SetInfo(p(monster), monster.get());
    EXPECT_EQ(p(monster).MaxHp, 150);
    EXPECT_FLOAT_EQ(p(monster).m_HP(), 150);
    // 15 * 1.5 is 22.5, and the whole-number field holds 22.
    EXPECT_EQ(p(monster).baseAttack, 22);
    EXPECT_EQ(p(monster).cToughness, 40);
    EXPECT_FLOAT_EQ(p(monster).curPhysicalStrength, 80);
    // The row gives the speed in hundredths, so 450 becomes 4.5. Its single fade time fills the
    // three fields that follow.
    EXPECT_FLOAT_EQ(p(monster).MoveSpeed, 4.5f);
    EXPECT_FLOAT_EQ(p(monster).IdleToMoveFadeTime, 0.3f);
    EXPECT_FLOAT_EQ(p(monster).MoveToIdleFadeTime, 0.3f);
    EXPECT_FLOAT_EQ(p(monster).MoveSpeedChangeTime, 0.3f);
    EXPECT_FLOAT_EQ(p(monster).avatarViewRange, 12);
    EXPECT_FLOAT_EQ(p(monster).minAttackInterval, 1.25f);
    EXPECT_FLOAT_EQ(p(monster).healFactor, 1.f); // not in the row
    // The same row without the factors: the player keeps 100 and 15.
    row.SetInfo(p(player), player.get());
    EXPECT_EQ(p(player).MaxHp, 100);
    EXPECT_EQ(p(player).baseAttack, 15);
}
