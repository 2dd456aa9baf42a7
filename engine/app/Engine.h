#pragma once
#include <vector>

namespace eng {

// A part of the engine the loop drives besides the scene's components (input, physics,
// sound, drawing). Lower order runs first.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int order() const { return 0; }
    // Start of a rendered frame, after the platform's events were read.
    virtual void beginFrame() {}
    // After the components' fixed calls of one step (physics steps and reports contacts here).
    virtual void afterFixedStep() {}
    // After the frame calls and tasks, before late calls.
    virtual void afterUpdate() {}
    // After late calls: draw.
    virtual void render() {}
    // After deferred destroys.
    virtual void endFrame() {}
};

// The frame: 0..n fixed steps, frame calls, tasks, late calls, drawing, deferred destroys.
class Engine {
public:
    static void addSystem(EngineSystem* s);
    static void removeSystem(EngineSystem* s);

    // Runs one rendered frame that took realDelta seconds of wall-clock time.
    static void frame(double realDelta);
    // Runs exactly one fixed step (tests that drive the battle frame by frame).
    static void fixedStep();
    // Back to the start: time reset and an empty scene (tests).
    static void reset();
};

} // namespace eng
