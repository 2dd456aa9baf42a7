/*
 * Draws a ribbon behind two moving points and, in a separate component, scrolls a material's
 * texture. The trail keeps a history of point pairs, newest first: RefreshData fills it with the
 * current positions, update shifts it by one pair per frame, and Build turns a copy of it into a
 * strip mesh. SwitchState controls whether sampling and drawing run, and FadeTrailEffect dims the
 * strip before hiding it. UVScroll works independently and adds to a texture offset each frame.
 */
#include "render/trail/TrailTool.h"

#include "engine/base/Time.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/ConfigAsset.h"
#include "engine/task/Task.h"

#include <algorithm>
#include <glm/gtx/quaternion.hpp>

ENG_REGISTER_COMPONENT(TrailTool, "TrailTool");
ENG_REGISTER_COMPONENT(UVScroll, "UVScroll");

namespace {
// Turns the direction along the arc between a and b while the length changes linearly. From (2, 0,
// 0) to (0, 4, 0) at t 0.5 the direction is halfway at 45 degrees and the length 3, giving about
// (2.12, 2.12, 0).
glm::vec3 slerpVec(const glm::vec3& a, const glm::vec3& b, float t) {
    const float la = glm::length(a), lb = glm::length(b);
    // A vector of almost no length has no usable direction, so a plain blend replaces the division
    // by its length.
    if (la < 1e-6f || lb < 1e-6f) return glm::mix(a, b, t);
    const glm::vec3 na = a / la, nb = b / lb;
    // Rounding can push the dot product slightly past 1, for which acos returns NaN.
    const float d = std::clamp(glm::dot(na, nb), -1.f, 1.f);
    const float theta = std::acos(d);
    glm::vec3 dir;
    // For nearly parallel directions sin(theta) approaches 0, so the division below is avoided.
    if (theta < 1e-4f) dir = glm::normalize(glm::mix(na, nb, t));
    else dir = (std::sin((1.f - t) * theta) * na + std::sin(t * theta) * nb) / std::sin(theta);
    return dir * (la + (lb - la) * t);
}

eng::Task fade(eng::Ref<TrailTool> self) {
    constexpr double kFadeSeconds = 0.4;
    constexpr float kFullBlend = 10.f;
    for (eng::Elapsed time(eng::Elapsed::Real); !time.over(kFadeSeconds);) {
        auto wait = eng::realSeconds(0.02);
        co_await wait;
        TrailTool* t = self.get();
        if (!t) co_return;
        // Falls from 10 to 0 with real time; 0.1 s into the 0.4 s fade it is 7.5.
        const float blend = kFullBlend * (1.f - time.fraction(kFadeSeconds));
        if (eng::MeshRenderer* r = t->m_meshRender.get(); r && r->material()) r->material()->setFloat("_blendAlphaFactor", blend);
    }
    if (TrailTool* t = self.get())
        if (eng::MeshRenderer* r = t->m_meshRender.get()) r->setEnabled(false);
}
} // namespace

void TrailTool::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    if (fields.contains("beginePos1")) beginePos1 = ctx.object(fields["beginePos1"]);
    if (fields.contains("beginePos2")) beginePos2 = ctx.object(fields["beginePos2"]);
    // Two kept positions and two vertices per count, every frame.
    f.getInRange("maxVertexCount", maxVertexCount, 0, 4096);
    f.get("maxLength", maxLength);
    f.get("vertexOffset", vertexOffset);
    f.get("vertexThreshold", vertexThreshold);
}

void TrailTool::onEnable() { RefreshData(); }

void TrailTool::SwitchState(bool on) {
    // Refreshing first collapses the history onto the current positions, so no strip stretches
    // from where the trail was last used. It also finds or creates the renderer that is enabled
    // below.
    if (on) RefreshData();
    ifUpdate = on;
    if (eng::MeshRenderer* r = m_meshRender.get()) r->setEnabled(on);
}

void TrailTool::RefreshData() {
    // Both end points are needed; without them the meshes, renderer and history stay as they were.
    if (!beginePos1 || !beginePos2) return;
    m_meshA = std::make_shared<eng::Mesh>("Temp_Trail_MeshA");
    m_meshB = std::make_shared<eng::Mesh>("Temp_Trail_MeshB");
    // Marked dynamic because the strip is rebuilt on each update while the trail is on.
    m_meshA->setDynamic(true);
    m_meshB->setDynamic(true);
    eng::MeshRenderer* r = object()->getComponent<eng::MeshRenderer>();
    // A renderer already on the object keeps its own material and settings. A new one starts
    // hidden until SwitchState turns it on.
    if (!r) {
        r = object()->addComponent<eng::MeshRenderer>();
        r->castShadows = false;
        r->receiveShadows = false;
        r->setSharedMaterial(eng::Material::load("Material/Mat_CommonTrail"));
        r->setEnabled(false);
    }
    m_meshRender = r;
    // The lower bound of 1 prevents a division by 0.
    uintMeshLength = maxLength * 2.f / static_cast<float>(std::max(1, vertexCount()));
    positionList.clear();
    // Even entries hold the first point and odd entries the second. With equal pairs throughout,
    // the strip has no area at first and grows as the points move.
    for (int i = 0; i < maxVertexCount; ++i) {
        positionList.push_back(beginePos1->transform().position());
        positionList.push_back(beginePos2->transform().position());
    }
    uvList.clear();
}

void TrailTool::update() {
    // The size check also protects the loop below, where size() - 1 would wrap around on an empty
    // list.
    if (!ifUpdate || !beginePos1 || !beginePos2 || positionList.size() < 2) return;
    // Runs from the end so that each entry is read before it is overwritten; the oldest pair drops
    // out. The length of the trail is therefore counted in updates and not in seconds.
    for (size_t i = positionList.size() - 1; i >= 2; --i) positionList[i] = positionList[i - 2];
    positionList[0] = beginePos1->transform().position();
    positionList[1] = beginePos2->transform().position();
    // The mesh is built from a copy, so points added to vertexBuffer do not enter the history.
    vertexBuffer = positionList;
    Build();
    meshIndex = -meshIndex;
}

void TrailTool::Build() {
    const size_t n = vertexBuffer.size();
    // Fewer than five pairs make no mesh: 8 positions are refused, 10 are accepted.
    if (n < 9 || !m_mesh()) return;
    std::vector<eng::Vertex> vertices(n);
    uvList.assign(n, glm::vec2(0.f));
    for (size_t i = 0; i + 1 < n; i += 2) {
        // Runs along the trail from the newest pair. With 20 positions it goes from 0 to 0.9 and
        // stays below 1.
        const float p = std::clamp(static_cast<float>(i) / static_cast<float>(n), 0.f, 1.f);
        uvList[i] = {p + vertexOffset, 1.f};
        uvList[i + 1] = {p, 0.f};
    }
    // The samples are world positions; the strip is drawn with this object's transform, so they
    // go into its own space (at the origin unturned, the same numbers).
    const glm::mat4 worldToObject = glm::inverse(transform().localToWorld());
    for (size_t i = 0; i < n; ++i) {
        vertices[i].position = glm::vec3(worldToObject * glm::vec4(vertexBuffer[i], 1.f));
        vertices[i].uv = uvList[i];
    }
    std::vector<uint32_t> indices;
    // Two triangles join each pair to the next: j 0 gives 3, 2, 0 and 1, 3, 0. Ten vertices give
    // four quads and a highest index of 9. The buffer must hold whole pairs, since with an odd
    // count j + 3 would pass the last vertex.
    for (uint32_t j = 0; j + 2 < n; j += 2) indices.insert(indices.end(), {j + 3, j + 2, j, j + 1, j + 3, j});
    m_mesh()->set(std::move(vertices), std::move(indices));
    if (eng::MeshRenderer* r = m_meshRender.get()) r->setMesh(m_mesh());
}

// Handles one point and inverts the matrix on each call, whereas Build inverts it once for the
// whole strip.
glm::vec3 TrailTool::TransformWorldToObject(const glm::vec3& worldPos) const {
    return glm::vec3(glm::inverse(transform().localToWorld()) * glm::vec4(worldPos, 1.f));
}

// Appends in-between pairs to vertexBuffer when the long edge moved at least maxLength, which must
// be above 0. A distance of 1 with maxLength 0.3 gives three pairs at u 0, 0.25 and 0.5; a shorter
// move than maxLength adds none.
void TrailTool::ComputeAddVector(const glm::vec3& shortLeft, const glm::vec3& shortRight, const glm::vec3& longLeft,
                                 const glm::vec3& longRight, bool ifAddReversal) {
    const int count = static_cast<int>(glm::length(longRight - longLeft) / maxLength);
    for (int i = 0; i < count; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(count + 1);
        const glm::vec3 a = slerpVec(longLeft, longRight, u);
        // The offset from the short to the long edge is blended linearly and taken off the curved
        // point, so at u 0 the pair is exactly longLeft and shortLeft.
        const glm::vec3 b = a - glm::mix(longLeft - shortLeft, longRight - shortRight, u);
        // The order within a pair decides which edge lands on the even indices, and Build gives
        // those v 1.
        if (ifAddReversal) {
            vertexBuffer.push_back(b);
            vertexBuffer.push_back(a);
        } else {
            vertexBuffer.push_back(a);
            vertexBuffer.push_back(b);
        }
    }
}

// Returns at once while the fade continues over later frames. It leaves ifUpdate alone, so a trail
// that is on keeps following its points as it dims.
void TrailTool::FadeTrailEffect() { tasks().start(fade(this)); }

void UVScroll::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("SpeedX", SpeedX);
    f.get("SpeedY", SpeedY);
    f.get("Direction", Direction);
}

void UVScroll::start() {
    // With no renderer or material the reference stays empty and update does nothing.
    if (auto* r = object()->getComponent<eng::MeshRenderer>(); r && r->material()) material = r->sharedMaterial();
}

void UVScroll::update() {
    auto m = material.lock();
    if (!m) return;
    const float dt = eng::Time::deltaTime();
    // Adding up steps lets the speed change without a jump in the texture. SpeedX 0.5 with a step
    // of 0.02 and Direction 1 adds 0.01; Direction -1 reverses both axes and 0 stops them.
    deltX += SpeedX * dt * Direction;
    deltY += SpeedY * dt * Direction;
    m->setTextureOffset("_MainTex", {deltX, deltY});
}
