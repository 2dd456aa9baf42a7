#pragma once
#include "engine/gfx/Bounds.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

class GpuBuffer;
class Material;
class Mesh;

// Draws queued for the cameras of the coming frame, outside any renderer component.
class Graphics {
public:
    struct IndirectDraw {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        Bounds bounds;
        std::shared_ptr<GpuBuffer> args;
        size_t argsOffset = 0;
        int layer = 0;
    };
    // Every camera that sees the layer and the bounds draws the mesh's instances with the
    // material's forward passes, in its opaque or transparent step by the material's queue.
    // The arguments are five 32-bit words at argsOffset (Mesh::drawIndirect); the renderer
    // drops the queue after the frame.
    static void DrawMeshInstancedIndirect(std::shared_ptr<Mesh> mesh, int submesh, std::shared_ptr<Material> material,
                                          const Bounds& bounds, std::shared_ptr<GpuBuffer> args, size_t argsOffset = 0,
                                          int layer = 0);
    static const std::vector<IndirectDraw>& queued();
    static void clearQueue();
    // Indirect draws queued since the last reset (tests read it).
    static int indirectDrawsQueued();
    static void resetCounters();
};

} // namespace eng
