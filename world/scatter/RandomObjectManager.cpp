/*
 * Scatters copies of one mesh at random over the ground, sorts them into a quadtree and draws
 * those in the camera's view wedge, or the whole set when the quadtree is off. Scatter fills
 * matrixArray and the tree together, so both describe the same copies. Each frame update first
 * sets the camera values, which the angle checks read, and then walks the tree to refill
 * matrixForDraw. A node keeps its full list after splitting, which lets a node wholly in view be
 * drawn without visiting its children.
 */
#include "world/scatter/RandomObjectManager.h"

#include "engine/debug/DebugLines.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "world/scatter/AreaInstanceRender.h"
#include "world/scatter/QuadSplit.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(RandomObjectManager, "RandomObjectManager");

void RandomObjectManager::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("quadtreeEnable", quadtreeEnable);
    f.get("objectRange", objectRange);
    f.get("YOffset", YOffset);
    f.get("maxCountInMinBlock", maxCountInMinBlock);
    std::string name;
    if (f.get("m_mat", name) && !name.empty()) m_mat = eng::Material::load(name);
    if (f.get("m_mesh", name) && !name.empty()) m_mesh = ModelMesh(name);
    f.get("ObjectCount", ObjectCount);
    // Clamped before Scatter uses it: a negative count becomes 0 and gives an empty root.
    ObjectCount = std::clamp(ObjectCount, 0, 1000000);
    int seed = 0;
    if (f.get("seed", seed)) random.seed(static_cast<uint64_t>(seed));
}

glm::mat4 RandomObjectManager::TransformPosToMatrix(const glm::vec3& pos) { return glm::translate(glm::mat4(1.f), pos); }

// Replaces the tree and both lists. Taking x before z for each copy is part of what a fixed seed
// reproduces, so swapping the two calls would change the layout.
void RandomObjectManager::Scatter() {
    rootNote = std::make_unique<Quadtree>();
    matrixArray.clear();
    matrixForDraw.clear();
    for (int i = 0; i < ObjectCount; ++i) {
        const float x = random.range(0.f, objectRange);
        const float z = random.range(0.f, objectRange);
        const glm::mat4 m = TransformPosToMatrix({x, 0.f, z});
        matrixArray.push_back(m);
        rootNote->allObjects.push_back({{x, 0.f, z}, m});
        rootNote->minPos = glm::min(rootNote->minPos, glm::vec2(x, z));
        rootNote->maxPos = glm::max(rootNote->maxPos, glm::vec2(x, z));
    }
    BuildQuadtree(rootNote.get());
}

void RandomObjectManager::onEnable() { Scatter(); }

// Splits until a node holds at most maxCountInMinBlock copies. The depth limit ends the case where
// splitting cannot help: with a limit of 10, 11 copies at one point would go into the same child
// again and again. parentTree does not own; the parent owns its children.
void RandomObjectManager::BuildQuadtree(Quadtree* node, int depth) {
    if (!node || static_cast<int>(node->allObjects.size()) <= maxCountInMinBlock || depth >= kMaxDepth) return;
    const glm::vec2 h = (node->maxPos - node->minPos) / 2.f;
    const glm::vec2 c = node->minPos + h;
    node->subQuadtree.clear();
    for (int k = 0; k < 4; ++k) {
        auto child = std::make_unique<Quadtree>();
        const QuadSquare q = quadChild(node->minPos, h, k);
        child->minPos = q.minPos;
        child->maxPos = q.maxPos;
        child->parentTree = node;
        node->subQuadtree.push_back(std::move(child));
    }
    for (const ObjectInfo& o : node->allObjects)
        if (const int to = quadChildOf(o.pos, c); to >= 0) node->subQuadtree[static_cast<size_t>(to)]->allObjects.push_back(o);
    for (auto& child : node->subQuadtree) BuildQuadtree(child.get(), depth + 1);
}

// Turns the vertical field of view into the wedge's two edge directions. At 90 degrees and aspect
// 2, t is 1 and k is 2, so forward (0, 0, 1) with right (1, 0, 0) gives the edges (2, 0, 1) and
// (-2, 0, 1).
void RandomObjectManager::SetCamera(const glm::vec3& pos, const glm::vec3& forward, const glm::vec3& right, float fovDegrees,
                                    float aspect) {
    const float t = std::tan(fovDegrees * glm::pi<float>() / 180.f / 2.f);
    const float k = t * aspect;
    cameraPos = pos;
    cameraForward = forward;
    cameraRight = forward + k * right;
    cameraLeft = forward - k * right;
}

bool RandomObjectManager::CheckPointInAngle(const glm::vec3& p) const {
    const glm::vec3 v = p - cameraPos;
    if (glm::dot(v, cameraForward) < 0.f) return false;
    // The two cross products point opposite ways when the point lies between the edges. With edges
    // (1, 0, 1) and (-1, 0, 1), v = (0, 0, 5) gives y values 5 and -5, so it is inside; v = (5, 0,
    // 1) gives -4 and -6, so it is outside.
    return glm::dot(glm::cross(v, cameraRight), glm::cross(v, cameraLeft)) < 0.f;
}

// The sign tells inside from outside and the size, 1 or 2, tells the side of the right edge. With
// those same edges, (-10, 5) gives -1 and (10, 5) gives -2, so a square reaching across the view
// is not mistaken for one off to a side.
int RandomObjectManager::CheckPointInAngle(glm::vec2 q) const {
    const glm::vec3 v = glm::vec3(q.x, 0.f, q.y) - cameraPos;
    const glm::vec3 r = glm::cross(v, cameraRight);
    const int s = r.y > 0.f ? 1 : 2;
    if (glm::dot(v, cameraForward) < 0.f) return -s;
    if (glm::dot(r, glm::cross(v, cameraLeft)) < 0.f) return s;
    return -s;
}

bool RandomObjectManager::PointInAABB(const glm::vec3& p, const Quadtree& node) const {
    return p.x > node.minPos.x && p.x < node.maxPos.x && p.z > node.minPos.y && p.z < node.maxPos.y;
}

// Returns 0 to take the whole node, 1 to skip it and 2 to look closer. Skipping needs four equal
// negative codes and a camera outside the square.
int RandomObjectManager::CheckTreeNoteInAngle(const Quadtree& node) const {
    const int a = CheckPointInAngle(glm::vec2(node.minPos.x, node.minPos.y));
    const int b = CheckPointInAngle(glm::vec2(node.maxPos.x, node.minPos.y));
    const int c = CheckPointInAngle(glm::vec2(node.minPos.x, node.maxPos.y));
    const int d = CheckPointInAngle(glm::vec2(node.maxPos.x, node.maxPos.y));
    if (a > 0 && b > 0 && c > 0 && d > 0) return 0;
    if (a < 0 && a == b && a == c && a == d && !PointInAABB(cameraPos, node)) return 1;
    return 2;
}

void RandomObjectManager::QuadtreeDraw(const Quadtree& node) {
    switch (CheckTreeNoteInAngle(node)) {
    case 1: return;
    case 0:
        for (const auto& o : node.allObjects) matrixForDraw.push_back(TransformPosToMatrix(o.pos));
        return;
    default:
        // A node stopped by the depth limit is over the count but has no children, so its copies
        // are tested one by one like a small leaf's.
        if (static_cast<int>(node.allObjects.size()) > maxCountInMinBlock && !node.subQuadtree.empty()) {
            for (const auto& c : node.subQuadtree) QuadtreeDraw(*c);
        } else {
            for (const auto& o : node.allObjects)
                if (CheckPointInAngle(o.pos)) matrixForDraw.push_back(o.objectMatrix);
        }
    }
}

void RandomObjectManager::SafeDraw(const std::vector<glm::mat4>& list) {
    SafeDrawInstanced(m_mesh, m_mat, list, true, object() ? object()->layer() : 0);
}

void RandomObjectManager::update() {
    eng::Camera* cam = eng::Camera::main();
    if (!cam || !rootNote) return;
    // The height is held to at least 1 so that the aspect never divides by zero.
    SetCamera(cam->position(), cam->forward(), cam->right(), cam->fieldOfView,
              static_cast<float>(cam->pixelWidth()) / static_cast<float>(std::max(1, cam->pixelHeight())));
    matrixForDraw.clear();
    if (quadtreeEnable) {
        QuadtreeDraw(*rootNote);
        if (m_mat && m_mesh && !matrixForDraw.empty()) SafeDraw(matrixForDraw);
    } else {
        SafeDraw(matrixArray);
    }
}

void RandomObjectManager::ForeachTree(const Quadtree& node, float yOffset) const {
    const float y = YOffset + yOffset;
    const glm::vec3 a(node.minPos.x, y, node.minPos.y), b(node.maxPos.x, y, node.minPos.y), c(node.maxPos.x, y, node.maxPos.y),
        d(node.minPos.x, y, node.maxPos.y);
    const glm::vec4 colour(0.f, 1.f, 0.f, 1.f);
    eng::DebugLines::add(a, b, colour);
    eng::DebugLines::add(b, c, colour);
    eng::DebugLines::add(c, d, colour);
    eng::DebugLines::add(d, a, colour);
    // Handing down y raises each level by another YOffset: at 0.1 the root is drawn at 0.1, its
    // children at 0.2 and theirs at 0.3, which keeps nested outlines apart.
    for (const auto& child : node.subQuadtree) ForeachTree(*child, y);
}

void RandomObjectManager::DrawGizmos() const {
    if (rootNote && !rootNote->allObjects.empty()) ForeachTree(*rootNote, 0.f);
}
