#pragma once
#include "engine/gfx/Bounds.h"
#include "engine/object/Component.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {
class ComputeShader;
class GpuBuffer;
class Material;
class Mesh;
class Transform;
} // namespace eng

// Instances placed along the vertices of a shape mesh, moved on the GPU by the kernel "CSMain"
// and pushed by a target object, drawn with one indirect instanced draw per frame.
// Template fields: "moveFactor", "noiseFactor", "meshScaleFactor", "population", "range",
// "targetPosition" (a reference), "material", "mesh" and "mesh_shape" (shapes), "compute".
class BodyEffect : public eng::Component {
public:
    // One instance as the kernel and the material read it: 22 floats, no padding.
    struct MeshProperties {
        glm::mat4 mat{0.f};   // column order
        glm::vec4 color{0.f};
        glm::vec2 uv{0.f};
        static constexpr int Size() { return 88; }
    };

    float moveFactor = 0.f;
    float noiseFactor = 0.f;
    float meshScaleFactor = 0.f;
    int population = 0;
    float range = 0.f;
    eng::Transform* targetPosition = nullptr;
    std::shared_ptr<eng::Material> material;
    std::shared_ptr<eng::Mesh> mesh;
    std::shared_ptr<eng::Mesh> mesh_shape;
    std::shared_ptr<eng::ComputeShader> compute;

    eng::Bounds bounds;
    std::shared_ptr<eng::GpuBuffer> meshPropertiesBuffer;
    std::shared_ptr<eng::GpuBuffer> meshOldPropertiesBuffer;
    std::shared_ptr<eng::GpuBuffer> argsBuffer;

    // The seed along the shape's vertices; `scaleX` multiplies the positions on all three axes,
    // `random01` gives the colour blend of each instance.
    static std::vector<MeshProperties> Seed(const eng::Mesh& shape, int population, float scaleX,
                                            const std::function<float()>& random01);
    // The five argument words for a mesh's one index range.
    static std::vector<uint32_t> Arguments(const eng::Mesh& mesh, uint32_t instances);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void lateUpdate() override;
    ~BodyEffect() override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    int m_kernel = -1;
    bool m_warned = false;
};

static_assert(sizeof(BodyEffect::MeshProperties) == 88);
