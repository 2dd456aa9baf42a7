#pragma once
// What the picture-taking tools share: a hidden window with the game's renderer, frames and
// screenshots.
#include <filesystem>
#include <string>

namespace eng {
class App;
}

namespace shotkit {

// Opens a hidden 960x540 window (offscreen unless SDL_VIDEODRIVER says otherwise) and starts
// the engine with the game's render features; false when the window cannot open.
bool start(eng::App& app);
void frames(int n);
// One more frame, then the screen as <folder>/<file>.png; prints the path, or says it failed.
void shot(const std::filesystem::path& folder, const std::string& file);

} // namespace shotkit
