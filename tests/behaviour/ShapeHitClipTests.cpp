#include "behaviour/clip/Geomtry2DHitJudgeBehaviorClip.h"
#include "behaviour/clip/HitRecordTable.h"
#include "behaviour/clip/IHitJudgeProp.h"
#include "behaviour/clip/InputToRangeHitBehaviorClip.h"
#include "behaviour/tree/XNBehaviorTreeNode.h"
#include "BehaviourFixture.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "combat/geometry/Geometry2DCircle.h"
#include "combat/geometry/Geometry2DSector.h"
#include "engine/base/Log.h"
#include "engine/object/Transform.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {
// An effect that stays until ended, so a test can read what the hit wrote into it.
class StayingEffectConfig : public EffectBaseConfig {
public:
    StayingEffectConfig() { Duration = 0.f; }
    std::unique_ptr<eng::Tracked> GetTargetInstance(int) override { return MakeInstance<EffectBase>(); }
};

// Pushes an instruct in the frames the test asks for.
struct ScriptedTree : XNBehaviorTreeNode {
    std::function<bool()> pushNow;
    InputInstruct push = InputInstruct::attack_a;
    void BehaviorTreeUpdate(Avatar*, const PushFunc& callBack) override {
        if (pushNow && pushNow()) callBack(push);
    }
};

// A scene object that notes the battle frames of its hits and who dealt them.
struct RecordingObject : SceneObject {
    std::vector<int> frames;
    SceneObject* lastCaster = nullptr;
    void BeHitted(SceneObject* caster) override {
        frames.push_back(BattleTool::Instance().currentFrame);
        lastCaster = caster;
    }
};
struct BreakableProp : RecordingObject, IHitJudgeProp {
    float range = 1.f;
    float itemRange() const override { return range; }
};

std::shared_ptr<Geometry2D::Geometry2DCircle> circle(glm::vec3 from, glm::vec3 to, float range) {
    auto c = std::make_shared<Geometry2D::Geometry2DCircle>();
    c->beginePos = from;
    c->endPos = to;
    c->begineRange = c->endRange = range;
    return c;
}

class ShapeHitClipTest : public BehaviourFixture {
protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        owner = avatar(Camp::Enemy, {}, "owner");
        effect = std::make_shared<StayingEffectConfig>();
        effect->setName("Hit");
        selfEffect = std::make_shared<StayingEffectConfig>();
        selfEffect->setName("Self");
    }
    eng::Ref<Avatar> target(glm::vec3 pos, const std::string& name = "target", Camp camp = Camp::player) {
        auto a = avatar(camp, pos, name);
        targets.push_back(a);
        // Each hit on it, by the battle frame.
        Avatar* key = a.get();
        a->m_eventGroup.AddEvent(AvatarBattleEventType::avatarBeHitted,
                                 EventCallBack([this, key](EventInfos&) { hitFrames[key].push_back(frame()); }));
        return a;
    }
    // Starts a behaviour of one window holding the clip on the owner; the window's first frame
    // is the next battle frame.
    BattleBehavior* start(std::shared_ptr<BehaviorClipConfig> clip, float begin, float duration,
                                          float totalTime = 2.f) {
        auto b = behaviour(totalTime, {window(begin, duration, {std::move(clip)})});
        owner->AddBehavior(b);
        owner->DoInterruptBehavior(b, {}, 0.f);
        startFrame = frame() + 1;
        return b;
    }
    // The effects of that asset that the avatar carries or has queued.
    std::vector<EffectBase*> effectsOn(Avatar& a, const std::string& name) {
        std::vector<EffectBase*> out;
        for (EffectBase* e : a.effectBuffer)
            if (e->configName == name) out.push_back(e);
        for (EffectBase* e : a.effectQueue)
            if (e->configName == name) out.push_back(e);
        return out;
    }

    eng::Ref<Avatar> owner;
    std::vector<eng::Ref<Avatar>> targets;
    std::map<Avatar*, std::vector<int>> hitFrames;
    std::shared_ptr<StayingEffectConfig> effect, selfEffect;
    int startFrame = 0;
};
} // namespace

// The owner faces +x (a quarter turn): the circle moves along the owner's forward over the
// window time, and a sector turning from the owner's left to its right sweeps left first.
TEST_F(ShapeHitClipTest, ShapesMoveOverTheWindowTimeInTheOwnersTurnedFrame) {
    owner->agent()->transform().setRotation(eng::yawRotation(glm::half_pi<float>()));
    auto ahead = target({2.63f, 0.f, 0.f}, "ahead");
    auto unturned = target({0.f, 0.f, 2.63f}, "unturned"); // ahead only without the turn
    auto clip = std::make_shared<Geomtry2DHitJudgeBehaviorClip>();
    clip->hitJudgeGeomtry = {circle({0.f, 0.f, 1.f}, {0.f, 0.f, 4.f}, 0.5f)};
    clip->maxOneHitCount = 100;
    clip->minOneHitInterval = 1;
    start(clip, 0.1f, 0.4f);
    steps(30);

    // Window frames 6 to 25 have window times 0.05 to 1; the centre is 1 + 3 x time ahead and
    // overlaps the target while it is less than 1 from 2.63: times 0.25 to 0.85, frames 10 to 22.
    std::vector<int> expected;
    for (int f = 10; f <= 22; ++f) expected.push_back(startFrame - 1 + f);
    EXPECT_EQ(hitFrames[ahead.get()], expected);
    EXPECT_TRUE(hitFrames[unturned.get()].empty());

    // The sweep: its axis turns from -1.2 to +1.2 rad about the owner's up.
    auto left = target({2.f * std::cos(-1.f), 0.f, -2.f * std::sin(-1.f)}, "left");
    auto right = target({2.f * std::cos(1.f), 0.f, -2.f * std::sin(1.f)}, "right");
    auto sector = std::make_shared<Geometry2D::Geometry2DSector>();
    sector->begineInfo = sector->endInfo = glm::vec4(0.f, 0.f, 3.f, 0.3f);
    sector->begineYAngle = -1.2f;
    sector->endYAngle = 1.2f;
    auto sweep = std::make_shared<Geomtry2DHitJudgeBehaviorClip>();
    sweep->hitJudgeGeomtry = {sector};
    sweep->maxOneHitCount = 1;
    start(sweep, 0.f, 0.5f);
    steps(30);
    ASSERT_EQ(hitFrames[left.get()].size(), 1u);
    ASSERT_EQ(hitFrames[right.get()].size(), 1u);
    EXPECT_LT(hitFrames[left.get()][0], hitFrames[right.get()][0]);
    EXPECT_LT(hitFrames[left.get()][0], startFrame + 8);   // within the first third of the sweep
    EXPECT_GT(hitFrames[right.get()][0], startFrame + 16); // within the last third
}

TEST_F(ShapeHitClipTest, RepeatRulesCountHitsPerTarget) {
    // Per target: at most maxCount hits, each at least minInterval frames after its last.
    HitRecordTable table;
    SceneObject a, b;
    struct Step {
        SceneObject* target;
        int frame;
        bool hit;
    };
    const Step interval[] = {{&a, 100, true}, {&a, 105, false}, {&b, 105, true}, {&a, 110, true},
                             {&a, 119, false}, {&a, 120, true}, {&a, 140, false}, {&b, 140, true}};
    for (const Step& s : interval)
        EXPECT_EQ(table.TryHit(s.target, s.frame, 3, 10), s.hit) << s.frame;
    EXPECT_EQ(table.Find(&a)->count, 3);
    EXPECT_EQ(table.Find(&b)->frame, 140);

    // One repeat per frame: first hits of several targets in one frame all count; a repeat needs
    // a frame in which nothing was hit before it.
    table.Clear();
    int last = 0;
    const Step perFrame[] = {{&a, 1, true}, {&b, 1, true}, {&a, 2, true}, {&b, 2, false}, {&b, 3, true}, {&a, 4, false}};
    for (const Step& s : perFrame)
        EXPECT_EQ(table.TryHitOncePerFrame(s.target, s.frame, 2, last), s.hit) << s.frame;

    // As the 2D clip uses it: a target staying in the shape is hit at f, f + 10 and f + 20.
    auto inside = target({0.f, 0.f, 1.f});
    auto clip = std::make_shared<Geomtry2DHitJudgeBehaviorClip>();
    clip->hitJudgeGeomtry = {circle({0.f, 0.f, 1.f}, {0.f, 0.f, 1.f}, 1.f), circle({0.f, 0.f, 1.f}, {0.f, 0.f, 1.f}, 2.f)};
    clip->maxOneHitCount = 3;
    clip->minOneHitInterval = 10;
    start(clip, 0.f, 1.f);
    steps(45);
    EXPECT_EQ(hitFrames[inside.get()], (std::vector<int>{startFrame, startFrame + 10, startFrame + 20}));

    // With no interval the two overlapping shapes still give one hit per frame.
    clip->maxOneHitCount = 100;
    clip->minOneHitInterval = 0;
    hitFrames.clear();
    start(clip, 0.f, 0.1f);
    steps(10);
    EXPECT_EQ(hitFrames[inside.get()].size(), 5u); // frames 1 to 5 of the behaviour
}

// A breakable prop is a circle of its itemRange and keeps the avatars' count and interval; other
// scene objects are not tested.
TEST_F(ShapeHitClipTest, BreakablePropsInTheShapesFollowTheSameRepeatRule) {
    auto place = [&](auto o, glm::vec3 at) {
        o->m_go = eng::Object::create("prop");
        o->m_go->transform().setPosition(at);
        return manager->AddSceneObject(std::move(o));
    };
    auto ownedProp = std::make_unique<BreakableProp>();
    ownedProp->range = 0.6f;
    auto prop = place(std::move(ownedProp), {0.f, 0.f, 2.5f}); // reached only through its own radius
    auto farProp = place(std::make_unique<BreakableProp>(), {0.f, 0.f, 4.f});
    auto plain = place(std::make_unique<RecordingObject>(), {0.f, 0.f, 1.f});
    auto clip = std::make_shared<Geomtry2DHitJudgeBehaviorClip>();
    clip->hitJudgeGeomtry = {circle({0.f, 0.f, 1.f}, {0.f, 0.f, 1.f}, 1.f)};
    clip->maxOneHitCount = 3;
    clip->minOneHitInterval = 10;
    start(clip, 0.f, 1.f);
    steps(45);
    EXPECT_EQ(prop->frames, (std::vector<int>{startFrame, startFrame + 10, startFrame + 20}));
    EXPECT_EQ(prop->lastCaster, owner.get());
    EXPECT_TRUE(farProp->frames.empty());
    EXPECT_TRUE(plain->frames.empty());
}

TEST_F(ShapeHitClipTest, OnlyTargetsNearTheOwnersHeightAreHitByTheAreaClip) {
    auto low = target({0.f, -0.9f, 1.f}, "low");
    auto high = target({0.f, 1.1f, 1.f}, "high");
    auto friendly = target({0.f, 0.f, 1.f}, "friendly", Camp::Enemy);
    auto clip = std::make_shared<Geomtry2DHitJudgeBehaviorClip>();
    clip->hitJudgeGeomtry = {circle({0.f, 0.f, 1.f}, {0.f, 0.f, 1.f}, 1.f)};
    start(clip, 0.f, 0.2f);
    steps(12);
    EXPECT_EQ(hitFrames[low.get()].size(), 1u);
    EXPECT_TRUE(hitFrames[high.get()].empty());
    EXPECT_TRUE(hitFrames[friendly.get()].empty()); // the owner's own camp
}

// A player's hit: events on both buses, SP and memory per target, hit-stop, the hit's facts in
// the target effects, and self effects only for targets that are not invincible.
TEST_F(ShapeHitClipTest, AnAreaHitRaisesItsEventsAndQueuesItsEffects) {
    auto player = avatar(Camp::player, {}, "player");
    owner->setPosition({20.f, 0.f, 20.f});
    std::vector<eng::Ref<Avatar>> enemies;
    for (float x : {-1.f, 0.f, 1.f}) enemies.push_back(target({x, 0.f, 1.5f}, "enemy", Camp::Enemy));
    enemies[2]->RefreshStateMaskImmediate(avatarState::invincible);
    int globalHitOther = 0, ownHitOther = 0;
    BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::avatarHitOther,
                                                  EventCallBack([&](EventInfos&) { ++globalHitOther; }));
    player->m_eventGroup.AddEvent(AvatarBattleEventType::avatarHitOther, EventCallBack([&](EventInfos&) { ++ownHitOther; }));

    auto clip = std::make_shared<Geomtry2DHitJudgeBehaviorClip>();
    clip->hitJudgeGeomtry = {circle({0.f, 0.f, 1.5f}, {0.f, 0.f, 1.5f}, 1.8f)};
    clip->effToTarget = {effect, nullptr};
    clip->effToSelf = {selfEffect};
    clip->stiffLevel = StiffLevel::L3;
    clip->toughnessDispel = 12;
    clip->beatBackSpeed = 4.f;
    clip->beatType = BeatBackType::casterToTarget;
    clip->hitFrameScale = 0.2f;
    clip->hitFrameDuration = 0.1f;
    auto b = behaviour(1.f, {window(0.f, 0.1f, {clip})});
    player->AddBehavior(b);
    player->DoInterruptBehavior(b, {}, 0.f);
    const int spBefore = manager->playerSP();
    steps(1);
    // The invincible one is hit too: the clip leaves its effects to decide.
    for (auto& e : enemies) EXPECT_EQ(hitFrames[e.get()].size(), 1u);
    EXPECT_EQ(manager->playerSP(), spBefore + 30);
    EXPECT_EQ(globalHitOther, 3);
    EXPECT_EQ(ownHitOther, 3);
    EXPECT_EQ(manager->m_BattleMemory.GetMemoryCount(BattleMemoryType::lastHittedAvatar), 3);
    ASSERT_FALSE(player->animatorSpeedBuffer.valueBuffer.empty());
    EXPECT_FLOAT_EQ(player->animatorSpeedBuffer.valueBuffer.back().value, 0.2f);

    for (auto& e : enemies) {
        auto hits = effectsOn(*e, "Hit");
        ASSERT_EQ(hits.size(), 1u);
        const ProcessData& data = *hits[0]->m_processData;
        EXPECT_EQ(data.m_baseCaster(), player.get());
        EXPECT_EQ(data.TryGetData<Avatar*>(EffectProcessData::EffectCaster), player.get());
        EXPECT_EQ(data.TryGetData<StiffLevel>(EffectProcessData::rootBehaviorStiffLevel), StiffLevel::L3);
        EXPECT_EQ(data.TryGetData<int>(EffectProcessData::EnemybehaviorToughnessDispel), 12);
        // Stored as the opposite of the push: from the target toward the owner.
        const glm::vec3 v = data.TryGetData<glm::vec3>(EffectProcessData::beatbackVelocity);
        const glm::vec3 expected = eng::safeNormalize(player->position() - e->position()) * 4.f;
        EXPECT_NEAR(glm::length(v - expected), 0.f, 1e-4f);
    }
    EXPECT_EQ(effectsOn(*player, "Self").size(), 2u);

    // A monster's hit raises avatarHitOther on its own bus only and gives no SP.
    globalHitOther = 0;
    auto victim = target({20.f, 0.f, 21.5f});
    start(clip, 0.f, 0.1f);
    steps(1);
    EXPECT_EQ(hitFrames[victim.get()].size(), 1u);
    EXPECT_EQ(globalHitOther, 0);
    EXPECT_EQ(manager->playerSP(), spBefore + 30);
}

// With the behaviour's instruct in the input, pulses fire from the window's first frame,
// minInterval apart in whole battle frames, up to maxHitCount; each hits every avatar in its
// shapes once, whatever the height.
TEST_F(ShapeHitClipTest, PulsesFireOnTheInstructUpToTheirCountAndInterval) {
    auto tree = std::make_shared<ScriptedTree>();
    bool pressing = true;
    tree->pushNow = [&] { return pressing; };
    owner->m_ai->rootBehaviorTreeNode = tree;
    auto near = target({0.f, 2.f, 1.f}, "near"); // 2 above: no height limit for pulses
    auto far = target({0.f, 0.f, 5.f}, "far");
    auto clip = std::make_shared<InputToRangeHitBehaviorClip>();
    clip->hitJudgeGeomtry = {circle({0.f, 0.f, 1.f}, {0.f, 0.f, 1.f}, 1.f)};
    clip->maxHitCount = 3;
    clip->minInterval = 0.1f;
    clip->effToTarget = {effect};
    clip->effToSelf = {selfEffect};
    clip->toughnessDispel = 7;
    clip->stiffLevel = StiffLevel::L2;
    int hitOther = 0;
    owner->m_eventGroup.AddEvent(AvatarBattleEventType::avatarHitOther, EventCallBack([&](EventInfos&) { ++hitOther; }));

    start(clip, 0.f, 1.f);
    steps(40);
    int gap = 1;
    while (static_cast<float>(gap) * BattleBase::battleSyetemFrameRate < clip->minInterval) ++gap;
    EXPECT_EQ(hitFrames[near.get()], (std::vector<int>{startFrame, startFrame + gap, startFrame + 2 * gap}));
    EXPECT_TRUE(hitFrames[far.get()].empty());
    EXPECT_EQ(hitOther, 0);
    // (Each new effect of an asset takes the place of the older one.)
    auto hits = effectsOn(*near, "Hit");
    ASSERT_FALSE(hits.empty());
    const ProcessData& hit = *hits.back()->m_processData;
    EXPECT_EQ(hit.TryGetData<Avatar*>(EffectProcessData::EffectCaster), owner.get());
    EXPECT_EQ(hit.TryGetData<int>(EffectProcessData::EnemybehaviorToughnessDispel), 7);
    EXPECT_EQ(hit.TryGetData<StiffLevel>(EffectProcessData::rootBehaviorStiffLevel), StiffLevel::L2);
    EXPECT_FALSE(hit.HasData(EffectProcessData::beatbackVelocity));
    auto selves = effectsOn(*owner, "Self");
    ASSERT_FALSE(selves.empty());
    EXPECT_EQ(selves.back()->m_processData->TryGetData<int>(EffectProcessData::behaviorRigidity), 7);

    // Frames without the instruct fire nothing.
    hitFrames.clear();
    pressing = false;
    start(clip, 0.f, 1.f);
    steps(10);
    EXPECT_TRUE(hitFrames[near.get()].empty());
    pressing = true;
    steps(1);
    EXPECT_EQ(hitFrames[near.get()].size(), 1u);
}

// The pulse visual is placed once at the offsets in the owner's frame and stays there.
TEST_F(ShapeHitClipTest, APulseShowsItsVisualAtTheOwnersOffset) {
    auto tree = std::make_shared<ScriptedTree>();
    tree->pushNow = [] { return true; };
    owner->m_ai->rootBehaviorTreeNode = tree;
    owner->agent()->transform().setRotation(eng::yawRotation(glm::half_pi<float>()));
    auto clip = std::make_shared<InputToRangeHitBehaviorClip>();
    clip->effectsPath = "PulseVisual";
    clip->Duration = 1.f;
    clip->effectsPosOffset = {0.f, 0.5f, 2.f};
    clip->effectsRotationOffset = {0.f, 90.f, 0.f};
    eng::LogCapture capture; // the test data has no such visual: the pool hands out an empty one
    start(clip, 0.f, 0.5f);
    steps(1);
    PoolBaseMono* pool = PoolBaseMono::Instance();
    ASSERT_EQ(pool->activeObjectList.size(), 1u);
    eng::Object* visual = pool->activeObjectList[0]->effGO.get();
    ASSERT_NE(visual, nullptr);
    const glm::vec3 p = visual->transform().position();
    EXPECT_NEAR(glm::length(p - glm::vec3(2.f, 0.5f, 0.f)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(visual->transform().forward() - glm::vec3(0.f, 0.f, -1.f)), 0.f, 1e-4f);
    owner->setPosition({5.f, 0.f, 5.f});
    steps(2);
    EXPECT_NEAR(glm::length(visual->transform().position() - p), 0.f, 1e-4f);
}
