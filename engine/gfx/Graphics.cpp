/*
 * Collects mesh draws from scene code and issues them later, once for each camera that calls
 * drawQueued(). The draw calls only append commands and count them; drawing leaves the queue
 * intact, so several cameras can use it until endFrame() empties it. The queue, the counters and a
 * pool of matrix buffers live in one function-local static. Property blocks supply per-draw
 * overrides, and the append buffer helpers manage a counted storage buffer whose count can feed an
 * indirect draw.
 */
#include "engine/gfx/Graphics.h"

#include "engine/app/Services.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/PropertyIds.h"
#include "engine/gfx/RenderContext.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/gfx/ShaderProgram.h"

#include <epoxy/gl.h>

namespace eng {
namespace {
struct GraphicsState {
    std::vector<Graphics::Command> queue;
    Graphics::Counters counters;
    // Matrix buffers of the frame's instanced calls, reused from frame to frame.
    std::vector<std::shared_ptr<GpuBuffer>> matrixBuffers;
};
GraphicsState& graphicsState() {
    static GraphicsState s;
    return s;
}
} // namespace

// Names are unique within a block: a second set replaces the first. The buffer is dropped because
// drawQueued() prefers a buffer over the vector when an entry has both.
void MaterialPropertyBlock::SetVector(std::string_view name, const glm::vec4& v) {
    for (auto& x : m_values)
        if (x.name == name) {
            x.v = v;
            x.buf.reset();
            return;
        }
    m_values.push_back({std::string(name), v, nullptr});
}

// The entry's vector is kept, so setting a null buffer later makes drawQueued() use the vector
// again.
void MaterialPropertyBlock::SetBuffer(std::string_view name, std::shared_ptr<GpuBuffer> b) {
    for (auto& x : m_values)
        if (x.name == name) {
            x.buf = std::move(b);
            return;
        }
    m_values.push_back({std::string(name), glm::vec4(0.f), std::move(b)});
}

glm::vec4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    for (auto& x : m_values)
        if (x.name == name) return x.v;
    return glm::vec4(0.f);
}

std::shared_ptr<GpuBuffer> MaterialPropertyBlock::GetBuffer(std::string_view name) const {
    for (auto& x : m_values)
        if (x.name == name) return x.buf;
    return nullptr;
}

void MaterialPropertyBlock::Clear() { m_values.clear(); }

bool Graphics::DrawMeshInstanced(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                                 const glm::mat4* matrices, size_t count,
                                 std::shared_ptr<MaterialPropertyBlock> properties, bool castShadows, int layer) {
    // 1023 matrices pass and 1024 are refused, before any counter changes.
    if (count > kMaxInstances) return false;
    GraphicsState& s = graphicsState();
    ++s.counters.instancedCalls;
    s.counters.instances += static_cast<long long>(count);
    Command c;
    c.mesh = mesh;
    c.material = material;
    // The matrices are copied, so the caller may reuse its array at once. The property block is
    // shared instead: changes made to it before the draw show up in it. With null or no matrices
    // the command is still queued and counted, but drawQueued() skips it.
    if (matrices && count) c.matrices.assign(matrices, matrices + count);
    c.properties = std::move(properties);
    c.castShadows = castShadows;
    c.layer = layer;
    s.queue.push_back(std::move(c));
    return true;
}

void Graphics::DrawMeshInstancedIndirect(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                                         const Bounds& bounds, std::shared_ptr<GpuBuffer> args, size_t argsOffset,
                                         std::shared_ptr<MaterialPropertyBlock> properties, int layer) {
    GraphicsState& s = graphicsState();
    ++s.counters.indirectCalls;
    Command c;
    c.mesh = mesh;
    c.material = material;
    c.args = std::move(args);
    c.argsOffset = argsOffset;
    c.bounds = bounds;
    c.properties = std::move(properties);
    c.layer = layer;
    s.queue.push_back(std::move(c));
}

const std::vector<Graphics::Command>& Graphics::queued() { return graphicsState().queue; }
const Graphics::Counters& Graphics::counters() { return graphicsState().counters; }
void Graphics::resetCounters() { graphicsState().counters = Counters{}; }

// Unlike endFrame(), this also resets the counters and releases the pooled matrix buffers.
void Graphics::clear() {
    GraphicsState& s = graphicsState();
    s.queue.clear();
    s.counters = Counters{};
    s.matrixBuffers.clear();
}

void Graphics::endFrame() { graphicsState().queue.clear(); }

// Returns the number of commands drawn for this camera. A command is skipped when it lacks a mesh,
// material or shader, when the camera does not see its layer, or when it has neither arguments nor
// matrices.
int Graphics::drawQueued(RenderContext& ctx) {
    GraphicsState& s = graphicsState();
    if (s.queue.empty() || !Device::ready()) return 0;
    static const int matricesId = PropertyIds::id("instanceToWorld");
    static const int objectToWorld = PropertyIds::id("u_ObjectToWorld");
    static const int worldToObject = PropertyIds::id("u_WorldToObject");
    int drawn = 0;
    // Restarts at 0 for each call, so the next camera refills the same buffers, while each
    // instanced draw within one call gets its own.
    size_t nextBuffer = 0;
    for (Command& c : s.queue) {
        if (!c.mesh || !c.material || !ctx.camera().seesLayer(c.layer)) continue;
        if (c.args == nullptr && c.matrices.empty()) continue;
        Shader* shader = c.material->shader().get();
        if (!shader) continue;
        const auto& passes = shader->passes();
        // Draws at most one pass per command: the first one that is "Forward" or has no light mode
        // and whose program can be used. A pass that fails either test moves on to the next.
        for (size_t i = 0; i < passes.size(); ++i) {
            const ShaderPass& pass = passes[i];
            if (!(pass.lightMode == "Forward" || pass.lightMode.empty())) continue;
            ShaderProgram* prog = shader->program(i, c.material->variantMask());
            if (!prog || !prog->use()) continue;
            // The order sets precedence: globals first, then the material, then the property
            // block, so a later value replaces an earlier one for the same uniform.
            ShaderGlobals::apply(*prog);
            Device::apply(pass.stateFor(*c.material));
            c.material->apply(*prog);
            // Placement comes from the per-instance data, so the object matrices are set to
            // identity rather than left at an earlier draw's values.
            if (auto* u = prog->uniform(objectToWorld)) prog->set(*u, glm::mat4(1.f));
            if (auto* u = prog->uniform(worldToObject)) prog->set(*u, glm::mat4(1.f));
            if (c.properties)
                for (auto& v : c.properties->values()) {
                    const int id = PropertyIds::id(v.name);
                    if (v.buf) {
                        const int b = prog->storageBinding(id);
                        if (b >= 0) v.buf->bindBase(static_cast<unsigned>(b));
                    } else if (auto* u = prog->uniform(id)) {
                        prog->set(*u, v.v);
                    }
                }
            if (c.args) {
                // Calling id() here uploads pending writes to the arguments before the GPU reads
                // them.
                if (c.mesh->drawIndirect(c.args->id(), c.argsOffset)) ++drawn;
            } else {
                // The pool grows only when a call has more instanced draws than before. Each
                // buffer has room for kMaxInstances matrices, so setData() below never resizes it:
                // 10 matrices fill 640 of 65472 bytes.
                if (nextBuffer == s.matrixBuffers.size())
                    s.matrixBuffers.push_back(
                        std::make_shared<GpuBuffer>(GpuBuffer::Kind::Storage, sizeof(glm::mat4) * kMaxInstances, "instances"));
                GpuBuffer& mb = *s.matrixBuffers[nextBuffer++];
                mb.setData(c.matrices.data(), c.matrices.size() * sizeof(glm::mat4));
                const int b = prog->storageBinding(matricesId);
                if (b >= 0) mb.bindBase(static_cast<unsigned>(b));
                if (c.mesh->drawInstanced(static_cast<int>(c.matrices.size()))) ++drawn;
            }
            // Forgets the cached state, so the next Device::apply() sets everything again. The
            // break then ends the pass search for this command.
            Device::invalidateState();
            break;
        }
    }
    ctx.stats().drawCalls += drawn;
    return drawn;
}

namespace AppendBuffer {
std::shared_ptr<GpuBuffer> Create(size_t count, size_t stride, std::string name) {
    // 100 records of 32 bytes take 16 + 3200 = 3216 bytes. New buffers are zero-filled, so the
    // count starts at 0.
    return std::make_shared<GpuBuffer>(GpuBuffer::Kind::Storage, kHeader + count * stride, std::move(name));
}
// Clears just the count; the old records stay in place behind it.
void ResetCounter(GpuBuffer& b) { b.zero(0, 4); }
// To feed an indirect draw, dstOffset is the record's offset plus 4, since the instance count is
// its second uint.
void CopyCount(GpuBuffer& src, GpuBuffer& dst, size_t dstOffset) { src.copyTo(dst, 0, dstOffset, 4); }
// The count is written even when records is null. A shorter set does not shrink the buffer, so
// older records remain beyond the new count.
void SetData(GpuBuffer& b, const void* records, size_t count, size_t stride) {
    const uint32_t n = static_cast<uint32_t>(count);
    b.setData(&n, 4, 0);
    if (records && count) b.setData(records, count * stride, kHeader);
}
uint32_t ReadCount(GpuBuffer& b) {
    uint32_t n = 0;
    // The read also refreshes the CPU copy of the count, but not of the records.
    if (!b.read(&n, 4, 0)) return 0;
    return n;
}
} // namespace AppendBuffer

ENG_SERVICE_RESET(Graphics, Graphics::clear)

} // namespace eng
