#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

// A resumable task: a coroutine whose first step runs at once when it is called.
// Waits: co_await nextFrame(), frames(n), seconds(s) (scaled engine time), realSeconds(s),
// until(condition), or another Task (runs to its end first). A loop of waits that times a
// duration counts it with an Elapsed (below), never by adding up its steps. The awaiters of frames and
// seconds hold plain numbers and may be awaited as temporaries. A task and an until wait are
// awaited by name only (`Task t = f(); co_await t;`, `auto w = until(...); co_await w;`):
// GCC 12 frees what the temporaries of the awaited expression hold (a closure's shared_ptr, a
// task's arguments) while the task is suspended, so `co_await f()` does not compile.
// A task runs only while hosted: hand it to a TaskHost (a component's tasks(), or a plain host).
class Task {
public:
    struct Wait {
        enum class Kind { None, Frames, Seconds, RealSeconds, Until, Child };
        Kind kind = Kind::None;
        int64_t untilFrame = 0;
        double untilTime = 0;
    };

    struct promise_type {
        Wait wait;
        std::function<bool()> condition;          // of an until wait, dropped when it is over
        promise_type* child = nullptr;            // the task this one waits for
        std::coroutine_handle<> continuation;     // the task waiting for this one
        bool done = false;
        std::exception_ptr error;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                p.done = true;
                if (p.continuation) return p.continuation;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : m_h(h) {}
    Task(Task&& o) noexcept : m_h(std::exchange(o.m_h, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            destroy();
            m_h = std::exchange(o.m_h, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { destroy(); }

    bool valid() const { return bool(m_h); }
    bool done() const { return !m_h || m_h.promise().done; }

    // Checks the innermost wait and resumes when it is over. Returns false once finished.
    bool tick();

    // co_await a named task: it already ran its first step; wait for it to end. The task
    // stays in its variable (freed with it).
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &;
    // A temporary or moved task is not awaitable: name it first.
    void operator co_await() && = delete;

private:
    void destroy() {
        if (m_h) m_h.destroy();
        m_h = {};
    }
    Handle m_h;
};

struct Task::ChildAwaiter {
    Task* child;
    bool await_ready() const noexcept { return child->done(); }
    void await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
        parent.promise().child = &child->m_h.promise();
        parent.promise().wait.kind = Wait::Kind::Child;
        child->m_h.promise().continuation = parent;
    }
    void await_resume() noexcept {}
};
inline Task::ChildAwaiter Task::operator co_await() & { return ChildAwaiter{this}; }
static_assert(std::is_trivially_destructible_v<Task::ChildAwaiter>);

// The awaiter of a frame or time wait: the wait itself, nothing to destroy.
struct WaitAwaiter {
    Task::Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) noexcept {
        h.promise().wait = wait;
        h.promise().child = nullptr;
    }
    void await_resume() noexcept {}
};
static_assert(std::is_trivially_destructible_v<WaitAwaiter>, "frame and time waits may be awaited as temporaries");

// An until wait, awaited by name: the condition moves into the task when it suspends.
struct UntilAwaiter {
    std::function<bool()> condition;

    struct Suspend {
        UntilAwaiter* self;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<Task::promise_type> h) noexcept {
            auto& p = h.promise();
            p.condition = std::move(self->condition);
            p.wait = Task::Wait{Task::Wait::Kind::Until};
            p.child = nullptr;
        }
        void await_resume() noexcept {}
    };
    Suspend operator co_await() & { return {this}; }
    // A temporary (co_await until(...)) is not awaitable: name it first.
    void operator co_await() && = delete;
};
static_assert(std::is_trivially_destructible_v<UntilAwaiter::Suspend>);

WaitAwaiter nextFrame();
WaitAwaiter frames(int n);
WaitAwaiter seconds(double s);
WaitAwaiter realSeconds(double s);
UntilAwaiter until(std::function<bool()> condition);

// The time that passed since it was made, on the clock of one kind of wait: scaled engine time
// (as seconds(s)) or real time (as realSeconds(s)). A loop that waits a step at a time reads its
// progress here and never adds up its steps: a wait lasts at least a frame, so a sum of steps
// follows the frame rate. A value stepped per wait (a fade, a glide) is set from fraction():
//     for (eng::Elapsed t(eng::Elapsed::Real);;) {
//         const float f = t.fraction(duration);  // 0 at the start, 1 once duration has passed
//         fade(f);
//         if (f >= 1.f) break;
//         co_await eng::realSeconds(0.02);
//     }
// Such a loop ends in the first frame at or after its duration, whatever the frame rate.
class Elapsed {
public:
    enum Clock { Scaled, Real };
    explicit Elapsed(Clock clock);

    // Seconds since it was made, never negative.
    double seconds() const;
    // Whether duration seconds have passed (a microsecond of rounding counts as passed).
    bool over(double duration) const;
    // seconds() / duration within [0, 1]: exactly 1 once over(duration), and for a duration of
    // 0 or less.
    float fraction(double duration) const;
    // Whole steps of step seconds passed, with the rounding of over() (0 for a step of 0 or
    // less): what a value that moves on a step at a time has reached.
    int64_t steps(double step) const;

private:
    Clock m_clock;
    double m_start;
};
static_assert(std::is_trivially_destructible_v<Elapsed>, "a timer may live across waits");

// Runs hosted tasks once per rendered frame. Stopping destroys the tasks; a stopped task is
// never resumed. Safe to stop from inside one of the host's own tasks.
class TaskHost {
public:
    TaskHost() = default;
    TaskHost(const TaskHost&) = delete;
    TaskHost& operator=(const TaskHost&) = delete;
    ~TaskHost();

    // Keeps the task if it did not end in its first step. Returns an id for stop().
    uint64_t start(Task t);
    void stop(uint64_t id);
    void stopAll();
    bool running(uint64_t id) const;
    size_t count() const;
    // Resumes the tasks whose waits are over.
    void tick();

    // Plain hosts not owned by a component register here to be ticked by the loop.
    static void tickGlobalHosts();
    void registerGlobal();

private:
    struct Entry {
        uint64_t id;
        Task task;
        bool cancelled = false;
    };
    std::vector<std::unique_ptr<Entry>> m_tasks;
    uint64_t m_nextId = 1;
    int m_ticking = 0;
    bool m_global = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace eng
