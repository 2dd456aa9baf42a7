/*
 * Places grass tufts over a box, thins them by a noise picture and lets agents push them through a
 * compute kernel. Enabling sets the ground height, tests a grid of candidates, passes the kept
 * matrices to the base class and sizes the push grid. An update then draws and refreshes the push
 * data. The kernel and the draws meet in clusterBuffer. Updates do not place the tufts again, so
 * they keep their spots if the object moves.
 */
#include "world/grass/BoxGrassRender.h"

#include "combat/battle/PlayerFollowers.h"
#include "engine/base/Random.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Graphics.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "render/cluster/WorldSpaceClusterManager.h"
#include "world/terrain/TerrainNoise.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(BoxGrassRender, "BoxGrassRender");

namespace {
// The rebuilt player pushes the grass: a plain cluster agent on it.
[[maybe_unused]] const bool kPlayerPushes = (PlayerFollowers::Add([](eng::Object* target) {
                                                 if (target && !target->getComponent<ClusterRender::WorldSpaceClusterAgent>())
                                                     target->addComponent<ClusterRender::WorldSpaceClusterAgent>()->range = 0.9f;
                                             }),
                                             true);
} // namespace

void BoxGrassRender::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    AreaInstanceRender::load(fields, ctx);
    eng::Fields f(fields, ctx.name);
    if (const nlohmann::json* b = f.find("m_Bounds"); b && !ReadBounds(*b, m_Bounds))
        f.reject("m_Bounds", "needs a center and a size of 3 numbers each");
    f.get("maxWidthCount", maxWidthCount);
    // Zero is allowed: the placement loops then do not run, so the division by the count is not
    // reached.
    maxWidthCount = std::clamp(maxWidthCount, 0, 512);
    f.get("grassThreshold", grassThreshold);
    f.get("_NoiseInfo", _NoiseInfo);
    f.get("_NoiseMap_ST", _NoiseMap_ST);
    std::string name;
    if (f.get("seedPic", name) && !name.empty()) seedPic = LoadWorldImage(name);
    f.get("enableGrassInteractive", enableGrassInteractive);
    if (f.get("m_cs", name) && !name.empty()) m_cs = eng::ComputeShader::load(name);
    f.get("clusterWidth", clusterWidth);
    f.get("valueRange", valueRange);
    f.get("fadeSpeed", fadeSpeed);
}

// Only the centre goes through the transform. The size is used as written, so the patch stays
// aligned to the world axes when the object is turned.
glm::vec3 BoxGrassRender::boundsCenterPos() const {
    return glm::vec3(object()->transform().localToWorld() * glm::vec4(m_Bounds.center(), 1.f));
}

// Equal edges would divide by zero, so they act as a hard step. Otherwise, with edges 0 and 1, the
// value 0.25 gives 0.0625 * 2.5 = 0.15625.
float BoxGrassRender::ShaderSmoothstep(float edge0, float edge1, float value) {
    if (edge1 == edge0) return value < edge0 ? 0.f : 1.f;
    const float t = std::clamp((value - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// Takes world x and z (z as yPos), maps them into the picture and shapes its red channel. With
// scale 1, no shift and a width of 256, x = 2.25 gives pixel 576, which wraps to 64. The two pixel
// arguments are not used.
float BoxGrassRender::GetNoisResult(float xPos, float yPos, int, int) const {
    if (!seedPic || seedPic->empty()) return 0.f;
    const int px = static_cast<int>(std::ceil((_NoiseMap_ST.x * xPos + _NoiseMap_ST.z) * static_cast<float>(seedPic->width())));
    const int pz = static_cast<int>(std::ceil((_NoiseMap_ST.y * yPos + _NoiseMap_ST.w) * static_cast<float>(seedPic->height())));
    // The picture repeats: indices past its edge wrap round.
    auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
    // In C++ % keeps the sign, so wrap adds n and takes the remainder again: pixel -3 of 8 becomes
    // 5.
    const float r = seedPic->color(wrap(px, seedPic->width()), wrap(pz, seedPic->height())).r;
    return _NoiseInfo.z * ShaderSmoothstep(_NoiseInfo.x - _NoiseInfo.y, _NoiseInfo.x + _NoiseInfo.y, r);
}

// Clears before the checks, so a patch without mesh, material or picture places nothing and has no
// seeds. grassYPos must be set beforehand, since it is copied into the matrices.
void BoxGrassRender::ComputeObjectPos() {
    ClearData();
    seeds.clear();
    if (!targetMesh || !targetMat || !seedPic) return;
    const int n = maxWidthCount;
    const glm::vec3 centre = boundsCenterPos();
    const float sx = m_Bounds.size().x, sz = m_Bounds.size().z;
    const float minX = centre.x - sx / 2.f, minZ = centre.z - sz / 2.f;
    // The grass's own generator, seeded per candidate: the layout and the turns are the same on
    // every start, and the battle's shared random source is left alone.
    eng::Random rng;
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) {
            // The added ones keep the first row and column from sharing seed 0. The product is
            // symmetric: candidates (1, 2) and (2, 1) both get 6 and the same turn.
            const uint64_t seed = static_cast<uint64_t>(c + 1) * static_cast<uint64_t>(r + 1);
            rng.seed(seed);
            const float x = minX + sx * static_cast<float>(c) / static_cast<float>(n);
            const float z = minZ + sz * static_cast<float>(r) / static_cast<float>(n);
            // A noise value equal to the threshold places nothing. Skipped candidates leave no
            // seed, which keeps seeds in step with the matrices.
            if (GetNoisResult(x, z) <= grassThreshold) continue;
            const float a = rng.range(0.f, 360.f);
            const float s = instanceScale;
            glm::mat4 m;
            m[0] = glm::vec4(std::cos(a), 0.f, std::sin(a), 0.f) * s;
            m[1] = glm::vec4(0.f, s, 0.f, 0.f);
            m[2] = glm::vec4(-std::sin(a), 0.f, std::cos(a), 0.f) * s;
            m[3] = glm::vec4(x, grassYPos, z, 1.f);
            AddRenderTargetPos(m);
            seeds.push_back(seed);
        }
}

// Cuts the box into square cells and drops a part cell at the edge: 10.5 units at clusterWidth 1
// give 10 cells. The buffer holds 16 bytes per cell. After an early return clusterBuffer can still
// be null, which the refresh checks for.
void BoxGrassRender::RebuildClusterInfo() {
    if (!enableGrassInteractive || !m_cs || clusterWidth <= 0.f) return;
    const glm::vec3 half = m_Bounds.size() * 0.5f;
    height = static_cast<int>(std::floor(half.z * 2.f / clusterWidth));
    width = static_cast<int>(std::floor(half.x * 2.f / clusterWidth));
    kernalIndex = m_cs->FindKernel("CSMain");
    const size_t cells = static_cast<size_t>(std::max(0, width) * std::max(0, height));
    clusterBuffer = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, cells * 16, "clusterBuffer");
    m_cs->SetBuffer(kernalIndex, "clusterBuffer", clusterBuffer);
}

// Fills the property block before looking at the agents, so the grid is set for the draws even
// when there are none. The kernel runs only if at least one agent is alive.
void BoxGrassRender::RefreshComputeBufferInformation() {
    if (!enableGrassInteractive || !m_cs || !clusterBuffer || kernalIndex < 0) return;
    // The patch's own grid goes with its draws: two patches share the material, and these names
    // are also the cluster lights' globals, so globals would give every patch the last one's.
    if (!m_drawProperties) m_drawProperties = std::make_shared<eng::MaterialPropertyBlock>();
    m_drawProperties->SetBuffer("clusterBuffer", clusterBuffer);
    m_drawProperties->SetFloat("clusterWidth", clusterWidth);
    m_drawProperties->SetFloat("clusterTotalWidth", static_cast<float>(width));
    m_drawProperties->SetFloat("clusterTotalHeight", static_cast<float>(height));
    m_drawProperties->SetVector("centerOffset", glm::vec4(object()->transform().position(), 0.f));
    using ClusterRender::WorldSpaceClusterManager;
    const auto& agents = WorldSpaceClusterManager::Instance().GetAgentInfoList(ClusterRender::WorldSpaceClusterType::forNone);
    if (agents.empty()) return;
    frameObjectsBuffer.clear();
    // Position goes in xyz and range in w, 16 bytes per agent. Dead refs are skipped, so the list
    // can end up empty here.
    for (const auto& ref : agents)
        if (auto* a = ref.get()) frameObjectsBuffer.emplace_back(a->transform().position(), a->range);
    if (frameObjectsBuffer.empty()) return;
    // One buffer for the component's life, grown when more agents come.
    if (!objectsBuffer)
        objectsBuffer = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, frameObjectsBuffer.size() * 16, "objectsBuffer");
    objectsBuffer->setData(frameObjectsBuffer.data(), frameObjectsBuffer.size() * 16);
    // The kernel is shared by every patch: each dispatch binds its own grid.
    m_cs->SetBuffer(kernalIndex, "clusterBuffer", clusterBuffer);
    m_cs->SetBuffer(kernalIndex, "objectsBuffer", objectsBuffer);
    const glm::vec4 centre(object()->transform().position(), 0.f);
    m_cs->SetFloat("fadeSpeed", fadeSpeed);
    m_cs->SetVector("centerOffset", centre);
    // The buffer is kept when agents leave and may be longer than this frame's list, so the kernel
    // needs the count.
    m_cs->SetInt("objectInfoCount", static_cast<int>(frameObjectsBuffer.size()));
    m_cs->SetFloat("clusterWidth", clusterWidth);
    m_cs->SetFloat("clusterRange", clusterWidth / 2.f);
    m_cs->SetInt("clusterTotalWidth", width);
    m_cs->SetInt("clusterTotalHeight", height);
    m_cs->SetFloat("valueRange", valueRange);
    m_cs->Dispatch(kernalIndex, width, height, 1);
}

// The height comes first because the matrices copy it, and the matrices come before
// IniteInstanceRender.
void BoxGrassRender::onEnable() {
    grassYPos = boundsCenterPos().y - m_Bounds.size().y / 2.f;
    ComputeObjectPos();
    IniteInstanceRender([](bool) {});
    RebuildClusterInfo();
}

void BoxGrassRender::onDisable() {
    // The push kernel is shared by every patch and outlives them.
    if (m_cs) {
        // Unbinding keeps the shared kernel from holding this patch's buffers after they are
        // dropped below.
        m_cs->SetBuffer(kernalIndex, "clusterBuffer", nullptr);
        m_cs->SetBuffer(kernalIndex, "objectsBuffer", nullptr);
    }
    clusterBuffer.reset();
    objectsBuffer.reset();
}

void BoxGrassRender::update() {
    drawFrame();
    RefreshComputeBufferInformation();
}
