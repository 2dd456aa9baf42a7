#include "engine/base/Time.h"
#include "engine/object/Object.h"
#include "engine/task/Task.h"
#include "support/EngineFixture.h"

#include <functional>
#include <memory>
#include <vector>

using namespace eng;

namespace {
class Host : public Component {};

class TaskTest : public testing_support::EngineFixture {};

Task countFrames(std::vector<int64_t>& out) {
    out.push_back(Time::frameCount());
    co_await nextFrame();
    out.push_back(Time::frameCount());
    co_await frames(2);
    out.push_back(Time::frameCount());
}

Task waitScaled(double s, bool& done) {
    co_await seconds(s);
    done = true;
}

Task waitReal(double s, bool& done) {
    co_await realSeconds(s);
    done = true;
}

Task child(std::vector<int>& log) {
    log.push_back(1);
    co_await nextFrame();
    log.push_back(2);
}

Task parent(std::vector<int>& log) {
    log.push_back(0);
    Task c = child(log);
    co_await c;
    log.push_back(3);
}
} // namespace

TEST_F(TaskTest, FirstStepRunsAtOnceThenWaitsFrames) {
    Object* o = Object::create("H");
    auto* h = o->addComponent<Host>();
    std::vector<int64_t> seen;
    h->tasks().start(countFrames(seen));
    ASSERT_EQ(seen.size(), 1u);  // before any frame
    frames(1);
    EXPECT_EQ(seen.size(), 2u);
    frames(1);
    EXPECT_EQ(seen.size(), 2u);
    frames(1);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2] - seen[1], 2);
}

TEST_F(TaskTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    Time::setTimeScale(0.5f);
    Object* o = Object::create("H");
    auto* h = o->addComponent<Host>();
    bool scaled = false, real = false;
    h->tasks().start(waitScaled(0.5, scaled));
    h->tasks().start(waitReal(0.5, real));
    frames(31, 1.0 / 60.0);  // just over 0.5 s real, 0.26 s engine time
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    frames(27, 1.0 / 60.0);
    EXPECT_FALSE(scaled);
    frames(3, 1.0 / 60.0);
    EXPECT_TRUE(scaled);
}

TEST_F(TaskTest, TimeScaleSlowsFixedStepsInRealTime) {
    Time::setTimeScale(0.5f);
    frames(60, 1.0 / 60.0);  // one real second
    EXPECT_EQ(Time::fixedStepCount(), 25);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(TaskTest, AwaitedTaskRunsToItsEndFirst) {
    Object* o = Object::create("H");
    auto* h = o->addComponent<Host>();
    std::vector<int> log;
    h->tasks().start(parent(log));
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    frames(1);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(TaskTest, UntilWaitsForTheCondition) {
    Object* o = Object::create("H");
    auto* h = o->addComponent<Host>();
    bool gate = false, done = false;
    h->tasks().start([](bool& g, bool& d) -> Task {
        auto w = until([&g] { return g; });
        co_await w;
        d = true;
    }(gate, done));
    frames(3);
    EXPECT_FALSE(done);
    gate = true;
    frames(1);
    EXPECT_TRUE(done);
}

// Frame and time waits awaited as temporaries, again and again, each as long as asked; the
// condition of an until wait, and what it holds, goes when the wait is over.
TEST_F(TaskTest, TemporaryWaitsKeepTheirLengthAndUntilLetsGoOfItsCondition) {
    Object* o = Object::create("H");
    auto* h = o->addComponent<Host>();
    std::vector<int64_t> at;
    auto held = std::make_shared<int>(0);
    bool gate = false;
    h->tasks().start([](std::vector<int64_t>& out, std::weak_ptr<int> hold, bool& g) -> Task {
        for (int i = 0; i < 3; ++i) {
            co_await eng::nextFrame();
            out.push_back(Time::frameCount());
            co_await eng::frames(2);
            out.push_back(Time::frameCount());
        }
        co_await eng::seconds(0.0);
        out.push_back(Time::frameCount());
        auto w = until([&g, keep = hold.lock()] { return g; });
        co_await w;
        out.push_back(Time::frameCount());
        co_await eng::frames(1000);
    }(at, held, gate));
    frames(12);
    ASSERT_EQ(at.size(), 7u);
    for (size_t i = 1; i < 6; ++i) EXPECT_EQ(at[i] - at[i - 1], i % 2 ? 2 : 1) << i;
    EXPECT_EQ(held.use_count(), 2) << "the waiting task holds the condition";
    gate = true;
    frames(1);
    ASSERT_EQ(at.size(), 8u);
    EXPECT_EQ(held.use_count(), 1) << "the condition outlived its wait";
}

// Only a named task or until wait is awaitable: a temporary one (and what its closure or
// arguments hold) would be freed by GCC 12 while the task is suspended.
template <class T>
concept AwaitableByName = requires(T& t) { t.operator co_await(); };
template <class T>
concept AwaitableAsTemporary = requires(T&& t) { std::move(t).operator co_await(); };
static_assert(AwaitableByName<Task> && !AwaitableAsTemporary<Task>);
static_assert(AwaitableByName<UntilAwaiter> && !AwaitableAsTemporary<UntilAwaiter>);

namespace {
Task readHeldTwice(std::function<int()> read, std::vector<int>& out) {
    co_await nextFrame();
    out.push_back(read());
    co_await frames(2);
    out.push_back(read());
}
} // namespace

// What the closures of an awaited task's argument and of an until condition hold lives while
// the task is suspended and goes with the task (under GCC's AddressSanitizer the temporary
// forms of these awaits read freed memory).
TEST_F(TaskTest, NamedAwaitsKeepWhatTheirClosuresHoldAcrossSuspensions) {
    Object* o = Object::create("H");
    auto* h = o->addComponent<Host>();
    std::vector<int> out;
    std::weak_ptr<int> inTask, inCondition;
    bool gate = false;
    auto kept = std::make_shared<int>(9);
    inCondition = kept;
    h->tasks().start([](std::vector<int>& log, std::weak_ptr<int>& a, std::weak_ptr<int>& c, bool& g) -> Task {
        auto held = std::make_shared<int>(7);
        a = held;
        Task t = readHeldTwice([held] { return *held; }, log);
        held.reset();
        co_await t;
        auto w = until([&log, &g, keep = c.lock()] {
            log.push_back(*keep);
            return g;
        });
        co_await w;
        log.push_back(0);
    }(out, inTask, inCondition, gate));
    frames(3);
    EXPECT_EQ(out, (std::vector<int>{7, 7}));
    kept.reset();  // the condition's closure holds it alone now
    EXPECT_FALSE(inTask.expired()) << "the finished child is freed with its variable";
    frames(2);
    gate = true;
    frames(1);
    EXPECT_EQ(out, (std::vector<int>{7, 7, 9, 9, 9, 0}));
    EXPECT_TRUE(inTask.expired());
    EXPECT_TRUE(inCondition.expired());
}

TEST_F(TaskTest, TaskStopsWithItsHostAndIsNeverResumed) {
    Object* o = Object::create("H");
    auto* h = o->addComponent<Host>();
    std::vector<int64_t> seen;
    h->tasks().start(countFrames(seen));
    o->setActive(false);
    o->setActive(true);
    frames(5);
    EXPECT_EQ(seen.size(), 1u);

    Object* o2 = Object::create("H2");
    auto* h2 = o2->addComponent<Host>();
    std::vector<int64_t> seen2;
    h2->tasks().start(countFrames(seen2));
    Object::destroy(o2);
    frames(5);
    EXPECT_EQ(seen2.size(), 1u);
}

TEST_F(TaskTest, ATaskMayDestroyItsOwnHost) {
    Object* o = Object::create("H");
    auto* h = o->addComponent<Host>();
    int after = 0;
    h->tasks().start([](Object* self, int& a) -> Task {
        co_await nextFrame();
        Object::destroyImmediate(self);
        ++a;
        co_await nextFrame();
        ++a;  // never reached
    }(o, after));
    frames(4);
    EXPECT_EQ(after, 1);
}

TEST_F(TaskTest, PlainHostsTickFromTheLoop) {
    TaskHost host;
    host.registerGlobal();
    std::vector<int64_t> seen;
    host.start(countFrames(seen));
    frames(3);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(host.count(), 0u);
}
