/*
 * Drives the input and camera test components with injected keys, pointer positions and fixed
 * frame times, then compares what they leave behind: instructions, positions, label text and log
 * entries. For keys the path runs from Input::injectKey() through a frame, in which AnimationTest
 * adds to the ExternalInput singleton, to taken(), which reads and empties that queue. The camera
 * drag test calls Input::beginFrame() itself after injecting and then runs steps. Two tests
 * instead check links: those stored in the Scenes/DevInputs template, and those that load()
 * resolves from a TemplateContext.
 */
#include "core/input/ExternalInput.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/input/Input.h"
#include "engine/object/Template.h"
#include "engine/object/Object.h"
#include "world/scatter/RandomObjectManager.h"
#include "engine/ui/Text.h"
#include "engine/base/Log.h"
#include "support/EngineFixture.h"
#include "tools/testinput/TestInputs.h"

#include <vector>

namespace {
class TestInputsTest : public testing_support::EngineFixture {
protected:
    // The instructions added since the last call.
    static std::vector<InputInstruct> taken() {
        std::vector<InputInstruct> out;
        ExternalInput::Instance().ForeachInput([&](InputInstruct i) {
            out.push_back(i);
            return true;
        });
        // Emptying the shared queue is what limits the next call to new instructions; without it a
        // hold from one frame would be counted again in the next check.
        ExternalInput::Instance().ClearInput();
        return out;
    }
};
} // namespace

TEST(PingPong, RunsUpToTheLengthAndBack) {
    struct Case {
        float t, length, expected;
    };
    // The wave repeats after twice the length. With length 2, t = 3 is one past the peak and gives
    // 1, and t = 5.5 is 1.5 into the second period and gives 1.5. A negative t mirrors, so -1
    // gives 1, and a length of zero must give 0 rather than NaN.
    for (Case c : {Case{0, 2, 0}, Case{1, 2, 1}, Case{2, 2, 2}, Case{3, 2, 1}, Case{4, 2, 0}, Case{5.5f, 2, 1.5f},
                   Case{-1, 2, 1}, Case{3, 0, 0}})
        EXPECT_FLOAT_EQ(PingPong(c.t, c.length), c.expected) << "t " << c.t << " length " << c.length;
}

TEST_F(TestInputsTest, RulemovementSwingsAroundItsStartOnXAndY) {
    eng::Object* go = eng::Object::create("Mover");
    go->transform().setPosition({1, 2, 3});
    auto* mover = go->addComponent<Rulemovement>();
    mover->x_length = 2;
    mover->y_length = 1;
    mover->y_speed = 0.5f;
    // This frame lasts 0.25 s yet leaves the mover at its start, so the swing's time counts from
    // here and the loop's times leave this frame out.
    frames(1, 0.25);  // start: t = 0
    EXPECT_EQ(go->transform().position(), glm::vec3(1, 2, 3));
    // x_speed keeps its default, and these values are those of speed 1: the peak of 2 comes at 2 s
    // and the start again at 4 s. On y, speed 0.5 and length 1 put the peak at 2 s too, and at 3 s
    // PingPong(1.5, 1) gives 0.5.
    const float expectedX[] = {0.5f, 1, 1.5f, 2, 1.5f, 1, 0.5f, 0};  // 0.5 s .. 4 s
    for (int i = 0; i < 8; ++i) {
        frames(2, 0.25);
        const float t = 0.5f * (i + 1);
        EXPECT_NEAR(go->transform().position().x, 1 + expectedX[i], 1e-4f) << "t " << t;
        EXPECT_NEAR(go->transform().position().y, 2 + PingPong(t * 0.5f, 1), 1e-4f) << "t " << t;
        EXPECT_EQ(go->transform().position().z, 3.f);
    }
}

TEST_F(TestInputsTest, HeldKeysAddHoldsEveryFrameAndReleasesTheirTapOnce) {
    eng::Object::create("Driver")->addComponent<AnimationTest>();  // no animator, empty lists
    ExternalInput::Instance().enable = true;  // as a battle has it
    struct Case {
        eng::Key key;
        InputInstruct tap, hold;
    };
    for (Case c : {Case{eng::Key::J, InputInstruct::attack_a, InputInstruct::attack_a_hold},
                   Case{eng::Key::K, InputInstruct::attack_b, InputInstruct::attack_b_hold},
                   Case{eng::Key::L, InputInstruct::dodge, InputInstruct::dodge_hold}}) {
        // Drops whatever is still queued, so the first check sees this key alone.
        taken();
        eng::Input::injectKey(c.key, true);
        frames(1);
        // Whole lists are compared, so a tap sent on the press, or a second hold in the same
        // frame, would fail here. The tap may come only with the release, and then without a hold.
        EXPECT_EQ(taken(), std::vector<InputInstruct>{c.hold});
        frames(1);
        EXPECT_EQ(taken(), std::vector<InputInstruct>{c.hold});
        eng::Input::injectKey(c.key, false);
        frames(1);
        EXPECT_EQ(taken(), std::vector<InputInstruct>{c.tap});
        frames(1);
        EXPECT_TRUE(taken().empty());
    }
    // W A S D without their list entries do nothing.
    eng::Input::injectKey(eng::Key::W, true);
    eng::Input::injectKey(eng::Key::D, true);
    frames(1);
    EXPECT_TRUE(taken().empty());
}

TEST_F(TestInputsTest, TheTestSceneOfThePanelHoldsItsDrivers) {
    eng::Object* scene = eng::Templates::instantiate("Scenes/DevInputs");
    ASSERT_NE(scene, nullptr);
    auto* driver = scene->getComponentInChildren<AnimationTest>();
    ASSERT_NE(driver, nullptr);
    EXPECT_TRUE(driver->m_Animator);
    // Equal lengths mean that an index valid in one list is valid in the other.
    EXPECT_EQ(driver->actionList.size(), driver->speedList.size());
    auto* clips = scene->getComponentInChildren<Animations>();
    ASSERT_TRUE(clips && clips->TargetChar);
    auto* player = clips->TargetChar->getComponent<eng::AnimationPlayer>();
    ASSERT_NE(player, nullptr);
    // The clips are named by plain strings, so a renamed clip shows up only when the name is
    // looked up in the target's player.
    for (const std::string* c : {&clips->Attack01Anim, &clips->DieAnim, &clips->GetHit03Anim, &clips->AppairAnim})
        EXPECT_TRUE(player->hasClip(*c)) << *c;
    EXPECT_NE(scene->getComponentInChildren<Rulemovement>(), nullptr);
}

TEST_F(TestInputsTest, TestCameraGlidesTowardThePointerOnlyBetweenPressAndRelease) {
    eng::Object* go = eng::Object::create("Camera");
    auto* cam = go->addComponent<CameraMove>();
    frames(1);
    const glm::vec3 start = go->transform().position();
    eng::Input::injectPointer({100, 100});
    eng::Input::injectKey(eng::Key::Mouse0, true);
    eng::Input::beginFrame();
    steps(2);  // the press: d is zero
    EXPECT_TRUE(cam->inDrag);
    EXPECT_EQ(go->transform().position(), start);

    eng::Input::injectPointer({110, 90});  // right and up
    eng::Input::beginFrame();
    steps(2);
    // The pointer went from (100, 100) to (110, 90), and two steps carry the camera 0.2 along both
    // x and z. Pointer y shrinks upward, so moving it up raises z.
    EXPECT_NEAR(go->transform().position().x - start.x, 0.2f, 1e-5f);
    EXPECT_NEAR(go->transform().position().z - start.z, 0.2f, 1e-5f);

    eng::Input::injectKey(eng::Key::Mouse0, false);
    eng::Input::beginFrame();
    const glm::vec3 released = go->transform().position();
    // The pointer still rests away from where the press began, so it is the release alone that
    // stops the camera.
    steps(2);
    EXPECT_FALSE(cam->inDrag);
    EXPECT_EQ(go->transform().position(), released);
}

// The counter shows the scenery's quadtree culling that the template links, and the click
// flips it; a link to something that is no scenery is refused.
TEST_F(TestInputsTest, CameraMoveShowsAndFlipsTheSceneryCulling) {
    eng::Object* root = eng::Object::create("Bench");
    // Root stays inactive until load() has filled the links and the culling flag is set, so the
    // first active frames already find both.
    root->setActive(false);
    eng::Object* scenery = eng::Object::create("Scenery", root);
    auto* stones = scenery->addComponent<RandomObjectManager>();
    eng::Object* label = eng::Object::create("Fps", root);
    label->addComponent<eng::ui::Text>();
    auto* cam = root->addComponent<CameraMove>();
    eng::TemplateContext ctx(root);
    cam->load({{"m_target", {{"$ref", "Scenery"}}}, {"textFPS", {{"$ref", "Fps"}}}, {"updateTime", 0}}, ctx);
    // The link names an object, but what is stored is the RandomObjectManager found on it.
    ASSERT_EQ(cam->m_target.get(), stones);
    stones->quadtreeEnable = true;
    root->setActive(true);
    frames(2);
    EXPECT_NE(label->getComponent<eng::ui::Text>()->text().find("---四叉树裁剪：True"), std::string::npos);
    cam->Onclick();
    EXPECT_FALSE(stones->quadtreeEnable);
    // Onclick() flips the flag at once, while the label is checked after a frame; updateTime 0
    // lets that single frame be enough.
    frames(1);
    EXPECT_NE(label->getComponent<eng::ui::Text>()->text().find("---四叉树裁剪：False"), std::string::npos);

    eng::LogCapture log;
    auto* other = eng::Object::create("Other")->addComponent<CameraMove>();
    // "Fps" does exist under the context's root but carries no RandomObjectManager, so this covers
    // a link of the wrong kind rather than a name that is not found. The capture has to be in
    // place before load(), which writes the warning.
    other->load({{"m_target", {{"$ref", "Fps"}}}}, ctx);
    EXPECT_FALSE(other->m_target.get());
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "m_target"));
    other->Onclick();  // nothing to flip
}
