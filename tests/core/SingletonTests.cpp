/*
 * Exercises the life of services that come into being on first access: components that live on
 * scene objects, plain tables outside the scene, and the host that runs tasks. Local service types
 * count their own hook calls, and the tests compare those counts with the pointers the accessors
 * return. A test typically asks for a service, destroys it or resets the engine, then asks again
 * to see whether the old one, a new one or nothing comes back. Frames are stepped by hand between
 * destroying an object and looking at the result.
 */
#include "core/singleton/MonoSingleton.h"
#include "core/singleton/SingleClass.h"
#include "core/singleton/TaskHostAgent.h"
#include "engine/app/Engine.h"
#include "engine/task/Task.h"
#include "support/EngineFixture.h"

namespace {
class TestService : public MonoSingleton<TestService> {
public:
    int inits = 0, disposes = 0;
    void Init() override { ++inits; }
    void Dispose() override { ++disposes; }
};

class TestTable : public Utility::SingleClass<TestTable> {
public:
    int hooks = 0;
    void OnInite() override { ++hooks; }
};

// Its making reads something that asks for the service again, as the profile's load does.
class SelfLoadingTable : public Utility::SingleClass<SelfLoadingTable> {
public:
    // Static, so an engine reset does not clear it; the test sets it to 0 itself and then counts
    // makings across the reset.
    static inline int made = 0;
    SelfLoadingTable* seenWhileMade = nullptr;
    void OnMade() {
        ++made;
        // Works only if the table is already registered when this hook runs. Otherwise the inner
        // call would make a second table, whose hook would ask again, without end.
        seenWhileMade = &instance();
    }
};

class SingletonTest : public testing_support::EngineFixture {};
} // namespace

TEST_F(SingletonTest, FirstAccessMakesTheServiceUnderBootAndBothSurviveASceneLoad) {
    TestService* s = TestService::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->object()->name(), "TestService");
    ASSERT_NE(s->object()->parent(), nullptr);
    EXPECT_EQ(s->object()->parent()->name(), "Boot");
    EXPECT_EQ(s->inits, 1);
    eng::Object::create("Level");
    eng::Scene::current().unloadAll();
    EXPECT_EQ(eng::Object::find("Level"), nullptr);
    EXPECT_EQ(TestService::Instance(), s);
    // Level is gone and the service hangs under Boot, so Boot is the one root left.
    EXPECT_EQ(eng::Scene::current().rootCount(), 1u);
}

TEST_F(SingletonTest, ASceneThatHoldsTheServiceGivesThatOne) {
    // The component is placed before the first Instance() call, so the accessor has one to find
    // and need not build Boot.
    auto* placed = eng::Object::create("Placed")->addComponent<TestService>();
    EXPECT_EQ(TestService::Instance(), placed);
    EXPECT_EQ(eng::Object::find("Boot"), nullptr);
}

TEST_F(SingletonTest, OnceTheServiceIsDestroyedInstanceAnswersNothing) {
    TestService* s = TestService::Instance();
    // A stray duplicate going away does not end the service.
    auto* dup = eng::Object::create("Dup")->addComponent<TestService>();
    eng::Object::destroy(dup->object());
    frames(1);
    EXPECT_EQ(TestService::Instance(), s);

    s->DestroySelf();
    EXPECT_EQ(s->disposes, 1);
    // The answer is already null before a frame has passed, and the later frame must not bring the
    // service back.
    EXPECT_EQ(TestService::Instance(), nullptr);
    frames(1);
    EXPECT_EQ(TestService::Instance(), nullptr);
    EXPECT_EQ(eng::Object::find("TestService"), nullptr);
}

TEST_F(SingletonTest, DestroyingTheObjectDirectlyEndsTheServiceToo) {
    eng::Object::destroy(TestService::Instance()->object());
    frames(1);
    EXPECT_EQ(TestService::Instance(), nullptr);
}

TEST_F(SingletonTest, CoDestroySelfWaitsForItsCleanUpTask) {
    TestService* s = TestService::Instance();
    s->CoDestroySelf();
    EXPECT_EQ(TestService::Instance(), s); // the base clean-up waits one frame
    frames(2);
    EXPECT_EQ(TestService::Instance(), nullptr);
}

// What one test leaves in a service is gone for the next: the engine's reset reaches both kinds.
TEST_F(SingletonTest, AnEngineResetStartsEveryServiceAfresh) {
    TestTable& a = TestTable::instance();
    EXPECT_EQ(&TestTable::instance(), &a);
    EXPECT_EQ(a.hooks, 0); // the hook is not run
    // Marks this table, so that a count of 0 after the reset proves a fresh one.
    a.hooks = 3;
    TestService::Instance()->DestroySelf();
    ASSERT_EQ(TestService::Instance(), nullptr);

    eng::Engine::reset();
    EXPECT_EQ(TestTable::instance().hooks, 0);
    // The destroyed state is forgotten by the reset too: the same call that gave null above now
    // makes a service, initialised once.
    TestService* again = TestService::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->inits, 1);
}

TEST_F(SingletonTest, WhatAServiceLoadsWhenMadeReachesThatSameServiceOnce) {
    SelfLoadingTable::made = 0;
    EXPECT_EQ(SelfLoadingTable::existing(), nullptr);
    SelfLoadingTable& t = SelfLoadingTable::instance();
    EXPECT_EQ(t.seenWhileMade, &t);
    EXPECT_EQ(SelfLoadingTable::made, 1);
    EXPECT_EQ(SelfLoadingTable::existing(), &t);

    eng::Engine::reset();
    EXPECT_EQ(SelfLoadingTable::existing(), nullptr);
    SelfLoadingTable& again = SelfLoadingTable::instance();
    EXPECT_EQ(again.seenWhileMade, &again);
    EXPECT_EQ(SelfLoadingTable::made, 2);
}

TEST_F(SingletonTest, TaskHostIsKeptAndMadeAgainAfterItIsDestroyed) {
    TaskHostAgent* host = TaskHostAgent::instance();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->object()->name(), "TaskHostAgent");
    EXPECT_TRUE(host->object()->keptAcrossLoads());
    EXPECT_EQ(TaskHostAgent::instance(), host);
    eng::Object::destroy(host->object());
    frames(1);
    // Unlike TestService, which stays null once destroyed, the host is made anew on the next
    // request.
    TaskHostAgent* again = TaskHostAgent::instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(TaskHostAgent::instance(), again);
    // Plain objects run their tasks on it.
    struct Flag {
        static eng::Task run(bool* done) {
            co_await eng::nextFrame();
            *done = true;
        }
    };
    bool done = false;
    again->tasks().start(Flag::run(&done));
    // The task writes through a pointer to a local, so it has to finish within these frames,
    // before done goes out of scope.
    frames(2);
    EXPECT_TRUE(done);
}
