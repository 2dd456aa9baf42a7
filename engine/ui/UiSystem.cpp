/*
 * Connects the UI to the engine's frame loop and to the renderer. install() registers a system
 * that polls pointers each frame and, when a Renderer exists, an overlay that draws the UI and a
 * cover callback that prepares its batches. Both callbacks hold plain pointers to objects kept in
 * one static state, so uninstall() unhooks them before destroying anything.
 */
#include "engine/ui/UiSystem.h"

#include "engine/app/Engine.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"

#include <memory>

namespace eng::ui {

namespace {
class PointerSystem : public EngineSystem {
public:
    int order() const override { return -90; }  // after the input (-100)
    void beginFrame() override { EventSystem::instance().poll(); }
};

struct UiSystemState {
    std::unique_ptr<PointerSystem> pointers;
    std::unique_ptr<UiRenderer> renderer;
    int overlay = 0;
    Renderer* owner = nullptr;
};
UiSystemState& uiSystemState() {
    static UiSystemState s;
    return s;
}
} // namespace

void UiSystem::install() {
    UiSystemState& s = uiSystemState();
    // pointers doubles as the installed flag, which makes a second install() do nothing.
    if (s.pointers) return;
    s.pointers = std::make_unique<PointerSystem>();
    Engine::addSystem(s.pointers.get());
    s.renderer = std::make_unique<UiRenderer>();
    if (Renderer* r = Renderer::instance()) {
        UiRenderer* ui = s.renderer.get();
        s.overlay = r->addOverlay([ui, r](int w, int h) { ui->draw(w, h, r->windowTinted()); });
        // prepare() leaves its batches for the overlay's next draw if the size matches, so they
        // need not be built twice.
        r->setWindowCover(s.overlay, [ui](int w, int h) {
            const UiBatcher& b = ui->prepare(w, h);
            return Renderer::WindowCover{b.hidden(), b.tint()};
        });
        s.owner = r;
    }
}

void UiSystem::uninstall() {
    UiSystemState& s = uiSystemState();
    if (!s.pointers) return;
    Engine::removeSystem(s.pointers.get());
    // The overlay is removed only if the current renderer is the one it was added to; owner is
    // compared before it is used, as that renderer may be gone.
    if (s.owner && Renderer::instance() == s.owner) s.owner->removeOverlay(s.overlay);
    s.owner = nullptr;
    s.overlay = 0;
    s.pointers.reset();
    s.renderer.reset();
    EventSystem::instance().reset();
}

bool UiSystem::installed() { return uiSystemState().pointers != nullptr; }
UiRenderer* UiSystem::renderer() { return uiSystemState().renderer.get(); }

} // namespace eng::ui
