/*
 * Saves a screenshot or a render target to a PNG through a task that spans two stages. The public
 * calls only start the task. It registers a one-shot overlay, which reads the pixels while the
 * renderer runs its overlays, then waits for the overlay's flag and writes the file outside the
 * renderer's callback.
 */
#include "tools/capture/CaptureScreenHelper.h"

#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/object/Template.h"

#include <chrono>
#include <fmt/format.h>
#include <optional>
#include <vector>

ENG_REGISTER_COMPONENT(CaptureScreenHelper, "CaptureScreenHelper");
ENG_REGISTER_COMPONENT(ScreenshotSaver, "ScreenshotSaver");
ENG_REGISTER_COMPONENT(TestScreenCapture, "TestScreenCapture");

std::string CaptureScreenHelper::FileName(std::string_view prefix, const std::tm& t) {
    // std::tm counts years from 1900 and months from 0, hence the offsets: tm_year 100 with tm_mon
    // 0 prints as 2000-01.
    return fmt::format("{}{:04}-{:02}-{:02}-{:02}-{:02}-{:02}.png", prefix, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                       t.tm_hour, t.tm_min, t.tm_sec);
}

std::filesystem::path CaptureScreenHelper::PathFor(std::string_view prefix) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return eng::Paths::writableFolder() / FileName(prefix, local);
}

void CaptureScreenHelper::onEnable() { SaveRenderTextureToFile(); }

void CaptureScreenHelper::CaptureScreenshot() { tasks().start(CaptureAtEndOfFrame(this, Kind::Screen)); }

void CaptureScreenHelper::SaveRenderTextureToFile() { tasks().start(CaptureAtEndOfFrame(this, Kind::RenderTarget)); }

// Takes a reference instead of using this, because the component may disappear while the task is
// waiting.
eng::Task CaptureScreenHelper::CaptureAtEndOfFrame(eng::Ref<CaptureScreenHelper> self, Kind kind) {
    eng::Renderer* renderer = eng::Renderer::instance();
    if (!renderer) co_return;
    // The pixels are read once the frame is on the window; the file is written on the next tick.
    auto pixels = std::make_shared<std::optional<eng::Image>>();
    auto done = std::make_shared<bool>(false);
    // Shared because addOverlay returns the id only after the lambda has been built, and the
    // lambda needs it to remove itself.
    auto id = std::make_shared<int>(0);
    *id = renderer->addOverlay([renderer, self, kind, pixels, done, id](int, int) {
        if (*done) return;
        *done = true;
        renderer->removeOverlay(*id);
        // A screen capture no longer needs the component. A render target does, so if either is
        // gone pixels stays empty.
        if (kind == Kind::Screen) {
            *pixels = renderer->readScreen();
        } else if (CaptureScreenHelper* helper = self.get()) {
            if (eng::RenderTarget* target = helper->currentRenderTexture.get()) *pixels = target->read();
        }
    });
    auto wait = eng::until([done] { return *done; });
    co_await wait;
    // The flag is set even when nothing was read, so the wait still ends and the empty result is
    // dropped here.
    if (!pixels->has_value() || (*pixels)->empty()) co_return;
    const bool screen = kind == Kind::Screen;
    const std::filesystem::path path = PathFor(screen ? "screenshot_" : "rendertexture_");
    if (!(*pixels)->writePng(path, false)) co_return;
    eng::Log::info(std::string(screen ? "Screenshot saved to: " : "RenderTexture saved to: ") + path.string());
}
