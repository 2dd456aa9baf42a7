#pragma once

namespace eng::ui {

class UiRenderer;

// Hooks the UI into the engine: pointers are routed at the start of every frame (after the
// input) and the canvases are drawn as an overlay after the scene. The app installs it once
// after the renderer; without a renderer only the pointers run.
class UiSystem {
public:
    static void install();
    static void uninstall();
    static bool installed();
    // The drawing of the last frame (none before install).
    static UiRenderer* renderer();
};

} // namespace eng::ui
