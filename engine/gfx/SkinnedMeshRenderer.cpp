/*
 * Moves a mesh with its bones, through joint matrices uploaded for the GPU or applied on the CPU
 * by bakeMesh, and computes matching world bounds. Transform versions of the renderer and its
 * bones show when the upload or the bounds are out of date. Each of the two keeps its own version
 * list, so that refreshing one does not hide a change from the other. setBones resets both.
 */
#include "engine/gfx/SkinnedMeshRenderer.h"

#include "engine/base/Log.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Mesh.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"

namespace eng {

ENG_REGISTER_COMPONENT(SkinnedMeshRenderer, "SkinnedMeshRenderer");

SkinnedMeshRenderer::SkinnedMeshRenderer() = default;
// Defined here because destroying the unique_ptr needs the full GpuBuffer type, which the header
// only declares.
SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

void SkinnedMeshRenderer::setBones(std::vector<Object*> bones, std::vector<glm::mat4> bindposes) {
    m_bones.clear();
    for (Object* b : bones) m_bones.emplace_back(b);
    if (m_bones.size() > kMaxJoints)
        logWarning("skinned mesh on {} has {} bones, more than {}: drawn in its bind pose",
                   object() ? object()->name() : std::string("?"), m_bones.size(), kMaxJoints);
    // Pads with identity or cuts, so that one index is valid in both lists: 3 bones with 2 bind
    // poses get an identity for the third.
    bindposes.resize(m_bones.size(), glm::mat4(1.f));
    m_bindposes = std::move(bindposes);
    // The lists always hold at least one slot once filled, so an empty one counts as changed at
    // the next check.
    m_versions.clear();
    m_boundsVersions.clear();
    m_perBoneMesh = nullptr;
}

void SkinnedMeshRenderer::jointMatrices(std::vector<glm::mat4>& out) const {
    out.resize(m_bones.size());
    const glm::mat4 toLocal = object() ? glm::inverse(transform().localToWorld()) : glm::mat4(1.f);
    for (size_t i = 0; i < m_bones.size(); ++i) {
        const Object* b = m_bones[i].get();
        // Read from right to left: bind space to bone, bone to world, world to renderer. In the
        // bind pose the product is identity, which is also what a missing bone gets.
        out[i] = b ? toLocal * b->transform().localToWorld() * m_bindposes[i] : glm::mat4(1.f);
    }
}

bool SkinnedMeshRenderer::bakeMesh(Mesh& out) const {
    const Mesh* m = mesh().get();
    if (!m) return false;
    std::vector<glm::mat4> joints;
    jointMatrices(joints);
    std::vector<Vertex> vs = m->vertices();
    const auto& skin = m->skin();
    // Without bones, or with a skin that does not match the vertices, the mesh is copied unmoved.
    if (skin.size() == vs.size() && !joints.empty()) {
        for (size_t i = 0; i < vs.size(); ++i) {
            glm::mat4 j(0.f);
            for (int k = 0; k < 4; ++k) {
                const size_t index = skin[i].joints[k];
                // Blends up to four joints. Weights 0.75 and 0.25 on joints shifted by 4 and 0
                // shift the vertex by 3. Indices beyond the bone list are ignored.
                if (skin[i].weights[k] != 0.f && index < joints.size()) j += joints[index] * skin[i].weights[k];
            }
            // Normals take no translation, and blending can change their length, hence the
            // normalize below.
            const glm::mat3 n(j);
            vs[i].position = glm::vec3(j * glm::vec4(vs[i].position, 1.f));
            vs[i].normal = glm::normalize(n * vs[i].normal);
            vs[i].smoothNormal = glm::normalize(n * vs[i].smoothNormal);
        }
    }
    out.set(std::move(vs), m->indices());
    return true;
}

// Also records the versions it compares, so a second call without movement returns false. Call it
// only when the result leads to an upload. Slot 0 is the renderer itself and slot i + 1 is bone i.
bool SkinnedMeshRenderer::changed() const {
    const size_t n = m_bones.size() + 1;
    bool diff = m_versions.size() != n;
    m_versions.resize(n);
    auto check = [&](size_t i, uint64_t v) {
        if (m_versions[i] != v) diff = true;
        m_versions[i] = v;
    };
    check(0, object() ? transform().version() : 0);
    for (size_t i = 0; i < m_bones.size(); ++i) {
        const Object* b = m_bones[i].get();
        // The + 1 keeps a live bone at version 0 apart from a missing one, which is stored as 0.
        check(i + 1, b ? b->transform().version() + 1 : 0);
    }
    return diff;
}

bool SkinnedMeshRenderer::skinsOnGpu() const {
    const Mesh* m = mesh().get();
    return m && !m_bones.empty() && m_bones.size() <= kMaxJoints && !m->skin().empty();
}

GpuBuffer* SkinnedMeshRenderer::jointBuffer() {
    if (!skinsOnGpu()) return nullptr;
    if (!m_buffer) {
        // The whole block is backed, whatever the bone count.
        m_buffer = std::make_unique<GpuBuffer>(GpuBuffer::Kind::Uniform, kMaxJoints * sizeof(glm::mat4), "joints");
        // A new buffer has no contents yet, so forgetting the versions forces the first upload.
        m_versions.clear();
    }
    if (changed()) {
        jointMatrices(m_matrices);
        m_buffer->setData(m_matrices.data(), m_matrices.size() * sizeof(glm::mat4));
    }
    return m_buffer.get();
}

// Needs a mesh; worldBounds checks that first. Bind-space boxes depend on the mesh and the bone
// count, not on the pose, so they are rebuilt only when one of those changes. A vertex is added to
// the box of each bone that has weight on it.
void SkinnedMeshRenderer::boneBounds() const {
    const Mesh* m = mesh().get();
    if (m_perBoneMesh == m && m_perBone.size() == m_bones.size()) return;
    m_perBone.assign(m_bones.size(), Bounds{});
    m_perBoneMesh = m;
    const auto& vs = m->vertices();
    const auto& skin = m->skin();
    if (skin.size() != vs.size()) return;
    for (size_t i = 0; i < vs.size(); ++i)
        for (int k = 0; k < 4; ++k)
            if (skin[i].weights[k] > 0.f && skin[i].joints[k] < m_perBone.size()) m_perBone[skin[i].joints[k]].add(vs[i].position);
}

Bounds SkinnedMeshRenderer::worldBounds() const {
    const Mesh* m = mesh().get();
    if (!m || !object()) return {};
    if (m_bones.empty() || m->skin().size() != m->vertices().size()) return MeshRenderer::worldBounds();
    const size_t n = m_bones.size() + 1;
    // The mesh is compared too, since swapping it changes no transform version.
    bool diff = m_boundsVersions.size() != n || m_perBoneMesh != m;
    m_boundsVersions.resize(n);
    auto check = [&](size_t i, uint64_t v) {
        if (m_boundsVersions[i] != v) diff = true;
        m_boundsVersions[i] = v;
    };
    check(0, transform().version());
    for (size_t i = 0; i < m_bones.size(); ++i) {
        const Object* b = m_bones[i].get();
        check(i + 1, b ? b->transform().version() + 1 : 0);
    }
    if (!diff) return m_skinBounds;
    boneBounds();
    Bounds out;
    const glm::mat4 world = transform().localToWorld();
    for (size_t i = 0; i < m_bones.size(); ++i) {
        if (m_perBone[i].empty) continue;
        const Object* b = m_bones[i].get();
        // The result is wanted in world space, so the step back to the renderer's space is left
        // out. A missing bone uses the renderer's own matrix, matching its identity joint.
        const glm::mat4 j = b ? b->transform().localToWorld() * m_bindposes[i] : world;
        // A skinned vertex is a weighted mean of its per-bone positions, so with weights that sum
        // to 1 it lies within the union of these boxes.
        out.add(m_perBone[i].transformed(j));
    }
    m_skinBounds = out;
    return out;
}

} // namespace eng
