#include "engine/base/Time.h"
#include "engine/object/Object.h"
#include "engine/task/Task.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cmath>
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

namespace {
// A loop of step waits timed by an Elapsed on the clock of its waits: the real time at which it
// ends and each fraction it set.
Task timedLoop(Elapsed::Clock clock, double duration, double step, double& endedAt, std::vector<float>& seen) {
    for (Elapsed t(clock);;) {
        const float f = t.fraction(duration);
        seen.push_back(f);
        if (f >= 1.f) break;
        if (clock == Elapsed::Real) co_await realSeconds(step);
        else co_await seconds(step);
    }
    endedAt = Time::realTime();
}
} // namespace

// Whatever the frame rate, a timed loop ends in the first frame at or after its duration (a
// step longer than a frame adds at most that step), its fraction rising from 0 to exactly 1; a
// scaled loop follows the time scale, a real one does not.
TEST_F(TaskTest, ATimedLoopEndsWithinAFrameOfItsDurationAtAnyFrameRate) {
    struct Case {
        Elapsed::Clock clock;
        float timeScale;
        double frame, duration, step;
    };
    const Case cases[] = {
        {Elapsed::Real, 1.f, 0.2, 8.4, 0.02},      // the fairy's words at five frames a second
        {Elapsed::Real, 1.f, 0.2, 1.0, 0.02},
        {Elapsed::Real, 1.f, 0.2, 0.3, 0.02},
        {Elapsed::Real, 1.f, 0.2, 0.05, 0.02},     // shorter than a frame: one wait
        {Elapsed::Real, 1.f, 0.2, 0.0, 0.02},      // nothing to wait: over at once
        {Elapsed::Real, 0.5f, 0.2, 1.0, 0.1},      // real time ignores the scale
        {Elapsed::Real, 1.f, 1.0 / 60.0, 1.0, 0.02},
        {Elapsed::Real, 1.f, 1.0 / 144.0, 0.4, 0.02},
        {Elapsed::Real, 1.f, 1.0 / 60.0, 0.5, 0.1}, // a step longer than a frame
        {Elapsed::Scaled, 1.f, 0.2, 1.0, 0.02},
        {Elapsed::Scaled, 0.5f, 0.2, 1.0, 0.02},   // two real seconds
        {Elapsed::Scaled, 1.f, 1.0 / 60.0, 0.4, 0.05},
    };
    Object* o = Object::create("H");
    auto* h = o->addComponent<Host>();
    for (const Case& c : cases) {
        Time::setTimeScale(c.timeScale);
        double endedAt = -1;
        std::vector<float> seen;
        const double start = Time::realTime();
        h->tasks().start(timedLoop(c.clock, c.duration, c.step, endedAt, seen));
        for (int i = 0; i < 2000 && endedAt < 0; ++i) frames(1, c.frame);
        const double scale = c.clock == Elapsed::Scaled ? c.timeScale : 1.0;
        const double length = endedAt - start, due = c.duration / scale;
        const double slack = c.step / scale > c.frame ? c.step / scale : 0.0;
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << ", duration " << c.duration << ", step " << c.step
                                        << (c.clock == Elapsed::Real ? ", real" : ", scaled") << " at " << c.timeScale);
        ASSERT_GE(endedAt, 0.0) << "never ended";
        EXPECT_GE(length, due - 1e-6);
        EXPECT_LT(length, due + c.frame + slack + 1e-6);
        EXPECT_EQ(seen.front(), c.duration > 0 ? 0.f : 1.f);
        EXPECT_EQ(seen.back(), 1.f);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    }
}

// The timer reads the clock it was made on and never goes back before its start.
TEST_F(TaskTest, AnElapsedTimerCountsOnItsOwnClock) {
    Time::setTimeScale(0.25f);
    frames(1, 0.1);
    const Elapsed real(Elapsed::Real), scaled(Elapsed::Scaled);
    frames(4, 0.1);
    EXPECT_NEAR(real.seconds(), 0.4, 1e-9);
    EXPECT_NEAR(scaled.seconds(), 0.1, 1e-6);
    EXPECT_FLOAT_EQ(real.fraction(0.8), 0.5f);
    EXPECT_FLOAT_EQ(scaled.fraction(0.4), 0.25f);
    EXPECT_TRUE(real.over(0.4));
    EXPECT_FALSE(scaled.over(0.4));
    EXPECT_TRUE(scaled.over(std::nan(""))) << "a duration that is no number never holds a loop";
    EXPECT_EQ(scaled.fraction(-1.0), 1.f);
    EXPECT_EQ(real.steps(0.1), 4) << "0.4 s of frames summed in floating point";
    EXPECT_EQ(real.steps(0.0), 0);
    EXPECT_EQ(real.steps(1e-300), 1000000000000000) << "bounded, not overflowed";
    Time::reset();  // a clock set back (a new run)
    EXPECT_EQ(real.seconds(), 0.0);
    EXPECT_EQ(real.fraction(1.0), 0.f);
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
