/*
 * Loads the avatar property table, has the manager make an avatar for each row, and compares the
 * avatar's bound instructs and its folder's behaviour assets with the animator controller on its
 * object. The fixture empties the table, a process-wide singleton, around each test, so rows
 * cannot leak between tests.
 */
#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "BehaviourFixture.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/resource/Resources.h"

#include <cmath>
#include <string>

namespace {
class BehaviourContentTest : public BehaviourFixture {
protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        GameAvatarValueConfig::instance().avatarPropertyConfigDic.clear();
    }
    void TearDown() override {
        GameAvatarValueConfig::instance().avatarPropertyConfigDic.clear();
        BehaviourFixture::TearDown();
    }
};
} // namespace

// Every shipped avatar gets its behaviours without complaint, and every behaviour of its folder
// plays a state of its model for exactly that state's length, with its windows inside it.
TEST_F(BehaviourContentTest, ShippedBehavioursAreTimedToTheirAnimations) {
    ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
    const auto& values = GlobalValuePropertyConfig::config();
    // Capture starts before the first avatar is made, so errors logged while making avatars or
    // loading assets reach the final loop.
    eng::LogCapture log;
    int checked = 0;
    for (const auto& [id, row] : GameAvatarValueConfig::instance().avatarPropertyConfigDic) {
        Avatar* made = nullptr;
        // The avatar comes back only through the callback, which must have run by the time
        // AddAvatar returns or the next assertion ends the test.
        manager->AddAvatar(id, [&](Avatar* a) { made = a; });
        ASSERT_NE(made, nullptr) << id;
        auto* animator = made->m_go->getComponent<eng::Animator>();
        ASSERT_TRUE(animator && animator->controller()) << id;

        std::vector<InputInstruct> bound;
        for (const auto& b : made->m_BaseBehaviorList) bound.push_back(b->inlineBehaviorInstruct);
        if (id == values.playerID) {
            EXPECT_EQ(bound, (std::vector<InputInstruct>{InputInstruct::attack_a, InputInstruct::attack_b, InputInstruct::dodge,
                                                      InputInstruct::attack_c}));
        } else if (id == values.playerRoomNpcID) {
            EXPECT_TRUE(bound.empty()); // the training dummy only stands
            continue;
        } else {
            ASSERT_FALSE(bound.empty()) << id;
            for (size_t i = 0; i < bound.size(); ++i) EXPECT_EQ(bound[i], ExternalInput::IndexToInstruct(static_cast<int>(i))) << id;
        }

        // Drops the seven characters of "Avatar_": "Avatar_X" reads "BattleConfig/Behavior/X". A
        // shorter name would make substr throw.
        std::string folder = "BattleConfig/Behavior/" + made->c_Name.substr(std::string("Avatar_").size());
        for (const auto& config : eng::Resources::loadAll<BattleBehaviorConfig>(folder)) {
            const eng::AnimatorState* state = animator->controller()->find(config->AnimationName);
            ASSERT_NE(state, nullptr) << config->name();
            // Playback speed divides the length: a 3-second state at speed 2 needs a totalTime of
            // 1.5, give or take 0.01.
            EXPECT_NEAR(config->totalTime, state->length() / state->speed, 0.01f) << config->name();
            for (const auto& w : *config->behaviorTimelineClipList) {
                EXPECT_GE(w.begin, 0.f) << config->name();
                EXPECT_GT(w.duration, 0.f) << config->name();
                EXPECT_LE(w.begin + w.duration, config->totalTime + 1e-4f) << config->name();
            }
            ++checked;
        }
    }
    // Without this floor, empty behaviour folders would let the test pass with nothing compared.
    EXPECT_GE(checked, 16);
    for (const auto& e : log.entries()) EXPECT_NE(e.level, eng::LogLevel::Error) << e.text;
}
