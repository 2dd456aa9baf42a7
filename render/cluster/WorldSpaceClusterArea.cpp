/*
 * Feeds lights and light obstructers to a compute shader that works on a flat grid of cells, and
 * publishes the buffers and grid settings as shader globals. The base class drives the frame:
 * onEnable finds the kernel and makes the cell buffer, then update has the subclass set its
 * arguments, upload its agents again if asked to, and dispatch. SetCsInformation and
 * RefreshComputeBufferInformation return true to stop the frame before the dispatch. One subclass
 * serves point lights, the other the obstructers around the main point light; both take their
 * agents from WorldSpaceClusterManager.
 */
#include "render/cluster/WorldSpaceClusterArea.h"

#include "engine/base/Log.h"
#include "engine/debug/DebugLines.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <limits>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(ClusterRender::PointLightClusterArea, "PointLightClusterArea");
ENG_REGISTER_COMPONENT(ClusterRender::PointLightObstructClusterArea, "PointLightObstructClusterArea");

namespace ClusterRender {
namespace {
// The lit shaders read the grids only while an area of that kind publishes them.
constexpr const char* kPointLightsOn = "_ClusterPointLightsOn";
constexpr const char* kMainLightOn = "_ClusterMainLightOn";

std::shared_ptr<eng::GpuBuffer> makeBuffer(size_t count, size_t stride, const char* name) {
    // GPU buffers cannot be empty: an empty kind gets one zero element and a count of 0.
    return std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, std::max<size_t>(count, 1) * stride, name);
}

// The same grid values that RefreshClusterInfo gives the compute shader, here for the shaders that
// read the result. Both sides must agree, or a position would be looked up in the wrong cell.
void publishGrid(const WorldSpaceClusterArea& a) {
    eng::ShaderGlobals::setFloat("clusterWidth", a.clusterWidth);
    eng::ShaderGlobals::setFloat("clusterTotalWidth", static_cast<float>(a.width));
    eng::ShaderGlobals::setFloat("clusterTotalHeight", static_cast<float>(a.height));
    eng::ShaderGlobals::setVector("centerOffset", glm::vec4(a.gridOrigin(), 0.f));
}

void readBack(eng::GpuBuffer* buf, std::vector<glm::vec4>& out, size_t count) {
    if (!buf) return;
    // Sized before the read because the data is copied straight into it. A failed read leaves it
    // empty, which makes DrawGizmosFunc skip the cell markers.
    out.assign(count, glm::vec4(0.f));
    if (!buf->read(out.data(), count * sizeof(glm::vec4))) out.clear();
}
} // namespace

// ---- base ----

glm::vec3 WorldSpaceClusterArea::gridOrigin() const { return transform().position() + centerOffset; }

bool WorldSpaceClusterArea::RefreshComputeBufferInformation(int, eng::ComputeShader&) {
    eng::logError("此组件是基类，未实现功能");
    // False means "carry on" to RefreshClusterInfo, so this base version does not stop the frame.
    return false;
}

void WorldSpaceClusterArea::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    std::string cs;
    if (f.get("m_cs", cs) && !cs.empty()) m_cs = eng::ComputeShader::load(cs);
    f.get("ifGrawGizmos", ifGrawGizmos);
    f.get("centerOffset", centerOffset);
    // One cell of the cluster buffer each; a side past 1024 is refused.
    f.getInRange("width", width, std::numeric_limits<int>::min(), 1024);
    f.getInRange("height", height, std::numeric_limits<int>::min(), 1024);
    f.get("clusterWidth", clusterWidth);
    f.get("ifUpdateCustomBufferEveryframe", ifUpdateCustomBufferEveryframe);
    // One bad side replaces both: 0 x 32 becomes 16 x 16. The open lower bounds above let zero and
    // negative values through to this check.
    if (width < 1 || height < 1) {
        f.reject("width", "the grid needs at least one cell each way; 16 x 16 is used");
        width = height = 16;
    }
}

void WorldSpaceClusterArea::onEnable() { RebuildClusterInfo(); }

void WorldSpaceClusterArea::onDisable() {
    // The subclass drops its own buffers first; the missing clusterBuffer then makes
    // RefreshClusterInfo return at once until the area is enabled again.
    ReleaseBuffer();
    clusterBuffer.reset();
}

void WorldSpaceClusterArea::update() {
    if (m_cs) RefreshClusterInfo();
    if (ifGrawGizmos) DrawGizmosFunc();
}

void WorldSpaceClusterArea::ResetClusterBuffer() {
    clusterBuffer.reset();
    // The buffer keeps this size until the next rebuild, while the dispatch and the gizmos read
    // width and height as they are now. A change of either therefore needs RebuildClusterInfo
    // before the next frame.
    const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
    clusterBuffer = makeBuffer(cells, sizeof(glm::vec4), "clusterBuffer");
    // A new GPU buffer has no defined content, so the cells are zeroed for shaders that read them
    // before the first dispatch. At 16 bytes a cell, a 16 x 16 grid uploads 4096 bytes.
    std::vector<glm::vec4> zeros(cells, glm::vec4(0.f));
    clusterBuffer->setData(zeros.data(), zeros.size() * sizeof(glm::vec4));
}

void WorldSpaceClusterArea::RebuildClusterInfo() {
    if (!m_cs) return;
    kernalIndex = m_cs->FindKernel("CSMain");
    // Must come before the refresh below, which binds clusterBuffer to the kernel and to the
    // globals.
    ResetClusterBuffer();
    // The result can be ignored: when there was nothing to upload, the subclass's own buffer stays
    // null and its Dispatch returns without running.
    RefreshComputeBufferInformation(kernalIndex, *m_cs);
}

void WorldSpaceClusterArea::RefreshClusterInfo() {
    if (!clusterBuffer || WorldSpaceClusterManager::Instance().AgentCount() == 0) return;
    if (SetCsInformation(*m_cs)) return;
    // With the flag off, the agents stay as they were uploaded by RebuildClusterInfo, so later
    // moves of a light or an obstructer do not reach the kernel.
    if (ifUpdateCustomBufferEveryframe && RefreshComputeBufferInformation(kernalIndex, *m_cs)) return;
    // Read after the refresh, because the obstructer area moves itself to the main light there and
    // the origin moves with it.
    m_cs->SetVector("centerOffset", glm::vec4(gridOrigin(), 0.f));
    m_cs->SetFloat("clusterWidth", clusterWidth);
    m_cs->SetInt("clusterTotalWidth", width);
    m_cs->SetInt("clusterTotalHeight", height);
    Dispatch(kernalIndex);
    // The copy back from the GPU serves the debug markers alone, so it is made only when they are
    // drawn.
    if (ifGrawGizmos) CSDispatchCallBack();
}

void WorldSpaceClusterArea::DrawGizmosFunc() {
    // The corner of cell (0, 0), not the middle of the grid. To centre 16 x 16 cells of width 2 on
    // the object, centerOffset has to be (-16, 0, -16).
    const glm::vec3 o = gridOrigin();
    const glm::vec4 green(0.f, 1.f, 0.f, 1.f);
    const float w = static_cast<float>(width) * clusterWidth, h = static_cast<float>(height) * clusterWidth;
    // One line more than there are cells, to close the far edge: 16 columns need 17 lines.
    for (int c = 0; c <= width; ++c) {
        const float x = static_cast<float>(c) * clusterWidth;
        eng::DebugLines::add(o + glm::vec3(x, 0.f, 0.f), o + glm::vec3(x, 0.f, h), green);
    }
    for (int r = 0; r <= height; ++r) {
        const float z = static_cast<float>(r) * clusterWidth;
        eng::DebugLines::add(o + glm::vec3(0.f, 0.f, z), o + glm::vec3(w, 0.f, z), green);
    }
    // No markers before the first read back, after a failed one, or while the copy is of a grid
    // with another cell count.
    if (m_debugCells.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return;
    glm::vec4 colour(0.f, 0.f, 0.f, 1.f);
    // A quarter of a cell each way, so a marker fills half the cell's width and neighbours stay
    // apart.
    const float e = clusterWidth * 0.25f;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            // Cells are stored row by row: with a width of 16, column 3 of row 2 is entry 2 * 16 +
            // 3 = 35. The last colour is passed along for cell values that have none of their own.
            colour = cellColor(m_debugCells[static_cast<size_t>(r * width + c)], colour);
            const glm::vec3 m = o + glm::vec3((static_cast<float>(c) + 0.5f) * clusterWidth, 0.f, (static_cast<float>(r) + 0.5f) * clusterWidth);
            // A small cube as its two diagonals and a cross.
            eng::DebugLines::add(m - glm::vec3(e, e, e), m + glm::vec3(e, e, e), colour);
            eng::DebugLines::add(m + glm::vec3(-e, e, e), m + glm::vec3(e, -e, -e), colour);
            eng::DebugLines::add(m - glm::vec3(e, 0.f, 0.f), m + glm::vec3(e, 0.f, 0.f), colour);
            eng::DebugLines::add(m - glm::vec3(0.f, 0.f, e), m + glm::vec3(0.f, 0.f, e), colour);
        }
}

// ---- point lights ----

void PointLightClusterArea::onEnable() {
    eng::ShaderGlobals::setFloat(kPointLightsOn, 1.f);
    WorldSpaceClusterArea::onEnable();
}

void PointLightClusterArea::onDisable() {
    WorldSpaceClusterArea::onDisable();
    eng::ShaderGlobals::setFloat(kPointLightsOn, 0.f);
}

void PointLightClusterArea::TransformAgentInfoToCSArg() {
    const auto& list = WorldSpaceClusterManager::Instance().GetAgentInfoList(WorldSpaceClusterType::forPointLight);
    // Returns before the clear, so tempArray keeps the lights of the last upload. The count given
    // to the kernel as pointLightCount comes from the manager, not from this array.
    if (list.empty()) return;
    tempArray.clear();
    tempArray.reserve(list.size());
    for (const auto& r : list) {
        // The cast is unchecked: it relies on the manager listing only PointLightAgent objects
        // under this type. Destroyed agents are skipped, so positions in tempArray need not match
        // those in the list.
        auto* a = static_cast<PointLightAgent*>(r.get());
        if (!a) continue;
        // The array is uploaded as raw bytes, so the layout of CPointLightInfo has to match the
        // element the shader declares.
        tempArray.emplace_back(a->range, a->intensity, a->transform().position(), a->m_color);
    }
}

bool PointLightClusterArea::RefreshComputeBufferInformation(int kernel, eng::ComputeShader& cs) {
    TransformAgentInfoToCSArg();
    if (tempArray.empty()) return true;
    pointLightInfoBuffer.reset();
    // The number of lights may have changed, so a new buffer of the right size is made. The
    // bindings below must then be repeated, since they would still refer to the old one.
    pointLightInfoBuffer = makeBuffer(tempArray.size(), sizeof(CPointLightInfo), "pointLightBuffer");
    pointLightInfoBuffer->setData(tempArray.data(), tempArray.size() * sizeof(CPointLightInfo));
    cs.SetBuffer(kernel, "pointLightBuffer", pointLightInfoBuffer);
    cs.SetBuffer(kernel, "pointLightClusterBuffer", clusterBuffer);
    eng::ShaderGlobals::setBuffer("pointLightBuffer", pointLightInfoBuffer);
    eng::ShaderGlobals::setBuffer("pointLightClusterBuffer", clusterBuffer);
    return false;
}

bool PointLightClusterArea::SetCsInformation(eng::ComputeShader& cs) {
    cs.SetFloat("clusterRange", clusterRange());
    // The kernel never reads past the uploaded lights, whatever the live count says.
    const int live = WorldSpaceClusterManager::Instance().PointLightAgentCount();
    cs.SetInt("pointLightCount", live);
    // The two counts differ when lights come or go between uploads, for example 5 live with 3
    // uploaded.
    cs.SetInt("pointLightUploaded", static_cast<int>(tempArray.size()));
    publishGrid(*this);
    eng::ShaderGlobals::setBuffer("pointLightBuffer", pointLightInfoBuffer);
    eng::ShaderGlobals::setBuffer("pointLightClusterBuffer", clusterBuffer);
    return false;
}

void PointLightClusterArea::Dispatch(int kernel) {
    if (!pointLightInfoBuffer) return;  // never built: the kernel would write through nothing
    // One thread group for each cell: a 16 x 16 grid dispatches 256 groups.
    m_cs->Dispatch(kernel, width, height, 1);
}

void PointLightClusterArea::CSDispatchCallBack() {
    readBack(clusterBuffer.get(), clusterArray, static_cast<size_t>(width) * static_cast<size_t>(height));
    // The base class draws its markers from m_debugCells, so without this copy the grid would show
    // lines alone.
    m_debugCells = clusterArray;
}

void PointLightClusterArea::ReleaseBuffer() { pointLightInfoBuffer.reset(); }

// Shows the cell's x as the amount of red, so 0 is black and 1 or more is full red.
glm::vec4 PointLightClusterArea::cellColor(const glm::vec4& cell, const glm::vec4&) const { return {cell.x, 0.f, 0.f, 1.f}; }

// ---- main-light obstructers ----

void PointLightObstructClusterArea::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    WorldSpaceClusterArea::load(fields, ctx);
    eng::Fields f(fields, ctx.name);
    f.get("pointLightShadowAtten", pointLightShadowAtten);
}

void PointLightObstructClusterArea::onEnable() {
    eng::ShaderGlobals::setFloat(kMainLightOn, 1.f);
    WorldSpaceClusterArea::onEnable();
}

void PointLightObstructClusterArea::onDisable() {
    WorldSpaceClusterArea::onDisable();
    eng::ShaderGlobals::setFloat(kMainLightOn, 0.f);
}

void PointLightObstructClusterArea::TransformAgentInfoToCSArg() {
    auto& reg = WorldSpaceClusterManager::Instance();
    const auto& circles = reg.GetAgentInfoList(WorldSpaceClusterType::forPointLightObstruct);
    const auto& boxes = reg.GetAgentInfoList(WorldSpaceClusterType::forPointLightAABBObstruct);
    circleObstructsArray.clear();
    aabbObstructsArray.clear();
    for (const auto& r : circles)
        if (auto* a = r.get()) circleObstructsArray.emplace_back(a->transform().position(), a->range);
    for (const auto& r : boxes)
        if (auto* a = static_cast<PointLightObstructAABBAgent*>(r.get())) aabbObstructsArray.push_back(a->ToVector4Info());
    circleObstructsCount = static_cast<int>(circleObstructsArray.size());
    aabbObstructsCount = static_cast<int>(aabbObstructsArray.size());
}

bool PointLightObstructClusterArea::SetCsInformation(eng::ComputeShader& cs) {
    PointLightMainAgent* main = WorldSpaceClusterManager::Instance().MainPointLight();
    // Without a main light there is nothing to obstruct, so the frame ends here and the cells keep
    // their last result.
    if (!main) return true;
    cs.SetInt("objectInfoCount", static_cast<int>(circleObstructsArray.size()));
    cs.SetInt("aabbInfoCount", static_cast<int>(aabbObstructsArray.size()));
    // The range travels in w, so position and reach need a single vector.
    const glm::vec4 pos(main->transform().position(), main->Range);
    eng::ShaderGlobals::setColor("mainPointLightColor", main->m_Color * main->intensity);
    eng::ShaderGlobals::setVector("mainPointLightPos", pos);
    cs.SetVector("mainPointLightPos", pos);
    return false;
}

bool PointLightObstructClusterArea::RefreshComputeBufferInformation(int kernel, eng::ComputeShader& cs) {
    PointLightMainAgent* main = WorldSpaceClusterManager::Instance().MainPointLight();
    if (!main) return true;
    const glm::vec3 lp = main->transform().position();
    // The grid follows the light in x and z but stays at height 0: a light at (5, 3, -2) puts the
    // area at (5, 0, -2). This happens only on a refresh, so with ifUpdateCustomBufferEveryframe
    // off the grid stays where the light was at the last rebuild.
    transform().setPosition(glm::vec3(lp.x, 0.f, lp.z));
    TransformAgentInfoToCSArg();
    objectInfoBuffer.reset();
    aabbInfoBuffer.reset();
    objectInfoBuffer = makeBuffer(circleObstructsArray.size(), sizeof(glm::vec4), "obstructObjectInfoBuffer");
    aabbInfoBuffer = makeBuffer(aabbObstructsArray.size(), sizeof(glm::vec4), "obstructAABBInfoBuffer");
    // An empty kind uploads nothing; its buffer still exists so that it can be bound, and the
    // count of 0 marks it as having no entries.
    if (!circleObstructsArray.empty())
        objectInfoBuffer->setData(circleObstructsArray.data(), circleObstructsArray.size() * sizeof(glm::vec4));
    if (!aabbObstructsArray.empty())
        aabbInfoBuffer->setData(aabbObstructsArray.data(), aabbObstructsArray.size() * sizeof(glm::vec4));
    cs.SetBuffer(kernel, "obstructClusterBuffer", clusterBuffer);
    cs.SetBuffer(kernel, "obstructObjectInfoBuffer", objectInfoBuffer);
    cs.SetBuffer(kernel, "obstructAABBInfoBuffer", aabbInfoBuffer);
    // SetCsInformation has already set these counts in a running frame, but from the arrays before
    // this refill. They are set again so that they match the new buffers.
    cs.SetInt("objectInfoCount", circleObstructsCount);
    cs.SetInt("aabbInfoCount", aabbObstructsCount);
    eng::ShaderGlobals::setBuffer("obstructAABBInfoBuffer", aabbInfoBuffer);
    eng::ShaderGlobals::setBuffer("obstructObjectInfoBuffer", objectInfoBuffer);
    eng::ShaderGlobals::setBuffer("obstructClusterBuffer", clusterBuffer);
    // Comes after the move to the light, so the published origin is the new one.
    publishGrid(*this);
    eng::ShaderGlobals::setFloat("pointLightShadowAtten", pointLightShadowAtten);
    return false;
}

void PointLightObstructClusterArea::Dispatch(int kernel) {
    if (!objectInfoBuffer) return;  // built without a main light: nothing to dispatch with
    // The extra group covers the remainder that the integer division drops: 40 cells give 40 / 16
    // + 1 = 3 groups. An exact multiple gets one more than it divides into, so 32 cells also give
    // 3.
    m_cs->Dispatch(kernel, width / 16 + 1, height / 16 + 1, 1);
}

void PointLightObstructClusterArea::CSDispatchCallBack() {
    if (circleObstructsArray.empty()) return;
    readBack(clusterBuffer.get(), clusterArray, static_cast<size_t>(width) * static_cast<size_t>(height));
    readBack(objectInfoBuffer.get(), obstructCallbackArray, circleObstructsArray.size());
    m_debugCells = clusterArray;
}

void PointLightObstructClusterArea::ReleaseBuffer() {
    // A null objectInfoBuffer is also what makes Dispatch do nothing until the next build.
    objectInfoBuffer.reset();
    aabbInfoBuffer.reset();
}

void PointLightObstructClusterArea::DrawGizmosFunc() {
    WorldSpaceClusterArea::DrawGizmosFunc();
    const glm::vec4 blue(0.f, 0.f, 1.f, 1.f);
    for (const auto& r : WorldSpaceClusterManager::Instance().GetAgentInfoList(WorldSpaceClusterType::forPointLightAABBObstruct))
        if (auto* a = static_cast<PointLightObstructAABBAgent*>(r.get())) {
            // x and y hold the x and z of one corner, z and w those of the opposite one: (1, 2, 4,
            // 6) outlines x from 1 to 4 and z from 2 to 6, drawn at the agent's own height.
            const glm::vec4 b = a->ToVector4Info();
            const float y = a->transform().position().y;
            eng::DebugLines::add({b.x, y, b.y}, {b.z, y, b.y}, blue);
            eng::DebugLines::add({b.z, y, b.y}, {b.z, y, b.w}, blue);
            eng::DebugLines::add({b.z, y, b.w}, {b.x, y, b.w}, blue);
            eng::DebugLines::add({b.x, y, b.w}, {b.x, y, b.y}, blue);
        }
}

glm::vec4 PointLightObstructClusterArea::cellColor(const glm::vec4& cell, const glm::vec4& previous) const {
    // The cast drops the fraction, so 2.9 counts as 2. A value outside 0 to 3 repeats the colour
    // of the cell drawn before it: after a red cell, a 7 is red too.
    switch (static_cast<int>(cell.w)) {
    case 0: return {0.f, 0.f, 0.f, 1.f};
    case 1: return {1.f, 1.f, 1.f, 1.f};
    case 2: return {1.f, 0.f, 0.f, 1.f};
    case 3: return {0.f, 0.f, 1.f, 1.f};
    default: return previous;
    }
}

} // namespace ClusterRender
