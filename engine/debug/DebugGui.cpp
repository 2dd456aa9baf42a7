/*
 * Runs Dear ImGui for the engine's debug windows. install() creates the context, headless or with
 * the SDL and OpenGL backends, and connects an input filter and an engine system, plus an event
 * listener and a renderer overlay when there is a window. Each update the system calls frame(),
 * which runs the window callbacks and prepares draw data; the overlay then draws that data once.
 * Section callbacks run wherever drawSections() is called. uninstall() takes the connections down
 * again but keeps the registrations for a later install.
 */
#include "engine/debug/DebugGui.h"

#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/gfx/Renderer.h"
#include "engine/input/Input.h"
#include "engine/ui/Font.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <memory>

namespace eng {

namespace {

class GuiSystem : public EngineSystem {
public:
    // After the frame calls and tasks: the GUI's buttons act in the game's phase, not while
    // the renderer draws.
    void afterUpdate() override { DebugGui::frame(); }
};

struct DebugGuiEntry {
    int id = 0;
    bool section = false;
    std::string name;
    std::function<void()> draw;
};

// sdl and gl record which backends started, so that uninstall() shuts down just those, even after
// an install that failed halfway. rendered is set by frame() and cleared by the overlay.
struct DebugGuiState {
    ImGuiContext* context = nullptr;
    bool headless = false;
    bool sdl = false;
    bool gl = false;
    bool rendered = false;
    int listener = 0;
    int overlay = 0;
    Renderer* owner = nullptr;
    std::unique_ptr<GuiSystem> system;
};
DebugGuiState& guiState() {
    static DebugGuiState s;
    return s;
}
// Registrations outlive the context: code registers once, the GUI may come and go.
std::vector<DebugGuiEntry>& entries() {
    static std::vector<DebugGuiEntry> e;
    return e;
}
// Windows and sections share one counter that never goes back, so an id names one entry for good
// and a removed entry is not mistaken for a newer one.
int& nextId() {
    static int n = 1;
    return n;
}

// The default UI font (it has the CJK glyphs the panels' labels need), or ImGui's own.
void loadFont(ImGuiIO& io) {
    auto font = ui::Font::defaultFont();
    if (font && !font->filePath().empty()) {
        ImFontConfig cfg;
        // A font file may be a collection of several faces; this picks the one the UI font uses.
        cfg.FontNo = font->faceIndex();
        // One sample per axis keeps the atlas small despite the large Chinese glyph range.
        cfg.OversampleH = 1;
        cfg.OversampleV = 1;
        if (io.Fonts->AddFontFromFileTTF(font->filePath().c_str(), 18.f, &cfg,
                                         io.Fonts->GetGlyphRangesChineseSimplifiedCommon()))
            return;
        logWarning("debug gui: font {} cannot be read, using the built-in one", font->filePath());
    }
    io.Fonts->AddFontDefault();
}

// Once the backend has put the font atlas on the GPU, the font file read for it (the CJK face,
// some 19 MB) and the atlas's pictures on the CPU are let go: the atlas is never built again,
// and its glyphs are kept.
void releaseFontSources(ImFontAtlas& fonts) {
    // TexID is set once the texture has been uploaded. The second half makes later frames return
    // at once, when nothing is left to free.
    if (!fonts.TexID || (fonts.ConfigData.empty() && !fonts.TexPixelsAlpha8 && !fonts.TexPixelsRGBA32)) return;
    fonts.ClearInputData();
    fonts.ClearTexData();
}

// Releases and mouse motion are not claimed, so a key pressed before the GUI took the keyboard can
// still be seen going up.
bool claims(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT: return DebugGui::wantsKeyboard();
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL: return DebugGui::wantsMouse();
    default: return false;
    }
}

} // namespace

bool DebugGui::install(const Options& options) {
    DebugGuiState& s = guiState();
    // A second install keeps the existing context and ignores the new options.
    if (s.context) return true;
    App* app = App::instance();
    if (!options.headless && (!app || !app->window() || !Renderer::instance())) {
        logError("debug gui: needs the window and the renderer");
        return false;
    }
    IMGUI_CHECKVERSION();
    s.context = ImGui::CreateContext();
    ImGui::SetCurrentContext(s.context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no layout file beside the game
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    s.headless = options.headless;
    if (s.headless) {
        io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // No backend builds the font atlas here, and NewFrame needs a built one; asking for its
        // pixels builds it.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        io.DisplaySize = ImVec2(static_cast<float>(options.width), static_cast<float>(options.height));
    } else {
        loadFont(io);
        s.sdl = ImGui_ImplSDL2_InitForOpenGL(app->window(), SDL_GL_GetCurrentContext());
        s.gl = s.sdl && ImGui_ImplOpenGL3_Init("#version 450");
        if (!s.gl) {
            logError("debug gui: the SDL or OpenGL backend cannot start");
            // uninstall() copes with the half-built state, since each part is taken down only if
            // it was set.
            uninstall();
            return false;
        }
        s.listener = app->addEventListener([](const SDL_Event& e) {
            if (guiState().context) ImGui_ImplSDL2_ProcessEvent(&e);
        });
        s.owner = Renderer::instance();
        s.overlay = s.owner->addOverlay([](int, int) {
            DebugGuiState& st2 = guiState();
            if (!st2.rendered || !st2.gl) return;
            // Cleared so that a render with no new frame() before it draws nothing instead of the
            // old data.
            st2.rendered = false;
            ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        });
    }
    Input::setEventFilter(claims);
    s.system = std::make_unique<GuiSystem>();
    Engine::addSystem(s.system.get());
    return true;
}

void DebugGui::uninstall() {
    DebugGuiState& s = guiState();
    if (!s.context) return;
    // The engine was given a raw pointer, so the system is removed there before reset() destroys
    // it.
    if (s.system) Engine::removeSystem(s.system.get());
    s.system.reset();
    // The overlay id belongs to the renderer that issued it, so it is not passed to a different
    // one created since.
    if (s.owner && Renderer::instance() == s.owner) s.owner->removeOverlay(s.overlay);
    s.owner = nullptr;
    if (s.listener)
        if (App* app = App::instance()) app->removeEventListener(s.listener);
    Input::setEventFilter(nullptr);
    // The backends shut down in reverse order of their start, and before the context they work
    // with is destroyed.
    if (s.gl) ImGui_ImplOpenGL3_Shutdown();
    if (s.sdl) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(s.context);
    s = DebugGuiState{};
}

bool DebugGui::installed() { return guiState().context != nullptr; }

int DebugGui::addWindow(std::string name, std::function<void()> draw) {
    const int id = nextId()++;
    entries().push_back(DebugGuiEntry{id, false, std::move(name), std::move(draw)});
    return id;
}

int DebugGui::addSection(std::string name, std::function<void()> draw) {
    const int id = nextId()++;
    entries().push_back(DebugGuiEntry{id, true, std::move(name), std::move(draw)});
    return id;
}

void DebugGui::remove(int id) {
    auto& e = entries();
    e.erase(std::remove_if(e.begin(), e.end(), [id](const DebugGuiEntry& x) { return x.id == id; }), e.end());
}

namespace {
std::vector<std::string> names(bool section) {
    std::vector<std::string> out;
    for (const DebugGuiEntry& e : entries())
        if (e.section == section) out.push_back(e.name);
    return out;
}
// A copy, so callbacks may register and remove; a removed entry is skipped.
void run(bool section) {
    const std::vector<DebugGuiEntry> list = entries();
    for (const DebugGuiEntry& e : list) {
        if (e.section != section || !e.draw) continue;
        const auto& live = entries();
        // If one callback removes a later entry, that entry is not drawn in this pass; one added
        // meanwhile waits for the next pass.
        if (std::none_of(live.begin(), live.end(), [&](const DebugGuiEntry& x) { return x.id == e.id; })) continue;
        // Keeps the widgets of two sections with the same name apart. Window titles given to
        // ImGui::Begin do not depend on this id.
        ImGui::PushID(e.id);
        if (!section) {
            e.draw();
        } else if (ImGui::CollapsingHeader(e.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            e.draw();
        }
        ImGui::PopID();
    }
}
} // namespace

std::vector<std::string> DebugGui::windowNames() { return names(false); }
std::vector<std::string> DebugGui::sectionNames() { return names(true); }

// Has to run between NewFrame and Render, which in practice means from inside a window's callback.
void DebugGui::drawSections() {
    if (!guiState().context) return;
    run(true);
}

void DebugGui::frame() {
    DebugGuiState& s = guiState();
    if (!s.context) return;
    ImGui::SetCurrentContext(s.context);
    if (s.headless) {
        // No backend measures time here and ImGui wants a positive step, so each headless frame
        // counts as 1/60 second.
        ImGui::GetIO().DeltaTime = 1.f / 60.f;
    } else {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        // Comes after the OpenGL backend's NewFrame, which uploads the font texture on its first
        // call.
        releaseFontSources(*ImGui::GetIO().Fonts);
    }
    ImGui::NewFrame();
    run(false);
    // Only builds the draw lists; the OpenGL calls wait for the overlay.
    ImGui::Render();
    s.rendered = true;
}

// ImGui updates these flags in NewFrame, so events that arrive between frames are judged by the
// latest frame.
bool DebugGui::wantsKeyboard() { return guiState().context && ImGui::GetIO().WantCaptureKeyboard; }
bool DebugGui::wantsMouse() { return guiState().context && ImGui::GetIO().WantCaptureMouse; }
float DebugGui::displayWidth() { return guiState().context ? ImGui::GetIO().DisplaySize.x : 0.f; }
float DebugGui::displayHeight() { return guiState().context ? ImGui::GetIO().DisplaySize.y : 0.f; }

} // namespace eng
