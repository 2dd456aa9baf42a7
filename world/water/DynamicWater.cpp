/*
 * Steps a wave field on the GPU and hands the newest result to the water's material. Enabling
 * loads the shaders and, if that succeeds, setUp makes the camera target, surface mesh and three
 * buffers; the update methods do nothing until bufferQueue holds all three. A step overwrites the
 * buffer whose content is no longer needed and then requeues them as oldest, newest, previous, an
 * order both update methods rely on. The following water first moves its object and shifts the two
 * kept fields to match, then steps. Disabling gives back what setUp made.
 */
#include "world/water/DynamicWater.h"
#include "world/water/DynamicWaterTarget.h"

#include "combat/battle/PlayerFollowers.h"
#include "engine/app/SystemInfo.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/debug/DebugLines.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(ShallowWater, "ShallowWater");
ENG_REGISTER_COMPONENT(DynamicWater, "DynamicWater");

namespace {
// The rebuilt player becomes the water's target.
[[maybe_unused]] const bool kFollows =
    (PlayerFollowers::Add([](eng::Object* target) { DynamicWaterTarget::Instance().targetTrans = target; }), true);

// Thread groups for n cells in blocks of 8, with one more for a partial block: 100 gives 13. An
// exact multiple also gets the extra group, so 512 gives 65.
int groups(int n) { return n / 8 + 1; }

// The area as a wire box (the editor's drawing of it).
void drawBound(const CustomOrthographicRender& r) {
    const glm::vec3 c = r.GetWorldPos(r.bounds.center);
    const glm::vec3 h = r.bounds.extents() * 0.5f;
    const glm::vec4 colour(0.f, 0.66f, 1.f, 0.25f);
    // Bits 0, 1 and 2 of i pick the sign of x, y and z. Joining a corner only to those with one
    // more bit set draws the 12 edges once each: corner 0 links to 1, 2 and 4, corner 7 starts
    // none.
    auto corner = [&](int i) { return c + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z); };
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) eng::DebugLines::add(corner(i), corner(i | bit), colour);
}
} // namespace

void ShallowWater::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("ifGrawBound", ifGrawBound);
    f.get("TravelSpeed", TravelSpeed);
    f.get("Damping", Damping);
    if (const nlohmann::json* r = f.find("m_CustomOrthographicRender"))
        m_CustomOrthographicRender.read(*r, ctx.name);
    std::string mat;
    if (f.get("m_mat", mat) && !mat.empty()) m_mat = eng::Material::load(mat);
}

// Needs shallowWaterCS loaded, since it looks up the kernel. Reset comes first because the sizes
// and the mesh are read from the camera setup afterwards.
void ShallowWater::setUp() {
    m_CustomOrthographicRender.Reset(object());
    if (auto* r = object()->getComponent<eng::MeshRenderer>()) {
        m_mesh = m_CustomOrthographicRender.GetBoundsMesh();
        r->setMesh(m_mesh);
        // A material already on the renderer is kept, and m_mat only fills an empty slot. With no
        // m_mat the renderer's own is adopted, so that setMaterial has one to write to.
        if (m_mat && !r->sharedMaterial()) r->setSharedMaterial(m_mat);
        if (!m_mat && r->sharedMaterial()) m_mat = r->sharedMaterial();
        r->setEnabled(true);
    }
    width = m_CustomOrthographicRender.rt_width;
    height = m_CustomOrthographicRender.rt_heigh;
    kernalIndexCompute = shallowWaterCS->FindKernel("CSMain");
    // Four bytes a cell: 512 x 512 takes 1048576 bytes. The clamp to 0 keeps a negative size from
    // turning into a huge size_t.
    const size_t bytes = static_cast<size_t>(std::max(0, width) * std::max(0, height)) * 4;
    bufferA = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, bytes, "WaterA");
    bufferB = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, bytes, "WaterB");
    bufferC = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, bytes, "WaterC");
    bufferQueue.clear();
    bufferQueue.push_back(bufferA);
    bufferQueue.push_back(bufferB);
    bufferQueue.push_back(bufferC);
}

void ShallowWater::release() {
    m_CustomOrthographicRender.Release();
    bufferA.reset();
    bufferB.reset();
    bufferC.reset();
    bufferQueue.clear();
    // The mesh is taken off only if it is still the one setUp assigned; one set by other code
    // since then stays. The comparison needs m_mesh, so that is reset last.
    if (auto* r = object()->getComponent<eng::MeshRenderer>(); r && r->mesh() == m_mesh) r->setMesh(nullptr);
    m_mesh.reset();
}

void ShallowWater::onEnable() {
    shallowWaterCS = eng::ComputeShader::load("ShallowWaterCompute");
    // A failed load leaves the pointer null, which makes update and onDisable skip their work as
    // well.
    if (!shallowWaterCS) return;
    setUp();
}

void ShallowWater::onDisable() {
    if (!shallowWaterCS) return;
    release();
}

void ShallowWater::setSimulation(const std::shared_ptr<eng::GpuBuffer>& current, const std::shared_ptr<eng::GpuBuffer>& prev,
                                 const std::shared_ptr<eng::GpuBuffer>& prevPrev) {
    eng::ComputeShader& cs = *shallowWaterCS;
    // Height comes before width here, while the dispatch below takes width first.
    cs.SetVector("waterInfo", glm::vec4(static_cast<float>(height), static_cast<float>(width), TravelSpeed, Damping));
    const auto& rt = m_CustomOrthographicRender.renderResult();
    cs.SetTexture(kernalIndexCompute, "CurrentDepthTexture", rt ? rt->colorTexture() : nullptr);
    cs.SetBuffer(kernalIndexCompute, "CurrentBuffer", current);
    cs.SetBuffer(kernalIndexCompute, "PrevBuffer", prev);
    cs.SetBuffer(kernalIndexCompute, "PrevPrevBuffer", prevPrev);
    cs.Dispatch(kernalIndexCompute, groups(width), groups(height), 1);
}

// Has to follow each step, because the newest field sits in a different buffer after every
// rotation.
void ShallowWater::setMaterial(const std::shared_ptr<eng::GpuBuffer>& newest) {
    if (!m_mat) return;
    m_mat->setBuffer("shallowBuffer", newest);
    m_mat->setFloat("width", static_cast<float>(width));
    m_mat->setFloat("height", static_cast<float>(height));
}

void ShallowWater::update() {
    if (!shallowWaterCS || bufferQueue.size() != 3) return;
    m_CustomOrthographicRender.UpdateCamera();
    auto oldest = bufferQueue[0], newest = bufferQueue[1], previous = bufferQueue[2];
    // The buffer about to be written becomes the newest and the old newest the previous. From A,
    // B, C the step writes A and leaves C, A, B, so the next one writes C from A and B.
    bufferQueue = {previous, oldest, newest};
    setSimulation(oldest, newest, previous);
    setMaterial(oldest);
    if (ifGrawBound) drawBound(m_CustomOrthographicRender);
}

void DynamicWater::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    ShallowWater::load(fields, ctx);
    eng::Fields f(fields, ctx.name);
    f.get("minSupportMemory", minSupportMemory);
    f.get("updateInterver", updateInterver);
    if (const nlohmann::json* b = f.find("roomBounds")) {
        eng::Fields bf(*b, ctx.name);
        bf.get("center", roomBounds.center);
        bf.get("size", roomBounds.size);
        // Only x and z are checked, as the follow is never bounded in height. A size of zero is
        // accepted without an error and also means unbounded.
        if (!b->is_object() || roomBounds.size.x < 0.f || roomBounds.size.z < 0.f) {
            eng::logError("{}: roomBounds is not a box of positive size; the water follows without bounds", ctx.name);
            roomBounds.size = glm::vec3(0.f);
        }
    }
}

void DynamicWater::onEnable() {
    // Set before setActive(false), so that an onDisable caused by it finds nothing to release.
    m_supported = eng::SystemInfo::systemMemorySize() >= minSupportMemory;
    if (!m_supported) {
        object()->setActive(false);
        return;
    }
    shallowWaterCS = eng::ComputeShader::load("ShallowWaterCompute");
    shiftCopyCS = eng::ComputeShader::load("ShiftCopyCompute");
    if (!shallowWaterCS || !shiftCopyCS) {
        // Dropping both when either is missing lets onDisable test shallowWaterCS alone to know
        // whether setUp ran.
        shallowWaterCS.reset();
        shiftCopyCS.reset();
        return;
    }
    setUp();
    kernalIndexSCCompute = shiftCopyCS->FindKernel("CSMain");
    // Starts with a full interval so the first update with a target steps at once.
    timeSum = updateInterver;
    const glm::vec3 sheet = glm::abs(m_CustomOrthographicRender.bounds.extents() * transform().localScale());
    if (roomBounds.size.x > 0.f && roomBounds.size.z > 0.f && (sheet.x > roomBounds.size.x || sheet.z > roomBounds.size.z))
        eng::logError("{}: the water sheet ({} x {}) is larger than its roomBounds ({} x {}); it stays centred on them",
                      object()->name(), sheet.x, sheet.z, roomBounds.size.x, roomBounds.size.z);
}

void DynamicWater::onDisable() {
    if (!m_supported || !shallowWaterCS) return;
    release();
}

// Clamps in the parent's space, where roomBounds is given, and returns a world position. Without a
// parent the two spaces are the same.
glm::vec3 DynamicWater::FollowPosition(const glm::vec3& p) const {
    const eng::Transform& t = transform();
    const glm::vec3 to(p.x, t.position().y, p.z);
    if (roomBounds.size.x <= 0.f || roomBounds.size.z <= 0.f) return to;
    const eng::Object* parent = object()->parent();
    const glm::mat4 toWorld = parent ? parent->transform().localToWorld() : glm::mat4(1.f);
    glm::vec3 local(glm::inverse(toWorld) * glm::vec4(to, 1.f));
    // The sheet about the object's place in the parent's space: the area (extents x by
    // extents z) around the bounds' centre, by the object's own scale.
    const CustomOrthographicRender::Box& area = m_CustomOrthographicRender.bounds;
    const glm::vec3 offset = area.center * t.localScale();
    const glm::vec3 half = glm::abs(area.extents() * 0.5f * t.localScale());
    for (int axis : {0, 2}) {
        // The limits are for the object's origin, not the sheet's centre, hence the offset. With a
        // room 20 wide around 0, bounds 8 wide centred at 1 and scale 1, half is 2 and the range
        // is -9 to 7; at 7 the sheet covers 6 to 10.
        const float lo = roomBounds.center[axis] - roomBounds.size[axis] * 0.5f + half[axis] - offset[axis];
        const float hi = roomBounds.center[axis] + roomBounds.size[axis] * 0.5f - half[axis] - offset[axis];
        // std::clamp needs lo <= hi, which fails when the sheet is wider than the room; the
        // midpoint then puts the sheet's centre on the room's.
        local[axis] = lo <= hi ? std::clamp(local[axis], lo, hi) : (lo + hi) * 0.5f;
    }
    return glm::vec3(toWorld * glm::vec4(local, 1.f));
}

// The area spans half of bounds.size, hence the 0.5, and x counts against the move while z counts
// with it. With size 20 and 512 cells, a move of 1 on both axes gives -51.2 and 51.2, so (-51,
// 51).
glm::ivec2 DynamicWater::ShiftCells(const glm::vec2& d) const {
    const glm::vec3 size = m_CustomOrthographicRender.bounds.size;
    // Halves go to the even integer.
    const float sx = std::nearbyint(d.x / (-0.5f * size.x) * static_cast<float>(width));
    const float sy = std::nearbyint(d.y / (0.5f * size.z) * static_cast<float>(height));
    return {static_cast<int>(sx), static_cast<int>(sy)};
}

void DynamicWater::update() {
    if (!m_supported || !shallowWaterCS || !shiftCopyCS || !DynamicWaterTarget::Instance().targetTrans || bufferQueue.size() != 3) return;
    timeSum += eng::Time::deltaTime();
    if (timeSum < updateInterver) return;
    // Restarts from zero instead of keeping the remainder, so a long frame causes one step and no
    // catching up. At 60 frames a second the default interval is reached every third frame.
    timeSum = 0.f;
    eng::Transform& t = transform();
    const glm::vec3 old = t.position();
    const glm::vec3 to = FollowPosition(DynamicWaterTarget::Instance().targetTrans->transform().position());
    t.setPosition(to);
    // Uses the move really made, after clamping: a sheet held at the room's edge gets no shift.
    const glm::ivec2 shift = ShiftCells({to.x - old.x, to.z - old.z});
    m_CustomOrthographicRender.UpdateCamera();

    auto oldest = bufferQueue[0], newest = bufferQueue[1], previous = bufferQueue[2];
    eng::ComputeShader& sc = *shiftCopyCS;
    sc.SetInt("bufferWidth", width);
    sc.SetInt("bufferHeight", height);
    sc.SetVector("shiftOffset", glm::vec4(static_cast<float>(shift.x), static_cast<float>(shift.y), 0.f, 0.f));
    // The newest field is copied first, into the oldest buffer, because the second copy overwrites
    // the newest buffer with the shifted previous field. Swapping the two copies would lose the
    // newest field.
    sc.SetBuffer(kernalIndexSCCompute, "PrevBuffer", newest);
    sc.SetBuffer(kernalIndexSCCompute, "CurrentBuffer", oldest);
    sc.Dispatch(kernalIndexSCCompute, groups(width), groups(height), 1);
    sc.SetBuffer(kernalIndexSCCompute, "PrevBuffer", previous);
    sc.SetBuffer(kernalIndexSCCompute, "CurrentBuffer", newest);
    sc.Dispatch(kernalIndexSCCompute, groups(width), groups(height), 1);

    // After the copies, oldest holds the shifted newest field and newest the shifted previous one,
    // which leaves previous free for the result. The names no longer match the contents, and the
    // queue below restores the order by content.
    setSimulation(previous, oldest, newest);
    setMaterial(previous);
    bufferQueue = {newest, previous, oldest};
    if (ifGrawBound) drawBound(m_CustomOrthographicRender);
}
