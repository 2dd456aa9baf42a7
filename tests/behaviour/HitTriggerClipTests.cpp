/*
 * Checks a clip that guards its owner while a window is open and, when the owner is the player,
 * answers a hit with rewards for the player and punishment for the attacker. A test opens the
 * window through run, delivers hits as events, and reads the outcome from the recorded events, the
 * HUD tips, the property values, the time scale and the effects kept by two configurations. The
 * looping tests reuse one fixture and one clip, so each pass sets the clip before run and steps
 * past the window before the next pass. The HUD pointer and the time scale are global.
 */
#include "BehaviourFixture.h"
#include "behaviour/clip/HitJudgeTool.h"
#include "behaviour/clip/HitTriggerBehaviorClip.h"
#include "core/audio/GameAudioSource.h"
#include "core/language/LanguageConfig.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/framework/ProcessData.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Time.h"

#include <memory>
#include <string>
#include <vector>

namespace {
// A display that keeps the floating texts it is asked for.
struct TipRecorder : BattleUIManager {
    struct Tip {
        std::string text;
        TextInfoType type;
        bool crit;
        float duration;
    };
    std::vector<Tip> tips;
    void SwitchGameButtonTips() override {}
    void DoWeaponSwitch() override {}
    void SetHitCountProcess(float) override {}
    void ClearUIEvent() override {}
    void ResetConfirmButton(glm::vec3, const std::string&) override {}
    void AddTextInfo(eng::Object*, const std::string& info, TextInfoType type, bool crit, float duration) override {
        tips.push_back({info, type, crit, duration});
    }
};

// True when the mask shares a bit with s; a mask may hold several states at once, so equality
// would be wrong.
bool has(const Avatar& a, avatarState s) { return (a.m_stateMask() & static_cast<uint32_t>(s)) != 0; }

// The player in a hit trigger window from its behaviour's first frame, and a monster 2 m in front of it.
class HitTriggerClipTest : public BehaviourFixture {
protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        LanguageConfig::instance().LoadLanguageTable();
        hud = eng::Object::create("HUD")->addComponent<TipRecorder>();
        // The clip's floating texts reach the recorder through this global, so it must be set
        // before a hit arrives.
        BattleUIManager::instance = hud;
        player = avatar(Camp::player, {0, 0, 0}, "player");
        monster = avatar(Camp::Enemy, {0, 0, 2}, "monster");
        BattleTool::Instance().MainAvatar = player.get();
        player->m_property->PhysicalStrength = 100.f;
        // Starting from zero lets a test read the recovered amount directly as the current value.
        player->m_property->curPhysicalStrength = 0.f;
        clip = std::make_shared<HitTriggerBehaviorClip>();
        clip->m_HitTriggerType = HitTriggerType::PerfectDodge;
        counter = std::make_shared<KeptEffectConfig>();
        self = std::make_shared<KeptEffectConfig>();
        clip->effToTarget = {counter};
        clip->effToSelf = {self};
        // Listens for all three types, so an event of the wrong type is recorded too and shows up
        // in the count. The type is captured by value because the loop variable is gone when a hit
        // arrives.
        for (auto type : {AvatarBattleEventType::PerfectDodge, AvatarBattleEventType::PerfectParry, AvatarBattleEventType::PerfectBlock})
            player->m_eventGroup.AddEvent(type, EventCallBack([this, type](EventInfos& i) {
                Avatar* const* a = GetInfo<Avatar*>(i, 0);
                Avatar* const* b = GetInfo<Avatar*>(i, 1);
                // A missing payload entry is stored as null, so it fails the comparison in the
                // test rather than crashing here.
                events.push_back({type, a ? *a : nullptr, b ? *b : nullptr});
            }));
    }
    void TearDown() override {
        // A trigger slows the global time scale, which would otherwise carry over into the next
        // test.
        eng::Time::setTimeScale(1.f);
        // Each effect holds its asset: let go of the pair.
        counter->made.clear();
        self->made.clear();
        BehaviourFixture::TearDown();
    }
    // The behaviour runs on the owner with the window open (its first frame done).
    BattleBehavior* run(Avatar& owner, float windowLength = 0.5f) {
        auto b = behaviour(1.f, {window(0.f, windowLength, {clip})}, "Dodge");
        EventInfos infos{&owner};
        b->OnBehaviorInitialize(infos);
        owner.DoInterruptBehavior(b, {}, 0.f);
        steps(2);
        return b;
    }
    // Takes the attacker first and the target second.
    void meleeHit() { HitJudgeTool::NotifyBeHitted(*monster, *player); }
    // The second entry, true, marks the hit as ranged; a melee hit carries the attacker alone.
    void rangedHit() { player->m_eventGroup.Dispatch(AvatarBattleEventType::avatarBeHitted, EventInfos{monster.get(), true}); }

    struct Event {
        AvatarBattleEventType type;
        Avatar* owner;
        Avatar* attacker;
    };
    TipRecorder* hud = nullptr;
    eng::Ref<Avatar> player, monster;
    std::shared_ptr<HitTriggerBehaviorClip> clip;
    // counter is applied to the attacker, self to the player.
    std::shared_ptr<KeptEffectConfig> counter, self;
    std::vector<Event> events;
};
} // namespace

// The first hit of the window rewards the player once; every hit punishes the attacker.
TEST_F(HitTriggerClipTest, TheFirstHitRewardsAndEveryMeleeHitPunishesTheAttacker) {
    const auto& values = GlobalValuePropertyConfig::config();
    clip->beatBackSpeed = 4.f;
    clip->hitFrameScale = 0.2f;
    auto b = run(*player);
    EXPECT_TRUE(has(*player, avatarState::invincible) && has(*player, avatarState::baTi));

    // No frame is stepped between the hit and the checks below, so everything expected here has to
    // happen while the hit is being dispatched.
    meleeHit();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, AvatarBattleEventType::PerfectDodge);
    EXPECT_EQ(events[0].owner, player.get());
    EXPECT_EQ(events[0].attacker, monster.get());
    EXPECT_EQ(manager->playerSP(), 10);
    EXPECT_FLOAT_EQ(player->m_property->curPhysicalStrength, values.stimeRecoverPhysicalStrength);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), values.stimeScale);
    ASSERT_EQ(hud->tips.size(), 1u);
    EXPECT_EQ(hud->tips[0].text, LanguageConfig::instance().GetText("dodge"));
    EXPECT_EQ(hud->tips[0].type, TextInfoType::commonTips);
    EXPECT_FALSE(hud->tips[0].crit);
    EXPECT_FLOAT_EQ(hud->tips[0].duration, 0.6f);
    ASSERT_EQ(self->made.size(), 1u);
    EXPECT_EQ(self->made[0]->m_processData->TryGetData<Avatar*>(EffectProcessData::magicBallTarget), monster.get());
    ASSERT_EQ(counter->made.size(), 1u);
    const ProcessData& data = *counter->made[0]->m_processData;
    EXPECT_EQ(data.TryGetData<int>(EffectProcessData::EnemybehaviorToughnessDispel), 100);
    EXPECT_EQ(data.TryGetData<Avatar*>(EffectProcessData::EffectCaster), player.get());
    EXPECT_EQ(data.TryGetData<Avatar*>(EffectProcessData::magicBallTarget), monster.get());
    EXPECT_EQ(data.TryGetData<StiffLevel>(EffectProcessData::rootBehaviorStiffLevel), StiffLevel::L1);
    const glm::vec3 push = data.TryGetData<glm::vec3>(EffectProcessData::beatbackVelocity);
    // The owner stands at z 0 and the attacker at z 2, so the direction is -z. It is normalised
    // before the speed is applied: 4 gives -4, not -8 for the 2 m between them.
    EXPECT_NEAR(push.z, -4.f, 1e-4f) << "from the attacker toward the owner";
    ASSERT_EQ(monster->animatorSpeedBuffer.valueBuffer.size(), 1u);
    EXPECT_FLOAT_EQ(monster->animatorSpeedBuffer.valueBuffer[0].value, 0.2f);
    EXPECT_TRUE(b->m_processData.Contains(BehaviorProcessInfo::BeFrontHitted));

    // Back to zero, so that a second recovery would be visible.
    player->m_property->curPhysicalStrength = 0.f;
    meleeHit();
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(manager->playerSP(), 10);
    EXPECT_FLOAT_EQ(player->m_property->curPhysicalStrength, 0.f);
    EXPECT_EQ(hud->tips.size(), 1u);
    EXPECT_EQ(self->made.size(), 1u);
    // The counter effect and the hit-stop grow with each melee hit, while the rewards above stay
    // at one.
    EXPECT_EQ(counter->made.size(), 2u);
    EXPECT_EQ(monster->animatorSpeedBuffer.valueBuffer.size(), 2u);
}

TEST_F(HitTriggerClipTest, ARangedHitRewardsButGivesTheCasterNoHitStopOrCounter) {
    run(*player);
    rangedHit();
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(manager->playerSP(), 10);
    EXPECT_TRUE(counter->made.empty());
    EXPECT_TRUE(monster->animatorSpeedBuffer.valueBuffer.empty());
}

TEST_F(HitTriggerClipTest, FrontAndBackAreRecordedAndOnlyFrontStopsHitsFromBehind) {
    struct Case {
        float monsterZ;
        bool onlyFront;
        BehaviorProcessInfo recorded;
        bool triggers;
    };
    // The player faces +z from the origin, so 2 is in front and -2 behind. In the last row the hit
    // is refused, yet its side is still recorded.
    const Case cases[] = {
        {2.f, false, BehaviorProcessInfo::BeFrontHitted, true},
        {-2.f, false, BehaviorProcessInfo::BeBackHitted, true},
        {2.f, true, BehaviorProcessInfo::BeFrontHitted, true},
        {-2.f, true, BehaviorProcessInfo::BeBackHitted, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monsterZ);
        SCOPED_TRACE(c.onlyFront);
        events.clear();
        clip->ifOnlyFront = c.onlyFront;
        monster->setPosition({0.f, 0.f, c.monsterZ});
        auto b = run(*player);
        meleeHit();
        // One entry only: a hit counts as front or back, never both.
        EXPECT_EQ(b->m_processData.processData.size(), 1u);
        EXPECT_TRUE(b->m_processData.Contains(c.recorded));
        EXPECT_EQ(events.size(), c.triggers ? 1u : 0u);
        steps(1);
        EXPECT_TRUE(has(*player, avatarState::invincible)) << "held while the window is open";
        // With the 2 frames in run and the one above, 43 frames of 0.02 s make 0.86 s, past the
        // 0.5 s window, so the next case opens a fresh one.
        steps(40);
        eng::Time::setTimeScale(1.f);
    }
}

// A hit that arrives after the window closed, or after the behaviour was cut short, is not heard.
TEST_F(HitTriggerClipTest, TheBodyRadiusGrowsOnlyWhileTheWindowIsOpen) {
    // Despite its name the offset multiplies: the radius becomes 1.5 times its base value.
    clip->bodyRangeOffset = 1.5f;
    const float radius = player->agent()->unscaleAvatarBodyRange;
    for (bool interrupted : {false, true}) {
        SCOPED_TRACE(interrupted);
        events.clear();
        // The 0.1 s window lasts about 5 frames. run takes 2 and the uninterrupted pass 5 more,
        // which is enough to close it.
        run(*player, 0.1f);
        EXPECT_FLOAT_EQ(player->agent()->unscaleAvatarBodyRange, radius * 1.5f);
        // No frame follows the interruption, so the radius has to be restored by the interruption
        // itself.
        if (interrupted) player->DoInterruptInlineBehavior(behaviorType::idleBehavior, {}, 0.f);
        else steps(5);
        EXPECT_FLOAT_EQ(player->agent()->unscaleAvatarBodyRange, radius);
        meleeHit();
        EXPECT_TRUE(events.empty());
        // 60 frames are 1.2 s, longer than the 1 s behaviour, so the next pass starts after it has
        // ended.
        steps(60);
    }
}

TEST_F(HitTriggerClipTest, SlowMotionEndsAfterItsBattleTimeDelay) {
    const auto& values = GlobalValuePropertyConfig::config();
    // Without a real slowdown the two checks of the time scale below could not tell slow from
    // normal.
    ASSERT_LT(values.stimeScale, 1.f);
    run(*player, 1.f);
    meleeHit();
    // The division is truncated to whole frames, so the checks sit one frame either side of the
    // end: still slow after n - 1 frames, normal after n + 1.
    const int n = static_cast<int>(values.stimeScaleDuration / BattleBase::battleSyetemFrameRate);
    steps(n - 1);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), values.stimeScale);
    steps(2);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
}

TEST_F(HitTriggerClipTest, AMonstersWindowGuardsItButNeverTriggers) {
    run(*monster);
    steps(1);
    EXPECT_TRUE(has(*monster, avatarState::invincible) && has(*monster, avatarState::baTi));
    // The roles are swapped here: the player strikes the monster inside its own window.
    HitJudgeTool::NotifyBeHitted(*player, *monster);
    EXPECT_TRUE(counter->made.empty());
    EXPECT_EQ(manager->playerSP(), 0);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_TRUE(hud->tips.empty());
}

// Each trigger plays the type's list: dodge and parry have one, a block plays nothing.
TEST_F(HitTriggerClipTest, EachTriggerPlaysItsTypesSound) {
    // The sound system has to be running, since the loop below uses the audio manager without a
    // null check.
    ASSERT_TRUE(startSound());
    auto& sounds = GlobalSoundEffectConfig::config();
    sounds.triggerDodgeAudioName = {"Battle/perfect_dodge"};
    sounds.triggerZhaojiaAudioName = {"Battle/parry"};
    auto playing = [] {
        int n = 0;
        if (AudioManager* audio = AudioManager::Instance())
            for (GameAudioSource* s : audio->SoundSourcePlayingQueue) {
                // A queued source may have no clip; it is skipped.
                const auto& c = s->source()->clip();
                if (c && (c->path().ends_with("perfect_dodge") || c->path().ends_with("parry"))) ++n;
            }
        return n;
    };
    // Two hits land in each case, so 2 means the sound plays on every hit, unlike the event and
    // the rewards, which come once per window.
    const std::pair<HitTriggerType, int> cases[] = {
        {HitTriggerType::PerfectDodge, 2}, {HitTriggerType::PerfectParry, 2}, {HitTriggerType::PerfectBlock, 0}, {HitTriggerType::none, 0}};
    for (auto [type, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        // Sounds left from the previous case would be counted again.
        AudioManager::Instance()->StopAll();
        clip->m_HitTriggerType = type;
        run(*player);
        meleeHit();
        meleeHit();
        EXPECT_EQ(playing(), expected);
        steps(40);
    }
}
