/*
 * Makes wrong calls on objects, components, handles, the frame loop and the app, and expects the
 * process to die with the stated reason. Each table row pairs that reason with a function that
 * sets up its own state and leads to the wrong call; one loop at the end runs the rows as death
 * tests. What a row creates lives in the child process that dies, so rows do not affect each
 * other.
 */
#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/base/Assert.h"
#include "engine/object/Object.h"
#include "engine/physics/CapsuleCollider.h"
#include "support/EngineFixture.h"

#include <functional>
#include <memory>

namespace {
class AssertTest : public testing_support::EngineFixture {};

class Probe : public eng::Component {};
class Reentrant : public eng::Component {
protected:
    // The engine calls this during a frame, so the nested call asks for a second frame before the
    // first has ended.
    void update() override { eng::Engine::frame(0.01); }
};
} // namespace

// A wrong call that would corrupt the object model stops a checked build at the call, with the
// reason; a release build does not check.
TEST_F(AssertTest, WrongCallsStopACheckedBuildWithTheirReason) {
    if (!ENG_CHECKS) GTEST_SKIP() << "release build: no checks";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* reason;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"a component added twice",
         [] {
             auto* probe = eng::Object::create("A")->addComponent<Probe>();
             // A already holds this probe, so wrapping it again makes a second owner; the call
             // must stop before both would delete it.
             eng::Object::create("B")->addComponent(std::unique_ptr<eng::Component>(probe));
         }},
        {"a component added to an object that is being destroyed",
         [] {
             eng::Object* o = eng::Object::create("Dying");
             eng::Object::destroy(o);
             o->addComponent<Probe>();
         }},
        {"an object made under one that is being destroyed",
         [] {
             eng::Object* o = eng::Object::create("Dying");
             eng::Object::destroy(o);
             eng::Object::create("Child", o);
         }},
        {"an object that is being destroyed switched on",
         [] {
             eng::Object* o = eng::Object::create("Dying");
             o->setActive(false);
             eng::Object::destroy(o);
             o->setActive(true);
         }},
        {"a frame run from inside a frame",
         [] {
             eng::Object::create("Loop")->addComponent<Reentrant>();
             eng::Engine::frame(0.01);
         }},
        {"a dead or empty handle dereferenced",
         [] {
             eng::Object* o = eng::Object::create("Gone");
             const eng::Ref<eng::Object> handle(o);
             // The handle is made while the object lives and goes dead here, so the arrow on the
             // next line is the wrong call.
             eng::Object::destroyImmediate(o);
             handle->setActive(true);
         }},
        {"a second app while one lives",
         [] {
             eng::App first;
             eng::App second;
         }},
        {"an object moved under itself or its descendant",
         [] {
             eng::Object* a = eng::Object::create("A");
             eng::Object::create("B", a)->transform();
             a->setParent(a->findChild("B"));
         }},
        {"a capsule direction other than X, Y or Z",
         [] { eng::Object::create("C")->addComponent<eng::CapsuleCollider>()->setDirection(3); }},
        {"an animator layer other than 0",
         [] { eng::Object::create("R")->addComponent<eng::Animator>()->play("Idle", 1); }},
        {"an animator layer other than 0",
         [] { eng::Object::create("R")->addComponent<eng::Animator>()->crossFade("Idle", 0.2f, 2); }},
    };
    // The reason is matched as a regular expression against the child's error output, so one with
    // brackets or dots would need escaping.
    for (const Case& c : cases) EXPECT_DEATH(c.call(), c.reason) << c.reason;
}
