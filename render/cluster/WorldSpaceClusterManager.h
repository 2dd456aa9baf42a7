#pragma once
#include "core/singleton/SingleClass.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <stack>
#include <vector>

namespace eng {
class Material;
class MeshRenderer;
} // namespace eng

namespace ClusterRender {

enum class WorldSpaceClusterType : int { forNone = 0, forPointLight = 1, forPointLightObstruct = 2, forPointLightAABBObstruct = 3 };

class WorldSpaceClusterAgent;
class PointLightMainAgent;
class PointLightShadow_MainAvatar;

// The registry of cluster agents by kind, of main point-light candidates and of receiver
// materials. It refers to them and owns none: entries are weak and readers skip dead ones.
class WorldSpaceClusterManager : public Utility::SingleClass<WorldSpaceClusterManager> {
public:
    using AgentList = std::vector<eng::Ref<WorldSpaceClusterAgent>>;

    static WorldSpaceClusterManager& Instance() { return instance(); }

    void AddClusterAgent(WorldSpaceClusterType type, WorldSpaceClusterAgent* agent);
    // Every kind but forNone: plain interaction points stay listed after they are disabled.
    void RemoveClusterAgent(WorldSpaceClusterType type, WorldSpaceClusterAgent* agent);
    // The live list of that kind, or an empty list the registry does not keep.
    const AgentList& GetAgentInfoList(WorldSpaceClusterType clusterType) const;
    // Kinds ever registered.
    int AgentCount() const { return static_cast<int>(allClusterAgent.size()); }
    int PointLightAgentCount() const;

    void AddMainPointLight(PointLightMainAgent* mainLight);
    // Drops mainLight and every candidate that no longer exists, keeping the others' order.
    void RemoveMainPointLight(PointLightMainAgent* mainLight);
    // The candidate enabled last and still present, or none.
    PointLightMainAgent* MainPointLight() const;

    PointLightShadow_MainAvatar* mainAvatar() const { return m_mainAvatar.get(); }
    void setMainAvatar(PointLightShadow_MainAvatar* a);

    void AddClusterMaterial(WorldSpaceClusterType type, const std::shared_ptr<eng::Material>& mat);
    void RemoveClusterMaterial(WorldSpaceClusterType type, const std::shared_ptr<eng::Material>& mat);
    int GetrMaterialInfoCount(WorldSpaceClusterType clusterType) const;
    void ForeachTargetMaterials(WorldSpaceClusterType type, const std::function<void(eng::Material&)>& callBack) const;

    std::vector<eng::Ref<PointLightMainAgent>> MainPointLightStack;  // bottom first
    std::map<WorldSpaceClusterType, std::vector<std::weak_ptr<eng::Material>>> allMatLib;
    std::map<WorldSpaceClusterType, AgentList> allClusterAgent;

private:
    eng::Ref<PointLightShadow_MainAvatar> m_mainAvatar;
};

// A point the cluster areas (and the grass) know about. Template field: "range".
class WorldSpaceClusterAgent : public eng::Component {
public:
    float range = 1.f;
    virtual WorldSpaceClusterType GetAgentType() const { return WorldSpaceClusterType::forNone; }
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
};

// A point light of the light grid. Template fields: "range", "m_color", "intensity".
class PointLightAgent : public WorldSpaceClusterAgent {
public:
    glm::vec4 m_color{1.f};
    float intensity = 1.f;
    WorldSpaceClusterType GetAgentType() const override { return WorldSpaceClusterType::forPointLight; }
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
};

// A round obstructer of the main point light; its range is the circle's radius.
class PointLightObstructAgent : public WorldSpaceClusterAgent {
public:
    WorldSpaceClusterType GetAgentType() const override { return WorldSpaceClusterType::forPointLightObstruct; }
    // The direction from pos to the light lies inside the cone the circle subtends at the light.
    static bool RayInCircle(const glm::vec3& pos, const glm::vec3& circleInfo, float circleRange, const glm::vec3& lightPos);
};

// A box obstructer, widthX by widthZ around its position. Template fields: "widthX", "widthZ".
class PointLightObstructAABBAgent : public WorldSpaceClusterAgent {
public:
    float widthX = 1.f;
    float widthZ = 1.f;
    WorldSpaceClusterType GetAgentType() const override { return WorldSpaceClusterType::forPointLightAABBObstruct; }
    // (minX, minZ, maxX, maxZ).
    glm::vec4 ToVector4Info() const;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
};

// A candidate for the main point light that the obstructers shadow. Template fields:
// "m_Color", "intensity", "Range".
class PointLightMainAgent : public eng::Component {
public:
    glm::vec4 m_Color{1.f};
    float intensity = 1.f;
    float Range = 8.f;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
};

// Marks the avatar the main point light is about.
class PointLightShadow_MainAvatar : public eng::Component {
protected:
    void onEnable() override;
    void onDisable() override;
};

// Registers its renderer's materials under a kind. Template field: "RecevierType" (0 to 3).
class WorldSpaceClusterRecevier : public eng::Component {
public:
    WorldSpaceClusterType RecevierType = WorldSpaceClusterType::forNone;
    std::vector<std::shared_ptr<eng::Material>> m_mat;
    eng::Ref<eng::MeshRenderer> m_render;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace ClusterRender
