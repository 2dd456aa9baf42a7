#pragma once
#include <functional>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace eng {

struct AppConfig {
    std::string title = "Game";
    int width = 1280;
    int height = 720;
    bool hidden = false;  // offscreen tests
    bool resizable = true;
};

// The platform: SDL, a window with an OpenGL 4.5 core context, and the main loop.
class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* instance();

    // False (and an error) when SDL or the GL context cannot be made.
    bool init(const AppConfig& cfg);
    // Runs frames until quit is asked (window closed) or maxFrames ran (0: no limit).
    void run(long maxFrames = 0);
    // One frame: events, engine frame, swap.
    void runFrame(double realDelta);
    void requestQuit() { m_quit = true; }
    bool quitting() const { return m_quit; }

    SDL_Window* window() const { return m_window; }
    // Window size in screen points and full screen (at the desktop's size; leaving it gives the
    // window size back). Nothing without a window.
    void setDisplayMode(int width, int height, bool fullScreen);
    int width() const;
    int height() const;
    // Drawable size in pixels.
    int drawableWidth() const;
    int drawableHeight() const;

    // Every SDL event, before the engine frame (input reads them).
    // Ids are unique in the process, so a listener of an app that is gone is never taken for
    // one of the next app.
    int addEventListener(std::function<void(const SDL_Event&)> fn);
    void removeEventListener(int id);
    bool hasEventListener(int id) const;

private:
    void pumpEvents();
    SDL_Window* m_window = nullptr;
    void* m_gl = nullptr;
    bool m_quit = false;
    bool m_sdlInit = false;
    std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> m_listeners;
};

} // namespace eng
