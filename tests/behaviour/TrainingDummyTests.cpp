/*
 * Runs the training ground scene with a real player and dummy, and checks attack chaining, the
 * dodge and the dummy's death by stepping frames of 0.02 s. Setup spawns both avatars at the
 * scene's markers and steps until input is accepted. The first two tests then drive the player
 * through injected keys, while the third bypasses the keys and puts hit effects straight on the
 * dummy.
 */
#include "BehaviourFixture.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/stiff/BeatBackProcesser.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"

#include <string>
#include <vector>

namespace {
// The training ground as the game starts it, driven by the keys: the player against the dummy.
class TrainingDummyTest : public BehaviourFixture {
protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
        eng::Object* scene = eng::Templates::instantiate("Scenes/TrainingGround");
        ASSERT_NE(scene, nullptr);
        const glm::vec3 dummyStart = scene->findChild("DummyStart")->transform().position();
        // A failed spawn passes null, which is stored as it is so that the assertion below stops
        // the test. No frame runs in between, so both callbacks have to fire inside these calls.
        manager->AddAvatar(GlobalValuePropertyConfig::config().playerRoomNpcID, [&](Avatar* a) {
            if (a) a->setPosition(dummyStart);
            dummy = a;
        });
        BattleTool::Instance().RefreshPlayer(scene->findChild("PlayerStart")->transform().position(),
                                             [&](Avatar* a) { player = a; });
        ASSERT_TRUE(player && dummy);
        // Keys count only once input is enabled; the wait gives up after 200 frames, 4 s of game
        // time.
        for (int i = 0; i < 200 && !ExternalInput::Instance().enable; ++i) frames(1, 0.02);
        frames(5, 0.02);
    }
    // Press and release each get their own frame so that both states are seen; one tap therefore
    // costs two frames, 0.04 s.
    void tap(eng::Key key) {
        eng::Input::injectKey(key, true);
        frames(1, 0.02);
        eng::Input::injectKey(key, false);
        frames(1, 0.02);
    }
    std::string current() const { return player->m_CurrentBehavior->configName; }
    // The light hit as a hit clip applies it: damage and stagger sharing the facts of the hit.
    void lightHit() {
        auto damage = eng::Resources::load<EffectBaseConfig>("BattleConfig/HitEffect/Player_Light_Damage");
        auto stiff = eng::Resources::load<EffectBaseConfig>("BattleConfig/HitEffect/Player_Light_Stiff");
        ASSERT_TRUE(damage && stiff);
        auto d = damage->GetEffectInstance();
        auto s = stiff->GetEffectInstance();
        d->IniteProcessData(player);
        auto& facts = *d->m_processData;
        facts.TryAddData(EffectProcessData::EffectCaster, player, true);
        facts.TryAddData(EffectProcessData::rootBehaviorStiffLevel, StiffLevel::L1, true);
        facts.TryAddData(EffectProcessData::EnemybehaviorToughnessDispel, 6, true);
        facts.TryAddData(EffectProcessData::beatbackVelocity,
                         BeatBackProcesser::ProcessBeatBack(BeatBackType::casterToTarget, 3.f, &player->agent()->transform(),
                                                            dummy->position()),
                         true);
        // The stagger takes its facts from the damage effect, so this must come after they are
        // filled in and before d is moved away and becomes null.
        s->SetProcessData(d.get());
        dummy->AddEffect(std::move(d));
        dummy->AddEffect(std::move(s));
    }

    Avatar* player = nullptr;
    Avatar* dummy = nullptr;
};
} // namespace

TEST_F(TrainingDummyTest, TheLightKeyChainsThreeAttacksOnItsBestTimes) {
    std::vector<std::string> seen;
    tap(eng::Key::LeftArrow);
    // A behaviour is noted only when it differs from the last one noted, so a long attack counts
    // once. The cap of 150 passes, 15 of them two-frame taps, is 165 frames or 3.3 s.
    for (int i = 0; i < 150 && seen.size() < 3; ++i) {
        if (seen.empty() || seen.back() != current())
            if (current().rfind("Player_LightAttack", 0) == 0) seen.push_back(current());
        // A press every 0.2 s: early presses wait for the best time.
        if (i % 10 == 0) tap(eng::Key::LeftArrow);
        else frames(1, 0.02);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Player_LightAttack1", "Player_LightAttack2", "Player_LightAttack3"}));
    // With no further presses, 1.2 s is enough for the last attack to run out into idle.
    frames(60, 0.02);
    EXPECT_EQ(player->m_CurrentBehavior, player->idleBehavior);
}

TEST_F(TrainingDummyTest, TheDodgeRunsPastTheDummyUntouchable) {
    const glm::vec3 start = player->position();
    // The direction key is held across the whole tap, so the dodge starts while a direction is
    // given.
    eng::Input::injectKey(eng::Key::D, true);
    frames(2, 0.02);
    tap(eng::Key::RightArrow);
    eng::Input::injectKey(eng::Key::D, false);
    ASSERT_EQ(current(), "Player_Dodge");
    EXPECT_TRUE(player->m_stateMask() & static_cast<uint32_t>(avatarState::invincible));
    frames(30, 0.02);
    EXPECT_GT(glm::distance(player->position(), start), 1.5f);
    EXPECT_EQ(player->m_CurrentBehavior, player->idleBehavior);
}

TEST_F(TrainingDummyTest, HitsWearTheDummyDownUntilItDiesAndIsRemoved) {
    // A reference into the dummy's property, so it follows each hit and may be read only until the
    // dummy is removed; full is a copy from before the first hit.
    auto& hp = dummy->m_property->Hp;
    const float full = hp;
    int changes = 0;
    BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::hpChange,
                                                  EventCallBack::Bind(this, "hp", [&](EventInfos&) { ++changes; }));
    // The raw dummy pointer cannot tell when its avatar is gone. This reference can, and holding
    // it does not keep the avatar alive.
    eng::Ref<Avatar> life;
    for (Avatar* a : manager->m_battle->m_avatarObjectList)
        if (a == dummy) life = a;
    ASSERT_TRUE(life.alive());
    int hits = 0;
    // Death clears isActive; the cap of 60 ends the loop if damage never gets that far.
    while (dummy->isActive && hits < 60) {
        lightHit();
        ++hits;
        frames(15, 0.02);
    }
    EXPECT_FALSE(dummy->isActive);
    EXPECT_FLOAT_EQ(hp, 0.f);
    EXPECT_GT(changes, 10);
    // At least 20 a hit (the weapon in hand adds its attack), and the toughness break's tenth.
    EXPECT_LT(hits, static_cast<int>(full / 20.f) + 1);
    // The dead dummy stays in place for a while, so removal is checked only after another 2.1 s.
    frames(105, 0.02);
    EXPECT_FALSE(life.alive());
}
