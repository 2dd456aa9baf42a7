/*
 * Checks the debug GUI's windows and sections, its claim on the mouse, and its font memory.
 * Windows and sections are callbacks registered under ids: a frame runs the windows, and sections
 * are drawn when a window calls drawSections. The first two tests run headless, with ImGui's mouse
 * state set by hand; the last uses the graphics fixture to see the font atlas uploaded.
 * Registrations outlast the installed GUI, so tests must remove what they add.
 */
#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "support/EngineFixture.h"
#include "support/GfxFixture.h"

#include <SDL2/SDL.h>
#include <imgui.h>

using namespace eng;

namespace {
class DebugGuiTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(DebugGui::install({.headless = true, .width = 640, .height = 360}));
    }
    void TearDown() override {
        // A window that removed itself is removed here again, and a GUI the test took down is
        // uninstalled again, so both calls must bear repeating.
        for (int id : ids) DebugGui::remove(id);
        DebugGui::uninstall();
        EngineFixture::TearDown();
    }
    std::vector<int> ids;
};

// The position is over the probe's button in both halves of the click test; what decides who gets
// the press is io.MousePos.
SDL_Event mouseButton(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 40;
    e.button.y = 30;
    return e;
}
} // namespace

TEST_F(DebugGuiTest, WindowButtonClicksAndGameInputIsHeldBackOnlyWhileTheGuiWantsTheMouse) {
    int clicks = 0;
    ids.push_back(DebugGui::addWindow("probe", [&] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(200, 100));
        ImGui::Begin("probe");
        if (ImGui::Button("go", ImVec2(120, 40))) ++clicks;
        ImGui::End();
    }));
    ImGuiIO& io = ImGui::GetIO();
    // Outside every window: the game sees the press.
    io.MousePos = ImVec2(500, 300);
    // ImGui works out what the mouse is over when a frame begins, so a moved mouse needs a frame
    // before wantsMouse is asked.
    frames(1);
    EXPECT_FALSE(DebugGui::wantsMouse());
    Input::feed(mouseButton(SDL_MOUSEBUTTONDOWN));
    frames(1);
    EXPECT_TRUE(Input::held(Key::Mouse0));
    Input::feed(mouseButton(SDL_MOUSEBUTTONUP));
    frames(1);

    // Over the button: a click goes to the GUI only; the release still reaches the game.
    io.MousePos = ImVec2(40, 30);
    frames(1);
    EXPECT_TRUE(DebugGui::wantsMouse());
    Input::feed(mouseButton(SDL_MOUSEBUTTONDOWN));
    // ImGui's own button state is set by hand beside the fed event. An ImGui button fires on
    // release, hence one frame down and one frame up for a single click.
    io.MouseDown[0] = true;
    frames(1);
    EXPECT_FALSE(Input::held(Key::Mouse0));
    io.MouseDown[0] = false;
    frames(1);
    Input::feed(mouseButton(SDL_MOUSEBUTTONUP));
    frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Input::held(Key::Mouse0));
}

TEST_F(DebugGuiTest, SectionsDrawOnlyInsideTheirOwnerAndRegistrationsMayChangeWhileDrawing) {
    // Other folders' sections are registered at start; these come after them.
    const size_t before = DebugGui::sectionNames().size();
    const size_t windowsBefore = DebugGui::windowNames().size();
    int sectionRuns = 0, lateRuns = 0;
    int late = 0;
    int section = DebugGui::addSection("grid", [&] {
        ++sectionRuns;
        // Adds to the sections while they are being drawn, and just once, since late is 0 only
        // before the first run.
        if (!late) late = DebugGui::addSection("late", [&] { ++lateRuns; });
    });
    ids.push_back(section);
    frames(2);
    EXPECT_EQ(sectionRuns, 0);  // no panel draws them

    int self = 0;
    self = DebugGui::addWindow("panel", [&] {
        ImGui::Begin("panel");
        DebugGui::drawSections();
        ImGui::End();
        if (sectionRuns == 2) DebugGui::remove(self);
    });
    ids.push_back(self);
    frames(1);
    EXPECT_EQ(sectionRuns, 1);
    EXPECT_EQ(lateRuns, 0);  // added while drawing: from the next frame on
    ids.push_back(late);
    // Of these three frames the first draws grid a second time and late once, after which the
    // panel is gone; the other two draw neither.
    frames(3);
    EXPECT_EQ(sectionRuns, 2);  // the panel removed itself after its second frame
    EXPECT_EQ(lateRuns, 1);
    EXPECT_EQ(DebugGui::windowNames().size(), windowsBefore);
    const auto names = DebugGui::sectionNames();
    ASSERT_EQ(names.size(), before + 2);
    EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()), (std::vector<std::string>{"grid", "late"}));

    // Registrations outlive the GUI itself.
    DebugGui::uninstall();
    EXPECT_FALSE(DebugGui::installed());
    DebugGui::frame();
    EXPECT_EQ(DebugGui::sectionNames().size(), before + 2);
}

namespace {
using DebugGuiWindowTest = testing_support::GfxFixture;
} // namespace

TEST_F(DebugGuiWindowTest, TheFontFileAndTheAtlasPicturesGoOnceTheAtlasIsOnTheGpuAndTextStillDraws) {
    ASSERT_TRUE(DebugGui::install());
    int windows = 0;
    const int id = DebugGui::addWindow("words", [&] {
        ImGui::Begin("words");
        ImGui::TextUnformatted("设置 settings");
        ImGui::End();
        ++windows;
    });
    frames(2);
    const ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
    EXPECT_NE(fonts.TexID, nullptr);
    EXPECT_TRUE(fonts.ConfigData.empty());
    EXPECT_EQ(fonts.TexPixelsAlpha8, nullptr);
    EXPECT_EQ(fonts.TexPixelsRGBA32, nullptr);
    // The glyphs stay: the text is laid out and drawn on.
    ASSERT_FALSE(fonts.Fonts.empty());
    // The no-fallback lookup gives null for an absent glyph, where the plain one would answer with
    // a substitute.
    EXPECT_NE(fonts.Fonts[0]->FindGlyphNoFallback(static_cast<ImWchar>(U'设')), nullptr);
    frames(2);
    EXPECT_EQ(windows, 4);
    ASSERT_NE(ImGui::GetDrawData(), nullptr);
    EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0);
    DebugGui::remove(id);
    DebugGui::uninstall();
}
