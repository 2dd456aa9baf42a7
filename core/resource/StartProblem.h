#pragma once
#include <string>

namespace eng {
class Object;
}

// What keeps the game from starting before anything is drawn: the pack manifest and the main
// page's pack must open. Empty when both do.
std::string StartProblem();

// A plain screen saying what failed, drawn with the engine's own font from the data folder or
// a system font (no pack needed). The caller runs frames until the window is closed.
eng::Object* BuildStartProblemScreen(const std::string& problem);

// The same screen over a game already running, when shipped content that it cannot do without
// (the player's avatar) turns out broken: shown once, kept across scene loads, with the game's
// input off.
void ShowStartProblem(const std::string& problem);
