#pragma once
#include "engine/app/Engine.h"
#include "engine/base/Time.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace testing_support {

// Something timed, seen through what it does: started by start(), over once over() holds.
struct TimedCase {
    const char* what;
    double length;  // seconds it should take
    std::function<void()> start;
    std::function<bool()> over;
    double frame = 0.2;  // each rendered frame's length: five frames a second by default
};

// Starts each case in turn and runs frames of its frame length until it is over: it must take
// its length, and end within one frame of it (not a frame's worth of time per step).
inline void expectEachEndsWithinAFrame(const std::vector<TimedCase>& cases) {
    for (const TimedCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.start();
        const double start = eng::Time::realTime();
        while (!c.over() && eng::Time::realTime() - start < c.length * 20.0 + 1.0) eng::Engine::frame(c.frame);
        const double took = eng::Time::realTime() - start;
        if (!c.over()) {
            ADD_FAILURE() << "still not over after " << took << " s";
            continue;
        }
        EXPECT_GE(took, c.length - 1e-6);
        EXPECT_LE(took, c.length + c.frame + 1e-6);
    }
}

} // namespace testing_support
