#pragma once
#include <cstdint>

namespace eng {

struct TimeState {
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.f;
    double time = 0, realTime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    int64_t frameCount = 0, fixedStepCount = 0;
    int maxStepsPerFrame = 8;
    int targetFrameRate = 60;
    bool vsync = false;
    bool inFixedStep = false;
    double stepAccumulator = 0;
};

// Engine time. The loop writes it; everything else reads it.
// Scaled time follows the global time scale; "real" time does not.
class Time {
public:
    // Length of one fixed step in seconds (never changes while running).
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static void setFixedDeltaTime(float v) { s.fixedDeltaTime = v; }

    // Global time scale (slow motion). Fixed steps keep their length and come less often.
    static float timeScale() { return s.timeScale; }
    static void setTimeScale(float v) { s.timeScale = v < 0.f ? 0.f : v; }

    // Scaled and unscaled seconds since start, and the last rendered frame's deltas.
    static double time() { return s.time; }
    static double realTime() { return s.realTime; }
    static float deltaTime() { return s.deltaTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    // Scaled time at the current fixed step.
    static double fixedTime() { return s.fixedTime; }

    // Rendered frames so far (the current frame's number while it runs).
    static int64_t frameCount() { return s.frameCount; }
    // Fixed steps so far.
    static int64_t fixedStepCount() { return s.fixedStepCount; }

    // At most this many fixed steps per rendered frame; the rest of the backlog is dropped.
    static int maxStepsPerFrame() { return s.maxStepsPerFrame; }
    static void setMaxStepsPerFrame(int v) { s.maxStepsPerFrame = v < 1 ? 1 : v; }

    // Frame-rate target of the loop (0 or less: unlimited) and vsync wish.
    static int targetFrameRate() { return s.targetFrameRate; }
    static void setTargetFrameRate(int v) { s.targetFrameRate = v; }
    static bool vsync() { return s.vsync; }
    static void setVsync(bool v) { s.vsync = v; }

    // True while inside a fixed step.
    static bool inFixedStep() { return s.inFixedStep; }

    // Written by the loop.
    using State = TimeState;
    static State& state() { return s; }
    // Back to the start (tests).
    static void reset() { s = State{}; }

private:
    static inline State s{};
};

} // namespace eng
