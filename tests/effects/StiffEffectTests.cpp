/*
 * Checks what a hit does to the avatar it lands on: how long it staggers, what it loses in
 * toughness and hit points, which events are raised and how it is pushed back. Most tests go
 * through hit(), which writes the hit's values into the effect's record, hands the effect to
 * target and runs one frame. The assertions then read the avatar's state mask, properties and
 * velocity, and the events noted by the fixture's listeners. The last test calls the beat-back
 * calculation directly and needs no avatars.
 */
#include "HitFixture.h"
#include "behaviour/runtime/BattleBehavior.h"
#include "effects/stiff/BeatBackProcesser.h"
#include "effects/stiff/StiffEffect.h"
#include "effects/stiff/StiffEffectConfig.h"
#include "engine/resource/Resources.h"
#include "support/MadeAs.h"
#include "support/StateBit.h"
#include "support/VecNear.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using testing_support::expectNear;

namespace {
using testing_support::bit;

class StiffTest : public HitFixture {
protected:
    // The base fixture has to create the avatars before listeners can be put on them. The three
    // notes come from different places, the shared bus, the target's own group and the attacker's
    // own group, but land in one list, so tests can check their order as well.
    void SetUp() override {
        HitFixture::SetUp();
        stiff = asset<StiffEffectConfig>("Stagger");
        auto& bus = BattleTool::Instance().m_IEventGroup;
        bus.AddEvent(AvatarBattleEventType::toughnessChange,
                     EventCallBack::Bind(this, "toughness", [this](EventInfos&) { events.push_back("toughnessChange"); }));
        target->m_eventGroup.AddEvent(AvatarBattleEventType::beBreakBehavior,
                                      EventCallBack::Bind(this, "break", [this](EventInfos&) { events.push_back("beBreakBehavior"); }));
        attacker->m_eventGroup.AddEvent(AvatarBattleEventType::breakTargetBehavior,
                                        EventCallBack::Bind(this, "broke", [this](EventInfos&) { events.push_back("breakTargetBehavior"); }));
    }
    // A hit as the hit clips write it: level (none when empty), toughness damage and beat-back.
    StiffEffect* hit(std::optional<StiffLevel> level, std::optional<int> toughness,
                     glm::vec3 beatBack = glm::vec3(0.f), Avatar* by = nullptr) {
        auto made = stiff->GetEffectInstance();
        // The raw pointer is taken before ownership moves to the target. It is good for as long as
        // the target keeps the effect, so callers read it right after the hit.
        auto* e = static_cast<StiffEffect*>(made.get());
        e->IniteProcessData(by ? by : attacker.get());
        // An empty level or toughness leaves its entry out of the record altogether, which is how
        // tests reach the fallbacks: level L1 and the asset's own toughness damage.
        if (level) e->m_processData->TryAddData(EffectProcessData::rootBehaviorStiffLevel, *level, true);
        if (toughness) e->m_processData->TryAddData(EffectProcessData::EnemybehaviorToughnessDispel, *toughness, true);
        e->m_processData->TryAddData(EffectProcessData::beatbackVelocity, beatBack, true);
        target->AddEffect(std::move(made));
        // Cleared just before the frame in which the effect starts, so the list holds what this
        // hit raised and nothing from earlier ones.
        events.clear();
        steps(1);
        return e;
    }
    bool staggered() const { return (target->m_stateMask() & bit(avatarState::unAction)) != 0; }
    glm::vec3 velocity() const { return target->agent()->velocity; }

    std::shared_ptr<StiffEffectConfig> stiff;
    std::vector<std::string> events;
};
} // namespace

TEST_F(StiffTest, TheLevelOfTheHitSetsTheLengthAndLevelZeroNeverStaggers) {
    stiff->effectsPath = "Hit_Light";
    struct Case {
        std::optional<StiffLevel> level;
        float seconds;
        bool staggers;
    };
    // A hit without a level is treated as L1 and lasts 0.4 s. L0 still lasts 0.3 s and shows its
    // visual, but the avatar keeps its freedom to act.
    for (const Case& c : {Case{std::nullopt, 0.4f, true}, Case{StiffLevel::L3, 0.6f, true}, Case{StiffLevel::L0, 0.3f, false},
                          Case{StiffLevel::L4, 0.7f, true}}) {
        SCOPED_TRACE(c.seconds);
        // Leaves the pool empty, so that the first active object below belongs to this hit.
        PoolBaseMono::Instance()->Clear();
        auto e = hit(c.level, 100);
        const StiffLevel expected = c.level.value_or(StiffLevel::L1);
        EXPECT_FLOAT_EQ(e->duration, c.seconds);
        EXPECT_EQ(target->currentStiffLevel, expected);
        EXPECT_TRUE(target->m_stateMask() & bit(avatarState::OnHitting));
        EXPECT_EQ(staggered(), c.staggers);
        // A stagger also queues the avatar's stiff behaviour; L0 does not.
        EXPECT_EQ(target->m_nextBehavior == target->stiffBehavior, c.staggers);
        ASSERT_EQ(liveVisuals(), std::vector<std::string>{"Hit_Light"});
        EXPECT_FLOAT_EQ(PoolBaseMono::Instance()->activeObjectList[0]->duration, c.seconds);

        // For 0.4 s this gives 20 frames. Counting the one inside hit(), the effect must still be
        // there after 19 and be gone after 22, which leaves some room around the exact last frame.
        const int frames = static_cast<int>(std::ceil(c.seconds / 0.02f));
        steps(frames - 2);
        EXPECT_EQ(target->effectBuffer.size(), 1u);
        steps(3);
        EXPECT_TRUE(target->effectBuffer.empty());
        EXPECT_FALSE(target->m_stateMask() & bit(avatarState::OnHitting));
        EventInfos none;
        target->m_property->ResetToughness(none); // ordinary avatars break at every hit
    }
}

TEST_F(StiffTest, ToughnessDamageStaggersWhenItReachesWhatIsLeftAndABreakCostsATenthOfTheHitPoints) {
    auto& T = *target->m_property;
    // For this type toughness decides whether a hit staggers, unlike the ordinary avatar of the
    // test above. Both the maximum and the current value are set, so it starts at full strength.
    T.m_AvatarType = AvatarType::outstanding;
    T.constanceToughness = T.cToughness = 50;

    hit(StiffLevel::L1, 20);
    EXPECT_FALSE(staggered());
    EXPECT_EQ(T.cToughness, 30);
    EXPECT_FLOAT_EQ(T.Hp, 100.f);
    EXPECT_EQ(events, std::vector<std::string>{"toughnessChange"});

    // 30 frames are 0.6 s, longer than the 0.4 s of an L1 hit, so the earlier effect is over
    // before the next one lands.
    steps(30);
    // Exactly the 30 that are left: reaching zero already counts as a break. The loss is a tenth
    // of 100 hit points, which is also the 10 in the text on the HUD.
    hit(StiffLevel::L1, 30);
    EXPECT_TRUE(staggered());
    EXPECT_EQ(T.cToughness, 0);
    EXPECT_TRUE(T.recoverState);
    EXPECT_FLOAT_EQ(T.Hp, 90.f);
    EXPECT_EQ(events, (std::vector<std::string>{"beBreakBehavior", "toughnessChange"}));
    ASSERT_EQ(hud->texts.size(), 1u);
    EXPECT_EQ(hud->texts[0].text, "10!");
    EXPECT_EQ(hud->texts[0].type, TextInfoType::realDamage);
    EXPECT_TRUE(hud->texts[0].critical);
    EXPECT_FLOAT_EQ(hud->texts[0].duration, 3.f);

    // Broken and recovering: every staggering hit staggers, without the loss.
    steps(30);
    hit(StiffLevel::L2, 1);
    EXPECT_TRUE(staggered());
    EXPECT_FLOAT_EQ(T.Hp, 90.f);
    EXPECT_EQ(events, std::vector<std::string>{"toughnessChange"});
}

TEST_F(StiffTest, WhoIsStaggeredAndWhoLosesHitPoints) {
    struct Case {
        const char* name;
        Camp camp;
        AvatarType type;
        int toughness, damage;
        bool staggers;
        float hp;
    };
    const AvatarType ordinary = static_cast<AvatarType>(0);
    // The normal avatar staggers at 1 damage in spite of its 50 toughness, while the elite holds
    // out at 49 of 50. The boss breaks at exactly 50 and pays 10 hit points; the player breaks as
    // well but pays nothing.
    for (const Case& c : {Case{"ordinary monster", Camp::Enemy, ordinary, 0, 1, true, 100.f},
                          Case{"type normal with toughness", Camp::Enemy, AvatarType::normal, 50, 1, true, 100.f},
                          Case{"elite worn, not broken", Camp::Enemy, AvatarType::outstanding, 50, 49, false, 100.f},
                          Case{"boss broken", Camp::Enemy, AvatarType::boss, 50, 50, true, 90.f},
                          Case{"player broken", Camp::player, AvatarType::outstanding, 50, 60, true, 100.f}}) {
        SCOPED_TRACE(c.name);
        auto t = addAvatar(manager, c.camp, {0, 0, 2}, c.name);
        steps(1);
        // hit() and staggered() both work through target, so pointing it at the new avatar is
        // enough to redirect them. The frame before it lets the manager take the avatar in.
        target = t;
        auto& T = *t->m_property;
        T.m_AvatarType = c.type;
        T.constanceToughness = T.cToughness = c.toughness;
        hit(StiffLevel::L1, c.damage, glm::vec3(0.f), attacker->ifPlayer() && c.camp == Camp::player ? nullptr : attacker.get());
        EXPECT_EQ(staggered(), c.staggers);
        EXPECT_FLOAT_EQ(T.Hp, c.hp);
    }
}

TEST_F(StiffTest, TheAttackerLearnsThatItBrokeAnActionOnlyOutsideIdleMoveAndDeath) {
    auto attack = std::make_unique<BattleBehavior>();
    EventInfos owner{target.get()};
    attack->OnBehaviorInitialize(owner);
    // The avatar is given a bare pointer while the test keeps ownership, so attack must live as
    // long as the avatar may use it.
    target->m_CurrentBehavior = attack.get();
    hit(StiffLevel::L1, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"breakTargetBehavior", "toughnessChange"}));

    steps(30);
    target->m_CurrentBehavior = target->idleBehavior;
    // Drops the stiff behaviour the first hit may have left pending, so the second hit really
    // finds the avatar idle.
    target->m_nextBehavior = nullptr;
    hit(StiffLevel::L1, 1);
    EXPECT_EQ(events, std::vector<std::string>{"toughnessChange"});
}

TEST_F(StiffTest, SuperArmourIsShakenOnly) {
    stiff->effectsPath = "Hit_Light";
    auto& T = *target->m_property;
    T.m_AvatarType = AvatarType::outstanding;
    T.constanceToughness = T.cToughness = 50;
    target->stateMask = bit(avatarState::baTi);
    // Without the armour this hit would break the avatar, 100 against 50, and push it along +z, so
    // each unchanged value below is due to the state bit.
    hit(StiffLevel::L3, 100, glm::vec3(0, 0, -5));
    EXPECT_FALSE(target->m_stateMask() & (bit(avatarState::OnHitting) | bit(avatarState::unAction)));
    EXPECT_EQ(T.cToughness, 50);
    EXPECT_FLOAT_EQ(T.Hp, 100.f);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(liveVisuals().empty());
    expectNear(velocity(), glm::vec3(0.f));
    // The level of the hit is recorded even though nothing else comes of it.
    EXPECT_EQ(target->currentStiffLevel, StiffLevel::L3);
}

TEST_F(StiffTest, TheBeatBackFollowsTheMassRatioEveryFrameAndStopsAtTheEnd) {
    struct Case {
        float attackerMass, targetMass;
        bool withAttacker;
        float share;
    };
    const glm::vec3 stored(0.f, 1.f, -4.f); // pushes along +z
    // The share is the attacker's mass over the target's: 40/80 gives a half, 80/40 is capped at
    // 1, and 5/80 is so small that nothing is left. Without an attacker the push applies in full.
    for (const Case& c : {Case{40, 80, true, 0.5f}, Case{5, 80, true, 0.f}, Case{80, 40, true, 1.f}, Case{5, 80, false, 1.f}}) {
        SCOPED_TRACE(c.attackerMass);
        attacker->m_property->Mass = c.attackerMass;
        target->m_property->Mass = c.targetMass;
        auto e = stiff->GetEffectInstance();
        // Built by hand because hit() puts the attacker in place of a null caster.
        e->IniteProcessData(c.withAttacker ? attacker.get() : nullptr);
        e->m_processData->TryAddData(EffectProcessData::beatbackVelocity, stored, true);
        target->AddEffect(std::move(e));
        steps(1);
        // The stored vector points against the push, so its sign is turned, and its height
        // component is dropped: (0, 1, -4) becomes (0, 0, 4) times the share.
        expectNear(velocity(), glm::vec3(0, 0, 4.f * c.share));
        target->agent()->Stop();
        steps(1);
        expectNear(velocity(), glm::vec3(0, 0, 4.f * c.share)); // again in the update
        // With the two frames before it this makes 0.54 s, past the 0.4 s of a hit without a
        // level.
        steps(25);
        expectNear(velocity(), glm::vec3(0.f));
    }
}

TEST_F(StiffTest, WithoutToughnessDamageInTheHitTheAssetsOwnIsUsed) {
    auto& T = *target->m_property;
    T.m_AvatarType = AvatarType::outstanding;
    T.constanceToughness = T.cToughness = 50;
    hit(StiffLevel::L1, std::nullopt); // the asset's 0: no wear, no event
    EXPECT_EQ(T.cToughness, 50);
    EXPECT_TRUE(events.empty());

    steps(30);
    // The property counts whole points, so 12.7 takes 12 away: 50 - 12 = 38.
    stiff->toughnessDispel = 12.7f;
    [[maybe_unused]] auto e = hit(StiffLevel::L1, std::nullopt);
    EXPECT_EQ(T.cToughness, 38); // truncated
    EXPECT_FALSE(staggered());
    EXPECT_EQ(events, std::vector<std::string>{"toughnessChange"});
}

TEST_F(StiffTest, TheAssetReadsItsFieldsAndTheEffectCopiesThem) {
    useDataFolder();
    writeResource("BattleConfig/Test/Heavy.json", R"({
        "type": "StiffEffectConfig", "stiffLevel": 3, "toughnessDispel": 25, "triggerAudioName": ["Battle/hit_heavy"]})");
    auto a = eng::Resources::load<StiffEffectConfig>("BattleConfig/Test/Heavy");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->stiffLevel, StiffLevel::L3);
    auto e = testing_support::madeAs<StiffEffect>(a->GetEffectInstance());
    ASSERT_TRUE(e);
    EXPECT_FLOAT_EQ(e->toughnessDispel, 25.f);
    EXPECT_EQ(e->triggerAudioName, std::vector<std::string>{"Battle/hit_heavy"});
    EXPECT_EQ(e->stiffLevel, StiffLevel::L1); // the asset's level is not taken
    // An effect made without an asset starts at 1, whereas the asset's own default is 0, so the
    // value depends on the copy being made.
    EXPECT_FLOAT_EQ(StiffEffect().toughnessDispel, 1.f);
}

TEST(BeatBack, TheFourKindsFromTheCasterNodeAndTheTarget) {
    eng::Object* go = eng::Object::create("caster");
    eng::Transform& caster = go->transform();
    caster.lookAlong(glm::vec3(1, 0, 0)); // facing +x, at the origin
    // At this spot the caster's forward (+x) and the line to the target (+z) are at right angles,
    // so mixing up the two kinds would show.
    const glm::vec3 target(0, 0, 2);
    struct Case {
        BeatBackType type;
        float speed;
        glm::vec3 stored;
    };
    // The results are stored against the direction of the push: a caster facing +x pushes along +x
    // and stores -x. The fading kind leaves 2 of the speed 8 at this distance of 2, and a value
    // outside the enumeration gives no push.
    for (const Case& c : {Case{BeatBackType::casterForward, 3.f, {-3, 0, 0}}, Case{BeatBackType::casterToTarget, 3.f, {0, 0, -3}},
                          Case{BeatBackType::casterForwardFade, 8.f, {-2, 0, 0}}, Case{BeatBackType::TargetToCaster, 3.f, {0, 0, 3}},
                          Case{static_cast<BeatBackType>(9), 3.f, {0, 0, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        expectNear(BeatBackProcesser::ProcessBeatBack(c.type, c.speed, &caster, target), c.stored);
    }
    // Without a caster node there is no direction to take, and the result is zero.
    expectNear(BeatBackProcesser::ProcessBeatBack(BeatBackType::casterForward, 3.f, nullptr, target), glm::vec3(0.f));
    // The node was created by hand, so it is destroyed by hand too.
    eng::Object::destroy(go);
}
