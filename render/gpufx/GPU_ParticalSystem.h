#pragma once
#include "engine/gfx/Bounds.h"
#include "engine/object/Component.h"

#include <glm/glm.hpp>
#include <memory>

namespace eng {
class ComputeShader;
class GpuBuffer;
class Material;
class Mesh;
} // namespace eng

// A particle system of a fixed count living inside a box, simulated by the kernels
// "CSMainInite" (once, when enabled) and "CSMain" (every frame) and drawn with one indirect
// instanced draw. The kernels keep the particles in their own buffer "particalBuffer"
// (one ParticalInfo each), which the material reads too.
// Template fields: "m_cs", "maxParticalCount", "ParticalSpeed", "bounds" ({"center", "size"}),
// "mesh" (shapes), "material".
class GPU_ParticalSystem : public eng::Component {
public:
    struct ParticalInfo {
        glm::vec4 posWS{0.f};
        glm::vec4 velocity{0.f};
        glm::vec4 color{0.f};
        static constexpr int Size() { return 3 * static_cast<int>(sizeof(glm::vec4)); }
    };
    static constexpr int kGroupSize = 64;
    static int GroupCount(int count) { return count <= 0 ? 0 : (count + kGroupSize - 1) / kGroupSize; }

    std::shared_ptr<eng::ComputeShader> m_cs;
    int maxParticalCount = 8888;
    float ParticalSpeed = 1.f;
    glm::vec3 boundsCenter{0.f};
    glm::vec3 boundsSize{1.f};
    std::shared_ptr<eng::Mesh> mesh;
    std::shared_ptr<eng::Material> material;

    int kernelIniteIndex = -1;
    int kernelIndex = -1;
    std::shared_ptr<eng::GpuBuffer> argsBuffer;
    std::shared_ptr<eng::GpuBuffer> particalBuffer;

    eng::Bounds bounds() const;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void lateUpdate() override;
    ~GPU_ParticalSystem() override;

protected:
    void onEnable() override;
    void onDisable() override;
};

static_assert(sizeof(GPU_ParticalSystem::ParticalInfo) == 48);
