#pragma once
#include "engine/gfx/Bounds.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GpuBuffer;
class Material;
class Mesh;
class RenderContext;

// Per-draw values applied over the material's (floats, vectors and storage buffers by name).
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float v) { SetVector(name, glm::vec4(v, 0.f, 0.f, 0.f)); }
    void SetVector(std::string_view name, const glm::vec4& v);
    void SetBuffer(std::string_view name, std::shared_ptr<GpuBuffer> b);
    glm::vec4 GetVector(std::string_view name) const;
    std::shared_ptr<GpuBuffer> GetBuffer(std::string_view name) const;
    void Clear();

    struct Value {
        std::string name;
        glm::vec4 v{0.f};
        std::shared_ptr<GpuBuffer> buf;
    };
    const std::vector<Value>& values() const { return m_values; }

private:
    std::vector<Value> m_values;
};

// Draws queued by scene components for the frame's cameras (drawn after the opaque objects,
// by every camera that sees the layer), then dropped when the frame ends. Instanced draws read
// their matrices in the vertex shader from the storage block "instanceToWorld" (mat4[]);
// indirect draws take their instance count from a 5-uint argument record on the GPU.
class Graphics {
public:
    static constexpr size_t kMaxInstances = 1023;

    struct Command {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        std::vector<glm::mat4> matrices;          // instanced
        std::shared_ptr<GpuBuffer> args;          // indirect
        size_t argsOffset = 0;
        Bounds bounds;
        std::shared_ptr<MaterialPropertyBlock> properties;
        bool castShadows = true;
        int layer = 0;
    };

    // One instanced call of up to 1023 matrices; more is refused (false, nothing queued).
    static bool DrawMeshInstanced(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                                  const glm::mat4* matrices, size_t count,
                                  std::shared_ptr<MaterialPropertyBlock> properties = nullptr, bool castShadows = true,
                                  int layer = 0);
    // One indirect instanced call: index count, instance count, first index, base vertex and
    // first instance read from args at the offset when it is drawn.
    static void DrawMeshInstancedIndirect(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                                          const Bounds& bounds, std::shared_ptr<GpuBuffer> args, size_t argsOffset = 0,
                                          std::shared_ptr<MaterialPropertyBlock> properties = nullptr, int layer = 0);

    // This frame's queue (tests read the calls and their instance counts).
    static const std::vector<Command>& queued();
    // Calls and instances queued since the last resetCounters().
    struct Counters {
        int instancedCalls = 0;
        long long instances = 0;
        int indirectCalls = 0;
    };
    static const Counters& counters();
    static void resetCounters();
    static void clear();

    // The renderer's side: draws the queue for one camera; ends the frame.
    static int drawQueued(RenderContext& ctx);
    static void endFrame();
};

// Append buffers: a storage buffer whose first 16 bytes hold the append count (uint at 0, then
// padding) before the records. Kernels add with atomicAdd on the count; shaders read records
// after the header.
namespace AppendBuffer {
constexpr size_t kHeader = 16;
std::shared_ptr<GpuBuffer> Create(size_t count, size_t stride, std::string name = {});
// Sets the count to zero.
void ResetCounter(GpuBuffer& b);
// Copies the count (4 bytes) into dst at the byte offset, on the GPU; the CPU copy follows
// only when there is no context.
void CopyCount(GpuBuffer& src, GpuBuffer& dst, size_t dstOffset);
// Writes records after the header and sets the count to their number.
void SetData(GpuBuffer& b, const void* records, size_t count, size_t stride);
// The count read back (tests, benches); 0 without a context.
uint32_t ReadCount(GpuBuffer& b);
} // namespace AppendBuffer

} // namespace eng
