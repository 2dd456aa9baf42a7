#include "behaviour/clip/CastMagicBallBehaviorClip.h"
#include "BehaviourFixture.h"
#include "effects/framework/ProcessData.h"
#include "effects/magic/MagicBallBase.h"
#include "effects/magic/MagicBallToken.h"
#include "effects/magic/MagicBall_MoveHit.h"
#include "engine/object/Transform.h"

#include <glm/gtc/constants.hpp>
#include <vector>

namespace {
// A ball that only notes its casts: the battle frame, the caster and the process data given.
class CountingBall : public MagicBallBase {
public:
    struct Token : MagicBallToken {
        void OnTokenStart() override {}
        bool OnTokenUpdate() override { return true; }
        void OnTokenEnd() override {}
    };
    std::vector<int> frames;
    std::vector<glm::vec3> offsets;
    std::shared_ptr<ProcessData> lastData;
    Avatar* lastCaster = nullptr;

    void GetRunTimeInstance(Avatar* caster, const TokenCallBack& callBack) override {
        frames.push_back(BattleTool::Instance().currentFrame);
        offsets.push_back(posOffset);
        lastCaster = caster;
        Token token;
        Call(callBack, token);
        lastData = token.m_processData;
    }
};

class CastMagicBallClipTest : public BehaviourFixture {
protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        owner = avatar(Camp::Enemy, {}, "owner");
        ball = std::make_shared<CountingBall>();
        clip = std::make_shared<CastMagicBallBehaviorClip>();
        clip->targetMagicBall = ball;
    }
    // A behaviour of one window holding the clip, started on the avatar; its first window frame
    // comes with the next battle frame.
    BattleBehavior* start(Avatar& a, float duration, float totalTime = 2.f) {
        auto b = behaviour(totalTime, {window(0.f, duration, {clip})});
        a.AddBehavior(b);
        a.DoInterruptBehavior(b, {}, 0.f);
        return b;
    }
    std::vector<int> castFrames(int first) const {
        std::vector<int> out;
        for (int f : ball->frames) out.push_back(f - first);
        return out;
    }

    eng::Ref<Avatar> owner;
    std::shared_ptr<CountingBall> ball;
    std::shared_ptr<CastMagicBallBehaviorClip> clip;
};
} // namespace

// The default interval casts once per window; 0.1 s at 0.02 s per frame casts at the start and
// then every 6 frames; a window cut short casts nothing more.
TEST_F(CastMagicBallClipTest, AWindowCastsAtItsStartAndThenOncePerInterval) {
    struct Case {
        float interval;
        float window;
        int interruptAfter; // frames; 0 = none
        std::vector<int> casts;
    };
    const Case cases[] = {
        {99999.f, 1.f, 0, {0}},
        {0.1f, 0.5f, 0, {0, 6, 12, 18, 24}},
        {0.1f, 0.5f, 8, {0, 6}},
    };
    for (const Case& c : cases) {
        ball->frames.clear();
        clip->shotIntervel = c.interval;
        [[maybe_unused]] auto b = start(*owner, c.window);
        const int first = frame() + 1; // the window opens with the next battle frame
        if (c.interruptAfter) {
            steps(c.interruptAfter + 1);
            owner->DoInterruptInlineBehavior(behaviorType::idleBehavior, {}, 0.f);
        }
        steps(60);
        EXPECT_EQ(castFrames(first), c.casts) << c.interval << " / " << c.interruptAfter;
    }
}

TEST_F(CastMagicBallClipTest, EachTokenCarriesTheAttacksHitValues) {
    owner->agent()->transform().setRotation(eng::yawRotation(glm::half_pi<float>())); // facing +x
    clip->stiffLevel = StiffLevel::L3;
    clip->toughnessDispel = 25;
    clip->beatBackSpeed = 2.f;
    clip->oneHitSpValue = 7;
    start(*owner, 0.2f);
    steps(3);
    ASSERT_EQ(ball->frames.size(), 1u);
    EXPECT_EQ(ball->lastCaster, owner.get());
    const ProcessData& data = *ball->lastData;
    EXPECT_EQ(data.TryGetData<int>(EffectProcessData::oneHitSpValue), 7);
    EXPECT_EQ(data.TryGetData<int>(EffectProcessData::EnemybehaviorToughnessDispel), 25);
    EXPECT_EQ(data.TryGetData<StiffLevel>(EffectProcessData::rootBehaviorStiffLevel), StiffLevel::L3);
    // Stored against the push, as the hit clips store it: the push goes along the facing.
    const glm::vec3 v = data.TryGetData<glm::vec3>(EffectProcessData::beatbackVelocity);
    EXPECT_NEAR(v.x, -2.f, 1e-5f);
    EXPECT_NEAR(v.z, 0.f, 1e-5f);
}

// The override writes the offset into the shared ball asset: a later cast by another avatar,
// through a behaviour that does not override, starts there too.
TEST_F(CastMagicBallClipTest, AnOverriddenOffsetStaysOnTheSharedBall) {
    clip->ifOverrideMagicBallConfig = true;
    clip->posOffset = {0.f, 1.f, 2.f};
    start(*owner, 0.1f);
    steps(3);
    auto other = avatar(Camp::Enemy, {3.f, 0.f, 0.f}, "other");
    clip = std::make_shared<CastMagicBallBehaviorClip>();
    clip->targetMagicBall = ball;
    start(*other, 0.1f);
    steps(3);
    ASSERT_EQ(ball->offsets.size(), 2u);
    EXPECT_EQ(ball->offsets[1], glm::vec3(0.f, 1.f, 2.f));
}

// A real straight ball with no one to aim at: it starts at the caster's offset point (right,
// up, forward in the caster's frame) and flies along the caster's facing.
TEST_F(CastMagicBallClipTest, ACastBallStartsAtTheCastersOffsetAndFliesAlongItsFacing) {
    owner->agent()->transform().setPosition({1.f, 0.f, 1.f});
    owner->agent()->transform().setRotation(eng::yawRotation(glm::half_pi<float>())); // facing +x
    auto bolt = std::make_shared<MagicBall_MoveHit>();
    bolt->setName("BattleConfig/Test/Bolt");
    bolt->posOffset = {0.5f, 1.2f, 0.8f};
    bolt->duration = 2.f;
    bolt->speed = 5.f;
    clip->targetMagicBall = bolt;
    start(*owner, 0.1f);
    steps(1); // the window opens and casts; the ball has not moved yet
    MagicBallToken* token = nullptr;
    for (auto* list : {&manager->m_battle->m_sceneObjectBuffer, &manager->m_battle->m_sceneObjectList})
        for (auto& o : *list)
            if (auto* t = dynamic_cast<MagicBallToken*>(o)) token = t;
    ASSERT_NE(token, nullptr);
    // Forward +x, right -z: (1, 0, 1) + 0.8 forward + 0.5 right, 1.2 up.
    const glm::vec3 start{1.8f, 1.2f, 0.5f};
    const glm::vec3 p = token->visual()->position();
    EXPECT_NEAR(p.x, start.x, 1e-4f);
    EXPECT_NEAR(p.y, start.y, 1e-4f);
    EXPECT_NEAR(p.z, start.z, 1e-4f);
    const glm::vec3 f = token->visual()->forward();
    EXPECT_NEAR(f.x, 1.f, 1e-4f);
    EXPECT_NEAR(f.z, 0.f, 1e-4f);
}
