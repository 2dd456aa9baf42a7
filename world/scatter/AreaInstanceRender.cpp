/*
 * Draws one mesh at many places with instanced calls, either at all the stored matrices or at
 * those a space division finds in the main camera's view. For an area, load collects the mesh,
 * material and matrices; enabling it starts a task that copies the matrices into a
 * QuadtreeDivision on the next frame, and update draws once that task has raised initeOver.
 * GrassRoot draws the same way but takes its matrices from a loaded division and builds the tree
 * directly on enabling. BoxBackgroundRender extends the area with two marker boxes.
 */
#include "world/scatter/AreaInstanceRender.h"

#include "engine/anim/ModelAsset.h"
#include "engine/base/Log.h"
#include "engine/debug/DebugLines.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/resource/Fields.h"
#include "engine/resource/Resources.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(AreaInstanceRender, "AreaInstanceRender");
ENG_REGISTER_COMPONENT(GrassRoot, "GrassRoot");
ENG_REGISTER_COMPONENT(BoxBackgroundRender, "BoxBackgroundRender");

namespace {
// Appends a part and then its children, depth first, to one shared vertex and index list. A part
// without a mesh still passes its pose down, so the children of an empty group are placed
// correctly.
void mergePart(const eng::ModelAsset::Part& p, const glm::mat4& parent, std::vector<eng::Vertex>& v,
               std::vector<uint32_t>& idx, std::vector<eng::SubMesh>& parts) {
    const glm::mat4 local = glm::translate(glm::mat4(1.f), p.position) * glm::mat4_cast(eng::eulerDegrees(p.rotation)) *
                            glm::scale(glm::mat4(1.f), p.scale);
    const glm::mat4 m = parent * local;
    if (p.mesh) {
        // Normals take the inverse transpose because an uneven scale would tilt them: under scale
        // (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
        // Taken before this part's vertices go in, so its indices can be shifted into the merged
        // list: after a part of 24 vertices, index 0 becomes 24.
        const uint32_t base = static_cast<uint32_t>(v.size());
        for (eng::Vertex x : p.mesh->vertices()) {
            x.position = glm::vec3(m * glm::vec4(x.position, 1.f));
            x.normal = glm::normalize(n * x.normal);
            x.smoothNormal = glm::normalize(n * x.smoothNormal);
            v.push_back(x);
        }
        const uint32_t first = static_cast<uint32_t>(idx.size());
        for (uint32_t i : p.mesh->indices()) idx.push_back(base + i);
        parts.push_back({first, static_cast<uint32_t>(idx.size()) - first, 0});
    }
    for (const auto& c : p.children) mergePart(c, m, v, idx, parts);
}
} // namespace

std::shared_ptr<eng::Mesh> ModelMesh(std::string_view modelName) {
    static std::map<std::string, std::shared_ptr<eng::Mesh>, std::less<>> cache;
    if (auto it = cache.find(modelName); it != cache.end()) return it->second;
    std::shared_ptr<eng::Mesh> mesh;
    if (auto model = eng::ModelAsset::load(modelName)) {
        std::vector<eng::Vertex> v;
        std::vector<uint32_t> idx;
        std::vector<eng::SubMesh> parts;
        mergePart(model->root(), glm::mat4(1.f), v, idx, parts);
        if (!idx.empty()) {
            mesh = std::make_shared<eng::Mesh>(std::string(modelName));
            mesh->set(std::move(v), std::move(idx));
            mesh->setSubMeshes(std::move(parts));
        } else {
            eng::logError("model {} has no shapes to draw", modelName);
        }
    }
    // A null result is stored too, so a name that failed is not loaded again. The cache keeps each
    // mesh alive, and callers share it, so a change made through one is seen by the others.
    cache.emplace(std::string(modelName), mesh);
    return mesh;
}

void SafeDrawInstanced(const std::shared_ptr<eng::Mesh>& mesh, const std::shared_ptr<eng::Material>& mat,
                       const std::vector<glm::mat4>& list, bool castShadows, int layer,
                       const std::shared_ptr<eng::MaterialPropertyBlock>& properties) {
    size_t from = 0;
    // The test is strict, which leaves a full last batch to the final call: at 1023 a call, 2500
    // matrices go out as 1023, 1023 and 454, and 2046 as two calls of 1023.
    while (list.size() - from > eng::Graphics::kMaxInstances) {
        eng::Graphics::DrawMeshInstanced(mesh, mat, list.data() + from, eng::Graphics::kMaxInstances, properties,
                                         castShadows, layer);
        from += eng::Graphics::kMaxInstances;
    }
    eng::Graphics::DrawMeshInstanced(mesh, mat, list.data() + from, list.size() - from, properties, castShadows, layer);
}

bool ReadBounds(const nlohmann::json& j, eng::Bounds& out) {
    if (!j.is_object()) return false;
    auto vec = [&](const char* k, glm::vec3& v) {
        auto it = j.find(k);
        if (it == j.end() || !it->is_array() || it->size() != 3) return false;
        for (int i = 0; i < 3; ++i) {
            if (!(*it)[static_cast<size_t>(i)].is_number()) return false;
            v[i] = (*it)[static_cast<size_t>(i)].get<float>();
        }
        return true;
    };
    // Parsed into locals first, so a missing or malformed half leaves out as the caller had it.
    glm::vec3 c(0.f), s(1.f);
    if (!vec("center", c) || !vec("size", s)) return false;
    out = BoundsOf(c, s);
    return true;
}

void AreaInstanceRender::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("quadtreeEnable", quadtreeEnable);
    f.get("unitRange", unitRange);
    f.get("maxVisibleDistance", maxVisibleDistance);
    f.get("instanceScale", instanceScale);
    std::string name;
    if (f.get("targetMesh", name) && !name.empty()) targetMesh = ModelMesh(name);
    if (f.get("targetMat", name) && !name.empty()) targetMat = eng::Material::load(name);
    // instanceScale has to be read before this point, since it is baked into the matrix of each
    // three-number entry.
    if (const nlohmann::json* list = f.find("instances"); list && list->is_array())
        for (const auto& e : *list) {
            glm::mat4 m;
            if (ReadInstanceMatrix(e, instanceScale, m)) AddRenderTargetPos(m);
            else if (e.is_array()) f.reject("instances", "an entry is neither 3 nor 16 numbers");
        }
}

bool ReadInstanceMatrix(const nlohmann::json& e, float scale, glm::mat4& out) {
    if (!e.is_array()) return false;
    std::vector<float> n;
    for (const auto& x : e)
        if (x.is_number()) n.push_back(x.get<float>());
    if (n.size() == 3) {
        // The scale acts before the translation and so does not move the position: with scale 2 at
        // (5, 0, 0), the mesh point (1, 0, 0) lands at (7, 0, 0).
        out = glm::scale(glm::translate(glm::mat4(1.f), glm::vec3(n[0], n[1], n[2])), glm::vec3(scale));
        return true;
    }
    if (n.size() != 16) return false;
    // Each four numbers fill a column, so 12 to 14 are the position; number 13 goes to out[3][1],
    // its y. The scale argument is not applied to this form.
    for (int i = 0; i < 16; ++i) out[i / 4][i % 4] = n[static_cast<size_t>(i)];
    return true;
}

void AreaInstanceRender::onEnable() {
    if (!matrixList.empty()) IniteInstanceRender([](bool) {});
}

// Lowering initeOver stops the drawing until the task has run. Without a mesh or a material it
// stays down and the callback is not called.
void AreaInstanceRender::IniteInstanceRender(std::function<void(bool)> callback) {
    initeOver = false;
    if (!targetMesh || !targetMat) return;
    tasks().start(IniteSpaceDivisionData(std::move(callback)));
}

// The callback is held by value because the coroutine must own it across the wait. matrixList is
// read after the wait, so instances added meanwhile are included; an empty list reports false and
// leaves an earlier division in place.
eng::Task AreaInstanceRender::IniteSpaceDivisionData(std::function<void(bool)> callback) {
    co_await eng::nextFrame();
    const bool built = !matrixList.empty();
    if (built) {
        auto division = std::make_shared<QuadtreeDivision>();
        division->matrixArray = matrixList;
        division->BuildSpaceDivisionData(division->matrixArray);
        m_QuadtreeDivision = division;
    }
    if (callback) callback(built);
    initeOver = true;
    eng::logInfo("实例化渲染器启动完成，共绘制{}次->{}", matrixList.size(), targetMesh ? targetMesh->name() : std::string());
}

// Mesh x follows forward, y follows up and z follows right. With forward (0, 0, 1) and s = 2, the
// mesh point (1, 0, 0) is offset by 2 along world z.
void AreaInstanceRender::AddRenderTargetPos(const glm::vec3& posWS, const glm::vec3& forward, const glm::vec3& up,
                                            const glm::vec3& right, float s) {
    glm::mat4 m;
    m[0] = glm::vec4(forward * s, 0.f);
    m[1] = glm::vec4(up * s, 0.f);
    m[2] = glm::vec4(right * s, 0.f);
    // The corner is 0 as the axes form asks; the instanced shaders put w back to 1.
    m[3] = glm::vec4(posWS, 0.f);
    matrixList.emplace_back(m);
}

void AreaInstanceRender::AddRenderTargetPos(const glm::mat4& m) { matrixList.emplace_back(m); }

void AreaInstanceRender::SafeDraw(const std::vector<glm::mat4>& list) {
    SafeDrawInstanced(targetMesh, targetMat, list, true, object()->layer(), m_drawProperties);
}

// The tree is built by the start task alone, so with quadtreeEnable on, instances added later show
// only after IniteInstanceRender has run again.
void AreaInstanceRender::drawFrame() {
    if (!initeOver || !m_QuadtreeDivision || !targetMesh || !targetMat) return;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    if (!quadtreeEnable) {
        // The division follows the collected list (instances added after the start too).
        if (m_QuadtreeDivision->matrixArray.size() != matrixList.size()) m_QuadtreeDivision->matrixArray = matrixList;
        SafeDraw(m_QuadtreeDivision->OriginData());
        return;
    }
    m_QuadtreeDivision->unitRange = unitRange;
    m_QuadtreeDivision->maxVisibleDistance = maxVisibleDistance;
    if (auto* visible = m_QuadtreeDivision->GetVisibleMatrix(*cam)) SafeDraw(*visible);
}

void AreaInstanceRender::update() { drawFrame(); }

void GrassRoot::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    std::string name;
    if (f.get("m_QuadtreeDivision", name) && !name.empty()) m_QuadtreeDivision = eng::Resources::load<SpaceDivisionBase>(name);
    f.get("quadtreeEnable", quadtreeEnable);
    if (f.get("m_mat", name) && !name.empty()) m_mat = eng::Material::load(name);
    if (f.get("m_mesh", name) && !name.empty()) m_mesh = ModelMesh(name);
    f.get("unitRange", unitRange);
    f.get("maxVisibleDistance", maxVisibleDistance);
    f.get("ifEditorMode", ifEditorMode);
}

void GrassRoot::SafeDraw(const std::vector<glm::mat4>& list) {
    SafeDrawInstanced(m_mesh, m_mat, list, true, object()->layer());
}

glm::mat4 GrassRoot::TransformPosToMatrix(const glm::vec3& pos) { return glm::translate(glm::mat4(1.f), pos); }

void GrassRoot::onEnable() {
    // Passing the division its own list builds the tree in place, without a copy; GetVisibleMatrix
    // depends on this having run.
    if (m_QuadtreeDivision) m_QuadtreeDivision->BuildSpaceDivisionData(m_QuadtreeDivision->matrixArray);
}

void GrassRoot::update() {
    if (!m_QuadtreeDivision || ifEditorMode || !m_mat || !m_mesh) return;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    if (!quadtreeEnable) {
        SafeDraw(m_QuadtreeDivision->OriginData());
        return;
    }
    m_QuadtreeDivision->unitRange = unitRange;
    m_QuadtreeDivision->maxVisibleDistance = maxVisibleDistance;
    if (auto* visible = m_QuadtreeDivision->GetVisibleMatrix(*cam)) SafeDraw(*visible);
}

void BoxBackgroundRender::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    // The area's load also collects any instances, but this class has an empty onEnable, so
    // drawing waits until something calls IniteInstanceRender.
    AreaInstanceRender::load(fields, ctx);
    eng::Fields f(fields, ctx.name);
    if (const nlohmann::json* b = f.find("m_InnerBounds"); b && !ReadBounds(*b, m_InnerBounds))
        f.reject("m_InnerBounds", "needs a center and a size of 3 numbers each");
    f.get("externalBoundsScale", externalBoundsScale);
}

glm::vec3 BoxBackgroundRender::boundsCenterPos() const {
    return glm::vec3(object()->transform().localToWorld() * glm::vec4(m_InnerBounds.center(), 1.f));
}

void BoxBackgroundRender::ComputeObjectPos() {
    if (targetMesh && targetMat) ClearData();
}

// Only the centre goes through the object's transform; the boxes stay aligned to the world axes.
// Each bit of a corner number picks a side on one axis, and an edge is added from the end whose
// bit is clear, so the 12 edges are drawn once each: corner 0 starts three, corner 7 none.
void BoxBackgroundRender::DrawGizmos() const {
    const glm::vec3 c = boundsCenterPos();
    auto box = [&](const glm::vec3& size, const glm::vec4& colour) {
        const glm::vec3 h = size * 0.5f;
        auto corner = [&](int i) { return c + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z); };
        for (int i = 0; i < 8; ++i)
            for (int bit : {1, 2, 4})
                if (!(i & bit)) eng::DebugLines::add(corner(i), corner(i | bit), colour);
    };
    box(m_InnerBounds.size(), innerColor);
    box(m_InnerBounds.size() * externalBoundsScale, externalColor);
}
