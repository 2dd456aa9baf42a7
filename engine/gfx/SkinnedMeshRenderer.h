#pragma once
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {

class GpuBuffer;
class Mesh;
class Object;

// Draws a skinned mesh in one draw: its vertices follow the joint objects (bones) by their
// weights, moved on the GPU from a uniform block of joint matrices (at most kMaxJoints; a mesh
// with more bones is drawn in its bind pose). A bone's bind pose is the inverse
// of its place (in the renderer's space) when the mesh was made. A bone that is gone stays in
// its bind pose.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    // Size of the shaders' joint block ("JointMatrices", binding kJointBinding).
    static constexpr size_t kMaxJoints = 128;
    static constexpr unsigned kJointBinding = 2;

    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;
    void setBones(std::vector<Object*> bones, std::vector<glm::mat4> bindposes);
    const std::vector<Ref<Object>>& bones() const { return m_bones; }
    const std::vector<glm::mat4>& bindposes() const { return m_bindposes; }

    // The matrix of each joint: from the mesh's bind space to the renderer's object space now.
    void jointMatrices(std::vector<glm::mat4>& out) const;
    // The current pose skinned on the CPU into out (renderer's object space), with the mesh's
    // indices and no skin: a rigid copy of what is drawn now. False without a mesh.
    bool bakeMesh(Mesh& out) const;
    // True when the GPU moves the vertices: bones, a skin on the mesh, not too many bones.
    bool skinsOnGpu() const;
    // The joint matrices of the current pose on the GPU (uploaded when a bone moved), or null
    // when the GPU does not skin it.
    GpuBuffer* jointBuffer();

    Bounds worldBounds() const override;
    SkinnedMeshRenderer* asSkinned() override { return this; }

private:
    bool changed() const;
    void boneBounds() const;
    std::vector<Ref<Object>> m_bones;
    std::vector<glm::mat4> m_bindposes;
    std::unique_ptr<GpuBuffer> m_buffer;
    std::vector<glm::mat4> m_matrices;
    mutable std::vector<uint64_t> m_versions;  // of self and each bone at the last upload
    mutable std::vector<uint64_t> m_boundsVersions;
    mutable Bounds m_skinBounds;
    // Bind-space bounds of the vertices each bone moves.
    mutable std::vector<Bounds> m_perBone;
    mutable const Mesh* m_perBoneMesh = nullptr;
};

} // namespace eng
