#pragma once
#include "engine/gfx/RenderContext.h"
#include "engine/gfx/RenderFeature.h"
#include "engine/gfx/RenderPass.h"

#include <string>
#include <vector>

namespace eng {

// Draws the visible renderers of some light modes, queues and layers at one event.
class DrawObjectsPass : public RenderPass {
public:
    DrawObjectsPass(int event, DrawFilter filter, DrawSort sort = DrawSort::Opaque)
        : RenderPass(event), filter(std::move(filter)), sort(sort) {}
    DrawFilter filter;
    DrawSort sort;
    void execute(RenderContext& ctx) override { ctx.drawRenderers(filter, sort); }
};

// A feature that queues one DrawObjectsPass for every camera (the engine's outline drawing).
class DrawObjectsFeature : public RenderFeature {
public:
    DrawObjectsFeature(std::string featureName, int event, DrawFilter filter, DrawSort sort = DrawSort::Opaque)
        : m_pass(event, std::move(filter), sort) {
        name = std::move(featureName);
    }
    DrawObjectsPass& pass() { return m_pass; }
    void addPasses(RenderContext&, std::vector<RenderPass*>& queue) override { queue.push_back(&m_pass); }

private:
    DrawObjectsPass m_pass;
};

} // namespace eng
