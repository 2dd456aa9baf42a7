#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "behaviour/runtime/BattleBehaviorTag.h"
#include "BehaviourFixture.h"
#include "engine/resource/Resources.h"
#include "support/VecNear.h"

#include <string>
#include <vector>

using testing_support::expectNear;

ENG_REGISTER_CONFIG(RecordClip, "RecordClip");

namespace {
class BattleBehaviorTest : public BehaviourFixture {
protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        monster = avatar(Camp::Enemy, {}, "monster");
    }
    void bind(BattleBehavior* b) {
        EventInfos owner{monster.get()};
        b->OnBehaviorInitialize(owner);
    }
    void start(BattleBehavior* b) {
        bind(b);
        monster->DoInterruptBehavior(b, {}, 0.f);
    }
    // Steps until the behaviour is no longer current; the number of battle frames it was.
    int framesCurrent(BattleBehavior* b) {
        start(b);
        int n = 0;
        for (; n < 500; ++n) {
            steps(1);
            if (monster->m_CurrentBehavior != b) break;
        }
        return n;
    }
    eng::Ref<Avatar> monster;
};
} // namespace

// The n-th update sees frame n and t = n x 0.02f in single precision; the first frame with
// t >= totalTime links to idle instead of running the windows.
TEST_F(BattleBehaviorTest, ABehaviourIsCurrentUntilTheFirstFrameWhoseTimeReachesItsLength) {
    struct Case {
        float totalTime;
        int frames;
    };
    // 5 x 0.02f and 10 x 0.02f fall just below 0.1f and 0.2f.
    for (Case c : {Case{0.02f, 1}, Case{0.1f, 6}, Case{0.2f, 11}, Case{1.f, 50}}) {
        auto b = behaviour(c.totalTime);
        b->linkToIdleTime = 0.07f;
        EXPECT_EQ(framesCurrent(b), c.frames) << c.totalTime;
        EXPECT_TRUE(monster->CheckIfIdleBehaviorState());
        EXPECT_FLOAT_EQ(monster->nextBehaviorFadeTime, 0.07f);
        EXPECT_FALSE(b->behaviorState());
    }
}

TEST_F(BattleBehaviorTest, WindowsStartUpdateAndEndByTheWindowRule) {
    auto b = behaviour(0.2f, {window(0.f, 0.1f, {record("first")}), window(0.f, 0.02f, {record("one")}),
                              window(0.05f, 0.f, {record("none")}), window(0.15f, 1.f, {record("tail")})});
    EXPECT_EQ(framesCurrent(b), 11);

    CallLog first{"start:first@1"};
    for (int f = 1; f <= 5; ++f) first.push_back("update:first@" + std::to_string(f));
    first.push_back("end:first@5");
    EXPECT_EQ(callsOf("first"), first);
    // A window of one frame gets its three calls in that frame, in order.
    EXPECT_EQ(callsOf("one"), (CallLog{"start:one@1", "update:one@1", "end:one@1"}));
    // A window of no length holds no frame.
    EXPECT_TRUE(callsOf("none").empty());
    // Still open when the time runs out: the behaviour-end call instead of its end.
    EXPECT_EQ(callsOf("tail"),
              (CallLog{"start:tail@8", "update:tail@8", "update:tail@9", "update:tail@10", "behaviourEnd:tail@11"}));
}

TEST_F(BattleBehaviorTest, AnInterruptClosesOnlyTheOpenWindowsWithTheBehaviourEndCall) {
    auto b = behaviour(1.f, {window(0.f, 0.02f, {record("closed")}), window(0.f, 1.f, {record("open")}),
                             window(0.5f, 0.1f, {record("later")})});
    int ends = 0;
    const BattleBehavior* endedWith = nullptr;
    monster->m_eventGroup.AddEvent(AvatarBattleEventType::behaviorEnd, [&](EventInfos& infos) {
        ++ends;
        if (auto* p = GetInfo<BattleBehavior*>(infos, 0)) endedWith = *p;
    });
    start(b);
    steps(3);
    log.clear();
    monster->DoInterruptBehavior(behaviour(1.f), {}, 0.f);
    EXPECT_EQ(log, (CallLog{"behaviourEnd:open@3"}));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endedWith, b);
    EXPECT_EQ(b->currentFrame, 0);
}

TEST_F(BattleBehaviorTest, AnUpdateAnsweringTrueHidesTheRestOfItsWindowOnly) {
    auto stopper = record("stopper");
    stopper->onUpdate = [](BattleBehavior&) { return true; };
    auto b = behaviour(1.f, {window(0.f, 0.04f, {nullptr, stopper, record("after")}), window(0.f, 0.04f, {record("next")})});
    start(b);
    steps(2);
    EXPECT_EQ(callsOf("after"), (CallLog{"start:after@1", "end:after@2"}));
    EXPECT_EQ(callsOf("next"), (CallLog{"start:next@1", "update:next@1", "update:next@2", "end:next@2"}));
}

// A clip that starts another behaviour in its update ends this one at once: the open windows get
// their behaviour-end call, later windows no update, and the linking window its end call unless
// it holds frame 1 (the counter is back at 0).
TEST_F(BattleBehaviorTest, ALinkDuringAnUpdateEndsTheBehaviourAndSkipsTheLaterWindows) {
    struct Case {
        float linkBegin;
        CallLog link;
    };
    for (const Case& c : {Case{0.02f, {"start:link@2", "update:link@2", "update:link@3", "behaviourEnd:link@3", "end:link@0"}},
                          Case{0.f, {"start:link@1", "update:link@1", "update:link@2", "update:link@3", "behaviourEnd:link@3"}}}) {
        log.clear();
        auto link = record("link");
        auto next = behaviour(1.f, {}, "next");
        bind(next);
        link->onUpdate = [&](BattleBehavior& b) {
            if (b.currentFrame == 3) monster->DoInterruptBehavior(next, {}, 0.f);
            return false;
        };
        auto b = behaviour(1.f, {window(c.linkBegin, 1.f, {link}), window(0.f, 1.f, {record("later")})});
        start(b);
        steps(3);
        EXPECT_EQ(callsOf("link"), c.link) << c.linkBegin;
        EXPECT_EQ(callsOf("later"), (CallLog{"start:later@1", "update:later@1", "update:later@2", "behaviourEnd:later@3"}));
        EXPECT_EQ(monster->m_nextBehavior, next);
        steps(1);
    }
}

TEST_F(BattleBehaviorTest, AStartPaysAnnouncesAndResetsAndTheFallBackGoesToIdle) {
    auto& property = *monster->m_property;
    property.curPhysicalStrength = 5.f;
    monster->m_ai->attackDecision = true;
    std::vector<const BattleBehavior*> begun;
    monster->m_eventGroup.AddEvent(AvatarBattleEventType::behaviorBegin, [&](EventInfos& infos) {
        if (auto* p = GetInfo<BattleBehavior*>(infos, 0)) begun.push_back(*p);
    });
    auto b = behaviour(0.1f);
    b->physicalStrengthConsume = 10;
    b->m_processData.processData[BehaviorProcessInfo::BeBackHitted] = monster.get();
    monster->animatorSpeedBuffer.AddValue(0.5f, 10.f);
    BattleTool::Instance().enableBattleBehaviorFrameDebug = true;
    eng::LogCapture capture;
    start(b);
    steps(1);
    EXPECT_TRUE(capture.contains("[Time->0.02]BehaviorConfig:Attack[currentFrame:1]"));
    EXPECT_EQ(begun, (std::vector<const BattleBehavior*>{b}));
    EXPECT_FLOAT_EQ(property.curPhysicalStrength, 0.f); // a monster always wakes; the cost still clamps at 0
    EXPECT_FALSE(monster->m_ai->attackDecision);
    EXPECT_EQ(monster->m_ai->lastAttackFrame, frame());
    EXPECT_EQ(b->startFrame, frame());
    EXPECT_TRUE(b->m_processData.processData.empty());
    EXPECT_TRUE(monster->animatorSpeedBuffer.valueBuffer.empty());
    EXPECT_FLOAT_EQ(b->runtimeTotalDuration, 0.1f);

    // A behaviour not running (never started, or ended) falls back to idle unless a switch waits.
    auto idle = behaviour(1.f);
    bind(idle);
    monster->m_CurrentBehavior = idle;
    monster->m_nextBehavior = b;
    EXPECT_TRUE(monster->m_CurrentBehavior->OnBehaviorUpdate());
    EXPECT_EQ(monster->m_nextBehavior, b);
    monster->m_nextBehavior = nullptr;
    monster->m_CurrentBehavior->OnBehaviorUpdate();
    EXPECT_EQ(monster->m_nextBehavior, monster->idleBehavior);
}

// The attack warning of an avatar other than the player: the pooled visual, placed once at the
// back pivot; without a pivot an error and no visual, the behaviour running all the same.
TEST_F(BattleBehaviorTest, AMonstersStartShowsTheAttackTipAtItsBackPivot) {
    eng::Object* pivot = eng::Object::create("BackPivot");
    pivot->setParent(monster->m_go.get());
    pivot->transform().setPosition({1.f, 1.5f, 2.f});
    monster->agent()->backPivot = pivot;
    auto tips = [] {
        int n = 0;
        if (PoolBaseMono* pool = PoolBaseMono::Instance())
            for (const auto& e : pool->activeObjectList) n += e->info == "Tips_attack";
        return n;
    };
    start(behaviour(1.f));
    steps(1);
    ASSERT_EQ(tips(), 1);
    auto& shown = *PoolBaseMono::Instance()->activeObjectList.back();
    EXPECT_FLOAT_EQ(shown.duration, 1.f);
    expectNear(shown.transform()->position(), {1.f, 1.5f, 2.f});
    pivot->transform().setPosition({5.f, 0.f, 0.f});
    steps(1);
    expectNear(shown.transform()->position(), {1.f, 1.5f, 2.f});

    auto player = avatar(Camp::player, {}, "player");
    EventInfos owner{player.get()};
    auto attack = behaviour(1.f);
    attack->OnBehaviorInitialize(owner);
    player->DoInterruptBehavior(attack, {}, 0.f);
    steps(1);
    EXPECT_EQ(tips(), 1);

    monster->agent()->backPivot.reset();
    eng::LogCapture capture;
    start(behaviour(1.f));
    steps(1);
    EXPECT_TRUE(capture.contains(eng::LogLevel::Error, monster->m_go->name() + "未配置背部锚点"));
    EXPECT_EQ(tips(), 1);
    EXPECT_TRUE(monster->m_CurrentBehavior->behaviorState());
}

TEST_F(BattleBehaviorTest, ConfigurationAssetsMakeBehavioursThatShareTheirWindows) {
    useDataFolder();
    writeResource("BattleConfig/Test/Rec.json", R"({"type": "RecordClip"})");
    writeResource("BattleConfig/Test/Heavy.json", R"({
        "type": "BattleBehaviorConfig", "AnimationName": "HeavyAttack", "totalTime": 1.15,
        "ifApplyRootMotion": true, "behaviorTags": [2, 8], "inlineBehaviorInstruct": 2,
        "ifHandWeapon": false, "physicalStrengthConsume": 25, "linkToIdleTime": 0.3,
        "behaviorTimelineClipList": [
            {"begin": 0.5, "duration": 0.3,
             "clipConfigList": ["BattleConfig/Test/Rec", {"type": "RecordClip"}, null, "BattleConfig/Test/Missing"]},
            "not a window",
            {"begin": 0.9}
        ]})");
    writeResource("BattleConfig/Test/Plain.json", R"({"type": "BattleBehaviorConfig"})");

    eng::LogCapture capture;
    auto config = eng::Resources::load<BattleBehaviorConfig>("BattleConfig/Test/Heavy");
    ASSERT_NE(config, nullptr);
    BattleBehavior* b = keep(config->Instantiate<BattleBehavior>(3));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->behaviorID, 3);
    EXPECT_EQ(b->configName, "Heavy");
    EXPECT_EQ(b->AnimationName, "HeavyAttack");
    EXPECT_FLOAT_EQ(b->totalTime, 1.15f);
    EXPECT_TRUE(b->ifApplyRootMotion);
    EXPECT_EQ(b->behaviorTagsMask, 10u); // heavyAttack | finalAttack
    EXPECT_EQ(b->inlineBehaviorInstruct, InputInstruct::attack_b);
    EXPECT_FALSE(b->ifHandWeapon);
    EXPECT_EQ(b->physicalStrengthConsume, 25);
    EXPECT_FLOAT_EQ(b->linkToIdleTime, 0.3f);

    const auto& windows = *b->behaviorTimelineClipList;
    ASSERT_EQ(windows.size(), 2u); // the entry that is no window is logged and skipped
    EXPECT_FLOAT_EQ(windows[0].begin, 0.5f);
    EXPECT_FLOAT_EQ(windows[0].duration, 0.3f);
    ASSERT_EQ(windows[0].clipConfigList.size(), 4u);
    EXPECT_EQ(windows[0].clipConfigList[0], eng::Resources::load<RecordClip>("BattleConfig/Test/Rec"));
    EXPECT_NE(std::dynamic_pointer_cast<RecordClip>(windows[0].clipConfigList[1]), nullptr);
    EXPECT_EQ(windows[0].clipConfigList[2], nullptr);
    EXPECT_EQ(windows[0].clipConfigList[3], nullptr);
    EXPECT_TRUE(capture.contains("BattleConfig/Test/Missing"));
    EXPECT_TRUE(capture.contains("not a window"));
    EXPECT_FLOAT_EQ(windows[1].duration, 0.f);

    // Every behaviour of the asset holds the asset's own list.
    BattleBehavior* other = keep(config->Instantiate<BattleBehavior>(0));
    EXPECT_EQ(other->behaviorTimelineClipList, b->behaviorTimelineClipList);

    auto plain = eng::Resources::load<BattleBehaviorConfig>("BattleConfig/Test/Plain")->Instantiate<BattleBehavior>(0);
    EXPECT_EQ(plain->AnimationName, "BehaviorConfig_none");
    EXPECT_FLOAT_EQ(plain->totalTime, 1.f);
    EXPECT_EQ(plain->inlineBehaviorInstruct, InputInstruct::attack_a);
    EXPECT_EQ(plain->physicalStrengthConsume, 10);
    EXPECT_FLOAT_EQ(plain->linkToIdleTime, 0.2f);
    EXPECT_TRUE(plain->ifHandWeapon);
    EXPECT_EQ(plain->behaviorTagsMask, 0u);
}

// The asset (and its clip configurations) is shared; what a window changes while open is kept
// per running behaviour, so a wave of one monster kind does not disturb itself.
TEST_F(BattleBehaviorTest, TwoAvatarsRunningOneAssetAtOnceKeepTheirOwnWindowState) {
    auto second = avatar(Camp::Enemy, {3.f, 0.f, 0.f}, "second");
    auto shared = record("shared");
    auto config = std::make_shared<BattleBehaviorConfig>();
    config->totalTime = 1.f;
    config->behaviorTimelineClipList = std::make_shared<BattleBehavior::ClipList>(
        BattleBehavior::ClipList{window(0.f, 0.2f, {shared}), window(0.1f, 0.2f, {shared})});
    auto make = [&] { return keep(config->Instantiate<BattleBehavior>(0)); };
    auto mine = make(), theirs = make();
    monster->AddBehavior(mine);
    second->AddBehavior(theirs);

    monster->DoInterruptBehavior(mine, {}, 0.f);
    steps(4);
    second->DoInterruptBehavior(theirs, {}, 0.f);
    steps(4);
    auto state = [](BattleBehavior* b, size_t w) -> RecordClipState& {
        return static_cast<RecordClipState&>(*b->ClipStatesOf(w)[0]);
    };
    EXPECT_EQ(state(mine, 0).owner, monster.get());
    EXPECT_EQ(state(theirs, 0).owner, second.get());
    EXPECT_EQ(state(mine, 0).updates, 8);
    EXPECT_EQ(state(theirs, 0).updates, 4);
    // The same configuration twice in one behaviour: each window keeps its own span.
    EXPECT_FLOAT_EQ(state(mine, 0).begin, 0.f);
    EXPECT_FLOAT_EQ(state(mine, 1).begin, 0.1f);
    EXPECT_FLOAT_EQ(state(mine, 1).duration, 0.2f);
    EXPECT_EQ(state(mine, 1).updates, 3); // frames 6 to 8
}
