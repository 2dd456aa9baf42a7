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

// What Engine::start brings up besides the systems that need no device (input, physics,
// animation, particles, debug lines).
struct EngineParts {
    bool sound = true;    // the mixer (SDL's silent driver where there is no device)
    bool drawing = true;  // the renderer; needs the window's context (App::init)
    bool ui = true;       // pointer routing, and the canvases drawn over the scene when drawing
};

// The frame: 0..n fixed steps, frame calls, tasks, late calls, drawing, deferred destroys.
// Lifetime: start() brings the engine's systems up in order (input, physics, animation,
// particles, debug lines, sound, drawing, UI), stop() takes them down in reverse. The game
// and the tests go through these (the systems without a device also come up on first use).
class Engine {
public:
    // Starts the systems in order; a system already started stays as it is. False (logged by
    // the system) when one could not start.
    static bool start(const EngineParts& parts = {});
    // Resets (see reset) and stops what start() started, in reverse order.
    static void stop();

    static void addSystem(EngineSystem* s);
    static void removeSystem(EngineSystem* s);

    // Runs one rendered frame that took realDelta seconds of wall-clock time.
    static void frame(double realDelta);
    // Runs exactly one fixed step (tests that drive the battle frame by frame).
    static void fixedStep();
    // Back to the state of a new process with the started systems still up: an empty scene
    // (its components go while everything else lives), every registered service reset (see
    // Services), the systems' state cleared in reverse order, time at zero.
    static void reset();
};

} // namespace eng
