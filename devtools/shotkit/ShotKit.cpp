/*
 * Brings the engine up behind a hidden window and steps it in fixed 1/60 s frames, so what a
 * picture shows depends on the frame count and not on machine speed. start has to succeed first,
 * since frames and shot both drive the running engine.
 */
#include "devtools/shotkit/ShotKit.h"

#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/resource/Resources.h"

#include <cstdio>
#include <cstdlib>

namespace shotkit {

bool start(eng::App& app) {
    // The final 0 keeps a value already in the environment; it is set before app.init opens the
    // window.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::AppConfig cfg;
    cfg.hidden = true;
    cfg.width = 960;
    cfg.height = 540;
    if (!app.init(cfg)) return false;
    eng::Engine::start({.sound = false, .drawing = true, .ui = false});
    if (auto features = eng::Resources::load<eng::RendererAsset>("Render/GameRenderer"))
        features->addTo(*eng::Renderer::instance());
    return true;
}

void frames(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::frame(1.0 / 60.0);
}

void shot(const std::filesystem::path& folder, const std::string& file) {
    eng::Engine::frame(1.0 / 60.0);
    eng::Image img = eng::Renderer::instance()->readScreen();
    const auto path = folder / (file + ".png");
    if (!img.writePng(path)) std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
    else std::printf("%s\n", path.string().c_str());
}

} // namespace shotkit
