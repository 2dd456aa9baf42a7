/*
 * Holds the behaviour of small, independent test components. Some turn keys into animator states,
 * clips or ExternalInput instructions; some move or turn their own object by elapsed time or
 * random steps; the others log a position, publish a shader vector or drive a camera. They share
 * no state with one another: settings, where there are any, come in through load, and the work is
 * done in update. CameraMove alone splits its work, counting frames in update and gliding in
 * fixedUpdate.
 */
#include "tools/testinput/TestInputs.h"

#include "core/input/ExternalInput.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/input/Input.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "engine/ui/Text.h"
#include "world/scatter/RandomObjectManager.h"

#include <cmath>
#include <fmt/format.h>

ENG_REGISTER_COMPONENT(AnimationTest, "AnimationTest");
ENG_REGISTER_COMPONENT(Animations, "Animations");
ENG_REGISTER_COMPONENT(Rulemovement, "Rulemovement");
ENG_REGISTER_COMPONENT(TrailTestMove, "TrailTestMove");
ENG_REGISTER_COMPONENT(AutoRotary, "AutoRotary");
ENG_REGISTER_COMPONENT(TestRotation, "TestRotation");
ENG_REGISTER_COMPONENT(TestCullTarget, "TestCullTarget");
ENG_REGISTER_COMPONENT(CameraMove, "CameraMove");
ENG_REGISTER_COMPONENT(CameraCopySceneView, "CameraCopySceneView");

using eng::Input;
using eng::Key;

// Folds t into one period and mirrors its second half. With length 3, t = 4 gives 3 - |4 - 3| = 2;
// t = -1 leaves a remainder of -1, which is lifted to 5 and gives 3 - |5 - 3| = 1.
float PingPong(float t, float length) {
    // Written as a negation so that a NaN length also returns 0; a zero length must not reach
    // fmod.
    if (!(length > 0.f)) return 0.f;
    const float m = std::fmod(t, 2.f * length);
    const float r = m < 0.f ? m + 2.f * length : m;
    return length - std::fabs(r - length);
}

// ---- AnimationTest ----

void AnimationTest::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("actionList", actionList);
    f.get("speedList", speedList);
}

// Without an Animator on the same object the reference stays empty and Play returns early.
void AnimationTest::onEnable() { m_Animator = object()->getComponent<eng::Animator>(); }

// The index picks both the state and its speed, so the two lists must run in parallel, in the
// order W, A, S, D.
void AnimationTest::Play(size_t i) {
    eng::Animator* animator = m_Animator.get();
    // The lists come with the scene; a letter without its entry does nothing.
    if (!animator || i >= actionList.size() || i >= speedList.size()) return;
    animator->setSpeed(speedList[i]);
    animator->play(actionList[i]);
}

void AnimationTest::update() {
    const Key moves[4] = {Key::W, Key::A, Key::S, Key::D};
    for (size_t i = 0; i < 4; ++i)
        if (Input::held(moves[i])) Play(i);
    ExternalInput& input = ExternalInput::Instance();
    // The plain instructions go out on release however long the key was down, so a long press adds
    // its hold instruction frame by frame and the plain one at the end.
    if (Input::released(Key::J)) input.AddExternalInput(InputInstruct::attack_a);
    if (Input::released(Key::K)) input.AddExternalInput(InputInstruct::attack_b);
    if (Input::released(Key::L)) input.AddExternalInput(InputInstruct::dodge);
    if (Input::held(Key::J)) input.AddExternalInput(InputInstruct::attack_a_hold);
    if (Input::held(Key::K)) input.AddExternalInput(InputInstruct::attack_b_hold);
    if (Input::held(Key::L)) input.AddExternalInput(InputInstruct::dodge_hold);
}

// ---- Animations ----

void Animations::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    if (const nlohmann::json* t = f.find("TargetChar")) TargetChar = ctx.object(*t);
    f.get("Attack01Anim", Attack01Anim);
    f.get("Attack02Anim", Attack02Anim);
    f.get("Attack03Anim", Attack03Anim);
    f.get("GetHit01Anim", GetHit01Anim);
    f.get("GetHit02Anim", GetHit02Anim);
    f.get("GetHit03Anim", GetHit03Anim);
    f.get("DieAnim", DieAnim);
    f.get("BlockAnim", BlockAnim);
    f.get("IdleSpecialAnim", IdleSpecialAnim);
    f.get("AppairAnim", AppairAnim);
}

void Animations::update() {
    eng::Object* target = TargetChar.get();
    // Looked up anew each frame, so TargetChar may change or lose its player at run time; the keys
    // then do nothing.
    eng::AnimationPlayer* player = target ? target->getComponent<eng::AnimationPlayer>() : nullptr;
    if (!player) return;
    // The table points at the member strings, so building it every frame copies no clip name.
    const std::pair<Key, const std::string*> keys[] = {
        {Key::T, &Attack01Anim}, {Key::R, &IdleSpecialAnim}, {Key::Y, &Attack02Anim}, {Key::U, &Attack03Anim},
        {Key::I, &GetHit01Anim}, {Key::O, &GetHit02Anim},    {Key::P, &GetHit03Anim}, {Key::G, &BlockAnim},
        {Key::H, &DieAnim},      {Key::J, &AppairAnim}};
    for (const auto& [key, clip] : keys)
        if (Input::held(key)) player->play(*clip);
}

// Both arguments are ignored: the answer is 1 for any pair, even for an object compared with
// itself.
int AlphaNumericSort::Compare(const eng::Object*, const eng::Object*) const { return 1; }

// ---- movers ----

void Rulemovement::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("x_length", x_length);
    f.get("x_speed", x_speed);
    f.get("y_length", y_length);
    f.get("y_speed", y_speed);
}

void Rulemovement::start() {
    // The base of the motion. Each update adds its offset to this point and not to the current
    // position, so no error builds up, and a move made by other code is overwritten.
    oldPostion = transform().position();
    m_startTime = eng::Time::time();
}

void Rulemovement::update() {
    // Subtracted in double and narrowed afterwards, so the motion stays smooth when the clock has
    // run for long.
    const float t = static_cast<float>(eng::Time::time() - m_startTime);
    transform().setPosition(oldPostion + glm::vec3(PingPong(t * x_speed, x_length), PingPong(t * y_speed, y_length), 0));
}

void TrailTestMove::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("angleSpeed", angleSpeed);
    f.get("posSpeed", posSpeed);
}

void TrailTestMove::update() {
    // The steps count per frame, not per second: each update adds up to 6 x angleSpeed to the z
    // angle and up to posSpeed to the height, whatever the frame's length.
    const float r1 = m_random.range(0.f, 6.f);
    const float r2 = m_random.range(0.f, 1.f);
    transform().setEulerAngles(transform().eulerAngles() + glm::vec3(0, 0, r1 * angleSpeed));
    transform().setPosition(transform().position() + glm::vec3(0, r2 * posSpeed, 0));
}

void AutoRotary::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields(fields, ctx.name).get("vector", vector);
}

void AutoRotary::update() {
    // A vector of (0, 90, 0) and a frame of 0.02 s make a turn of 1.8 degrees about y.
    const glm::vec3 d = vector * eng::Time::deltaTime();
    // The step is multiplied on the right, which turns about the object's own axes; on the left it
    // would turn about the parent's.
    transform().setLocalRotation(transform().localRotation() * eng::eulerDegrees(d));
}

std::string TestRotation::Line(const std::string& name, const glm::vec3& p) {
    // The name Cube at (1, 2.5, 0) gives "Cube--(1.00, 2.50, 0.00)".
    return fmt::format("{}--({:.2f}, {:.2f}, {:.2f})", name, p.x, p.y, p.z);
}

void TestRotation::update() { eng::logInfo("{}", Line(object()->name(), transform().position())); }

void TestCullTarget::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields(fields, ctx.name).get("positionOffset", positionOffset);
}

void TestCullTarget::update() {
    // The vector is global, so with several of these components in a scene the last one to update
    // sets it.
    eng::ShaderGlobals::setVector("cullTargetPosWS", glm::vec4(transform().position() + positionOffset, 0.f));
}

// ---- CameraMove ----

namespace {
// The pointer with y up from the bottom of the window, as the glide reads it.
glm::vec3 MousePosition() {
    const glm::vec2 p = Input::pointer();
    const eng::App* app = eng::App::instance();
    const float h = app ? static_cast<float>(app->height()) : 0.f;
    // Flips y: in a window 1080 high, a pointer y of 100 becomes 980. Without an app the height is
    // 0, which shifts y but leaves the difference of two such readings intact.
    return glm::vec3(p.x, h - p.y, 0.f);
}
} // namespace

void CameraMove::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    if (const nlohmann::json* t = f.find("textFPS")) textFPS = ctx.component<eng::ui::Text>(*t);
    if (const nlohmann::json* t = f.find("m_target")) {
        m_target = ctx.component<RandomObjectManager>(*t);
        // The field may be absent, but one that is present has to resolve to a
        // RandomObjectManager.
        if (!m_target.get()) f.reject("m_target", "names no random scenery of the template");
    }
    f.get("speed", speed);
    f.get("updateTime", updateTime);
}

void CameraMove::start() { eng::Time::setTargetFrameRate(240); }

void CameraMove::update() {
    frameCount += 1;
    const float now = static_cast<float>(eng::Time::time());
    if (now - lastFrametime < updateTime) return;
    // The count stands for frames per second while updateTime is 1, its default.
    std::string text = "FPS:" + std::to_string(frameCount);
    if (const RandomObjectManager* m = m_target.get())
        text += std::string("---四叉树裁剪：") + (m->quadtreeEnable ? "True" : "False");
    if (eng::ui::Text* t = textFPS.get()) t->setText(text);
    // Count and time restart together, even without a text to write to, so each figure covers one
    // interval.
    frameCount = 0;
    lastFrametime = now;
}

void CameraMove::Onclick() {
    // The switch lives in the scenery itself; the displayed text follows when the counter next
    // refreshes.
    if (RandomObjectManager* m = m_target.get()) m->quadtreeEnable = !m->quadtreeEnable;
}

void CameraMove::fixedUpdate() {
    if (Input::pressed(Key::Mouse0)) {
        lastPos = MousePosition();
        inDrag = true;
    } else if (Input::released(Key::Mouse0)) {
        lastPos = glm::vec3(0.f);
        inDrag = false;
    } else if (inDrag) {
        // lastPos stays at the point of the press during the whole drag, so the offset acts as a
        // velocity: the camera keeps gliding while the pointer rests away from that point. At
        // speed 0.01, a pointer 100 pixels to the right moves it 1 unit in x per fixed step, and
        // vertical offset becomes z.
        const glm::vec3 d = MousePosition() - lastPos;
        const glm::vec3 move = glm::vec3(d.x, 0.f, d.y) * speed;
        transform().translate(move);
        eng::logInfo("CameraMove: {:.3f}, {:.3f}, {:.3f}", move.x, move.y, move.z);
    }
}
