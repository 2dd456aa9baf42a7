#include "engine/task/Task.h"

#include "engine/app/Services.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Task::promise_type::unhandled_exception() {
    error = std::current_exception();
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        logError("task failed: {}", e.what());
    } catch (...) {
        logError("task failed");
    }
}

namespace {
bool waitOver(const Task::promise_type& p) {
    const Task::Wait& w = p.wait;
    switch (w.kind) {
    case Task::Wait::Kind::None: return true;
    case Task::Wait::Kind::Frames: return Time::frameCount() >= w.untilFrame;
    case Task::Wait::Kind::Seconds: return Time::time() >= w.untilTime;
    case Task::Wait::Kind::RealSeconds: return Time::realTime() >= w.untilTime;
    case Task::Wait::Kind::Until: return !p.condition || p.condition();
    case Task::Wait::Kind::Child: return false;
    }
    return true;
}
} // namespace

bool Task::tick() {
    if (done()) return false;
    promise_type* leaf = &m_h.promise();
    while (leaf->child && !leaf->child->done) leaf = leaf->child;
    if (leaf->wait.kind == Wait::Kind::Child) {
        // The child finished without resuming us (cannot happen); go on.
        leaf->wait.kind = Wait::Kind::None;
    }
    if (!waitOver(*leaf)) return true;
    leaf->wait = Wait{};
    // The condition's captures go with the wait, not with the task.
    leaf->condition = nullptr;
    // This Task may be moved or freed while the step runs (its host destroyed); keep the frame's handle.
    Handle root = m_h;
    Handle::from_promise(*leaf).resume();
    return !root.promise().done;
}

WaitAwaiter nextFrame() { return frames(1); }

WaitAwaiter frames(int n) {
    return {{Task::Wait::Kind::Frames, Time::frameCount() + std::max(1, n), 0.0}};
}

WaitAwaiter seconds(double s) { return {{Task::Wait::Kind::Seconds, 0, Time::time() + s}}; }

WaitAwaiter realSeconds(double s) { return {{Task::Wait::Kind::RealSeconds, 0, Time::realTime() + s}}; }

UntilAwaiter until(std::function<bool()> condition) { return {std::move(condition)}; }

namespace {
double clockNow(Elapsed::Clock clock) { return clock == Elapsed::Real ? Time::realTime() : Time::time(); }
// Sums of frame lengths are rounded: a duration reached within this counts as passed.
constexpr double kElapsedSlack = 1e-6;
} // namespace

Elapsed::Elapsed(Clock clock) : m_clock(clock), m_start(clockNow(clock)) {}

double Elapsed::seconds() const { return std::max(0.0, clockNow(m_clock) - m_start); }

// A duration that is not a number counts as passed: no loop waits on it for ever.
bool Elapsed::over(double duration) const { return !(seconds() + kElapsedSlack < duration); }

int64_t Elapsed::steps(double step) const {
    if (!(step > 0.0)) return 0;
    // Bounded before the conversion: a tiny step must not overflow the count.
    return static_cast<int64_t>(std::min(std::floor((seconds() + kElapsedSlack) / step), 1e15));
}

float Elapsed::fraction(double duration) const {
    if (over(duration) || !(duration > 0.0)) return 1.f;
    return static_cast<float>(std::clamp(seconds() / duration, 0.0, 1.0));
}

namespace {
std::vector<TaskHost*>& globalHosts() {
    static std::vector<TaskHost*> v;
    return v;
}
} // namespace

namespace {
// Tasks of hosts destroyed from inside one of their own steps: freed once that step is over.
std::vector<Task>& graveyard() {
    static std::vector<Task> v;
    return v;
}
} // namespace

TaskHost::~TaskHost() {
    *m_alive = false;
    if (m_ticking)
        for (auto& e : m_tasks) graveyard().push_back(std::move(e->task));
    if (m_global) {
        auto& v = globalHosts();
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    // Entries are destroyed with the vector (their coroutine frames with them).
}

uint64_t TaskHost::start(Task t) {
    if (t.done()) return 0;
    uint64_t id = m_nextId++;
    m_tasks.push_back(std::make_unique<Entry>(Entry{id, std::move(t)}));
    return id;
}

void TaskHost::stop(uint64_t id) {
    for (size_t i = 0; i < m_tasks.size(); ++i)
        if (m_tasks[i]->id == id) {
            if (m_ticking) m_tasks[i]->cancelled = true;
            else m_tasks.erase(m_tasks.begin() + static_cast<long>(i));
            return;
        }
}

void TaskHost::stopAll() {
    if (m_ticking) {
        for (auto& e : m_tasks) e->cancelled = true;
    } else {
        m_tasks.clear();
    }
}

bool TaskHost::running(uint64_t id) const {
    for (auto& e : m_tasks)
        if (e->id == id && !e->cancelled && !e->task.done()) return true;
    return false;
}

size_t TaskHost::count() const {
    size_t n = 0;
    for (auto& e : m_tasks)
        if (!e->cancelled && !e->task.done()) ++n;
    return n;
}

void TaskHost::tick() {
    if (m_ticking) return;
    auto alive = m_alive;
    ++m_ticking;
    size_t n = m_tasks.size();
    for (size_t i = 0; i < n && i < m_tasks.size(); ++i) {
        Entry* e = m_tasks[i].get();
        if (e->cancelled) continue;
        // The entry (and this host) may be stopped or destroyed from inside the step.
        e->task.tick();
        if (!*alive) return;
    }
    --m_ticking;
    m_tasks.erase(std::remove_if(m_tasks.begin(), m_tasks.end(),
                                 [](auto& e) { return e->cancelled || e->task.done(); }),
                  m_tasks.end());
}

void TaskHost::registerGlobal() {
    if (m_global) return;
    m_global = true;
    globalHosts().push_back(this);
}

void TaskHost::tickGlobalHosts() {
    graveyard().clear();
    auto hosts = globalHosts();
    for (TaskHost* h : hosts) {
        auto& v = globalHosts();
        if (std::find(v.begin(), v.end(), h) != v.end()) h->tick();
    }
}

// Tasks of the plain hosts (background loads) end with the state they would change.
ENG_SERVICE_RESET(TaskHost, [] {
    for (TaskHost* h : globalHosts()) h->stopAll();
    graveyard().clear();
})

} // namespace eng
