/*
 * Runs the one-shot effects on a live avatar and checks what each leaves behind: a new position, a
 * dispatched event, a recorded ball cast, pooled visuals, a playing sound. A test fills in a
 * config asset, starts its effect with the attacker as carrier, steps frames where time matters,
 * and then reads the avatar or the shared service the effect wrote to. The cast function, the
 * visual pool and the audio queue are shared beyond a single effect, so tests replace, filter or
 * count around what is already there. The sound test has a fixture of its own because it needs
 * audio running first.
 */
#include "KindFixture.h"
#include "effects/simple/AddParticleEffect.h"
#include "effects/simple/AddParticleEffectConfig.h"
#include "effects/simple/AddResourcesEffectConfig.h"
#include "effects/simple/AudioEffect.h"
#include "effects/simple/AudioEffectConfig.h"
#include "effects/simple/CastMagicBallEffect.h"
#include "effects/simple/CastMagicBallEffectConfig.h"
#include "effects/simple/GameEventEffectConfig.h"
#include "effects/simple/MagicBallCaster.h"
#include "effects/simple/TeleportEffect.h"
#include "effects/simple/TeleportEffectConfig.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/resource/Resources.h"
#include "support/VecNear.h"

#include <glm/gtc/constants.hpp>
#include <memory>
#include <string>
#include <vector>

using testing_support::expectNear;

namespace {
class SimpleEffectTest : public KindFixture {
protected:
    // The cast function is global and the test's lambda holds references to locals of the test
    // body, so it is dropped before the avatars are torn down.
    void TearDown() override {
        MagicBallCaster::SetCastFunction(nullptr);
        KindFixture::TearDown();
    }
    // The player at the origin facing +z.
    void resetPlayer() {
        attacker->agent()->SetPosition(glm::vec3(0.f));
        attacker->Rotation(glm::vec3(0.f, 0.f, 1.f), true);
    }
    // A point on the ground plane, with the angle measured from +z towards +x. For example at(1.5,
    // 30) is (0.75, 0, 1.3), and at(0.3, 170) has a negative z, which puts it behind the player.
    static glm::vec3 at(float distance, float degrees) {
        const float r = glm::radians(degrees);
        return distance * glm::vec3(std::sin(r), 0.f, std::cos(r));
    }
};

} // namespace

// Distance 2: an enemy within 2 in the 45-degree cone, or within 0.4 anywhere ahead, is jumped
// behind; otherwise the jump goes 2 straight ahead.
TEST_F(SimpleEffectTest, ATeleportLandsBehindTheNearestEnemyInItsConeOrJumpsForward) {
    auto a = asset<TeleportEffectConfig>("Blink");
    a->teleportDistance = 2.f;
    a->Duration = 0.f;
    // The landing spot is this far beyond the enemy's centre, the two avatars' ranges added
    // together, so the expected position follows the avatars' own sizes.
    const float reach = attacker->m_property->avatarRange() + target->m_property->avatarRange();
    struct Case {
        const char* name;
        glm::vec3 enemy;
        bool hostile = true;
        bool jumpsBehind;
    };
    // Each row isolates one condition. 80 degrees is outside the cone, so that row passes on the
    // 0.4 radius alone; the enemy 0.3 behind shows that closeness does not help without being
    // ahead; 2.5 lies beyond the reach of 2.
    const Case cases[] = {
        {"1.5 ahead at 30 degrees", at(1.5f, 30.f), true, true},
        {"0.3 away at 80 degrees", at(0.3f, 80.f), true, true},
        {"1.5 away at 60 degrees", at(1.5f, 60.f), true, false},
        {"0.3 behind", at(0.3f, 170.f), true, false},
        {"2.5 straight ahead", at(2.5f, 0.f), true, false},
        {"a friend in the cone", at(1.5f, 0.f), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPlayer();
        target->agent()->SetPosition(c.enemy);
        // The same target serves all the rows, so its camp is written each time and does not carry
        // over from the row before.
        target->SetObjectCamp(c.hostile ? Camp::Enemy : Camp::player);
        auto e = start<TeleportEffect>(*a, *attacker, attacker.get());
        // The player stands at the origin, so the enemy's position is also the direction of the
        // jump. Having landed behind the enemy, the player turns back to face it, hence -u.
        const glm::vec3 u = glm::normalize(c.enemy);
        if (c.jumpsBehind) {
            expectNear(attacker->position(), c.enemy + u * reach, 1e-3f);
            expectNear(attacker->forward(), -u, 1e-3f);
            expectNear(e->oldForward, -u, 1e-3f);
        } else {
            expectNear(attacker->position(), glm::vec3(0.f, 0.f, 2.f), 1e-3f);
            expectNear(attacker->forward(), glm::vec3(0.f, 0.f, 1.f), 1e-3f);
        }
        // With a duration of 0 the effect does not run out by itself; it is flagged as ended and
        // given a frame, so the next row starts without it.
        e->ifEffEnd = true;
        steps(1);
    }
    // The last row left the target as a friend.
    target->SetObjectCamp(Camp::Enemy);
}

TEST_F(SimpleEffectTest, ATeleportPicksTheNearestAndMayComeBackAtTheEnd) {
    // The farther enemy is nearer to the centre line, 10 degrees against 20, so choosing by angle
    // would pick the wrong one.
    auto far = addAvatar(manager, Camp::Enemy, at(1.8f, 10.f), "far");
    steps(1);
    resetPlayer();
    target->agent()->SetPosition(at(1.2f, -20.f));
    auto a = asset<TeleportEffectConfig>("Blink");
    a->ifTeleportBack = true;
    a->Duration = 0.1f;
    auto e = start<TeleportEffect>(*a, *attacker, attacker.get());
    const glm::vec3 u = glm::normalize(at(1.2f, -20.f));
    // A positive projection means the player has passed the target along the line of the jump; the
    // exact landing distance is checked in the test above.
    EXPECT_GT(glm::dot(attacker->position() - target->position(), u), 0.f);
    // 0.1 s is five frames of 0.02 s, and one more lets the effect end and bring the player back.
    steps(framesOf(0.1f) + 1);
    EXPECT_FALSE(running(*attacker, e));
    // Back where it was, facing as it faced after the jump.
    expectNear(attacker->position(), glm::vec3(0.f), 1e-3f);
    expectNear(attacker->forward(), -u, 1e-3f);
}

TEST_F(SimpleEffectTest, AGameEventEffectRaisesItsEventWithItsText) {
    std::vector<std::string> seen;
    auto listener = EventCallBack([&](EventInfos& infos) {
        // An event whose first argument is not a string adds nothing, so a missing text shows up
        // as an empty list.
        if (auto* s = GetInfo<std::string>(infos, 0)) seen.push_back(*s);
    });
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::StoryEvent, listener);
    auto a = asset<GameEventEffectConfig>("Event");
    a->eventType = GameEventType::StoryEvent;
    a->eventInfo = "BossSlain";
    start(*a, *attacker, attacker.get());
    EXPECT_EQ(seen, (std::vector<std::string>{"BossSlain"}));
}

// The tokens share the effect's record: toughness 0 and stagger L0 overwrite the hit's, the
// process level stays; the ball's offset is written only with the override.
TEST_F(SimpleEffectTest, ACastHandsTheBallItsRecordAndTarget) {
    std::vector<MagicBallCaster::Cast> casts;
    MagicBallCaster::SetCastFunction([&](const MagicBallCaster::Cast& c) { casts.push_back(c); });
    auto a = asset<CastMagicBallEffectConfig>("Cast");
    a->targetMagicBall = "BattleConfig/MagicBall/Bolt";
    a->posOffset = {0.f, 1.f, 0.5f};
    // The effect is built by hand because its record has to be filled before the carrier receives
    // it. IniteProcessData comes first, as the record is written to right after it.
    auto e = a->GetEffectInstance();
    e->IniteProcessData(attacker.get());
    const auto record = e->m_processData; // the effect is gone once it has run
    auto& data = *record;
    data.TryAddData(EffectProcessData::EnemybehaviorToughnessDispel, 40, true);
    data.TryAddData(EffectProcessData::rootBehaviorStiffLevel, StiffLevel::L3, true);
    data.TryAddData(EffectProcessData::processLevel, 3, true);
    data.TryAddData(EffectProcessData::magicBallTarget, target.get(), true);
    attacker->AddEffect(std::move(e));
    steps(1);
    // The second cast starts with a record of its own that names no target, so it checks the
    // override and the null target together.
    a->ifOverrideMagicBallConfig = true;
    start(*a, *attacker, attacker.get());

    ASSERT_EQ(casts.size(), 2u);
    EXPECT_EQ(casts[0].ballName, "BattleConfig/MagicBall/Bolt");
    EXPECT_EQ(casts[0].caster, attacker.get());
    EXPECT_EQ(casts[0].target, target.get());
    // Compares the pointers: the ball receives the very record the effect used. That is why the
    // overwritten toughness and stagger level can be read through data afterwards.
    EXPECT_EQ(casts[0].processData, record);
    EXPECT_EQ(data.TryGetData<int>(EffectProcessData::EnemybehaviorToughnessDispel), 0);
    EXPECT_EQ(data.TryGetData<StiffLevel>(EffectProcessData::rootBehaviorStiffLevel), StiffLevel::L0);
    EXPECT_EQ(data.TryGetData<int>(EffectProcessData::processLevel), 3);
    EXPECT_FALSE(casts[0].posOffset);
    ASSERT_TRUE(casts[1].posOffset);
    EXPECT_EQ(*casts[1].posOffset, glm::vec3(0.f, 1.f, 0.5f));
    EXPECT_EQ(casts[1].target, nullptr);

    // Without a cast function the effect still runs and leaves a log message in place of a cast.
    MagicBallCaster::SetCastFunction(nullptr);
    eng::LogCapture log;
    start(*a, *attacker, attacker.get());
    EXPECT_TRUE(log.contains("MagicBallCaster"));
}

// Two copies: one for effectDuration and one for the effect's duration, each placed in the
// carrier's frame, turned about its own up axis and sized to the asset's scale.
TEST_F(SimpleEffectTest, AParticleEffectShowsTwoPlacedCopies) {
    // At the origin facing +z the carrier's frame equals the world's, so the offset can be
    // compared directly with world positions.
    resetPlayer();
    auto a = asset<AddParticleEffectConfig>("Aura");
    a->effectsPath = "PropertyUp";
    a->effectDuration = 0.5f;
    a->Duration = 1.5f;
    a->effectsPosOffset = {0.f, 0.f, 1.f};
    // Equal lower and upper bounds leave nothing to chance. A turn of 90 degrees about the up axis
    // takes the forward direction from +z to +x.
    a->minRotationRange = a->maxRotationRange = {0.f, 90.f, 0.f};
    a->effectsTemplateScale = glm::vec3(1.5f);
    start(*a, *attacker, attacker.get());
    PoolBaseMono* pool = PoolBaseMono::Instance();
    ASSERT_TRUE(pool);
    std::vector<float> lives;
    for (const auto& o : pool->activeObjectList) {
        // The pool is shared, so visuals under another name are passed over.
        if (o->info != "PropertyUp") continue;
        lives.push_back(o->duration);
        eng::Transform& t = o->effGO.get()->transform();
        expectNear(t.position(), glm::vec3(0.f, 0.f, 1.f), 1e-3f);
        expectNear(t.forward(), glm::vec3(1.f, 0.f, 0.f), 1e-3f);
        expectNear(t.localScale(), glm::vec3(1.5f), 1e-3f);
    }
    EXPECT_EQ(lives, (std::vector<float>{0.5f, 1.5f}));

    // A permanent one has no length for its second copy.
    a->Duration = 0.f;
    // The two earlier copies are still counted here, so the check is on the growth by one and not
    // on the total.
    const size_t before = pool->activeObjectList.size();
    start(*a, *attacker, attacker.get());
    EXPECT_EQ(pool->activeObjectList.size(), before + 1);
}

TEST_F(SimpleEffectTest, AResourceGrantMakesNoEffect) {
    auto a = eng::Resources::load<AddResourcesEffectConfig>("BattleConfig/BuffEffect/Reward_SmallPurse");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->m_goldCoin, 30);
    EXPECT_EQ(a->m_soulStone, 2);
    // The grant is held as amounts on the asset, so whoever asks this config for an effect has to
    // cope with null.
    EXPECT_EQ(a->GetEffectInstance(), nullptr);
}

namespace {
class SoundEffectTest : public KindFixture {
protected:
    void SetUp() override {
        KindFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // sound.
        ASSERT_TRUE(startSound());
    }
    // Counts the playing sources whose clip path contains the given text. A source can be without
    // a clip, so that is tested before its path is read.
    int playing(const std::string& clip) {
        int n = 0;
        for (GameAudioSource* s : AudioManager::Instance()->SoundSourcePlayingQueue)
            if (s->source()->clip() && s->source()->clip()->path().find(clip) != std::string::npos) ++n;
        return n;
    }
};
} // namespace

TEST_F(SoundEffectTest, ALoopedSoundPlaysUntilItsEffectEnds) {
    auto a = asset<AudioEffectConfig>("Wind");
    a->ifLoop = true;
    a->Duration = 3.f;
    a->audioPathArray = {"Room/ambience_wind"};
    auto e = start<AudioEffect>(*a, *attacker, attacker.get());
    EXPECT_EQ(e->path, "Room/ambience_wind");
    EXPECT_EQ(playing("ambience_wind"), 1);
    // 3 s is 150 frames. The loop must still be heard after 148 of them and be gone two frames
    // later, which ties the sound's end to the effect's.
    steps(framesOf(3.f) - 2);
    EXPECT_EQ(playing("ambience_wind"), 1);
    steps(2);
    EXPECT_FALSE(running(*attacker, e));
    EXPECT_EQ(playing("ambience_wind"), 0);

    // An empty list plays nothing.
    a->audioPathArray.clear();
    a->ifLoop = false;
    auto quiet = start<AudioEffect>(*a, *attacker, attacker.get());
    EXPECT_TRUE(quiet->path.empty());
    EXPECT_TRUE(AudioManager::Instance()->SoundSourcePlayingQueue.empty());
}
