/*
 * Culls terrain nodes and scattered objects against the camera's frustum with compute shaders and
 * draws the result with indirect instanced draws. Enabling a component creates its buffers; a
 * frame then sends the six frustum planes, dispatches the kernel, copies an append counter into
 * the indirect arguments and draws. The terrain runs several passes that swap two node buffers,
 * while the object list takes one pass. Disabling unbinds and releases the culling buffers, and
 * the missing buffers make the update return early until the next enabling. The camera helpers
 * supply the planes, and also a flat triangle around the view.
 */
#include "world/terrain/GPURender.h"

#include "engine/base/Log.h"
#include "engine/debug/DebugLines.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "world/scatter/AreaInstanceRender.h"
#include "world/terrain/TerrainNoise.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(GPUTerrain, "GPUTerrain");
ENG_REGISTER_COMPONENT(GPUObject, "GPUObject");

namespace GPURender {

// Stores the plane as (n, -dot(n, point)), so dot(n, q) + w is the signed distance of q when the
// normal has unit length. Normal (0, 1, 0) through (0, 3, 0) gives w = -3, and a point at y = 5
// then yields 2.
glm::vec4 GPURender::GetPlane(const glm::vec3& normal, const glm::vec3& point) {
    return glm::vec4(normal, -glm::dot(normal, point));
}

// The winding of a, b and c decides which side the normal points to; swapping two of them flips
// the plane. The points must not lie on one line, since the cross product would be zero and could
// not be normalised.
glm::vec4 GPURender::GetPlane(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    return GetPlane(glm::normalize(glm::cross(b - a, c - a)), a);
}

// The field of view is the full vertical angle in degrees, so half of it gives the half height at
// the far distance. With 90 degrees, a far clip of 100 and an aspect of 2, h is 100 and w is 200.
// GetFrustumPlane() and FrustumTriangleAt() unpack the corners by index, so their order must stay.
std::array<glm::vec3, 4> GPURender::GetCameraFarClipPlanePoint(const eng::Camera& cam) {
    const glm::vec3 c = cam.position() + cam.farClip * cam.forward();
    const float h = cam.farClip * std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    const float w = h * cam.aspect();
    const glm::vec3 up = cam.up(), right = cam.right();
    return {c - h * up - w * right, c - h * up + w * right, c + h * up - w * right, c + h * up + w * right};
}

std::array<glm::vec4, 6> GPURender::GetFrustumPlane(const eng::Camera& cam) {
    const auto corners = GetCameraFarClipPlanePoint(cam);
    const glm::vec3 p = cam.position(), f = cam.forward();
    const glm::vec3 &bl = corners[0], &br = corners[1], &tl = corners[2], &tr = corners[3];
    // The side planes all pass through the camera position, and the order of their corners gives
    // the normals their direction. Near uses -f and far uses +f: with near 1 and far 100, a point
    // 5 ahead gives -4 and -95, both negative and so inside.
    return {GetPlane(p, bl, tl), GetPlane(p, tr, br), GetPlane(p, br, bl), GetPlane(p, tl, tr),
            GetPlane(-f, p + f * cam.nearClip), GetPlane(f, p + f * cam.farClip)};
}

// Flattens the far corners onto the plane and builds a triangle with its tip at the camera's foot
// P. The two sides run through the nearer pair of corners and are lengthened until they are level
// with the farther pair.
std::array<glm::vec3, 3> GPURender::FrustumTriangleAt(const eng::Camera& cam, float height) {
    auto c = GetCameraFarClipPlanePoint(cam);
    for (auto& v : c) v.y = height;
    const glm::vec3 camPos = cam.position();
    const glm::vec3 P(camPos.x, height, camPos.z);
    const glm::vec3 &BL = c[0], &BR = c[1], &TL = c[2], &TR = c[3];
    glm::vec3 F, G, H;
    // F and H become the pair nearer to P, and G the farther corner on the same side as F. Looking
    // up, the bottom corners are the farther ones; looking down or level takes the other branch. F
    // is the left corner in the first branch and the right one in the second, so the first two
    // results change sides.
    if (glm::length(BR - P) > glm::length(TR - P)) {
        F = TL;
        G = BL;
        H = TR;
    } else {
        F = BR;
        G = TR;
        H = BL;
    }
    const float g = glm::length(glm::vec2(F.x - G.x, F.z - G.z));
    glm::vec3 fwd = cam.forward();
    glm::vec3 n(fwd.x, 0.f, fwd.z);
    // Straight down (or up) has no horizontal forward: the picture's top edge points ahead.
    if (glm::length(n) < 1e-6f) {
        const glm::vec3 up = cam.up() * (fwd.y < 0.f ? 1.f : -1.f);
        n = glm::vec3(up.x, 0.f, up.z);
    }
    // With no horizontal direction left, a triangle shrunk to one point is returned instead of
    // normalising a zero vector.
    if (glm::length(n) < 1e-6f) return {P, P, P};
    n = glm::normalize(n);
    auto dir = [&](const glm::vec3& v) {
        const glm::vec3 d = v - P;
        // A corner exactly above or below the camera has no direction from P, so the view's
        // horizontal direction stands in for it.
        return glm::length(d) < 1e-6f ? n : glm::normalize(d);
    };
    const glm::vec3 dF = dir(F);
    const float along = glm::dot(dF, n);
    // Dividing by the forward share turns the depth g into a length along the slanted side. If F
    // lies 3 aside and 4 ahead and g is 4, along is 0.8 and k is 5, which moves F to 6 aside and 8
    // ahead, exactly 4 further forward. A side almost square to the view would divide by nearly
    // zero, so g is used as it is.
    const float k = std::abs(along) < 1e-6f ? g : g / along;
    return {F + dF * k, H + dir(H) * k, P};
}

std::array<glm::vec4, 3> GPURender::GetFrustumTriangle(const eng::Camera& cam) {
    const auto t = FrustumTriangleAt(cam, 0.f);
    return {glm::vec4(t[0], 0.f), glm::vec4(t[1], 0.f), glm::vec4(t[2], 0.f)};
}

std::array<glm::vec3, 3> GPURender::GetFrustumTriangle3(const eng::Camera& cam) {
    return FrustumTriangleAt(cam, cam.position().y);
}

} // namespace GPURender

// The size is the full edge length, and the box is flat: min and max share the centre's height. A
// size of 40 around the origin spans -20 to 20 in x and z. The matrix holds the translation alone,
// so the node's size has to be read from min and max.
Node_Terrain::Node_Terrain(const glm::vec3& centre, float size, Node_Terrain* parentNode, int nodeLevel)
    : level(nodeLevel), parent(parentNode) {
    center = centre;
    min = glm::vec3(centre.x - size / 2.f, centre.y, centre.z - size / 2.f);
    max = glm::vec3(centre.x + size / 2.f, centre.y, centre.z + size / 2.f);
    localToWorld = glm::translate(glm::mat4(1.f), centre);
}

// Copies the bounds one float at a time because Node_CS keeps them as plain scalars to match the
// kernel's 88-byte layout. Level, parent and children stay on the CPU.
Node_CS Node_Terrain::TransToCS() const {
    Node_CS n;
    n.localToWorld = localToWorld;
    for (int i = 0; i < 3; ++i) {
        n.max[i] = max[i];
        n.min[i] = min[i];
    }
    return n;
}

namespace {
std::vector<glm::vec4> planesOf(const eng::Camera& cam) {
    const auto p = GPURender::GPURender::GetFrustumPlane(cam);
    return {p.begin(), p.end()};
}

// The batching rule of every instanced scatter: 1023 from the front while more remain.
void drawBatched(const std::shared_ptr<eng::Mesh>& mesh, const std::shared_ptr<eng::Material>& mat,
                 const std::vector<glm::mat4>& list) {
    // from never passes the list's size, so the unsigned subtraction cannot wrap. With a limit of
    // 1023, a list of 2500 goes out as 1023, 1023 and 454; a list of exactly 1023 is left whole to
    // the last call, and an empty one reaches that call with a count of 0.
    size_t from = 0;
    while (list.size() - from > eng::Graphics::kMaxInstances) {
        eng::Graphics::DrawMeshInstanced(mesh, mat, list.data() + from, eng::Graphics::kMaxInstances);
        from += eng::Graphics::kMaxInstances;
    }
    eng::Graphics::DrawMeshInstanced(mesh, mat, list.data() + from, list.size() - from);
}
} // namespace

// Truncates the root: a block width of 4 gives sqrt(8) = 2.83 and so 2 passes, and 8 gives 4.
// Whether the result is odd or even also decides which buffer drawnBuffer() returns.
int GPUTerrain::TreeLevelFor(int blockWidth) {
    return static_cast<int>(std::sqrt(2.0 * static_cast<double>(blockWidth)));
}

void GPUTerrain::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("gizmosOffset", gizmosOffset);
    f.get("maxLevelShow", maxLevelShow);
    f.get("meshScale", meshScale);
    f.get("BlockWidthPow", BlockWidthPow);
    // Keeps the shift in terrain_BlockWidth() valid and the buffers bounded: the block width stays
    // within 1 to 256, and the tile count derived from it within 4 to 262144.
    BlockWidthPow = std::clamp(BlockWidthPow, 0, 8);
    f.get("_worldScaleFactor", _worldScaleFactor);
    f.get("_RidgeFactor", _RidgeFactor);
    std::string name;
    // Both asset names pass through one string, so the result of get() is tested first; otherwise
    // a failed second read could hand the material's name to the shader loader.
    if (f.get("m_material", name) && !name.empty()) m_material = eng::Material::load(name);
    if (f.get("m_TerrainNodeCullCS", name) && !name.empty()) m_TerrainNodeCullCS = eng::ComputeShader::load(name);
}

// The root spans twice the block width in tiles along each edge. With meshScale 1 and
// BlockWidthPow 2 that is 5 * 4 * 2 = 40 units, or 8 by 8 tiles, which agrees with the tileCount
// of 64. rootNode owns the result, so a pointer returned earlier dangles after another call.
Node_Terrain* GPUTerrain::BuildTerrainNoteTree() {
    rootNode = std::make_unique<Node_Terrain>(object()->transform().position(),
                                              meshScale * 5.f * static_cast<float>(terrain_BlockWidth()) * 2.f, nullptr, 0);
    return rootNode.get();
}

void GPUTerrain::BuildTerrainSubNoteTree(Node_Terrain* parentNode, int level) {
    // Halving ends once a node is no wider than one tile. The test for a tile width of zero or
    // less is needed as well, because a positive width halved again and again would not get down
    // to it.
    if (!parentNode || parentNode->width() <= oneBlockWidth() || oneBlockWidth() <= 0.f) return;
    const float w = parentNode->width();
    const float q = w / 4.f;
    parentNode->childNote.clear();
    ++treeLevel;
    const glm::vec3 c = parentNode->center;
    // The children are half as wide, so their centres lie a quarter of the parent's width away: a
    // parent 40 wide gets children 20 wide at plus and minus 10.
    for (const glm::vec3& o : {glm::vec3(q, 0, q), glm::vec3(q, 0, -q), glm::vec3(-q, 0, -q), glm::vec3(-q, 0, q)})
        parentNode->childNote.push_back(std::make_unique<Node_Terrain>(c + o, w / 2.f, parentNode, level));
    for (auto& child : parentNode->childNote) BuildTerrainSubNoteTree(child.get(), level + 1);
}

// Draws the node's outline at a height set by its level, not by its position, so that nested
// levels appear stacked. Levels above maxLevelShow are red, the others green.
void GPUTerrain::DrawNode(const Node_Terrain& node) const {
    const float y = gizmosOffset * static_cast<float>(node.level);
    const glm::vec4 colour = node.level > maxLevelShow ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 1, 0, 1);
    const glm::vec3 a(node.min.x, y, node.min.z), b(node.max.x, y, node.min.z), c(node.max.x, y, node.max.z),
        d(node.min.x, y, node.max.z);
    eng::DebugLines::add(a, b, colour);
    eng::DebugLines::add(b, c, colour);
    eng::DebugLines::add(c, d, colour);
    eng::DebugLines::add(d, a, colour);
}

// Visits a node before its children, so children that the action adds to the node it was given are
// visited too. The action must not change the child list of an ancestor, which is being iterated
// at that moment.
void GPUTerrain::ForeachTree(Node_Terrain& node, const std::function<void(Node_Terrain&)>& action) {
    action(node);
    for (auto& c : node.childNote) ForeachTree(*c, action);
}

void GPUTerrain::SafeDraw(const std::vector<glm::mat4>& list) { drawBatched(m_mesh, m_material, list); }

void GPUTerrain::onEnable() {
    // A mesh set in code is kept. Otherwise the MeshCreater may not have been enabled yet, so its
    // mesh is built here on demand.
    if (!m_mesh)
        if (auto* maker = object()->getComponent<MeshCreater>()) m_mesh = maker->m_mesh ? maker->m_mesh : maker->Build();
    const int bw = terrain_BlockWidth();
    tileCount = bw * bw * 4;
    treeLevel = TreeLevelFor(bw);
    eng::logInfo("treeLevel-->{}", treeLevel);
    BuildTerrainNoteTree();
    if (m_TerrainNodeCullCS) kernalIndex = m_TerrainNodeCullCS->FindKernel("CSMain");
    m_MaterialPropertyBlock = std::make_shared<eng::MaterialPropertyBlock>();
    const uint32_t indexCount = m_mesh ? static_cast<uint32_t>(m_mesh->indices().size()) : 0u;
    // The usual indexed indirect record: index count, instance count, first index, base vertex and
    // first instance, 20 bytes in all. The instance count at byte 4 is a starting value that
    // update() overwrites; without a mesh the index count is 0.
    const uint32_t argsData[5] = {indexCount, static_cast<uint32_t>(tileCount), 0u, 0u, 0u};
    frameBufferIndirect = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, 20, "frameBufferIndirect");
    frameBufferIndirect->setData(argsData, sizeof(argsData));
    const size_t cap = static_cast<size_t>(tileCount);
    frameBufferAppend = eng::AppendBuffer::Create(cap, sizeof(Node_CS), "frameBufferAppend");
    frameInputBufferA = eng::AppendBuffer::Create(cap, sizeof(Node_CS), "frameInputBufferA");
    frameInputBufferB = eng::AppendBuffer::Create(cap, sizeof(Node_CS), "frameInputBufferB");
    const Node_CS root = rootNode->TransToCS();
    eng::AppendBuffer::SetData(*frameInputBufferA, &root, 1, sizeof(Node_CS));
    if (m_TerrainNodeCullCS) {
        m_TerrainNodeCullCS->SetBuffer(kernalIndex, "frameInputBufferA", frameInputBufferA);
        m_TerrainNodeCullCS->SetBuffer(kernalIndex, "frameInputBufferB", frameInputBufferB);
    }
}

void GPUTerrain::onDisable() {
    // Released here, unlike the buffers' first form, so enabling again does not leak them; the
    // shared culling shader lets go of them too.
    if (m_TerrainNodeCullCS)
        for (const char* name : {"frameInputBufferA", "frameInputBufferB", "frameBufferAppend"})
            m_TerrainNodeCullCS->SetBuffer(kernalIndex, name, nullptr);
    // update() tests frameBufferAppend and frameBufferIndirect, so from here on it returns before
    // it binds anything.
    frameInputBufferA.reset();
    frameInputBufferB.reset();
    frameBufferAppend.reset();
    frameBufferIndirect.reset();
}

// Must agree with the swapping in update(). For a treeLevel of 2 the last pass is p = 1, which
// reads B, and an even level returns B; for 3 it is p = 2, which reads A.
const std::shared_ptr<eng::GpuBuffer>& GPUTerrain::drawnBuffer() const {
    return treeLevel % 2 == 1 ? frameInputBufferA : frameInputBufferB;
}

void GPUTerrain::update() {
    if (!frameBufferAppend || !frameBufferIndirect || !m_TerrainNodeCullCS || kernalIndex < 0) return;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    m_MaterialPropertyBlock->SetFloat("_RidgeFactor", _RidgeFactor);
    m_MaterialPropertyBlock->SetFloat("_worldScaleFactor", _worldScaleFactor);
    eng::ComputeShader& cs = *m_TerrainNodeCullCS;
    cs.SetVectorArray("planes", planesOf(*cam));
    eng::AppendBuffer::ResetCounter(*frameBufferAppend);
    cs.SetBuffer(kernalIndex, "frameBufferAppend", frameBufferAppend);
    cs.SetFloat("tileWidth", oneBlockWidth());
    for (int p = 0; p < treeLevel; ++p) {
        cs.SetInt("instanceCount", tileCount);
        // The two buffers trade roles from pass to pass, but the shader's names do not: its
        // frameInputBufferA slot gets the buffer being read and frameInputBufferB the one being
        // written.
        auto& out = p % 2 == 0 ? frameInputBufferB : frameInputBufferA;
        auto& in = p % 2 == 0 ? frameInputBufferA : frameInputBufferB;
        // The target still carries the count of its earlier use, and appending would continue
        // behind those entries.
        eng::AppendBuffer::ResetCounter(*out);
        cs.SetBuffer(kernalIndex, "frameInputBufferA", in);
        cs.SetBuffer(kernalIndex, "frameInputBufferB", out);
        cs.Dispatch(kernalIndex, 1 << p, 1, 1);
    }
    const auto& drawn = drawnBuffer();
    // The material knows this slot as frameBufferAppend, yet it receives one of the two swapped
    // buffers, not the member of that name.
    m_MaterialPropertyBlock->SetBuffer("frameBufferAppend", drawn);
    // Byte 4 of the record is its instance count. The copy has to follow the last pass and precede
    // the draw.
    eng::AppendBuffer::CopyCount(*drawn, *frameBufferIndirect, 4);
    eng::Graphics::DrawMeshInstancedIndirect(m_mesh, m_material, m_bounds, frameBufferIndirect, 0, m_MaterialPropertyBlock,
                                             object()->layer());
}

void GPUObject::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    std::string name;
    if (f.get("instanceMaterial", name) && !name.empty()) instanceMaterial = eng::Material::load(name);
    if (f.get("compute", name) && !name.empty()) compute = eng::ComputeShader::load(name);
    f.get("ifEditorMode", ifEditorMode);
    f.get("subMeshIndex", subMeshIndex);
    f.get("objectSize", objectSize);
    if (f.get("instanceMesh", name) && !name.empty()) instanceMesh = ModelMesh(name);
    // Entries that cannot be read are not added, so the list may be shorter than the field. Buffer
    // sizes and counts are taken from the list itself.
    if (const nlohmann::json* list = f.find("allObjectList"); list) {
        if (!list->is_array()) f.reject("allObjectList", "needs a list of matrices");
        else
            for (const auto& e : *list) {
                glm::mat4 m;
                if (ReadInstanceMatrix(e, 1.f, m)) allObjectList.push_back(m);
                else f.reject("allObjectList", "an entry is neither 3 nor 16 numbers");
            }
    }
}

// onEnable() stores the result in args, so a later change of subMeshIndex does not reach the draw
// until args is filled and uploaded again. Without a mesh the record is a default one.
eng::SubMesh GPUObject::drawnSubMesh() const {
    if (!instanceMesh) return {};
    if (subMeshIndex < 0 || static_cast<size_t>(subMeshIndex) >= instanceMesh->subMeshCount()) {
        eng::logError("GPUObject: sub-mesh {} of {} is not there; sub-mesh 0 is drawn", subMeshIndex, instanceMesh->name());
        return instanceMesh->subMesh(0);
    }
    return instanceMesh->subMesh(static_cast<size_t>(subMeshIndex));
}

// Creates the matrix buffer anew because its size follows the list. The capacity of cullResult is
// set in onEnable(), not here, so a longer list needs more than this call.
void GPUObject::UpdateBuffers() {
    localToWorldMatrixBuffer.reset();
    localToWorldMatrixBuffer = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage,
                                                                allObjectList.size() * sizeof(glm::mat4), "input");
    localToWorldMatrixBuffer->setData(allObjectList.data(), allObjectList.size() * sizeof(glm::mat4));
    if (argsBuffer) argsBuffer->setData(args.data(), sizeof(uint32_t) * 5);
}

void GPUObject::onEnable() {
    if (allObjectList.empty()) return;
    instanceCount = static_cast<int>(allObjectList.size());
    if (compute) kernel = compute->FindKernel("ViewPortCulling");
    mainCamera = eng::Camera::main();
    // Sized for the case in which every instance passes the culling.
    cullResult = eng::AppendBuffer::Create(allObjectList.size(), sizeof(glm::mat4), "cullresult");
    // The record names the sub-mesh drawn: its index count, first index and base vertex.
    const eng::SubMesh part = drawnSubMesh();
    args = {part.indexCount, static_cast<uint32_t>(allObjectList.size()), part.indexStart,
            static_cast<uint32_t>(part.baseVertex), 0u};
    // onDisable() leaves this buffer alone, so it is reused on the next enabling. It has to exist
    // before UpdateBuffers(), which uploads args only if it finds it.
    if (!argsBuffer) argsBuffer = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, 20, "args");
    UpdateBuffers();
}

void GPUObject::onDisable() {
    if (compute) {
        compute->SetBuffer(kernel, "input", nullptr);
        compute->SetBuffer(kernel, "cullresult", nullptr);
    }
    localToWorldMatrixBuffer.reset();
    cullResult.reset();
}

void GPUObject::update() {
    if (allObjectList.empty() || ifEditorMode || !compute || kernel < 0 || !cullResult || !localToWorldMatrixBuffer) return;
    if (!mainCamera) mainCamera = eng::Camera::main();
    eng::Camera* cam = mainCamera.get();
    if (!cam) return;
    compute->SetVectorArray("planes", planesOf(*cam));
    compute->SetBuffer(kernel, "input", localToWorldMatrixBuffer);
    eng::AppendBuffer::ResetCounter(*cullResult);
    compute->SetBuffer(kernel, "cullresult", cullResult);
    auto block = std::make_shared<eng::MaterialPropertyBlock>();
    block->SetBuffer("positionBuffer", cullResult);
    compute->SetInt("instanceCount", static_cast<int>(allObjectList.size()));
    // The group count grows with the list: 100 instances give 1 group and 1000 give 1000 / 640 + 1
    // = 2.
    compute->Dispatch(kernel, GroupsFor(static_cast<int>(allObjectList.size())), 1, 1);
    // argsBuffer needs no test of its own: onEnable() creates it along with cullResult, which was
    // checked above.
    eng::AppendBuffer::CopyCount(*cullResult, *argsBuffer, 4);
    eng::Graphics::DrawMeshInstancedIndirect(instanceMesh, instanceMaterial,
                                             BoundsOf(glm::vec3(0.f), glm::vec3(100.f)), argsBuffer, 0, block,
                                             object()->layer());
}
