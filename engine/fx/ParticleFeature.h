#pragma once
#include "engine/gfx/Mesh.h"
#include "engine/gfx/RenderFeature.h"
#include "engine/gfx/RenderPass.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {

class Material;
class ParticleSystem;

// The engine's feature "Particles": after the transparent objects (event 500) it draws the
// particles of every enabled emitter the camera's layers take as billboards, one draw per blend
// and sprite: the alpha-blended ones back to front, then the additive ones. Shaders
// "ParticleAlpha" and "ParticleAdditive" (keywords SPRITE_DISC, SPRITE_RING; glow without).
class ParticleFeature : public RenderFeature {
public:
    ParticleFeature();
    ~ParticleFeature() override;
    void addPasses(RenderContext& ctx, std::vector<RenderPass*>& queue) override;
    // Billboards drawn for the last camera.
    int lastBillboards() const { return m_lastBillboards; }

private:
    struct Quad {
        glm::vec3 centre, u, v;
        glm::vec4 color;
        float depth;
    };
    struct Batch {
        std::shared_ptr<Material> material;
        Mesh mesh{"particles"};
        std::vector<Quad> quads;
        bool alpha = false;  // sorted back to front
    };
    class Pass : public RenderPass {
    public:
        explicit Pass(ParticleFeature* owner) : RenderPass(PassEvent::AfterTransparents), m_owner(owner) {}
        void execute(RenderContext& ctx) override { m_owner->draw(ctx); }

    private:
        ParticleFeature* m_owner;
    };

    void draw(RenderContext& ctx);
    void collect(RenderContext& ctx, const ParticleSystem& system);
    Batch& batchOf(const ParticleSystem& system);
    void drawBatch(RenderContext& ctx, Batch& batch);

    Pass m_pass;
    std::vector<std::unique_ptr<Batch>> m_batches;  // index: blend * 3 + sprite
    std::vector<Vertex> m_vertices;
    std::vector<uint32_t> m_indices;
    int m_lastBillboards = 0;
};

} // namespace eng
