#pragma once
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "world/water/CustomOrthographicRender.h"

#include <deque>
#include <memory>

namespace eng {
class ComputeShader;
class GpuBuffer;
class Material;
class Mesh;
} // namespace eng

// A fixed shallow water area: every frame the upward camera sees what stands in the water and
// the kernel "ShallowWaterCompute" steps the wave field over three rotated buffers; the water
// material reads the newest ("shallowBuffer", "width", "height"). Template fields: "TravelSpeed",
// "Damping", "ifGrawBound", "m_CustomOrthographicRender" (its fields), "m_mat" (a material name).
class ShallowWater : public eng::Component {
public:
    bool ifGrawBound = false;
    CustomOrthographicRender m_CustomOrthographicRender;
    std::shared_ptr<eng::Material> m_mat;
    float TravelSpeed = 0.2f;
    float Damping = 0.5f;
    int kernalIndexCompute = -1;
    std::shared_ptr<eng::ComputeShader> shallowWaterCS;
    std::shared_ptr<eng::GpuBuffer> bufferA, bufferB, bufferC;
    int width = 0, height = 0;
    std::shared_ptr<eng::Mesh> m_mesh;
    // Oldest field, newest field, previous field.
    std::deque<std::shared_ptr<eng::GpuBuffer>> bufferQueue;

    bool m_enable() const { return shallowWaterCS != nullptr; }
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;
    // Surface mesh, sizes, kernel and buffers (both water kinds).
    void setUp();
    void release();
    void setSimulation(const std::shared_ptr<eng::GpuBuffer>& current, const std::shared_ptr<eng::GpuBuffer>& prev,
                       const std::shared_ptr<eng::GpuBuffer>& prevPrev);
    void setMaterial(const std::shared_ptr<eng::GpuBuffer>& newest);
};

// Shallow water that follows a target (the player): at most once per updateInterver it moves
// under the target, shifts both kept fields by the move in cells ("ShiftCopyCompute") so the
// ripples stay put in the world, and steps. Only on machines with minSupportMemory megabytes.
// The target is DynamicWaterTarget's targetTrans. With roomBounds the sheet follows only as far
// as it stays inside them. Template fields as ShallowWater's, and "minSupportMemory",
// "updateInterver", "roomBounds" ({"center", "size"}).
class DynamicWater : public ShallowWater {
public:
    int kernalIndexSCCompute = -1;
    std::shared_ptr<eng::ComputeShader> shiftCopyCS;
    int minSupportMemory = 8192;
    float updateInterver = 0.04167f;
    float timeSum = 0.f;
    // The room that holds the water, in the parent's space (the water lies unturned in it); a
    // size of zero across leaves the follow unbounded.
    CustomOrthographicRender::Box roomBounds{glm::vec3(0.f), glm::vec3(0.f)};

    // The move (dx, dz) in world units as a shift in cells.
    glm::ivec2 ShiftCells(const glm::vec2& d) const;
    // Where the water object goes to follow a target at p: under it, at its own height, held
    // where the sheet stays inside roomBounds (centred on them when it is the larger).
    glm::vec3 FollowPosition(const glm::vec3& p) const;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    bool m_supported = false;
};
