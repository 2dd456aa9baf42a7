/*
 * Checks the frame loop and the engine's start, reset and stop against a real but hidden SDL
 * window with an OpenGL context. The first test runs five frames with a counting component and a
 * drawing system, then reads both results back. The second pushes SDL key events and watches
 * whether they reach input at each stage.
 */
#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/base/Time.h"
#include "engine/gfx/Renderer.h"
#include "engine/input/Input.h"
#include "engine/object/Object.h"
#include "engine/object/Scene.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

namespace {
class AppTest : public testing_support::EngineFixture {};

class Counter : public eng::Component {
public:
    int n = 0;

protected:
    void update() override { ++n; }
};

class Clear : public eng::EngineSystem {
public:
    void render() override {
        glClearColor(0.f, 1.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};
} // namespace

TEST_F(AppTest, WindowOpensWithAGl45ContextAndRunsFrames) {
    eng::App app;
    eng::AppConfig cfg;
    cfg.hidden = true;
    cfg.width = 64;
    cfg.height = 48;
    ASSERT_TRUE(app.init(cfg));
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Folds the version into one number: 4.5 becomes 45 and 4.6 becomes 46.
    EXPECT_GE(major * 10 + minor, 45);

    auto* c = eng::Object::create("C")->addComponent<Counter>();
    Clear clear;
    eng::Engine::addSystem(&clear);
    eng::Time::setTargetFrameRate(0);
    app.run(5);
    // The system is a local registered by address, so it is taken out before its scope ends.
    eng::Engine::removeSystem(&clear);
    EXPECT_EQ(c->n, 5);
    unsigned char px[4] = {};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // Index 1 is the green byte; px starts at zero, so 255 has to come from the colour read back.
    EXPECT_EQ(px[1], 255);
}

// The game's start and stop: every system comes up on the window, a reset keeps them up with
// an empty scene, and a stop takes them all down (the window's events no longer reach input).
TEST_F(AppTest, TheEngineStartsOnTheWindowAndStopsCompletely) {
    eng::App app;
    eng::AppConfig cfg;
    cfg.hidden = true;
    cfg.width = 64;
    cfg.height = 48;
    ASSERT_TRUE(app.init(cfg));
    ASSERT_TRUE(eng::Engine::start());
    auto keyDown = [&app] {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_A;
        SDL_PushEvent(&e);
        app.runFrame(1.0 / 60.0);
        SDL_Event up{};
        up.type = SDL_KEYUP;
        up.key.keysym.scancode = SDL_SCANCODE_A;
        SDL_PushEvent(&up);
        // Read between the two frames: the release is already queued but not handled until the
        // next runFrame, which leaves the key up for the following call.
        const bool pressed = eng::Input::pressed(eng::Key::A);
        app.runFrame(1.0 / 60.0);
        return pressed;
    };
    auto up = [] { return eng::Renderer::instance() && eng::Audio::isOpen() && eng::ui::UiSystem::installed(); };
    EXPECT_TRUE(up());
    EXPECT_TRUE(keyDown());

    // Gives the reset a root object to remove, so the count of 0 below means something.
    eng::Object::create("Left");
    eng::Engine::reset();
    EXPECT_TRUE(up());
    EXPECT_EQ(eng::Scene::current().rootCount(), 0u);
    EXPECT_TRUE(keyDown());

    eng::Engine::stop();
    EXPECT_EQ(eng::Renderer::instance(), nullptr);
    EXPECT_FALSE(eng::Audio::isOpen());
    EXPECT_FALSE(eng::ui::UiSystem::installed());
    EXPECT_FALSE(keyDown());
}
