/*
 * Registers the scene's cluster agents, main point lights, main avatar and receiver materials in
 * one shared manager. Components enter themselves in onEnable and leave in onDisable, so the lists
 * follow what is enabled. The agent base class asks the virtual GetAgentType for the kind, which
 * lets one pair of handlers serve lights and both sorts of obstructer. Receivers do the same for
 * materials, under the kind read from their template. Additions and removals are meant to pair up
 * one to one under an unchanged kind.
 */
#include "render/cluster/WorldSpaceClusterManager.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "core/graphic/PointLightObstruction.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(ClusterRender::WorldSpaceClusterAgent, "WorldSpaceClusterAgent");
ENG_REGISTER_COMPONENT(ClusterRender::PointLightAgent, "PointLightAgent");
ENG_REGISTER_COMPONENT(ClusterRender::PointLightObstructAgent, "PointLightObstructAgent");
ENG_REGISTER_COMPONENT(ClusterRender::PointLightObstructAABBAgent, "PointLightObstructAABBAgent");
ENG_REGISTER_COMPONENT(ClusterRender::PointLightMainAgent, "PointLightMainAgent");
ENG_REGISTER_COMPONENT(ClusterRender::PointLightShadow_MainAvatar, "PointLightShadow_MainAvatar");
ENG_REGISTER_COMPONENT(ClusterRender::WorldSpaceClusterRecevier, "WorldSpaceClusterRecevier");

namespace {
// The graphics settings switch off an avatar's obstructer through this.
class AgentObstruction final : public PointLightObstruction {
public:
    // An avatar without an agent, or an agent whose object carries no round obstructer, is left as
    // it is. Box obstructers are not looked for.
    void DisableFor(Avatar& avatar) override {
        if (KernoAgentSpace::KernoAvatarAgent* agent = avatar.agent())
            if (auto* obstruct = agent->object()->getComponent<ClusterRender::PointLightObstructAgent>())
                obstruct->setEnabled(false);
    }
};
AgentObstruction s_obstruction;
} // namespace

// Hands out the address of a static object, so users of the service must not delete it.
INSTALL_SERVICE(PointLightObstruction, []() -> PointLightObstruction* { return &s_obstruction; })

namespace ClusterRender {
// Duplicates are not filtered: an agent added twice is listed twice, and one removal takes out one
// entry. The first agent of a kind creates its list, which then stays in the map even when it is
// empty again, so AgentCount() does not go down.
void WorldSpaceClusterManager::AddClusterAgent(WorldSpaceClusterType type, WorldSpaceClusterAgent* agent) {
    allClusterAgent[type].emplace_back(agent);
}

void WorldSpaceClusterManager::RemoveClusterAgent(WorldSpaceClusterType type, WorldSpaceClusterAgent* agent) {
    if (type == WorldSpaceClusterType::forNone) return;
    auto it = allClusterAgent.find(type);
    if (it == allClusterAgent.end()) return;
    auto& list = it->second;
    // Matches by address and erases the first hit, keeping the order of the rest.
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == agent; });
    if (at != list.end()) list.erase(at);
}

const WorldSpaceClusterManager::AgentList& WorldSpaceClusterManager::GetAgentInfoList(WorldSpaceClusterType clusterType) const {
    // Static, so the returned reference stays valid after the call. A caller looping over a real
    // list must not enable or disable agents of that kind meanwhile, since that changes the vector
    // under it.
    static const AgentList empty;
    auto it = allClusterAgent.find(clusterType);
    return it == allClusterAgent.end() ? empty : it->second;
}

int WorldSpaceClusterManager::PointLightAgentCount() const {
    // Counts entries, including those whose agent no longer exists.
    return static_cast<int>(GetAgentInfoList(WorldSpaceClusterType::forPointLight).size());
}

void WorldSpaceClusterManager::AddMainPointLight(PointLightMainAgent* mainLight) { MainPointLightStack.emplace_back(mainLight); }

void WorldSpaceClusterManager::RemoveMainPointLight(PointLightMainAgent* mainLight) {
    std::erase_if(MainPointLightStack, [&](const auto& r) { return !r.get() || r.get() == mainLight; });
}

// With lights A and then B enabled, B is the main one. Disabling B gives the role back to A, while
// disabling A first leaves B in place.
PointLightMainAgent* WorldSpaceClusterManager::MainPointLight() const {
    return MainPointLightStack.empty() ? nullptr : MainPointLightStack.back().get();
}

void WorldSpaceClusterManager::setMainAvatar(PointLightShadow_MainAvatar* a) { m_mainAvatar = a; }

void WorldSpaceClusterManager::AddClusterMaterial(WorldSpaceClusterType type, const std::shared_ptr<eng::Material>& mat) {
    if (type == WorldSpaceClusterType::forNone || !mat) return;
    // A material shared by two receivers is listed twice, so a callback sees it twice and each
    // receiver's removal takes away one entry.
    allMatLib[type].push_back(mat);
}

void WorldSpaceClusterManager::RemoveClusterMaterial(WorldSpaceClusterType type, const std::shared_ptr<eng::Material>& mat) {
    if (type == WorldSpaceClusterType::forNone) return;
    auto it = allMatLib.find(type);
    if (it == allMatLib.end()) return;
    auto& list = it->second;
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& w) { return w.lock() == mat; });
    if (at != list.end()) list.erase(at);
}

int WorldSpaceClusterManager::GetrMaterialInfoCount(WorldSpaceClusterType clusterType) const {
    auto it = allMatLib.find(clusterType);
    return it == allMatLib.end() ? 0 : static_cast<int>(it->second.size());
}

void WorldSpaceClusterManager::ForeachTargetMaterials(WorldSpaceClusterType type,
                                                      const std::function<void(eng::Material&)>& callBack) const {
    auto it = allMatLib.find(type);
    if (it == allMatLib.end()) return;
    const auto list = it->second;  // the callback may change the registry
    // The copy holds weak pointers, so a material destroyed by an earlier callback is skipped. The
    // locked pointer keeps the current one alive during its call.
    for (const auto& w : list)
        if (auto m = w.lock()) callBack(*m);
}

void WorldSpaceClusterAgent::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("range", range);
}
void WorldSpaceClusterAgent::onEnable() { WorldSpaceClusterManager::Instance().AddClusterAgent(GetAgentType(), this); }
void WorldSpaceClusterAgent::onDisable() { WorldSpaceClusterManager::Instance().RemoveClusterAgent(GetAgentType(), this); }

void PointLightAgent::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    WorldSpaceClusterAgent::load(fields, ctx);
    eng::Fields f(fields, ctx.name);
    f.getColor("m_color", m_color);
    f.get("intensity", intensity);
}

// Compares directions only, not distances, so a point between the light and the circle passes as
// well. Example: a circle of radius 1 at distance 2 gives s = 0.5, a half angle of 30 degrees, and
// the result is true when the cosine between the two directions is above 0.866.
bool PointLightObstructAgent::RayInCircle(const glm::vec3& pos, const glm::vec3& circleInfo, float circleRange,
                                          const glm::vec3& lightPos) {
    const glm::vec3 toCircle = lightPos - circleInfo;
    const float dist = glm::length(toCircle);
    const glm::vec3 toPos = lightPos - pos;
    // A zero length would make the divisions below produce NaN. A light exactly at the circle's
    // centre therefore counts as not blocked.
    if (dist <= 0.f || glm::length(toPos) <= 0.f) return false;
    const float s = circleRange / dist;
    // Inside the circle the cone covers every direction.
    if (s >= 1.f) return true;
    // s is the sine of the cone's half angle, and asin needs it to be at most 1, which the return
    // above ensures. A direction exactly on the edge is outside.
    return glm::dot(glm::normalize(toPos), toCircle / dist) > std::cos(std::asin(s));
}

glm::vec4 PointLightObstructAABBAgent::ToVector4Info() const {
    const glm::vec3 p = transform().position();
    // Height and rotation play no part. Example: at x = 10, z = 4 with widthX 2 and widthZ 6 the
    // result is (9, 1, 11, 7).
    return {p.x - widthX * 0.5f, p.z - widthZ * 0.5f, p.x + widthX * 0.5f, p.z + widthZ * 0.5f};
}

void PointLightObstructAABBAgent::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    WorldSpaceClusterAgent::load(fields, ctx);
    eng::Fields f(fields, ctx.name);
    f.get("widthX", widthX);
    f.get("widthZ", widthZ);
}

void PointLightMainAgent::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    // This key has a capital C, unlike the "m_color" of PointLightAgent.
    f.getColor("m_Color", m_Color);
    f.get("intensity", intensity);
    f.get("Range", Range);
}
void PointLightMainAgent::onEnable() { WorldSpaceClusterManager::Instance().AddMainPointLight(this); }
void PointLightMainAgent::onDisable() { WorldSpaceClusterManager::Instance().RemoveMainPointLight(this); }

void PointLightShadow_MainAvatar::onEnable() { WorldSpaceClusterManager::Instance().setMainAvatar(this); }
void PointLightShadow_MainAvatar::onDisable() { WorldSpaceClusterManager::Instance().setMainAvatar(nullptr); }

void WorldSpaceClusterRecevier::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    int kind = 0;
    if (f.get("RecevierType", kind)) {
        // Checked before the cast, so a number such as 4 is reported and RecevierType keeps its
        // value.
        if (kind >= 0 && kind <= 3) RecevierType = static_cast<WorldSpaceClusterType>(kind);
        else f.reject("RecevierType", "not a cluster kind (0 to 3)");
    }
}

void WorldSpaceClusterRecevier::onEnable() {
    m_render = object()->getComponent<eng::MeshRenderer>();
    eng::MeshRenderer* r = m_render.get();
    if (!r) return;
    r->materials();  // the renderer's own instances
    // Must follow materials(), so that the list holds those instances. m_mat owns them jointly,
    // which keeps the manager's weak entries from expiring while this component holds the list.
    m_mat = r->sharedMaterials();
    for (const auto& m : m_mat) WorldSpaceClusterManager::Instance().AddClusterMaterial(RecevierType, m);
}

void WorldSpaceClusterRecevier::onDisable() {
    // Goes by the list saved in onEnable, not by the renderer's present materials, so a swap made
    // in between does not leave old entries behind.
    for (const auto& m : m_mat) WorldSpaceClusterManager::Instance().RemoveClusterMaterial(RecevierType, m);
}

} // namespace ClusterRender
