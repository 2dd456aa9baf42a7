/*
 * Drives an Animator over a small rig described in JSON and reads the outcome from the parts'
 * local positions. The fixture writes the model, controller and clips as resources, then
 * instantiates the model, which brings its animator along. Most tests step that animator by
 * explicit times to check cross-fades, jumps to a normalized time and root motion. Later ones give
 * the clip, model and controller parsers broken input and expect a reason in the log or in a
 * string, with the sound remainder kept where possible. The last test plays a clip through the
 * simpler AnimationPlayer.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Model.h"
#include "engine/anim/ModelAsset.h"
#include "engine/base/Log.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "support/EngineFixture.h"

#include <glm/gtc/matrix_transform.hpp>

using namespace eng;

namespace {
// A body with hips and an arm; clips move the arm up by a known amount so weights show in y.
const char* kModel = R"({
  "controller": "Rig",
  "root": {"name": "Body", "children": [
    {"name": "Hips", "position": [0, 1, 0], "shapes": [{"shape": "box", "size": [0.4, 0.3, 0.2]}], "children": [
      {"name": "Arm", "position": [0.5, 0, 0], "shapes": [{"shape": "capsule", "size": [0.1, 0.5, 0.1]}]}
    ]}
  ]}
})";
// Position keys are offsets from a part's rest position, so these zero keys leave the arm at its
// rest height of 0.
const char* kHold = R"({"length": 1, "loop": true, "interpolation": "linear",
  "tracks": {"Arm": {"position": [[0, [0, 0, 0]], [1, [0, 0, 0]]]}}})";
// Two seconds; the arm rises 1 m per second.
const char* kRaise = R"({"length": 2, "interpolation": "linear",
  "tracks": {"Arm": {"position": [[0, [0, 0, 0]], [2, [0, 2, 0]]]}}})";
// A single stepped key keeps the arm at +1 throughout, so when fading from Hold its height equals
// the fade weight.
const char* kUp = R"({"length": 1, "loop": true, "interpolation": "step",
  "tracks": {"Arm": {"position": [[0, [0, 1, 0]]]}}})";
// The hips travel 2 m along x in one second.
const char* kDash = R"({"length": 1, "rootMotion": true, "interpolation": "linear",
  "tracks": {"Hips": {"position": [[0, [0, 0, 0]], [1, [2, 0.5, 0]]]}}})";
// Each cycle carries the hips 1 m along z, and the loop must carry on from there instead of
// jumping back.
const char* kStride = R"({"length": 1, "loop": true, "rootMotion": true, "interpolation": "linear",
  "tracks": {"Hips": {"position": [[0, [0, 0, 0]], [1, [0, 0, 1]]]}}})";
// FastRaise shares the Raise clip at double speed, so its 2 s of keys pass in 1 s of animator
// time.
const char* kController = R"({"defaultState": "Hold", "states": [
  {"name": "Hold", "clip": "Clips/Hold"},
  {"name": "Raise", "clip": "Clips/Raise"},
  {"name": "Up", "clip": "Clips/Up"},
  {"name": "Dash", "clip": "Clips/Dash"},
  {"name": "Stride", "clip": "Clips/Stride"},
  {"name": "FastRaise", "clip": "Clips/Raise", "speed": 2}
]})";

class AnimatorTest : public testing_support::EngineFixture {
protected:
    // The files have to be written before the load: the model names the Rig controller, and the
    // controller names the clips.
    void SetUp() override {
        EngineFixture::SetUp();
        useDataFolder();
        writeResource("Rig.model", kModel);
        writeResource("Rig.controller", kController);
        writeResource("Clips/Hold.clip", kHold);
        writeResource("Clips/Raise.clip", kRaise);
        writeResource("Clips/Up.clip", kUp);
        writeResource("Clips/Dash.clip", kDash);
        writeResource("Clips/Stride.clip", kStride);
        model = ModelAsset::load("Rig");
        ASSERT_TRUE(model);
        rig = model->instantiate();
        animator = rig->getComponent<Animator>();
        ASSERT_TRUE(animator);
        arm = rig->findDescendant("Arm");
        hips = rig->findDescendant("Hips");
    }
    // The height is local to the hips, so movement of the hips or the whole rig does not show in
    // it.
    float armY() const { return arm->transform().localPosition().y; }

    std::shared_ptr<ModelAsset> model;
    Object* rig = nullptr;
    Object* arm = nullptr;
    Object* hips = nullptr;
    Animator* animator = nullptr;
};
} // namespace

TEST_F(AnimatorTest, CrossFadeLastsTheGivenShareOfTheTargetLength) {
    // A zero step puts the animator into its default state, which gives the fade something to
    // start from.
    animator->update(0.f);
    ASSERT_EQ(animator->stateName(), "Hold");
    // 0.25 of Raise's 2 s: the fade takes 0.5 s of Raise's time.
    animator->crossFade("Raise", 0.25f);
    EXPECT_TRUE(animator->isInTransition());
    EXPECT_EQ(animator->previousStateName(), "Hold");
    // 0.25 s is half of the 0.5 s fade.
    animator->update(0.25f);
    EXPECT_NEAR(animator->transitionWeight(), 0.5f, 1e-5f);
    // Raise is at 0.25 s (arm +0.25), weighted by a half over Hold's +0.
    EXPECT_NEAR(armY(), 0.125f, 1e-5f);
    animator->update(0.25f);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_EQ(animator->stateName(), "Raise");
    // With the fade over, Raise counts in full: 0.5 s at 1 m per second. Its clock ran on during
    // the fade and does not restart when the fade ends.
    EXPECT_NEAR(armY(), 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, FadeTimeFollowsTheSpeeds) {
    animator->update(0.f);
    animator->setSpeed(2.f);
    // FastRaise runs at twice its speed, the animator at twice again: 0.5 s of fade in 0.125 s.
    animator->crossFade("FastRaise", 0.25f);
    // 0.0625 s x 2 x 2 makes 0.25 s of clip time, half of the 0.5 s fade.
    animator->update(0.0625f);
    EXPECT_NEAR(animator->transitionWeight(), 0.5f, 1e-5f);
    animator->update(0.0625f);
    EXPECT_FALSE(animator->isInTransition());
}

TEST_F(AnimatorTest, RepeatedCrossFadesKeepTheRunningFadeAndAFadeMidFadeStartsFromTheShownPose) {
    animator->update(0.f);
    animator->crossFade("Up", 0.5f);
    // Up lasts 1 s, so a share of 0.5 is a 0.5 s fade, and this step leaves it half done with the
    // arm near 0.5.
    animator->update(0.25f);
    const float w = animator->transitionWeight();
    animator->crossFade("Up", 0.5f);  // already fading there: ignored
    EXPECT_FLOAT_EQ(animator->transitionWeight(), w);
    const float shown = armY();
    // A new target in mid-fade takes the blended pose as its source. Starting from the full Up or
    // Hold pose instead would make the arm jump.
    animator->crossFade("Hold", 0.5f);
    // The zero step evaluates the new fade at weight 0, where the arm must still be at the height
    // shown before.
    animator->update(0.f);
    EXPECT_NEAR(armY(), shown, 1e-5f);
    // Hold lasts 1 s, so this step completes the 0.5 s fade and nothing of the old pose remains.
    animator->update(0.5f);
    EXPECT_NEAR(armY(), 0.f, 1e-5f);
}

TEST_F(AnimatorTest, CrossFadeToAFinishedStateRestartsItAndToALoopingOneDoesNot) {
    animator->play("Raise");
    animator->update(3.f);  // past its 2 s end
    // Raise does not loop and has run out, so a fade to the state already current is taken as a
    // restart from 0.
    animator->crossFade("Raise", 0.1f);
    EXPECT_TRUE(animator->isInTransition());
    EXPECT_NEAR(animator->normalizedTime(), 0.f, 1e-6f);

    animator->play("Hold");
    animator->update(5.f);
    // A looping state has no end to restart from, so the same request is ignored.
    animator->crossFade("Hold", 0.1f);
    EXPECT_FALSE(animator->isInTransition());
    // Normalized time counts whole cycles and does not wrap: 5 s of a 1 s clip is 5, not 0.
    EXPECT_NEAR(animator->normalizedTime(), 5.f, 1e-4f);
}

TEST_F(AnimatorTest, PlayAtANormalisedTimeShowsThatPoseOnAZeroStep) {
    animator->crossFade("Up", 0.5f);
    // play drops the running fade at once. Half of Raise's 2 s is 1 s, where the arm stands 1 m
    // up.
    animator->play("Raise", 0, 0.5f);
    EXPECT_FALSE(animator->isInTransition());
    animator->update(0.f);
    EXPECT_NEAR(armY(), 1.f, 1e-5f);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-6f);
    // A second argument of -1 works like the 0 above, and time 0 takes the state back to its first
    // key.
    animator->play("Raise", -1, 0.f);
    animator->update(0.f);
    EXPECT_NEAR(armY(), 0.f, 1e-5f);
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectInItsOwnFrame) {
    rig->transform().setPosition({10.f, 0.f, 0.f});
    rig->transform().setRotation(yawRotation(glm::radians(90.f)));  // local +x is world -z
    animator->setApplyRootMotion(true);
    animator->play("Dash");
    // Half of the clip is 1 m along local x, which the turn makes world -z, so the rig's x stays
    // at 10.
    animator->update(0.5f);
    glm::vec3 p = rig->transform().position();
    EXPECT_NEAR(p.x, 10.f, 1e-4f);
    EXPECT_NEAR(p.z, -1.f, 1e-4f);
    // The hips keep their place horizontally and still bob vertically.
    EXPECT_NEAR(hips->transform().localPosition().x, 0.f, 1e-5f);
    // Rest height 1 plus half of the 0.5 m rise; vertical movement stays on the hips and is not
    // handed to the rig.
    EXPECT_NEAR(hips->transform().localPosition().y, 1.25f, 1e-5f);
    // Dash does not loop, so the long step adds just the remaining metre, for 2 m in total.
    animator->update(5.f);  // travel ends with the clip
    EXPECT_NEAR(rig->transform().position().z, -2.f, 1e-4f);
}

TEST_F(AnimatorTest, RootMotionGoesToTheHandlerOrNowhere) {
    animator->play("Dash");
    animator->update(0.5f);
    // This rig has root motion switched off until told otherwise, so it stays put, while
    // lastRootMotion still reports the metre travelled.
    EXPECT_EQ(rig->transform().position(), glm::vec3(0.f));
    EXPECT_NEAR(animator->lastRootMotion().x, 1.f, 1e-4f);

    glm::vec3 handed(0.f);
    animator->setRootMotionHandler([&](const glm::vec3& d) { handed += d; });
    animator->setApplyRootMotion(true);
    // 0.25 s at 2 m per second is 0.5 m. With a handler set, the step goes to it and the rig's own
    // transform stays untouched, even with root motion applied.
    animator->update(0.25f);
    EXPECT_NEAR(handed.x, 0.5f, 1e-4f);
    EXPECT_EQ(rig->transform().position(), glm::vec3(0.f));
}

TEST_F(AnimatorTest, LoopingRootMotionAddsUpOverCycles) {
    animator->setApplyRootMotion(true);
    animator->play("Stride");
    // Ten steps of 0.25 s are two and a half cycles of 1 m. A step that reaches the end of a cycle
    // must add its travel, not subtract the jump back to the first key.
    for (int i = 0; i < 10; ++i) animator->update(0.25f);
    EXPECT_NEAR(rig->transform().position().z, 2.5f, 1e-3f);
}

TEST_F(AnimatorTest, FramesEvaluateEnabledAnimatorsOnly) {
    animator->play("Raise");
    frames(1, 0.25);
    EXPECT_NEAR(armY(), 0.25f, 1e-4f);
    // A disabled animator neither advances its time nor resets its pose.
    animator->setEnabled(false);
    frames(1, 0.25);
    EXPECT_NEAR(armY(), 0.25f, 1e-4f);
    animator->setEnabled(true);
    frames(1, 0.25);
    // The time resumes from 0.25 s: the disabled frame is not caught up, which would give 0.75.
    EXPECT_NEAR(armY(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownStatesAreLoggedAndChangeNothing) {
    LogCapture log;
    animator->play("Raise");
    animator->crossFade("Nope", 0.2f);
    animator->crossFade("Nope", 0.2f);
    // Two failed requests for the same name leave one log entry, so a caller that asks every frame
    // does not flood the log.
    EXPECT_EQ(log.count("state Nope not found"), 1u);
    EXPECT_EQ(animator->stateName(), "Raise");
}

TEST_F(AnimatorTest, BrokenClipsAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"tracks": {}})", "length"},
        {R"({"length": 0, "tracks": {}})", "length"},
        {R"({"length": 1})", "tracks"},
        {R"({"length": 1, "tracks": {"A": {"position": [[0, [1, 2]]]}}})", "a key must be"},
        {R"({"length": 1, "tracks": {"A": {"rotation": [[0, [1, "x", 2]]]}}})", "numbers"},
        {R"({"length": 1, "interpolation": "cubic", "tracks": {}})", "interpolation"},
        {R"({"length": 1, "rootMotion": true, "tracks": {"A": {}}})", "root motion needs"},
    };
    // A refused clip comes back as null with the reason in why. The reason is matched by a
    // fragment, so its wording can change around that word.
    for (auto& c : cases) {
        std::string why;
        EXPECT_FALSE(AnimationClip::parse("x", c.json, &why)) << c.json;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.json << " -> " << why;
    }
}

TEST_F(AnimatorTest, AStateWhoseClipIsMissingHoldsTheRestPose) {
    LogCapture log;
    // The base supplies Rig's states and this file's Raise replaces the one of the same name.
    writeResource("Bad.controller", R"({"base": "Rig", "states": [{"name": "Raise", "clip": "Clips/Gone"}]})");
    auto ctl = AnimatorController::load("Bad");
    ASSERT_TRUE(ctl);
    // The missing clip is reported when the controller loads, not when the state is first played,
    // and it does not make the load fail.
    EXPECT_TRUE(log.contains("Clips/Gone"));
    EXPECT_TRUE(ctl->find("Hold"));  // from the base
    animator->setController(ctl);
    animator->play("Raise", 0, 0.5f);
    animator->update(0.f);
    // Rig's own Raise would hold the arm at 1 here, so 0 shows that the replacement is in use and
    // has no clip.
    EXPECT_NEAR(armY(), 0.f, 1e-6f);
    EXPECT_FALSE(AnimatorController::load("Missing"));
}

TEST_F(AnimatorTest, ModelInstancesShareMeshesAndTemplatesCanNameTheirParts) {
    Object* other = model->instantiate();
    auto* a = rig->findDescendant("Arm")->getComponent<MeshRenderer>();
    auto* b = other->findDescendant("Arm")->getComponent<MeshRenderer>();
    ASSERT_TRUE(a && b);
    // Both instances point to the same mesh, so a change made to it through one would show in the
    // other.
    EXPECT_EQ(a->mesh(), b->mesh());
    // Body counts as a part although it has no shapes.
    EXPECT_EQ(model->partCount(), 3u);

    writeResource("Thing.tpl", R"({"name": "Thing", "components": [
        {"type": "Model", "model": "Rig"},
        {"type": "Animator", "controller": "Rig", "applyRootMotion": true}]})");
    Object* t = Templates::instantiate("Thing");
    ASSERT_TRUE(t);
    // The Model component puts the rig under the template's object, so the path starts at Body.
    ASSERT_TRUE(t->findChild("Body/Hips/Arm"));
    auto* anim = t->getComponent<Animator>();
    ASSERT_TRUE(anim);
    EXPECT_TRUE(anim->applyRootMotion());
    anim->play("Dash");
    anim->update(0.5f);
    // The animator sits on the template's object, so root motion moves that object and the rig
    // below it follows.
    EXPECT_NEAR(t->transform().position().x, 1.f, 1e-4f);
}

TEST_F(AnimatorTest, BrokenPartsAreLeftOutOfTheModel) {
    LogCapture log;
    auto m = ModelAsset::parse("Odd", R"({"root": {"name": "Root", "children": [
        {"name": "Good", "shapes": [{"shape": "box"}, {"shape": "blob"}]},
        {"position": [1, 2, 3]},
        {"name": "Flat", "position": "up"}]}})", nullptr);
    ASSERT_TRUE(m);
    // Root, Good and Flat remain. A nameless part is dropped whole, while an unknown shape or a
    // bad position costs no more than that shape or that field.
    EXPECT_EQ(m->partCount(), 3u);
    EXPECT_TRUE(log.contains("unknown shape 'blob'"));
    EXPECT_TRUE(log.contains("has no name"));
    EXPECT_TRUE(log.contains("bad position of part Root/Flat"));
    std::string why;
    EXPECT_FALSE(ModelAsset::parse("None", "{}", &why));
    EXPECT_EQ(why, "no root part");
}

// Shapes marked as casting no shadow (a floor's tiles, under which nothing stands) go to a
// renderer of their own that receives shadows and throws none; the part's other shapes keep its
// own renderer, which casts, and the part numbering does not count the extra child.
TEST_F(AnimatorTest, ShapesThatCastNoShadowGetARendererOfTheirOwn) {
    auto m = ModelAsset::parse("Floorish", R"({"root": {"name": "Root", "shapes": [
        {"shape": "box", "size": [2, 0.3, 2], "castShadows": false}, {"shape": "box", "offset": [0, 1, 0]},
        {"shape": "box", "size": [2, 0.3, 2], "offset": [2, 0, 0], "castShadows": false}],
        "children": [{"name": "Tiles", "shapes": [{"shape": "box", "castShadows": false}]}]}})", nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->partCount(), 2u);
    Object* root = m->instantiate()->findDescendant("Root");
    ASSERT_TRUE(root);
    auto* casting = root->getComponent<MeshRenderer>();
    ASSERT_TRUE(casting);
    EXPECT_TRUE(casting->castShadows);
    // A box is six faces of two triangles. The first and third shapes are left out of this mesh,
    // and together they make the 24 triangles of the shadowless one.
    EXPECT_EQ(casting->mesh()->triangleCount(), 12u) << "one box";
    Object* shadowless = root->findChild(ModelAsset::kShadowlessChild);
    ASSERT_TRUE(shadowless);
    auto* tiles = shadowless->getComponent<MeshRenderer>();
    ASSERT_TRUE(tiles);
    EXPECT_FALSE(tiles->castShadows);
    EXPECT_TRUE(tiles->receiveShadows);
    EXPECT_EQ(tiles->mesh()->triangleCount(), 24u) << "both tiles";
    Object* child = root->findChild("Tiles");
    ASSERT_TRUE(child);
    EXPECT_FALSE(child->getComponent<MeshRenderer>()) << "a part of shadowless shapes only has none of its own";
    EXPECT_TRUE(child->findChild(ModelAsset::kShadowlessChild));
}

TEST_F(AnimatorTest, FieldsOfTheWrongKindAreLoggedAndKeepTheirDefaults) {
    LogCapture log;
    auto m = ModelAsset::parse("Odd", R"({"controller": 7, "root": {"name": "Root", "castShadows": "yes",
        "shapes": [{"shape": 5}, {"shape": "box", "segments": 1e12}, {"shape": "box"}]}})", nullptr);
    ASSERT_TRUE(m);
    EXPECT_TRUE(log.contains("model Odd: field controller has the wrong kind"));
    EXPECT_TRUE(log.contains("model Odd: part Root: field castShadows has the wrong kind"));
    // Shapes are numbered from 0 in file order, and those left out keep their number, so a message
    // can be traced to its entry.
    EXPECT_TRUE(log.contains("shape 0 of part Root is left out: bad shape (a text expected)"));
    EXPECT_TRUE(log.contains("shape 1 of part Root is left out: bad segments"));
    EXPECT_TRUE(m->instantiate()->findDescendant("Root")->getComponent<MeshRenderer>()) << "the good shape stays";

    auto clip = AnimationClip::parse("Odd", R"({"length": 1, "root": 3, "tracks": {"Hips": {}}})", nullptr);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(log.contains("animation clip Odd: field root has the wrong kind"));
    // The unusable root falls back to Hips, which is track 0 because the clip has no other.
    EXPECT_EQ(clip->rootTrack(), 0) << "the default root part, Hips";

    auto ctl = AnimatorController::parse("Odd", R"({"defaultState": 1, "states": [
        {"name": "Hold", "clip": "Clips/Hold", "speed": "fast", "loop": 0}]})", nullptr);
    ASSERT_TRUE(ctl);
    EXPECT_TRUE(log.contains("animator controller Odd: state Hold: field speed has the wrong kind"));
    EXPECT_TRUE(log.contains("animator controller Odd: field defaultState has the wrong kind"));
    EXPECT_FLOAT_EQ(ctl->find("Hold")->speed, 1.f);
    // A number is accepted for a yes-or-no field, unlike the text given for castShadows above. The
    // state's own value counts here, although the Hold clip itself loops.
    EXPECT_FALSE(ctl->find("Hold")->loop) << "0 reads as false";
}

TEST_F(AnimatorTest, AbsurdShapeSizesAreRefused) {
    // The limit covers a single size, one axis, an offset of either sign, a cylinder's top and raw
    // vertices. 1e39 is also beyond the range of a float.
    const char* shapes[] = {
        R"({"shape": "box", "size": 2e6})",
        R"({"shape": "sphere", "size": [1, 1e39, 1]})",
        R"({"shape": "box", "offset": [0, -3e6, 0]})",
        R"({"shape": "cylinder", "top": 1e30})",
        R"({"vertices": [[0, 0, 0], [2e6, 0, 0], [0, 2e6, 0]]})",
    };
    for (const char* shape : shapes) {
        // A fresh capture for each shape keeps an earlier message from satisfying a later check.
        LogCapture log;
        auto m = ModelAsset::parse("Huge", std::string(R"({"root": {"name": "Root", "shapes": [)") + shape + "]}}", nullptr);
        ASSERT_TRUE(m) << shape;
        EXPECT_TRUE(log.contains(LogLevel::Error, "model Huge: shape 0 of part Root is left out: bad")) << shape;
        // The part survives the loss of its one shape, but without a renderer.
        EXPECT_FALSE(m->instantiate()->findDescendant("Root")->getComponent<MeshRenderer>()) << shape;
    }
}

TEST_F(AnimatorTest, LegacyPlayerPlaysItsClipOnceAndStops) {
    // Tracks find their part by name: Arm is a direct child here, though it hangs below the hips
    // in the rig.
    writeResource("Prop.tpl", R"({"name": "Prop", "children": [{"name": "Arm"}],
        "components": [{"type": "Animation", "clip": "Clips/Raise"}]})");
    Object* prop = Templates::instantiate("Prop");
    ASSERT_TRUE(prop);
    auto* player = prop->getComponent<AnimationPlayer>();
    ASSERT_TRUE(player);
    Object* propArm = prop->findChild("Arm");
    frames(1, 1.0 / 3.0);  // start plays it at 0, the frame call advances
    EXPECT_TRUE(player->isPlaying("Raise"));
    EXPECT_NEAR(propArm->transform().localPosition().y, 1.f / 3.f, 1e-4f);
    // Ten more thirds of a second run well past the clip's 2 s. The player stops by itself and
    // leaves the arm at the last key instead of returning it to rest.
    for (int i = 0; i < 10; ++i) frames(1, 1.0 / 3.0);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(propArm->transform().localPosition().y, 2.f, 1e-4f);
    // An unknown clip name is answered with false.
    EXPECT_FALSE(player->play("Nothing"));
}
