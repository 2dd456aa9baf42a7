/*
 * Turns live particles into world-space quads and draws them in batches, one per blend and sprite.
 * For each camera, draw has collect append the quads of the active emitters to their batches, then
 * has drawBatch build one mesh from each batch and empty it. The batches persist between frames
 * and share the scratch vertex and index vectors, so drawBatch has to finish with one batch before
 * it starts the next.
 */
#include "engine/fx/ParticleFeature.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/PropertyIds.h"
#include "engine/gfx/RenderContext.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/gfx/ShaderProgram.h"
#include "engine/object/Object.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr int kSprites = 3;
constexpr int kBatches = 2 * kSprites;

// Relies on blend values of 0 to 1 and sprite values of 0 to 2: blend 1 with sprite 2 gives 1 * 3
// + 2 = 5, the last of the six slots.
int batchIndex(ParticleSystem::Blend b, ParticleSystem::Sprite s) {
    return static_cast<int>(b) * kSprites + static_cast<int>(s);
}
} // namespace

ParticleFeature::ParticleFeature() : m_pass(this) {
    name = "Particles";
    m_batches.resize(kBatches);
}

ParticleFeature::~ParticleFeature() = default;

void ParticleFeature::addPasses(RenderContext&, std::vector<RenderPass*>& queue) {
    if (!ParticleSystem::active().empty()) queue.push_back(&m_pass);
}

ParticleFeature::Batch& ParticleFeature::batchOf(const ParticleSystem& system) {
    const auto& s = system.settings;
    // Slots start null and are filled on first use. The settings are read again on each call, so
    // an emitter whose blend or sprite changes moves to another batch.
    auto& slot = m_batches[static_cast<size_t>(batchIndex(s.blend, s.sprite))];
    if (!slot) {
        slot = std::make_unique<Batch>();
        slot->mesh.setDynamic(true);
        const bool alpha = s.blend == ParticleSystem::Blend::Alpha;
        slot->alpha = alpha;
        slot->material = std::make_shared<Material>(Shader::find(alpha ? "ParticleAlpha" : "ParticleAdditive"),
                                                    alpha ? "Particles (alpha)" : "Particles (additive)");
        if (s.sprite == ParticleSystem::Sprite::Disc) slot->material->enableKeyword("SPRITE_DISC");
        if (s.sprite == ParticleSystem::Sprite::Ring) slot->material->enableKeyword("SPRITE_RING");
    }
    return *slot;
}

void ParticleFeature::collect(RenderContext& ctx, const ParticleSystem& system) {
    if (system.particles().empty() || !ctx.camera().seesLayer(system.object()->layer())) return;
    const Camera& cam = ctx.camera();
    const glm::vec3 eye = cam.position(), forward = cam.forward(), right = cam.right(), up = cam.up();
    const auto& s = system.settings;
    Batch& batch = batchOf(system);
    for (const auto& p : system.particles()) {
        const float half = system.currentSize(p) * 0.5f;
        const glm::vec4 color = system.currentColor(p);
        // Written as negated comparisons so that a NaN size or alpha is skipped too.
        if (!(half > 0.f) || !(color.a > 0.f)) continue;
        const glm::vec3 pos = system.worldPosition(p);
        const float depth = glm::dot(pos - eye, forward);
        if (depth < -half) continue;  // behind the camera
        // u and v are half-axes, because drawBatch places the corners by adding and subtracting
        // them from the centre.
        Quad q{pos, right * half, up * half, color, depth};
        if (s.facing == ParticleSystem::Facing::Ground) {
            q.u = glm::vec3(half, 0.f, 0.f);
            q.v = glm::vec3(0.f, 0.f, half);
        } else if (s.stretch > 0.f) {
            // Long along the motion as seen from the eye, as wide as the particle across it.
            const glm::vec3 vel = system.worldVelocity(p);
            const glm::vec3 view = safeNormalize(pos - eye);
            // Dropping the part of the velocity along the view leaves the motion seen on screen.
            // When almost nothing is left, the particle flies straight at or away from the eye and
            // keeps the plain camera-facing quad.
            const glm::vec3 across = vel - view * glm::dot(vel, view);
            const float len = glm::length(across);
            if (len > 1e-4f) {
                const glm::vec3 along = across / len;
                // Half 0.1, stretch 0.05 and speed 10 give a half-length of 0.1 + 0.5 * 0.05 * 10
                // = 0.35. The full speed counts, not just the part across the view.
                q.v = along * (half + 0.5f * s.stretch * glm::length(vel));
                q.u = safeNormalize(glm::cross(view, along)) * half;
            }
        }
        batch.quads.push_back(q);
    }
}

void ParticleFeature::drawBatch(RenderContext& ctx, Batch& batch) {
    if (batch.quads.empty()) return;
    if (batch.alpha)
        std::stable_sort(batch.quads.begin(), batch.quads.end(),
                         [](const Quad& a, const Quad& b) { return a.depth > b.depth; });
    m_vertices.clear();
    m_indices.clear();
    m_vertices.reserve(batch.quads.size() * 4);
    m_indices.reserve(batch.quads.size() * 6);
    for (const Quad& q : batch.quads) {
        // The second quad has base 4, so its triangles are 4, 5, 6 and 4, 6, 7.
        const auto base = static_cast<uint32_t>(m_vertices.size());
        const glm::vec3 corners[4] = {q.centre - q.u - q.v, q.centre + q.u - q.v, q.centre + q.u + q.v,
                                      q.centre - q.u + q.v};
        const glm::vec2 uvs[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
        for (int i = 0; i < 4; ++i) {
            Vertex v;
            v.position = corners[i];
            v.color = q.color;
            v.uv = uvs[i];
            m_vertices.push_back(v);
        }
        m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m_lastBillboards += static_cast<int>(batch.quads.size());
    // Emptied here because collect only appends; leftover quads would be drawn again for the next
    // camera.
    batch.quads.clear();
    batch.mesh.set(m_vertices, m_indices);

    Material& mat = *batch.material;
    static const int objectToWorld = PropertyIds::id("u_ObjectToWorld");
    const auto& passes = mat.shader()->passes();
    for (size_t i = 0; i < passes.size(); ++i) {
        if (passes[i].lightMode != "Forward" && !passes[i].lightMode.empty()) continue;
        ShaderProgram* prog = mat.shader()->program(i, mat.variantMask());
        if (!prog || !prog->use()) continue;
        ShaderGlobals::apply(*prog);
        Device::apply(passes[i].state);
        mat.apply(*prog);
        // The corners are already in world space, so the object matrix must be the identity.
        if (auto* u = prog->uniform(objectToWorld)) prog->set(*u, glm::mat4(1.f));
        if (batch.mesh.draw()) ++ctx.stats().drawCalls;
    }
}

void ParticleFeature::draw(RenderContext& ctx) {
    m_lastBillboards = 0;
    for (const ParticleSystem* system : ParticleSystem::active()) collect(ctx, *system);
    ctx.setTarget(nullptr);
    // Alpha-blended sprites first (they write what the glows add to), then the additive ones.
    for (auto blend : {ParticleSystem::Blend::Alpha, ParticleSystem::Blend::Additive})
        for (int sprite = 0; sprite < kSprites; ++sprite)
            if (auto& b = m_batches[static_cast<size_t>(batchIndex(blend, static_cast<ParticleSystem::Sprite>(sprite)))])
                drawBatch(ctx, *b);
}

} // namespace eng
