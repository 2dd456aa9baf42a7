/*
 * Owns the SDL window and its OpenGL context and turns wall-clock time into frames. After init,
 * run measures the time between loop passes and hands it to runFrame, which reads events, runs the
 * engine frame and swaps the buffers. Events go to the registered listeners before the engine
 * frame sees the new input. A quit event only sets a flag that the loop tests between frames, so
 * the frame under way is finished. Teardown goes in the reverse order of init.
 */
#include "engine/app/App.h"

#include "engine/app/Engine.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/gfx/Device.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <chrono>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>
#include <thread>

namespace eng {
namespace {
App* g_app = nullptr;

// SDL unloads the GL and window-system drivers it opened when the window goes; the leak check
// at exit then meets frames of unloaded code that no suppression can name. Every library
// loaded so far stays until the process ends instead.
void keepLoadedLibraries() {
    // RTLD_NOLOAD opens nothing new; it only lets RTLD_NODELETE be added to a library that is
    // already in the process.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // Only entries with an absolute path are pinned. The main program reports an empty
            // name and the kernel's own object has no path, so neither is passed to dlopen.
            if (info->dlpi_name && info->dlpi_name[0] == '/')
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
} // namespace

App::App() {
    // One window and one context: GPU objects and the input belong to the one there is.
    ENG_ASSERT(!g_app, "a second app while one lives");
    g_app = this;
}

App::~App() {
    // Each step depends on what the next one removes: the device hears of the loss first, then the
    // context goes, then its window, then SDL. The checks let this also clean up after an init
    // that failed halfway.
    if (m_gl) {
        Device::contextGone();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_gl));
    }
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_sdlInit) SDL_Quit();
    if (g_app == this) g_app = nullptr;
}

App* App::instance() { return g_app; }

bool App::init(const AppConfig& cfg) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER) != 0) {
        logError("SDL could not start: {}", SDL_GetError());
        return false;
    }
    m_sdlInit = true;
    // SDL reads these attributes when it makes the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // Debug and sanitizer builds report each GL error with the driver's own words where it
    // happens (a synchronous debug context, too slow for the other checked builds).
#if !defined(NDEBUG) || defined(GAME_SANITIZE)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_DEBUG_FLAG);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
#endif
    // With high DPI allowed, the drawable may have more pixels than the window has points, which
    // is why the two sizes are asked for separately.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (cfg.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (cfg.resizable) flags |= SDL_WINDOW_RESIZABLE;
    m_window = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, cfg.width,
                                cfg.height, flags);
    if (!m_window) {
        logError("window could not be made: {}", SDL_GetError());
        return false;
    }
    m_gl = SDL_GL_CreateContext(m_window);
    if (!m_gl) {
        logError("OpenGL 4.5 core context could not be made: {}", SDL_GetError());
        return false;
    }
    // This waits until the context exists, since making it is what loads the drivers to be kept.
    keepLoadedLibraries();
    Device::contextMade();
    // The swap interval applies to the current context, which SDL_GL_CreateContext has just made
    // current.
    SDL_GL_SetSwapInterval(Time::vsync() ? 1 : 0);
    logInfo("OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

int App::width() const {
    int w = 0, h = 0;
    if (m_window) SDL_GetWindowSize(m_window, &w, &h);
    return w;
}
int App::height() const {
    int w = 0, h = 0;
    if (m_window) SDL_GetWindowSize(m_window, &w, &h);
    return h;
}
int App::drawableWidth() const {
    int w = 0, h = 0;
    if (m_window) SDL_GL_GetDrawableSize(m_window, &w, &h);
    return w;
}
int App::drawableHeight() const {
    int w = 0, h = 0;
    if (m_window) SDL_GL_GetDrawableSize(m_window, &w, &h);
    return h;
}

int App::addEventListener(std::function<void(const SDL_Event&)> fn) {
    static int next = 1;
    int id = next++;
    m_listeners.emplace_back(id, std::move(fn));
    return id;
}

void App::removeEventListener(int id) {
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(), [id](auto& p) { return p.first == id; }),
                      m_listeners.end());
}

void App::setDisplayMode(int width, int height, bool fullScreen) {
    if (!m_window || width <= 0 || height <= 0) return;
    // Size and position are set before the full-screen switch, so they describe the window that
    // leaving full screen returns to.
    SDL_SetWindowSize(m_window, width, height);
    SDL_SetWindowPosition(m_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_SetWindowFullscreen(m_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool App::hasEventListener(int id) const {
    return std::any_of(m_listeners.begin(), m_listeners.end(), [id](auto& p) { return p.first == id; });
}

void App::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) m_quit = true;
        // Listeners may add or remove listeners while they run, so the loop walks a copy. One
        // added during an event first hears the next event, and one removed during it may still
        // get this one.
        auto copy = m_listeners;
        for (auto& [id, fn] : copy) fn(e);
    }
}

void App::runFrame(double realDelta) {
    pumpEvents();
    Engine::frame(realDelta);
    if (m_window) SDL_GL_SwapWindow(m_window);
}

void App::run(long maxFrames) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    long n = 0;
    bool vsync = Time::vsync();
    while (!m_quit && (maxFrames == 0 || n < maxFrames)) {
        // The setting can change while the loop runs; SDL is told only when it differs from the
        // last value applied.
        if (vsync != Time::vsync()) {
            vsync = Time::vsync();
            SDL_GL_SetSwapInterval(vsync ? 1 : 0);
        }
        // The delta runs from the start of the previous pass to the start of this one, so it
        // includes any waiting. On the first pass it is close to zero.
        auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        runFrame(dt);
        ++n;
        int target = Time::targetFrameRate();
        if (target > 0 && !vsync) {
            // The deadline counts from the start of the frame, so the work already done is taken
            // off the wait. With vsync on, the swap sets the pace and this is skipped.
            auto frameEnd = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / target));
            auto left = frameEnd - clock::now();
            // A sleep may overrun, so it stops half a millisecond short and the yield loop covers
            // the rest. At 60 frames per second a frame lasts about 16.7 ms; after 10 ms of work
            // it sleeps about 6.2 ms and yields for the last 0.5 ms.
            if (left > std::chrono::milliseconds(1)) std::this_thread::sleep_for(left - std::chrono::microseconds(500));
            while (clock::now() < frameEnd) std::this_thread::yield();
        }
    }
}

} // namespace eng
