/*
 * Shows instance batches as ordinary scene objects, by merging the transformed copies of a mesh
 * into one large mesh per non-empty batch. The merge is done once and reused until the batch
 * container, mesh or material is a different one. Hiding keeps the merged objects for a quick
 * return, while releasing destroys them.
 */
#include "world/block/InstanceBatches.h"

#include "engine/app/Services.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Object.h"

ENG_SERVICE_RESET(InstancedDrawStats, InstancedDrawStats::reset)

InstanceBatchDrawer::~InstanceBatchDrawer() { release(); }

void InstanceBatchDrawer::release() {
    for (auto& o : m_objects)
        if (o) eng::Object::destroy(o.get());
    m_objects.clear();
    // The address of a batch container is never null, so this forces the next show to bake again.
    m_baked = nullptr;
}

void InstanceBatchDrawer::hide() {
    for (auto& o : m_objects)
        if (o) o->setActive(false);
}

// Material and mesh must not be null; show checks both before it calls this.
void InstanceBatchDrawer::bake(const std::shared_ptr<eng::Material>& mat, const std::shared_ptr<eng::Mesh>& mesh,
                               const MatrixBatches& batches) {
    release();
    const auto& mv = mesh->vertices();
    const auto& mi = mesh->indices();
    for (const MatrixList& batch : batches) {
        if (batch.empty()) continue;
        std::vector<eng::Vertex> verts;
        std::vector<uint32_t> idx;
        verts.reserve(mv.size() * batch.size());
        idx.reserve(mi.size() * batch.size());
        for (const glm::mat4& m : batch) {
            // Indices must point into this copy's own vertices: for a mesh of 24 vertices, index 5
            // of the second copy becomes 29.
            const auto base = static_cast<uint32_t>(verts.size());
            // The inverse transpose keeps normals perpendicular to their surface under uneven
            // scaling. It needs an invertible matrix, so no axis may be scaled to zero.
            const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
            for (eng::Vertex v : mv) {
                v.position = glm::vec3(m * glm::vec4(v.position, 1.f));
                v.normal = glm::normalize(n * v.normal);
                v.smoothNormal = glm::normalize(n * v.smoothNormal);
                verts.push_back(v);
            }
            for (uint32_t i : mi) idx.push_back(base + i);
        }
        auto baked = std::make_shared<eng::Mesh>(mesh->name() + "-Instances");
        baked->set(std::move(verts), std::move(idx));
        eng::Object* o = eng::Object::create("InstanceBatch");
        auto* r = o->addComponent<eng::MeshRenderer>();
        r->setMesh(std::move(baked));
        r->setSharedMaterial(mat);
        m_objects.emplace_back(o);
    }
    // Only the address is remembered, so a change to the contents goes unnoticed without an
    // invalidate.
    m_baked = &batches;
    m_bakedMesh = mesh.get();
    m_bakedMat = mat.get();
}

int InstanceBatchDrawer::show(const std::shared_ptr<eng::Material>& mat, const std::shared_ptr<eng::Mesh>& mesh,
                              const MatrixBatches& batches) {
    if (!mat || !mesh || batches.empty()) {
        hide();
        return 0;
    }
    if (m_baked != &batches || m_bakedMesh != mesh.get() || m_bakedMat != mat.get()) bake(mat, mesh, batches);
    int draws = 0;
    for (auto& o : m_objects)
        if (o) {
            // Needed on reuse too, because hide may have switched the objects off since they were
            // baked.
            o->setActive(true);
            ++draws;
        }
    return draws;
}
