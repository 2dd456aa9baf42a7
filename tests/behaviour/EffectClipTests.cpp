#include "BehaviourFixture.h"
#include "behaviour/clip/AddEffectBehaviorClip.h"
#include "behaviour/clip/ProcessEffectBehaviorClip.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/framework/ProcessData.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {
// The same without a time limit.
class MadeEffectConfig : public KeptEffectConfig {
public:
    MadeEffectConfig() { Duration = 0.f; }
};

class EffectClipTest : public BehaviourFixture {
protected:
    void start(Avatar& a, BattleBehavior* b) {
        EventInfos owner{&a};
        b->OnBehaviorInitialize(owner);
        a.DoInterruptBehavior(b, {}, 0.f);
    }
    static bool running(const Avatar& a, const EffectBase* e) {
        return std::find(a.effectBuffer.begin(), a.effectBuffer.end(), e) != a.effectBuffer.end();
    }
};
} // namespace

// Each configuration gives its own effect with its own record, the performer its base caster;
// queued when the window opens, they start at the performer's next update and outlive the
// window and the behaviour.
TEST_F(EffectClipTest, EffectsAreQueuedOnThePerformerAndStartAtItsNextUpdate) {
    auto a = avatar(Camp::Enemy);
    auto first = std::make_shared<MadeEffectConfig>();
    auto second = std::make_shared<MadeEffectConfig>();
    auto clip = std::make_shared<AddEffectBehaviorClip>();
    clip->effToSelf = {first, second};
    // Opens at frame 3.
    start(*a, behaviour(1.f, {window(0.04f, 0.5f, {clip})}));
    steps(2);
    EXPECT_TRUE(first->made.empty());
    steps(1);
    ASSERT_EQ(first->made.size(), 1u);
    ASSERT_EQ(second->made.size(), 1u);
    const auto e1 = first->made[0], e2 = second->made[0];
    EXPECT_EQ(a->effectQueue.size(), 2u);
    EXPECT_FALSE(running(*a, e1));
    EXPECT_NE(e1->m_processData, e2->m_processData);
    EXPECT_EQ(e1->m_processData->m_baseCaster(), a.get());
    EXPECT_EQ(e2->m_processData->m_baseCaster(), a.get());

    const int opened = frame();
    steps(1);
    EXPECT_TRUE(running(*a, e1) && running(*a, e2));
    EXPECT_EQ(e1->startFrame, opened + 1);
    EXPECT_EQ(e1->caster.get(), a.get());

    a->DoInterruptInlineBehavior(behaviorType::idleBehavior, {}, 0.f);
    steps(2);
    EXPECT_TRUE(running(*a, e1) && running(*a, e2));
    EXPECT_EQ(first->made.size(), 1u);
    // The effects hold their assets: break the loop.
    first->made.clear();
    second->made.clear();
}

TEST_F(EffectClipTest, ABehaviourInterruptedBeforeTheWindowOpensAddsNothing) {
    auto a = avatar(Camp::Enemy);
    auto config = std::make_shared<MadeEffectConfig>();
    auto clip = std::make_shared<ProcessEffectBehaviorClip>();
    clip->effList = {config};
    start(*a, behaviour(1.f, {window(0.1f, 0.2f, {clip})}));
    steps(3);
    a->DoInterruptInlineBehavior(behaviorType::idleBehavior, {}, 0.f);
    steps(10);
    EXPECT_TRUE(config->made.empty());
    EXPECT_TRUE(a->effectQueue.empty());
}

// The add-effect clip answers true: a clip after it in the window opens and closes but is never
// updated; the process-effect clip lets it update.
TEST_F(EffectClipTest, OnlyTheAddEffectClipHidesTheClipsAfterIt) {
    auto a = avatar(Camp::Enemy);
    auto add = std::make_shared<AddEffectBehaviorClip>();
    auto process = std::make_shared<ProcessEffectBehaviorClip>();
    auto afterAdd = record("afterAdd"), afterProcess = record("afterProcess");
    // Frames 1 to 3.
    start(*a, behaviour(1.f, {window(0.f, 0.06f, {add, afterAdd}), window(0.f, 0.06f, {process, afterProcess})}));
    steps(4);
    EXPECT_EQ(callsOf("afterAdd"), (CallLog{"start:afterAdd@1", "end:afterAdd@3"}));
    EXPECT_EQ(callsOf("afterProcess"), (CallLog{"start:afterProcess@1", "update:afterProcess@1", "update:afterProcess@2",
                                                "update:afterProcess@3", "end:afterProcess@3"}));
}
