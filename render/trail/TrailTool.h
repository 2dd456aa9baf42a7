#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {
class Material;
class Mesh;
class MeshRenderer;
class Object;
} // namespace eng

// An older two-point trail: keeps the last maxVertexCount positions of its two ends and draws
// them as a strip, alternating between two meshes, with "Material/Mat_CommonTrail" unless its
// object has a renderer of its own (then that renderer and its material draw it, shown as the
// template sets it). The strip reads "_blendAlphaFactor" (10 whole, 0 gone). Template fields:
// "beginePos1", "beginePos2" (parts), "maxVertexCount", "maxLength", "vertexOffset".
class TrailTool : public eng::Component {
public:
    eng::Ref<eng::Object> beginePos1, beginePos2;
    int maxVertexCount = 4;
    float maxLength = 1.f;
    float vertexOffset = 0.1f;
    float vertexThreshold = 0.5f;
    int meshIndex = 1;
    std::shared_ptr<eng::Mesh> m_meshA, m_meshB;
    eng::Ref<eng::MeshRenderer> m_meshRender;
    int listIndex = 1;
    std::vector<glm::vec3> positionList;
    std::vector<glm::vec3> vertexBuffer;
    std::vector<glm::vec2> uvList;
    glm::vec2 upUV{1.f, 0.f}, downUV{1.f, 1.f};
    float uintMeshLength = 0.f;
    bool ifUpdate = true;

    int vertexCount() const { return 2 * maxVertexCount; }
    const std::shared_ptr<eng::Mesh>& m_mesh() const { return meshIndex > 0 ? m_meshA : m_meshB; }

    void SwitchState(bool on);
    void RefreshData();
    void Build();
    glm::vec3 TransformWorldToObject(const glm::vec3& worldPos) const;
    void ComputeAddVector(const glm::vec3& shortLeft, const glm::vec3& shortRight, const glm::vec3& longLeft,
                          const glm::vec3& longRight, bool ifAddReversal);
    // Fades "_blendAlphaFactor" from 10 to 0 over 0.4 s of real time (set every 0.02 s), then
    // hides the strip.
    void FadeTrailEffect();

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void update() override;
};

// Scrolls its renderer's main texture at a constant speed. Template fields: "SpeedX",
// "SpeedY", "Direction".
class UVScroll : public eng::Component {
public:
    float SpeedX = 0.f, SpeedY = 0.f, Direction = 1.f;
    // The renderer's own material.
    std::weak_ptr<eng::Material> material;
    float deltX = 0.f, deltY = 0.f;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void start() override;
    void update() override;
};
