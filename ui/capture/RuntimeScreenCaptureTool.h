#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"
#include "ui/capture/ScreenCaptureHook.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {
class RenderTarget;
class Texture;
} // namespace eng

// Blurred stills of the game for page backdrops. A request arms the copy pass's capture hook;
// the next camera frame that runs the pass is copied into a texture of its own (the camera
// target's size times the pass's scale), which is blurred one frame later and handed to every
// request collected meanwhile, in the order asked. All of them share the texture; it lives as
// long as somebody holds it. When no camera frame took the capture within two frames (no copy
// pass in the renderer, no camera drawing), the waiting requests get none and pages show their
// plain backdrop instead of never opening.
// A lazy singleton on the kept object "RuntimeScreenCaptureTool".
class RuntimeScreenCaptureTool : public eng::Component {
public:
    using Callback = std::function<void(std::shared_ptr<eng::Texture>)>;

    static RuntimeScreenCaptureTool* Instance();
    static inline eng::Ref<RuntimeScreenCaptureTool> instance;

    // The requests waiting for the next delivery.
    std::vector<Callback> callbackList;

    // Queues the callback and arms the hook; returns at once.
    void GetScreenCaptureBlur(Callback callback);
    // The hook: copies the source into a new texture, disarms, starts the blur a frame later.
    void OnCapturing(eng::RenderContext& cmd, eng::Camera& camera, eng::RenderTarget& source,
                     const CaptureTargetDesc& desc, float targetScale);
    // The hook is armed by this tool.
    bool armed() const;

protected:
    void onDestroy() override;

private:
    static eng::Task DoBlurProcess(eng::Ref<RuntimeScreenCaptureTool> self, std::shared_ptr<eng::RenderTarget> rt);
    static eng::Task WatchArming(eng::Ref<RuntimeScreenCaptureTool> self, uint64_t arming);
    void Deliver(const std::shared_ptr<eng::Texture>& texture);
    void Disarm();
    uint64_t m_arming = 0;
    bool m_armed = false;
};
