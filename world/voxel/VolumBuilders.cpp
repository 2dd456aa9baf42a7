/*
 * Turns voxels, each with the states of its neighbours, into child objects that carry mesh
 * renderers, skipping sides whose neighbour is solid. One builder lays a plain quad on each open
 * face and the other picks random wall and floor pieces and decorates them. Both need
 * InitializeMapPrefab first, since it clears the old children and makes the roots that
 * InitGameObjectStruct hangs its pieces on; InitializeOver ends a build. Separately, DrawElement
 * draws stored matrices as instances, with one cached batch per element type.
 */
#include "world/voxel/VolumBuilders.h"

#include "engine/base/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "world/block/BlockFieldPainters.h"
#include "world/voxel/VoxelMeshes.h"

#include <cmath>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(DungeonMapElement, "DungeonMapElement");
ENG_REGISTER_COMPONENT(BlockMapRender, "BlockMapRender");
ENG_REGISTER_COMPONENT(DungeonMapRender, "DungeonMapRender");

// Any value other than floor reads as "wall". The text ends up in the names of the face objects.
const char* dungeonElementName(DungeonElement e) { return e == DungeonElement::floor ? "floor" : "wall"; }

namespace {
// The cast drops the fraction, so 2.0 and 2.7 are both solid while 1.99 and 3.0 are not. Every
// state that is not solid counts as open and gets a face.
bool solid(float state) { return static_cast<int>(state) == 2; }

// Destroys at once every object below o.
void clearChildren(eng::Object* o) {
    while (o->childCount() > 0) eng::Object::destroyImmediate(o->child(o->childCount() - 1));
}

// Position and rotation are reset after parenting, so the new root sits exactly on its parent's
// origin. The quaternion takes w first, which makes (1, 0, 0, 0) the identity.
eng::Object* makeRoot(const std::string& name, eng::Object* parent) {
    eng::Object* r = eng::Object::create(name, parent);
    r->transform().setLocalPosition(glm::vec3(0.f));
    r->transform().setLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    return r;
}

// The rotation that turns +y onto dir.
glm::quat upTo(const glm::vec3& dir) {
    // dir must not be zero, because normalizing a zero vector gives NaN. Its length is otherwise
    // free.
    const glm::vec3 d = glm::normalize(dir);
    const float c = glm::dot(glm::vec3(0.f, 1.f, 0.f), d);
    // When dir is nearly parallel to +y the cross product below shrinks towards zero and gives no
    // usable axis, so both ends are handled apart: no turn for up, half a turn about x for down.
    // For dir (1, 0, 0), c is 0 and the result is 90 degrees about (0, 0, -1).
    if (c > 0.9999f) return glm::quat(1.f, 0.f, 0.f, 0.f);
    if (c < -0.9999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(1.f, 0.f, 0.f));
    return glm::angleAxis(std::acos(c), glm::normalize(glm::cross(glm::vec3(0.f, 1.f, 0.f), d)));
}

// Anything but a string gives null, which addRenderer accepts.
std::shared_ptr<eng::Material> readMaterial(const nlohmann::json& j) {
    return j.is_string() ? eng::Material::load(j.get<std::string>()) : nullptr;
}

// Entries that yield no material are dropped, so the result can be shorter than the template's
// list and positions need not match. A missing key gives an empty list.
std::vector<std::shared_ptr<eng::Material>> readMaterials(const eng::Fields& f, const char* key) {
    std::vector<std::shared_ptr<eng::Material>> out;
    if (const nlohmann::json* list = f.find(key); list && list->is_array())
        for (const auto& n : *list)
            if (auto m = readMaterial(n)) out.push_back(std::move(m));
    return out;
}

// A template because the floor and wall groups share these field names but no base class. Fields
// that only one of them has are read by the caller.
template <typename Group>
void readGroupCommon(const nlohmann::json& j, Group& g, const std::string& templateName) {
    eng::Fields f(j, templateName);
    f.get("probability", g.probability);
    if (const nlohmann::json* m = f.find("m_mesh")) g.m_mesh = voxel::meshFromShapes(*m, "Element", templateName);
    if (const nlohmann::json* m = f.find("m_material")) g.m_material = readMaterial(*m);
    f.get("localScale", g.localScale);
    f.get("centerOffset", g.centerOffset);
}

// A null material leaves the renderer's material untouched. The mesh is handed over even when
// null.
eng::MeshRenderer* addRenderer(eng::Object* o, std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> mat,
                               bool shadows) {
    auto* r = o->addComponent<eng::MeshRenderer>();
    r->setMesh(std::move(mesh));
    if (mat) r->setSharedMaterial(std::move(mat));
    r->castShadows = shadows;
    return r;
}

// Returns a reference, so the name for a null mesh has to be a static string that outlives the
// call.
const std::string& meshName(const std::shared_ptr<eng::Mesh>& m) {
    static const std::string none;
    return m ? m->name() : none;
}
} // namespace

// ---- BlockMapRender ----

void BlockMapRender::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    if (const nlohmann::json* m = f.find("m_material")) m_material = readMaterial(*m);
    f.get("mapPrefabName", mapPrefabName);
    f.get("CastShadowCastingMode", CastShadowCastingMode);
    f.get("meshOffset", meshOffset);
}

// faceMeshes is keyed by object address, so it must be emptied together with the objects it refers
// to. Every child of this object goes, including ones the builder did not make.
void BlockMapRender::ClearSubObject() {
    faceMeshes.clear();
    clearChildren(object());
}

void BlockMapRender::InitializeMapPrefab() {
    ClearSubObject();
    mapRoot = makeRoot(mapPrefabName, object());
    floorRoot = makeRoot("floorRoot", mapRoot.get());
    objectCount = 0;
}

VolumFaceMesh BlockMapRender::GetQuadMesh() {
    VolumFaceMesh f;
    const std::vector<glm::vec3> pos = {{-1, 0, 1}, {1, 0, 1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1}};
    f.uv0 = {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}};
    f.tangents.assign(6, glm::vec4(0.f, 0.f, 1.f, 0.f));
    std::vector<eng::Vertex> v(6);
    for (size_t i = 0; i < 6; ++i) {
        v[i].position = pos[i];
        v[i].uv = glm::vec2(f.uv0[i]);
        v[i].uv1 = {-1.f, 0.f};
        v[i].normal = v[i].smoothNormal = {0.f, 1.f, 0.f};
    }
    f.mesh = std::make_shared<eng::Mesh>("_TempMesh_0000");
    f.mesh->set(std::move(v), {0, 1, 2, 3, 4, 5});
    f.mesh->setHasUV1(true);
    return f;
}

// Built on the first call and shared afterwards; the uv0 and tangents of the temporary face are
// not kept.
const std::shared_ptr<eng::Mesh>& BlockMapRender::m_mesh() {
    if (!_mesh) {
        VolumFaceMesh q = GetQuadMesh();
        _mesh = q.mesh;
        _mesh->setName("BlockMapRender_TempMesh");
    }
    return _mesh;
}

// Eight vertices run around the rim, corners at even indices and edge midpoints at odd ones, with
// the centre at index 8. n holds the states at +x, -x, +z, -z; n1 holds the corners (-x, +z), (+x,
// +z), (+x, -z), (-x, -z).
VolumFaceMesh BlockMapRender::GetQuadMeshTop(const glm::vec4& n, const glm::vec4& n1) {
    eng::logInfo("GetQuadMeshTop-->({}, {}, {}, {})", n1.x, n1.y, n1.z, n1.w);
    const bool px = solid(n.x), mx = solid(n.y), pz = solid(n.z), mz = solid(n.w);
    const std::vector<glm::vec3> pos = {{-1, 0, -1}, {-1, 0, 0}, {-1, 0, 1}, {0, 0, 1}, {1, 0, 1},
                                        {1, 0, 0},   {1, 0, -1}, {0, 0, -1}, {0, 0, 0}};
    // A midpoint is flagged when its side is solid, a corner only when both adjoining sides are
    // solid and its own state is above 1. With +x and +z solid and n1.y = 2, vertices 3, 4 and 5
    // are flagged; with n1.y = 1, only 3 and 5. The centre is always flagged.
    const bool flags[9] = {mz && mx && n1.w > 1.f, mx, pz && mx && n1.x > 1.f, pz, pz && px && n1.y > 1.f,
                           px, mz && px && n1.z > 1.f, mz, true};
    VolumFaceMesh f;
    std::vector<eng::Vertex> v(9);
    for (size_t i = 0; i < 9; ++i) {
        v[i].position = pos[i];
        f.uv0.emplace_back((pos[i].x + 1.f) / 2.f, (pos[i].z + 1.f) / 2.f, 0.f);
        v[i].uv1 = {flags[i] ? 1.f : 0.f, 0.f};
        f.tangents.emplace_back(0.f, 0.f, 1.f, 0.f);
        v[i].uv = glm::vec2(f.uv0.back());
        v[i].normal = v[i].smoothNormal = {0.f, 1.f, 0.f};
    }
    std::vector<uint32_t> tri;
    // A fan around vertex 8: seven triangles here, from (0, 1, 8) to (6, 7, 8), then (7, 0, 8)
    // closes the ring.
    for (uint32_t i = 0; i < 7; ++i) tri.insert(tri.end(), {i, i + 1, 8});
    tri.insert(tri.end(), {7, 0, 8});
    const glm::vec4 zero(0.f);
    f.mesh = std::make_shared<eng::Mesh>(fmt::format("_TempMesh_{}-{}-{}-{}", zero.x, zero.y, zero.z, zero.w));
    f.mesh->set(std::move(v), std::move(tri));
    f.mesh->setHasUV1(true);
    return f;
}

// offset is measured from the voxel's centre, and dir is the way the quad's +y should face. Solid
// neighbours and a null root produce nothing and are not counted.
void BlockMapRender::InitVolumElement(float state, const VolumFaceMesh& mesh, eng::Object* root, const glm::vec3& offset,
                                      const glm::vec3& dir, float scale, DungeonElement elementType) {
    if (solid(state) || !root) return;
    eng::Object* o = eng::Object::create(voxel::vectorName(offset) + "--" + dungeonElementName(elementType), root);
    o->transform().setLocalPosition(glm::vec3(0.f));
    o->transform().setLocalScale(glm::vec3(scale));
    o->transform().setRotation(upTo(dir));
    addRenderer(o, mesh.mesh, m_material, CastShadowCastingMode);
    o->transform().translate(offset + meshOffset);
    faceMeshes[o] = mesh;
    ++objectCount;
}

// neighbor holds the states at +x, -x, +z, -z and neighbor2 those above and below. A voxel
// enclosed on all six sides returns before an object is made, so buried voxels cost no empty
// parents.
void BlockMapRender::InitGameObjectStruct(int index, const GPU_Volum& v, float blockLength) {
    if (solid(v.neighbor.x) && solid(v.neighbor.y) && solid(v.neighbor.z) && solid(v.neighbor.w) && solid(v.neighbor2.x) &&
        solid(v.neighbor2.y))
        return;
    if (!floorRoot || !mapRoot) return;
    eng::Object* vo = eng::Object::create("Volum-" + std::to_string(index), floorRoot.get());
    vo->transform().setPosition(mapRoot->transform().position() + v.pos());
    // The quad is 2 wide, so half the block length serves both as scale and as distance from the
    // centre. For blockLength 1, h is 0.5: each face is 2 * 0.5 = 1 wide and lies 0.5 out.
    const float h = blockLength / 2.f;
    // The five side and bottom faces of this voxel share one mesh, so a change to it shows on all
    // of them. The top needs its own because its flags depend on the neighbours.
    const VolumFaceMesh side = GetQuadMesh();
    InitVolumElement(v.neighbor.x, side, vo, {h, 0, 0}, {1, 0, 0}, h, DungeonElement::wall);
    InitVolumElement(v.neighbor.y, side, vo, {-h, 0, 0}, {-1, 0, 0}, h, DungeonElement::wall);
    InitVolumElement(v.neighbor.z, side, vo, {0, 0, h}, {0, 0, 1}, h, DungeonElement::wall);
    InitVolumElement(v.neighbor.w, side, vo, {0, 0, -h}, {0, 0, -1}, h, DungeonElement::wall);
    InitVolumElement(v.neighbor2.y, side, vo, {0, -h, 0}, {0, -1, 0}, h, DungeonElement::floor);
    InitVolumElement(v.neighbor2.x, GetQuadMeshTop(v.neighbor, v.neighbor1), vo, {0, h, 0}, {0, 1, 0}, h,
                     DungeonElement::floor);
}

void BlockMapRender::InitializeOver() {
    eng::logInfo("{}", objectCount);
    objectCount = 0;
}

// ---- Decoration groups ----

glm::vec3 FloorElementGroup::GetRandomEulerAngle(eng::Random& r) const {
    return {0.f, r.range(randomYAngleRange.x, randomYAngleRange.y), 0.f};
}

// x and y of randomXZRange bound the x offset, z and w the z offset. Drawing in two statements
// fixes the order of the random numbers, which a seeded layout depends on.
glm::vec3 FloorElementGroup::GetRandomLocalPos(eng::Random& r) const {
    const float x = r.range(randomXZRange.x, randomXZRange.y);
    const float z = r.range(randomXZRange.z, randomXZRange.w);
    return centerOffset + glm::vec3(x, 0.f, z);
}

// ---- DungeonMapRender ----

void DungeonMapRender::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("CastShadowCastingMode", CastShadowCastingMode);
    f.get("ifReciveShadow", ifReciveShadow);
    f.get("underZeroFloorCount", underZeroFloorCount);
    f.get("mapPrefabName", mapPrefabName);
    if (const nlohmann::json* m = f.find("meshFloorList")) meshFloorList = voxel::meshListFromShapes(*m, ctx.name);
    materialFloorList = readMaterials(f, "materialFloorList");
    f.get("meshFloorOffset", meshFloorOffset);
    f.get("meshFloorRotation", meshFloorRotation);
    if (const nlohmann::json* list = f.find("floorElementGroupList"); list && list->is_array())
        for (const auto& j : *list) {
            FloorElementGroup g;
            readGroupCommon(j, g, ctx.name);
            eng::Fields gf(j, ctx.name);
            gf.get("randomYAngleRange", g.randomYAngleRange);
            gf.get("randomXZRange", g.randomXZRange);
            floorElementGroupList.push_back(std::move(g));
        }
    if (const nlohmann::json* m = f.find("meshWallList")) meshWallList = voxel::meshListFromShapes(*m, ctx.name);
    materialWallList = readMaterials(f, "materialWallList");
    f.get("meshWallOffset", meshWallOffset);
    f.get("meshWallRotation", meshWallRotation);
    // Order matters here: InitWallElement tries the groups in list order and stops at the first
    // that passes.
    if (const nlohmann::json* list = f.find("wallElementGroupList"); list && list->is_array())
        for (const auto& j : *list) {
            WallElementGroup g;
            readGroupCommon(j, g, ctx.name);
            wallElementGroupList.push_back(std::move(g));
        }
    int seed = 0;
    // Without a seed in the template the generator keeps the state it already has.
    if (f.get("seed", seed)) random.seed(static_cast<uint64_t>(seed));
}

void DungeonMapRender::ClearSubObject() { clearChildren(object()); }

void DungeonMapRender::InitializeMapPrefab() {
    ClearSubObject();
    mapRoot = makeRoot(mapPrefabName, object());
    floorRoot = makeRoot("floorRoot", mapRoot.get());
    floorElementRoot = makeRoot("floorElementRoot", mapRoot.get());
    wallRoot = makeRoot("wallRoot", mapRoot.get());
    wallElementRoot = makeRoot("wallElementRoot", mapRoot.get());
}

// Positions are world positions. Each wall stands half a block out and faces back to the centre:
// with the root at the origin, v.pos() (4, 0, 0) and blockLength 2, the +x wall is at (5, 0, 0)
// facing -x. The floor piece starts at the voxel's centre, so meshFloorOffset has to bring it
// down. The state above is not used, so no ceiling is made.
void DungeonMapRender::InitGameObjectStruct(int, const GPU_Volum& v, float blockLength) {
    eng::logInfo("GPU_Volum->{}", voxel::vectorName(v.pos()));
    if (!mapRoot) return;
    const glm::vec3 base = mapRoot->transform().position() + v.pos();
    InitVolumElement(v.neighbor.x, wallRoot.get(), base + glm::vec3(0.5f, 0, 0) * blockLength, {-1, 0, 0}, DungeonElement::wall);
    InitVolumElement(v.neighbor.y, wallRoot.get(), base + glm::vec3(-0.5f, 0, 0) * blockLength, {1, 0, 0}, DungeonElement::wall);
    InitVolumElement(v.neighbor.z, wallRoot.get(), base + glm::vec3(0, 0, 0.5f) * blockLength, {0, 0, -1}, DungeonElement::wall);
    InitVolumElement(v.neighbor.w, wallRoot.get(), base + glm::vec3(0, 0, -0.5f) * blockLength, {0, 0, 1}, DungeonElement::wall);
    InitVolumElement(v.neighbor2.y, floorRoot.get(), base, {0, 0, 1}, DungeonElement::floor);
}

void DungeonMapRender::InitVolumElement(float state, eng::Object* root, const glm::vec3& position, const glm::vec3& forward,
                                        DungeonElement type) {
    eng::logInfo("Volum-Part->{}", voxel::vectorName(position));
    if (solid(state) || !root) return;
    eng::Object* o = eng::Object::create(voxel::vectorName(position), root);
    o->transform().setPosition(position);
    o->transform().lookAlong(forward);
    const bool wall = type == DungeonElement::wall;
    const auto& meshes = wall ? meshWallList : meshFloorList;
    const auto& mats = wall ? materialWallList : materialFloorList;
    const glm::vec3 off = wall ? meshWallOffset : meshFloorOffset;
    // An empty list leaves that part out.
    std::shared_ptr<eng::Mesh> mesh = meshes.empty() ? nullptr : meshes[static_cast<size_t>(random.range(static_cast<int>(meshes.size())))];
    std::shared_ptr<eng::Material> mat = mats.empty() ? nullptr : mats[static_cast<size_t>(random.range(static_cast<int>(mats.size())))];
    auto* r = addRenderer(o, std::move(mesh), std::move(mat), CastShadowCastingMode);
    r->receiveShadows = ifReciveShadow;
    eng::Transform& t = o->transform();
    // The offset runs along the piece's own axes, so it must follow lookAlong; one meshWallOffset
    // then suits all four wall directions.
    t.setPosition(position + t.forward() * off.z + t.up() * off.y + t.right() * off.x);
    if (wall) InitWallElement(o);
    else InitFloorElement(o);
}

// Each group rolls on its own, so one floor can get several decorations or none. A roll of 0
// passes at probability 0, 99 always passes, and a negative value turns the group off.
void DungeonMapRender::InitFloorElement(eng::Object* target) {
    for (const FloorElementGroup& g : floorElementGroupList) {
        const int r = random.range(100);
        if (g.probability < r) continue;
        eng::Object* o = eng::Object::create(target->name() + "--" + meshName(g.m_mesh), floorElementRoot.get());
        // The offset is added in world axes, so the floor piece's rotation does not turn it.
        o->transform().setPosition(target->transform().position() + g.GetRandomLocalPos(random));
        o->transform().setLocalEulerAngles(g.GetRandomEulerAngle(random));
        o->transform().setLocalScale(g.localScale);
        addRenderer(o, g.m_mesh, g.m_material, false);
    }
}

// Groups share one chance in sequence: with two groups at probability 49, the first is placed on
// 50% of walls and the second on half of the rest, 25%.
void DungeonMapRender::InitWallElement(eng::Object* target) {
    for (const WallElementGroup& g : wallElementGroupList) {
        const int r = random.range(100);
        if (g.probability < r) continue;
        // Starts as a child of the wall so that centerOffset and the identity rotation are read in
        // the wall's frame; only then does it move under wallElementRoot.
        eng::Object* o = eng::Object::create(target->name() + "--" + meshName(g.m_mesh), target);
        o->transform().setLocalPosition(g.centerOffset);
        o->transform().setLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        o->transform().setLocalScale(g.localScale);
        o->setParent(wallElementRoot.get(), true);
        addRenderer(o, g.m_mesh, g.m_material, false);
        return;
    }
}

// Slot 0 of offsetMatrix belongs to the floor and slot 1 to walls; a slot the list does not reach
// gives the identity.
glm::mat4 DungeonMapRender::GetElementOffset(DungeonElement e) const {
    const size_t i = e == DungeonElement::floor ? 0 : 1;
    return i < offsetMatrix.size() ? offsetMatrix[i] : glm::mat4(1.f);
}

// Angles are in degrees. A vector is turned about z first, then y, then x, with the z angle
// negated: (0, 0, 90) takes +x to -y.
glm::mat4 DungeonMapRender::GetElementRotation(const glm::vec3& e) {
    const glm::mat4 I(1.f);
    return glm::rotate(I, glm::radians(e.x), {1, 0, 0}) * glm::rotate(I, glm::radians(e.y), {0, 1, 0}) *
           glm::rotate(I, glm::radians(-e.z), {0, 0, 1});
}

int DungeonMapRender::DrawElement(const std::shared_ptr<eng::Mesh>& mesh, const std::shared_ptr<eng::Material>& material,
                                  DungeonElement type) {
    auto it = DungeonMapElementDic.find(type);
    if (it == DungeonMapElementDic.end() || !material) return 0;
    material->setKeyword("SHADOWRECEP", ifReciveShadow);
    // All matrices of the type in one call; drawn again only when they changed.
    ElementDraw& d = m_elementDraws[type];
    // The matrices are compared by value, so editing the dictionary in place is noticed. On the
    // first call batches is empty, which also counts as a change.
    if (d.batches.size() != 1 || d.batches[0] != it->second) {
        d.batches = {it->second};
        d.drawer->invalidate();
    }
    return GPU_InstancePainter::SafeDraw(material, mesh, d.batches, d.drawer.get()) > 0 ? static_cast<int>(it->second.size()) : 0;
}

// Only hides the drawers; the cached batches stay until onDestroy, where clearing the map also
// destroys the drawers it owns.
void DungeonMapRender::onDisable() {
    for (auto& [type, d] : m_elementDraws) d.drawer->hide();
}

void DungeonMapRender::onDestroy() { m_elementDraws.clear(); }
