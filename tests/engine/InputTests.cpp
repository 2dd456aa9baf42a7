/*
 * Feeds key changes into the static input state and checks what a frame then reports. Changes go
 * in first, beginFrame turns them into that frame's pressed, held and released, and the queries
 * follow. The fixture resets the state so no key leaks between tests.
 */
#include "engine/input/Input.h"
#include "support/EngineFixture.h"

#include <SDL2/SDL.h>

using namespace eng;

namespace {
class InputTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::reset();
    }
};
} // namespace

TEST_F(InputTest, PressedHeldReleasedPerFrame) {
    Input::injectKey(Key::W, true);
    Input::beginFrame();
    EXPECT_TRUE(Input::pressed(Key::W));
    EXPECT_TRUE(Input::held(Key::W));
    // No change came in since the last frame, so pressed ends while held stays.
    Input::beginFrame();
    EXPECT_FALSE(Input::pressed(Key::W));
    EXPECT_TRUE(Input::held(Key::W));
    Input::injectKey(Key::W, false);
    Input::beginFrame();
    EXPECT_TRUE(Input::released(Key::W));
    EXPECT_FALSE(Input::held(Key::W));
}

TEST_F(InputTest, TapWithinOneFrameIsStillSeen) {
    Input::injectKey(Key::Space, true);
    Input::injectKey(Key::Space, false);
    Input::beginFrame();
    // Both edges are reported for the one frame, while held shows the final state, up.
    EXPECT_TRUE(Input::pressed(Key::Space));
    EXPECT_TRUE(Input::released(Key::Space));
    EXPECT_FALSE(Input::held(Key::Space));
}

TEST_F(InputTest, SdlKeyEventsMapToNamedKeys) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_LEFT;
    Input::feed(e);
    e.key.keysym.scancode = SDL_SCANCODE_D;
    Input::feed(e);
    Input::beginFrame();
    EXPECT_TRUE(Input::held(Key::LeftArrow));
    // LeftArrow went down first, so arrival order does not decide.
    EXPECT_EQ(Input::firstPressed(), Key::D);  // code order: letters first
}

TEST_F(InputTest, NamesRoundTrip) {
    for (Key k : Input::allKeys()) EXPECT_EQ(Input::keyFromName(Input::keyName(k)), k);
    EXPECT_EQ(Input::keyFromName("LeftArrow"), Key::LeftArrow);
    EXPECT_EQ(Input::keyFromName("Mouse0"), Key::Mouse0);
    EXPECT_EQ(Input::keyFromName("NoSuchKey"), Key::None);
    EXPECT_EQ(Input::axis("Horizontal"), 0.f);
}
