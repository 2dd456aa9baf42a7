#pragma once
#include <string>
#include <vector>

namespace eng {

class RenderContext;
class RenderPass;

// A part of the render pipeline that adds passes to every camera's frame. Features are kept by
// the renderer in order (Renderer::addFeature).
class RenderFeature {
public:
    virtual ~RenderFeature() = default;
    std::string name;
    bool active = true;
    // Once, when the renderer takes the feature.
    virtual void create() {}
    // Once per camera per frame: queue the passes for this camera.
    virtual void addPasses(RenderContext& ctx, std::vector<RenderPass*>& queue) = 0;
};

} // namespace eng
