/*
 * Test components for several ways of drawing and clipping. Two of them run a compute shader and
 * then draw instanced meshes with indirect arguments: one culls terrain nodes level by level, the
 * other updates a fixed population around a pusher. A third draws grass from matrices built on the
 * CPU, and a gizmo repeats the view overlap test on the CPU so it can be seen. The rest pass a
 * clip plane to a material or a position to the shader globals. In the buffer-based benches load
 * reads the settings, onEnable sizes the buffers from them and update does the work, so a setting
 * that affects buffer size needs a new enable.
 */
#include "world/benches/RenderBenches.h"

#include "core/singleton/KeptComponent.h"
#include "engine/base/Random.h"
#include "engine/debug/DebugLines.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "world/scatter/AreaInstanceRender.h"
#include "world/terrain/GPURender.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(GPURender::GPU_BufferTest, "GPU_BufferTest");
ENG_REGISTER_COMPONENT(GPURender::GizmosTrangleAndBox, "GizmosTrangleAndBox");
ENG_REGISTER_COMPONENT(DrawMeshInstancedIndirectDemo, "DrawMeshInstancedIndirectDemo");
ENG_REGISTER_COMPONENT(GrassProfileTest, "GrassProfileTest");
ENG_REGISTER_COMPONENT(DirClipTest, "DirClipTest");
ENG_REGISTER_COMPONENT(CDirClipManager, "CDirClipManager");
ENG_REGISTER_COMPONENT(ShaderValueMon, "ShaderValueMon");
ENG_REGISTER_COMPONENT(SphericalHarmonicsDemo, "SphericalHarmonicsDemo");

namespace {
std::vector<glm::vec4> asVectors(const auto& a) {
    std::vector<glm::vec4> out;
    for (const auto& v : a) out.emplace_back(v);
    return out;
}
// A missing field and an empty name both give null, so the benches must cope without a material.
std::shared_ptr<eng::Material> material(const eng::Fields& f, const char* key) {
    std::string name;
    return f.get(key, name) && !name.empty() ? eng::Material::load(name) : nullptr;
}
std::shared_ptr<eng::Mesh> model(const eng::Fields& f, const char* key) {
    std::string name;
    return f.get(key, name) && !name.empty() ? ModelMesh(name) : nullptr;
}
} // namespace

namespace GPURender {

void GPU_BufferTest::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("_worldScaleFactor", _worldScaleFactor);
    f.get("_RidgeFactor", _RidgeFactor);
    f.get("_RidgeOffset", _RidgeOffset);
    m_mesh = model(f, "m_mesh");
    m_material = material(f, "m_material");
    f.get("mapSize", mapSize);
    // mapSize is an exponent: update handles up to 4^mapSize nodes at the last level. The limit of
    // 10 keeps that at 1,048,576 nodes, within the int shift used there.
    mapSize = std::clamp(mapSize, 0, 10);
    f.get("tileSize", tileSize);
    f.get("circleRange", circleRange);
    f.get("cullRange", cullRange);
    std::string cs;
    if (f.get("m_TerrainNodeCullCS", cs) && !cs.empty()) m_TerrainNodeCullCS = eng::ComputeShader::load(cs);
}

void GPU_BufferTest::onEnable() {
    if (m_TerrainNodeCullCS) kernalIndex = m_TerrainNodeCullCS->FindKernel("CSMain");
    const size_t n = static_cast<size_t>(maxBlockCount());
    frameBufferAppend = eng::AppendBuffer::Create(n, sizeof(GPU_Node), "frameBufferAppend");
    frameInputBufferA = eng::AppendBuffer::Create(n, sizeof(GPU_Node), "frameInputBufferA");
    frameInputBufferB = eng::AppendBuffer::Create(n, sizeof(GPU_Node), "frameInputBufferB");
    const glm::vec3 p = object()->transform().position();
    // The root is a square centred on the object, with the edge of the whole map. It is taken once
    // here, so moving the object later does not move the root until the next enable.
    root_Node = GPU_Node{{p.x, p.y, p.z}, tileSize * static_cast<float>(mapWidthCount())};
    m_MaterialPropertyBlock = std::make_shared<eng::MaterialPropertyBlock>();
    // Five 32-bit values, 20 bytes, in the layout of an indexed indirect draw: index count,
    // instance count, then three offsets left at 0. The instance count is a placeholder that
    // update overwrites with the real one.
    args = {m_mesh ? static_cast<uint32_t>(m_mesh->indices().size()) : 0u, static_cast<uint32_t>(maxBlockCount()), 0u, 0u, 0u};
    frameBufferIndirect = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, 20, "frameBufferIndirect");
    frameBufferIndirect->setData(args.data(), 20);
}

void GPU_BufferTest::onDisable() {
    frameInputBufferA.reset();
    frameInputBufferB.reset();
    frameBufferIndirect.reset();
    frameBufferAppend.reset();
}

void GPU_BufferTest::update() {
    eng::Camera* cam = eng::Camera::main();
    // Testing frameBufferAppend covers the other buffers too, since onEnable and onDisable create
    // and release them together.
    if (!cam || !m_TerrainNodeCullCS || kernalIndex < 0 || !frameBufferAppend) return;
    eng::ComputeShader& cs = *m_TerrainNodeCullCS;
    eng::AppendBuffer::ResetCounter(*frameInputBufferA);
    eng::AppendBuffer::ResetCounter(*frameInputBufferB);
    eng::AppendBuffer::ResetCounter(*frameBufferAppend);
    cs.SetFloat("cullRange", cullRange);
    cs.SetVector("cameraPos", glm::vec4(object()->transform().position(), 0.f));
    m_MaterialPropertyBlock->SetFloat("_RidgeFactor", _RidgeFactor);
    m_MaterialPropertyBlock->SetFloat("_RidgeOffset", _RidgeOffset);
    m_MaterialPropertyBlock->SetFloat("_worldScaleFactor", _worldScaleFactor);
    // Seeds level 0: the root is the single node in buffer A, which the first pass of the loop
    // reads.
    eng::AppendBuffer::SetData(*frameInputBufferA, &root_Node, 1, sizeof(GPU_Node));
    cs.SetBuffer(kernalIndex, "frameInputBufferA", frameInputBufferA);
    cs.SetBuffer(kernalIndex, "frameInputBufferB", frameInputBufferB);
    cs.SetFloat("uintBlockSize", tileSize);
    cs.SetBuffer(kernalIndex, "frameBufferAppend", frameBufferAppend);
    cs.SetVectorArray("planes", asVectors(GPURender::GetFrustumPlane(*cam)));
    cs.SetVectorArray("planesTriangle", asVectors(GPURender::GetFrustumTriangle(*cam)));
    const int last = mapSize;  // floor(log2(mapWidthCount))
    for (int l = 0; l <= last; ++l) {
        // The two buffers swap roles at each level: level 0 reads A and writes B, level 1 reads B
        // and writes A. The output is reset before the dispatch so nodes from two levels earlier
        // do not remain in it. frameBufferAppend is reset once per frame, outside the loop, and so
        // collects across the levels.
        auto& out = l % 2 == 1 ? frameInputBufferA : frameInputBufferB;
        auto& in = l % 2 == 1 ? frameInputBufferB : frameInputBufferA;
        eng::AppendBuffer::ResetCounter(*out);
        cs.SetBuffer(kernalIndex, "frameInputBufferA", in);
        cs.SetBuffer(kernalIndex, "frameInputBufferB", out);
        cs.SetInt("ifViewClip", IfViewClip(l, last));
        // A full quadtree has 4^l nodes at level l, and the count assumes that none were culled.
        // The group count rounds up in steps of 256: level 2 has 16 nodes and takes 1 group, level
        // 5 has 1024 and takes 4.
        const int nodes = 1 << (2 * l);
        cs.SetInt("nodeCount", nodes);
        cs.Dispatch(kernalIndex, (nodes + 255) / 256, 1, 1);
    }
    m_MaterialPropertyBlock->SetFloat("circleRange", circleRange);
    m_MaterialPropertyBlock->SetBuffer("frameBufferAppend", frameBufferAppend);
    // Byte offset 4 is the instance count of the indirect arguments. The copy has to follow the
    // dispatches, as only then does the counter hold the number of appended nodes; the draw then
    // issues that many instances without a readback to the CPU.
    eng::AppendBuffer::CopyCount(*frameBufferAppend, *frameBufferIndirect, 4);
    eng::Graphics::DrawMeshInstancedIndirect(m_mesh, m_material, BoundsOf(glm::vec3(0.f), glm::vec3(9999.9f)),
                                             frameBufferIndirect, 0, m_MaterialPropertyBlock, object()->layer());
}

// Green shows the root square as it was when enabled, red the main camera's view triangle.
void GPU_BufferTest::DrawGizmos() const {
    const glm::vec3 c(root_Node.centerPos[0], root_Node.centerPos[1], root_Node.centerPos[2]);
    const float h = root_Node.size / 2.f;
    const glm::vec3 q[4] = {c + glm::vec3(h, 0, h), c + glm::vec3(-h, 0, h), c + glm::vec3(-h, 0, -h), c + glm::vec3(h, 0, -h)};
    for (int i = 0; i < 4; ++i) eng::DebugLines::add(q[i], q[(i + 1) % 4], glm::vec4(0, 1, 0, 1));
    if (eng::Camera* cam = eng::Camera::main()) {
        const auto t = GPURender::GetFrustumTriangle3(*cam);
        for (auto [a, b] : {std::pair{0, 1}, {0, 2}, {1, 2}}) eng::DebugLines::add(t[static_cast<size_t>(a)], t[static_cast<size_t>(b)], glm::vec4(1, 0, 0, 1));
    }
}

void GizmosTrangleAndBox::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("boxSize", boxSize);
}

namespace {
// The cross product for each edge tells on which side of it p lies, and two neighbouring edges
// that disagree put p outside. Sides are compared with each other, not with a fixed up vector, so
// either winding works. For the square with corners (1,0,1), (1,0,-1), (-1,0,-1), (-1,0,1), the
// origin gives y = -2 at each edge, while (3,0,0) gives 4 and then -2 and is rejected.
template <size_t N>
bool inPolygon(const glm::vec3& p, const std::array<glm::vec3, N>& poly) {
    glm::vec3 ref = glm::cross(p - poly[0], poly[1] - poly[0]);
    for (size_t i = 0; i < N; ++i) {
        const glm::vec3& a = poly[i];
        const glm::vec3& b = poly[(i + 1) % N];
        const glm::vec3 v = glm::cross(p - a, b - a);
        if (glm::dot(v, ref) < 0.f) return false;
        ref = v;
    }
    return true;
}
} // namespace

bool GizmosTrangleAndBox::CheckPointInBox(const glm::vec3& p, const std::array<glm::vec3, 4>& box) { return inPolygon(p, box); }
bool GizmosTrangleAndBox::CheckPointInTriangle(const glm::vec3& p, const std::array<glm::vec3, 3>& t) { return inPolygon(p, t); }

bool GizmosTrangleAndBox::CheckLineInLine(const glm::vec3& a1, const glm::vec3& a2, const glm::vec3& b1, const glm::vec3& b2) {
    // Cheap rejection first: segments whose x or z intervals do not overlap cannot cross. Height
    // plays no part in this step.
    if (std::max(a1.x, a2.x) < std::min(b1.x, b2.x) || std::max(b1.x, b2.x) < std::min(a1.x, a2.x) ||
        std::max(a1.z, a2.z) < std::min(b1.z, b2.z) || std::max(b1.z, b2.z) < std::min(a1.z, a2.z))
        return false;
    const glm::dvec3 A1(a1), A2(a2), B1(b1), B2(b2);
    // d1 is positive when A1 and A2 lie on opposite sides of line B, d2 when B1 and B2 lie on
    // opposite sides of line A; a crossing needs both. The segments (-1,0,0)-(1,0,0) and
    // (0,0,-1)-(0,0,1) give 4 for each. The threshold leaves out segments that merely touch or lie
    // on one line, and doubles keep the small products precise.
    const double d1 = glm::dot(glm::cross(A1 - B1, B2 - B1), glm::cross(B2 - B1, A2 - B1));
    const double d2 = glm::dot(glm::cross(B1 - A1, A2 - A1), glm::cross(A2 - A1, B2 - A1));
    return d1 > 1e-8 && d2 > 1e-8;
}

bool GizmosTrangleAndBox::CheckLineInTriangle(const glm::vec3& a, const glm::vec3& b, const std::array<glm::vec3, 3>& t) {
    return CheckLineInLine(a, b, t[0], t[1]) || CheckLineInLine(a, b, t[1], t[2]) || CheckLineInLine(a, b, t[2], t[0]);
}

// Works in the horizontal plane at the node's height and reports no overlap without a main camera.
// The tests cover the three ways two shapes can meet: triangle inside box, box corner inside
// triangle, or edges crossing.
bool GizmosTrangleAndBox::CheckInView2D(const GPU_Node& node) const {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return false;
    const float h = node.size / 2.f, y = node.centerPos[1];
    const glm::vec3 c(node.centerPos[0], y, node.centerPos[2]);
    const std::array<glm::vec3, 4> box = {c + glm::vec3(h, 0, h), c + glm::vec3(h, 0, -h), c + glm::vec3(-h, 0, -h), c + glm::vec3(-h, 0, h)};
    std::array<glm::vec3, 3> t = GPURender::GetFrustumTriangle3(*cam);
    // Flattening the triangle to the node's height matters because the point and segment tests use
    // full 3D cross products.
    for (auto& p : t) p.y = y;
    // One triangle corner is normally enough: if another corner lay in the box and this one did
    // not, the edge between them would cross the outline, which the last loop looks for.
    if (CheckPointInBox(t[2], box)) return true;
    for (const auto& p : box)
        if (CheckPointInTriangle(p, t)) return true;
    for (int i = 0; i < 4; ++i)
        if (CheckLineInTriangle(box[static_cast<size_t>(i)], box[static_cast<size_t>((i + 1) % 4)], t)) return true;
    return false;
}

void GizmosTrangleAndBox::DrawGizmos() const {
    const GPU_Node n{{0.f, 0.f, 0.f}, boxSize};
    // Red means the box at the origin overlaps the view, green that it does not or that there is
    // no main camera.
    const glm::vec4 colour = CheckInView2D(n) ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 1, 0, 1);
    const float h = boxSize / 2.f;
    const glm::vec3 q[4] = {{h, 0, h}, {-h, 0, h}, {-h, 0, -h}, {h, 0, -h}};
    for (int i = 0; i < 4; ++i) eng::DebugLines::add(q[i], q[(i + 1) % 4], colour);
    if (eng::Camera* cam = eng::Camera::main()) {
        const auto t = GPURender::GetFrustumTriangle(*cam);
        for (auto [a, b] : {std::pair{0, 1}, {0, 2}, {1, 2}})
            eng::DebugLines::add(glm::vec3(t[static_cast<size_t>(a)]), glm::vec3(t[static_cast<size_t>(b)]), glm::vec4(1, 0, 0, 1));
    }
}

} // namespace GPURender

void DrawMeshInstancedIndirectDemo::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("population", population);
    // Bounds the instance buffer to 1,048,576 entries and turns a negative count into 0.
    population = std::clamp(population, 0, 1 << 20);
    f.get("range", range);
    material = ::material(f, "material");
    std::string cs;
    if (f.get("compute", cs) && !cs.empty()) compute = eng::ComputeShader::load(cs);
    mesh = model(f, "mesh");
    int s = 1;
    if (f.get("seed", s)) seed = static_cast<uint64_t>(s);
    if (const nlohmann::json* p = f.find("pusher")) {
        pusher = ctx.object(*p);
        if (!pusher.get()) f.reject("pusher", "names no object of the template");
    }
}

void DrawMeshInstancedIndirectDemo::onEnable() {
    bounds = BoundsOf(object()->transform().position(), glm::vec3(range + 1.f));
    // The same five-value layout as in GPU_BufferTest, but here the instance count is the whole
    // population and update leaves it alone, since nothing is culled.
    const uint32_t a[5] = {mesh ? static_cast<uint32_t>(mesh->indices().size()) : 0u, static_cast<uint32_t>(population), 0u, 0u, 0u};
    argsBuffer = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, 20, "argsBuffer");
    argsBuffer->setData(a, sizeof(a));
    // Restarting from the stored seed rebuilds the same instances on each enable, so changes made
    // to the previous buffer are dropped.
    eng::Random rng(seed);
    properties.assign(static_cast<size_t>(population), MeshProperties{});
    for (auto& p : properties) {
        const glm::vec3 pos(rng.range(-range, range), rng.range(-range, range), rng.range(-range, range));
        const glm::vec3 euler(static_cast<float>(rng.range(-180, 180)), static_cast<float>(rng.range(-180, 180)),
                              static_cast<float>(rng.range(-180, 180)));
        // The rotation applies first, about the instance's own origin, and the translation then
        // moves it into place.
        p.mat = glm::translate(glm::mat4(1.f), pos) * glm::mat4_cast(eng::eulerDegrees(euler));
        p.color = glm::mix(glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1), rng.value());
    }
    meshPropertiesBuffer = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage,
                                                            properties.size() * MeshProperties::Size(), "_Properties");
    meshPropertiesBuffer->setData(properties.data(), properties.size() * MeshProperties::Size());
    // Compute shader and material are bound to the same buffer, so the draw reads what the
    // dispatch left there without a copy through the CPU.
    if (compute) compute->SetBuffer(compute->FindKernel("CSMain"), "_Properties", meshPropertiesBuffer);
    if (material) material->setBuffer("_Properties", meshPropertiesBuffer);
}

void DrawMeshInstancedIndirectDemo::onDisable() {
    meshPropertiesBuffer.reset();
    argsBuffer.reset();
}

void DrawMeshInstancedIndirectDemo::update() {
    if (!compute || !argsBuffer) return;
    const int kernel = compute->FindKernel("CSMain");
    const eng::Object* p = pusher.get();
    // With no pusher, or one since destroyed, the shader gets the world origin.
    compute->SetVector("_PusherPosition", glm::vec4(p ? p->transform().position() : glm::vec3(0.f), 0.f));
    // Rounds up to groups of 64: a population of 1000 takes 16 groups, which cover 1024.
    compute->Dispatch(kernel, (population + 63) / 64, 1, 1);
    eng::Graphics::DrawMeshInstancedIndirect(mesh, material, bounds, argsBuffer, 0, nullptr, object()->layer());
}

void GrassProfileTest::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("scaleFactor", scaleFactor);
    if (const nlohmann::json* b = f.find("bounds")) ReadBounds(*b, bounds);
    f.get("grassCount", grassCount);
    m_mesh = model(f, "m_mesh");
    mat1 = material(f, "mat1");
    mat2 = material(f, "mat2");
    f.get("IfLit", IfLit);
}

void GrassProfileTest::onEnable() { Fill(); }

void GrassProfileTest::OnClick() {
    IfLit = !IfLit;
    // The slider is a fraction of 30000 blades, so 0.5 gives 15000. The count must be set before
    // Fill, which rebuilds the array from it.
    grassCount = static_cast<int>(std::clamp(slider, 0.f, 1.f) * 30000.f);
    Fill();
}

void GrassProfileTest::Fill() {
    grassArray.clear();
    eng::Random rng(seed);
    const float s = scaleFactor;
    // The y value is drawn and discarded, but it still advances the generator; dropping it would
    // shift the later x and z values and change the layout for a given seed.
    for (int i = 0; i < grassCount; ++i) {
        const float x = rng.range(bounds.min.x, bounds.max.x);
        (void)rng.range(bounds.min.y, bounds.max.y);
        const float z = rng.range(bounds.min.z, bounds.max.z);
        // Columns are written directly: a uniform scale with a quarter turn about X, so the mesh's
        // local z points up and its local y points to -z. With s = 2 the local point (0,0,1) ends
        // at height 0.5 + 2 = 2.5.
        glm::mat4 m(0.f);
        m[0][0] = s, m[3][0] = x;
        m[2][1] = s, m[3][1] = 0.5f;
        m[1][2] = -s, m[3][2] = z;
        m[3][3] = 1.f;
        grassArray.push_back(m);
    }
}

void GrassProfileTest::update() {
    if (grassArray.empty()) return;
    size_t from = 0;
    const size_t n = grassArray.size();
    // No call draws more than 1023 instances. For 3000 blades the loop draws 1023 twice and leaves
    // 954 for the call after it; since it needs at least 1024 to go on, that last call is not left
    // empty.
    while (n - from >= 1024) {
        eng::Graphics::DrawMeshInstanced(m_mesh, curMat(), grassArray.data() + from, 1023,
                                         std::make_shared<eng::MaterialPropertyBlock>(), false, object()->layer());
        from += 1023;
    }
    eng::Graphics::DrawMeshInstanced(m_mesh, curMat(), grassArray.data() + from, n - from,
                                     std::make_shared<eng::MaterialPropertyBlock>(), false, object()->layer());
}

void DirClipTest::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("clipRange", clipRange);
    if (const nlohmann::json* r = f.find("rootTrans")) {
        rootTrans = ctx.object(*r);
        if (!rootTrans.get()) f.reject("rootTrans", "names no object of the template");
    }
    if (const nlohmann::json* r = f.find("render")) {
        render = ctx.component<eng::MeshRenderer>(*r);
        if (!render.get()) f.reject("render", "names no mesh renderer of the template");
    }
}

void DirClipTest::onEnable() {
    // A renderer named by the template wins; otherwise the one on this object is used. If neither
    // exists targetMat stays unset and update does nothing.
    if (!render.get()) render = object()->getComponent<eng::MeshRenderer>();
    if (eng::MeshRenderer* r = render.get()) targetMat = r->sharedMaterial();
    if (targetMat) targetMat->enableKeyword("DO_DIR_CLIP");
}

void DirClipTest::onDisable() {
    if (targetMat) targetMat->disableKeyword("DO_DIR_CLIP");
}

// Gives the plane through this object, square to its up axis, as (n, -n·p) in the root's local
// space, or in world space without a root. The normal goes through the inverse transpose so it
// stays square to the plane under uneven scale. With no root, an unrotated object at (0,2,0) gives
// (0,1,0,-2): a point at height 3 evaluates to 1, one at height 1 to -1.
glm::vec4 DirClipTest::GetPanelFuc() const {
    const eng::Object* root = rootTrans.get();
    const glm::mat4 w = root ? glm::inverse(root->transform().localToWorld()) : glm::mat4(1.f);
    const glm::vec3 up = object()->transform().rotation() * glm::vec3(0.f, 1.f, 0.f);
    const glm::vec3 n = glm::vec3(glm::transpose(glm::inverse(w)) * glm::vec4(up, 0.f));
    const glm::vec3 p = glm::vec3(w * glm::vec4(object()->transform().position(), 1.f));
    return glm::vec4(n, -glm::dot(n, p));
}

void DirClipTest::update() {
    if (!targetMat) return;
    // Sent on each update so that the plane follows the object and root as they move.
    targetMat->setVector("dirClipFunc", GetPanelFuc());
    targetMat->setFloat("dirClipDistance", clipRange);
}

CDirClipManager* CDirClipManager::Instance() { return KeptComponent(s_instance, "CDirClipManager"); }

// The same plane form in world space, with the normal supplied by the caller and used at the
// length it has.
glm::vec4 CDirClipManager::GetPanelFuc(const eng::Object& t, const glm::vec3& normal) {
    return glm::vec4(normal, -glm::dot(normal, t.transform().position()));
}

// The value is global to the shaders, so with several of these components active the last one
// updated decides it.
void ShaderValueMon::update() { eng::ShaderGlobals::setVector("focusPos", glm::vec4(object()->transform().position(), 0.f)); }
