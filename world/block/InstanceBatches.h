#pragma once
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {
class Material;
class Mesh;
class Object;
} // namespace eng

using MatrixList = std::vector<glm::mat4>;
using MatrixBatches = std::vector<MatrixList>;

// Most matrices one instanced draw takes.
inline constexpr size_t kMaxInstancesPerDraw = 1023;

// Draws pre-cut batches of one mesh: each batch is baked once into a single mesh of all its
// instances, drawn in one call by a hidden renderer, so a frame costs one draw per batch and
// no list work. The batches are re-baked only when a different list of batches is shown.
class InstanceBatchDrawer {
public:
    InstanceBatchDrawer() = default;
    InstanceBatchDrawer(const InstanceBatchDrawer&) = delete;
    InstanceBatchDrawer& operator=(const InstanceBatchDrawer&) = delete;
    ~InstanceBatchDrawer();

    // Shows these batches this frame (a draw per non-empty batch); the draws made.
    int show(const std::shared_ptr<eng::Material>& mat, const std::shared_ptr<eng::Mesh>& mesh, const MatrixBatches& batches);
    void hide();
    // Destroys the hidden renderers.
    void release();
    // Call after the batches were cut again.
    void invalidate() { m_baked = nullptr; }
    size_t rendererCount() const { return m_objects.size(); }
    eng::Object* renderer(size_t i) const { return m_objects[i].get(); }

private:
    void bake(const std::shared_ptr<eng::Material>& mat, const std::shared_ptr<eng::Mesh>& mesh, const MatrixBatches& batches);
    std::vector<eng::Ref<eng::Object>> m_objects;
    const MatrixBatches* m_baked = nullptr;
    const eng::Mesh* m_bakedMesh = nullptr;
    const eng::Material* m_bakedMat = nullptr;
};

// The calls and instances of instanced draws since the last reset (tests and benches read them).
struct InstancedDrawStats {
    static inline int calls = 0;
    static inline int instances = 0;
    static void reset() { calls = instances = 0; }
};
