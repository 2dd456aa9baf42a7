#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

// The developer GUI (Dear ImGui) over the game's window. The app installs it after the engine
// started, so its picture is drawn after the UI's; tests have none unless they install it
// (headless: a context without a window, for driving GUI code frame by frame).
//
// Every rendered frame, after the frame calls and tasks (before late calls), one GUI frame
// runs: the registered windows are called in the order added, and the picture is drawn over
// the scene and the UI. The game's input does not see a key or button going down, nor the
// wheel, while ImGui wants the keyboard or the mouse; releases always reach it.
//
// Registration, usable from any folder:
// - a window: a callback that makes its own ImGui windows (ImGui::Begin/End) every GUI frame;
// - a section of the developer panel: a callback that draws widgets inside the panel, under a
//   header with its name, only while the panel is open.
class DebugGui {
public:
    struct Options {
        bool headless = false;  // no window or GL: context only, at the given size
        int width = 1280;
        int height = 720;
    };
    // False (logged) when the backends could not start. Installing twice keeps the first.
    static bool install(const Options& options);
    static bool install() { return install(Options{}); }
    static void uninstall();
    static bool installed();

    // Windows and sections keep their registration across install and uninstall. Ids are
    // unique in the process; removing an unknown id does nothing. A callback may add or
    // remove registrations (taking effect in the next GUI frame).
    static int addWindow(std::string name, std::function<void()> draw);
    static int addSection(std::string name, std::function<void()> draw);
    static void remove(int id);
    static std::vector<std::string> windowNames();
    static std::vector<std::string> sectionNames();

    // Draws every section inside the current ImGui window (the panel's owner calls it).
    static void drawSections();

    // One GUI frame now (the engine system calls it; headless tests may too). Nothing
    // without a context.
    static void frame();

    // ImGui wants the keyboard or the mouse (its windows have focus or the pointer).
    static bool wantsKeyboard();
    static bool wantsMouse();
    // Size of the GUI's screen in pixels (the window's drawable size).
    static float displayWidth();
    static float displayHeight();
};

} // namespace eng
