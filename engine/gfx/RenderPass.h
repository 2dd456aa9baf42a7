#pragma once

namespace eng {

class RenderContext;

// Numbered points of a camera's frame where passes run. A pass at an event runs before the
// built-in step that the event precedes (250: before the opaque objects) and after the step
// of a lower event; passes of one event keep the order they were queued in.
struct PassEvent {
    static constexpr int BeforeShadows = 50;
    static constexpr int AfterShadows = 100;
    static constexpr int BeforeOpaques = 250;
    static constexpr int AfterOpaques = 300;
    static constexpr int BeforeSky = 350;
    static constexpr int AfterSky = 400;
    static constexpr int BeforeTransparents = 450;
    static constexpr int AfterTransparents = 500;
    static constexpr int BeforePostProcessing = 550;
    static constexpr int AfterPostProcessing = 600;
    static constexpr int AfterRendering = 1000;
};

// One step a render feature adds to a camera's frame.
class RenderPass {
public:
    explicit RenderPass(int event = PassEvent::AfterOpaques) : event(event) {}
    virtual ~RenderPass() = default;

    int event;
    // Before any pass of the camera executes.
    virtual void setup(RenderContext&) {}
    virtual void execute(RenderContext& ctx) = 0;
    // After the camera is done (release temporaries here).
    virtual void frameCleanup(RenderContext&) {}
    // Whether it runs for a camera that sees nothing to draw (its picture is only the clear):
    // most passes would only rework an empty picture, so they are skipped then.
    virtual bool runsOnEmptyFrame() const { return false; }
};

} // namespace eng
