#include "engine/gfx/Graphics.h"

#include "engine/app/Services.h"

namespace eng {
namespace {
struct Queue {
    std::vector<Graphics::IndirectDraw> draws;
    int queuedCount = 0;
};
Queue& queue() {
    static auto& q = *new Queue;
    return q;
}
} // namespace

void Graphics::DrawMeshInstancedIndirect(std::shared_ptr<Mesh> mesh, int submesh, std::shared_ptr<Material> material,
                                         const Bounds& bounds, std::shared_ptr<GpuBuffer> args, size_t argsOffset,
                                         int layer) {
    // Meshes have one index range: submesh 0 is all of it.
    if (!mesh || !material || !args || submesh != 0) return;
    auto& q = queue();
    q.draws.push_back({std::move(mesh), std::move(material), bounds, std::move(args), argsOffset, layer});
    ++q.queuedCount;
}

const std::vector<Graphics::IndirectDraw>& Graphics::queued() { return queue().draws; }
void Graphics::clearQueue() { queue().draws.clear(); }
int Graphics::indirectDrawsQueued() { return queue().queuedCount; }
void Graphics::resetCounters() { queue().queuedCount = 0; }

ENG_SERVICE_RESET(Graphics, [] {
    Graphics::clearQueue();
    Graphics::resetCounters();
})

} // namespace eng
