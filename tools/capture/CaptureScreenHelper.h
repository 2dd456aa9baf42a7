#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class RenderTarget;
} // namespace eng

// Saves the window, or a chosen render target, as an 8-bit RGB PNG in the writable folder
// under a time-stamped name, at the end of the frame it was asked in. Enabling it saves the
// render target.
class CaptureScreenHelper : public eng::Component {
public:
    // The render target to save; none by default.
    std::shared_ptr<eng::RenderTarget> currentRenderTexture;

    void CaptureScreenshot();
    void SaveRenderTextureToFile();

    // prefix + local time "yyyy-MM-dd-HH-mm-ss" + ".png".
    static std::string FileName(std::string_view prefix, const std::tm& localTime);
    // The file a capture made now would be written to.
    static std::filesystem::path PathFor(std::string_view prefix);

protected:
    void onEnable() override;

private:
    enum class Kind { Screen, RenderTarget };
    static eng::Task CaptureAtEndOfFrame(eng::Ref<CaptureScreenHelper> self, Kind kind);
};

// Saves editor icons; does nothing in the running game.
class ScreenshotSaver : public eng::Component {
public:
    std::string savePath = "Assets/Res/Texture/Icon";
    std::string assetName = "IconDefault";
    std::shared_ptr<eng::RenderTarget> m_tempRT;

    void CaptureScreenshot() {}
};

// An editor capture bench; nothing at run time.
class TestScreenCapture : public eng::Component {};
