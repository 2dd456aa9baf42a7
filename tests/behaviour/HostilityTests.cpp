#include "BehaviourFixture.h"

#include <string>

namespace {
class HostilityTest : public BehaviourFixture {
protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        monster = avatar(Camp::Enemy, {}, "monster");
        player = avatar(Camp::player, {0.f, 0.f, 3.f}, "player");
    }
    AvatarHostile& entryOf(Avatar& enemy) {
        for (auto& h : monster->m_ai->hostileAvatarList)
            if (h->hostileAvatar() == &enemy) return *h;
        ADD_FAILURE() << "no entry for " << enemy.c_Name;
        return *monster->m_ai->hostileAvatarList.front();
    }
    void hit(Avatar& by) { monster->m_eventGroup.Dispatch(AvatarBattleEventType::avatarBeHitted, EventInfos{&by}); }
    size_t listeners(AvatarBattleEventType type) { return monster->m_eventGroup.eventDic[type].size(); }

    eng::Ref<Avatar> monster, player;
};
} // namespace

// value += (up + (down - up) x clamp(distance / balance)) x seconds per frame, then clamped.
TEST_F(HostilityTest, TheValueAgesByDistanceBetweenTheUpAndDownSpeeds) {
    struct Case {
        float distance, balance, up, down, start, expected;
    };
    const float s = BattleBase::battleSyetemFrameRate;
    const Case cases[] = {
        {0.f, 15.f, 15.f, 10.f, 0.f, 15.f * s},
        {7.5f, 15.f, 15.f, 10.f, 0.f, 12.5f * s},  // the mean of the two speeds
        {30.f, 15.f, 15.f, 10.f, 0.f, 10.f * s},   // the down speed beyond the balance distance
        {0.f, 15.f, -20.f, 10.f, 0.1f, 0.f},       // a negative speed stops at 0
        {0.f, 15.f, 15.f, 10.f, 99.9f, 100.f},     // and the value at 100
        {5.f, 0.f, 15.f, 10.f, 0.f, 10.f * s},     // a balance distance of 0 counts as far
    };
    for (const Case& c : cases) {
        player->setPosition({0.f, 0.f, c.distance});
        AvatarProperty& p = *monster->m_property;
        p.avatarhostileBalanceDistance = c.balance;
        p.avatarhostileUpSpeed = c.up;
        p.avatarhostileDownSpeed = c.down;
        AvatarHostile entry(player.get(), monster.get());
        entry.hostileValue(c.start);
        entry.OnUpdate();
        EXPECT_NEAR(entry.hostileValue(), c.expected, 1e-5f) << c.distance << " " << c.balance;
    }

    // The AI ages its entries once per avatar update.
    monster->m_ai->SetAvatarHostileValue(player.get(), 10.f);
    player->setPosition({0.f, 0.f, 30.f});
    monster->m_property->avatarhostileBalanceDistance = 15.f;
    steps(5);
    EXPECT_NEAR(monster->m_ai->maxHostileValue(), 10.f + 5.f * 10.f * s, 1e-4f);
}

TEST_F(HostilityTest, HitsByTheEnemyRaiseItsValueAndAnActionAgainstTheTargetDropsIt) {
    auto other = avatar(Camp::player, {0.f, 0.f, 6.f}, "other");
    AIBase& ai = *monster->m_ai;
    ai.SetAvatarHostileValue(player.get(), 0.f);
    ai.SetAvatarHostileValue(other.get(), 20.f);

    hit(*player);
    EXPECT_FLOAT_EQ(entryOf(*player).hostileValue(), 50.f);
    hit(*player);
    EXPECT_FLOAT_EQ(entryOf(*player).hostileValue(), 100.f);
    EXPECT_FLOAT_EQ(entryOf(*other).hostileValue(), 20.f); // a hit by another avatar is not this entry's
    monster->m_eventGroup.Dispatch(AvatarBattleEventType::avatarBeHitted, EventInfos{std::string("no avatar")});
    EXPECT_FLOAT_EQ(entryOf(*other).hostileValue(), 20.f);

    // The target is the lowest entry: `other` at 20. Starting any configured behaviour drops it.
    ai.ForeachHostileAvatarList(nullptr);
    ASSERT_EQ(ai.hostileAvatar(), other.get());
    auto attack = behaviour(1.f);
    monster->AddBehavior(attack);
    monster->DoInterruptBehavior(attack, {}, 0.f);
    steps(1);
    ASSERT_EQ(monster->m_CurrentBehavior, attack);
    // Down to 0 at the start, then one frame of ageing at 6 m: 15 + (10 - 15) x 6 / 15 per second.
    EXPECT_NEAR(entryOf(*other).hostileValue(), 13.f * BattleBase::battleSyetemFrameRate, 1e-5f);
    EXPECT_NEAR(entryOf(*player).hostileValue(), 100.f, 1e-5f); // not the target: unchanged (and full)
}

TEST_F(HostilityTest, AValueSetFromOutsideStaysUntilTheNextUpdateClampsIt) {
    AIBase& ai = *monster->m_ai;
    ai.SetAvatarHostileValue(player.get(), 250.f);
    ai.ForeachHostileAvatarList(nullptr);
    EXPECT_FLOAT_EQ(ai.maxHostileValue(), 250.f);
    steps(1);
    EXPECT_FLOAT_EQ(ai.maxHostileValue(), 100.f);
}

// Ties keep the order in which the entries were added; dropped entries stop listening.
TEST_F(HostilityTest, TheListSortsStablyAndDropsInactiveEnemiesWithTheirListeners) {
    auto second = avatar(Camp::player, {0.f, 0.f, 4.f}, "second");
    auto third = avatar(Camp::player, {0.f, 0.f, 5.f}, "third");
    AIBase& ai = *monster->m_ai;
    ai.SetAvatarHostileValue(player.get(), 50.f);
    ai.SetAvatarHostileValue(second.get(), 20.f);
    ai.SetAvatarHostileValue(third.get(), 50.f);
    ai.ForeachHostileAvatarList(nullptr);
    ASSERT_EQ(ai.hostileAvatarList.size(), 3u);
    EXPECT_EQ(ai.hostileAvatarList[0]->hostileAvatar(), second.get());
    EXPECT_EQ(ai.hostileAvatarList[1]->hostileAvatar(), player.get());
    EXPECT_EQ(ai.hostileAvatarList[2]->hostileAvatar(), third.get());
    EXPECT_EQ(listeners(AvatarBattleEventType::avatarBeHitted), 3u);
    EXPECT_EQ(listeners(AvatarBattleEventType::behaviorBegin), 3u);

    second->isActive = false;
    ai.ForeachHostileAvatarList(nullptr);
    EXPECT_EQ(ai.hostileAvatar(), player.get());
    EXPECT_EQ(listeners(AvatarBattleEventType::avatarBeHitted), 2u);
    EXPECT_EQ(listeners(AvatarBattleEventType::behaviorBegin), 2u);
}
