/*
 * AskAvaliablePosList grows a tree of cells level by level, with DoSplit handing the occupied
 * points down to the quarters. The last level's cells without points become candidates, which are
 * shuffled and give one position each. The root owns the whole tree through subNodes, so the raw
 * pointers in the level and candidate lists hold only until the function returns.
 */
#include "run/space/QuadTreeSpaceManager.h"

#include "combat/battle/BattleTool.h"

using CQuadTreeNode = QuadTreeSpaceManager::CQuadTreeNode;

CQuadTreeNode::CQuadTreeNode(glm::vec3 p, glm::vec2 s)
    : pos(p), size(s), minPos(p.x - s.x / 2.f, p.y, p.z - s.y / 2.f), maxPos(p.x + s.x / 2.f, p.y, p.z + s.y / 2.f) {}

bool CQuadTreeNode::IfObjectInNode(glm::vec3 p) const {
    return minPos.x < p.x && p.x < maxPos.x && minPos.z < p.z && p.z < maxPos.z;
}

void CQuadTreeNode::DoSplit() {
    if (!subNodes.empty()) return;
    // Child centres lie a quarter of the parent's size from its centre: a side of 8 gives children
    // of side 4 at -2 and +2, covering -4 to 0 and 0 to 4.
    glm::vec2 h = size / 2.f;
    const glm::vec2 offsets[4] = {{-1.f, -1.f}, {1.f, -1.f}, {-1.f, 1.f}, {1.f, 1.f}};
    subNodes.reserve(4);
    for (const glm::vec2& o : offsets) {
        auto node = std::make_unique<CQuadTreeNode>(
            glm::vec3(pos.x + o.x * h.x / 2.f, pos.y, pos.z + o.y * h.y / 2.f), h);
        node->parent = this;
        for (const glm::vec4& p : insideObjectList)
            if (node->IfObjectInNode(glm::vec3(p))) node->insideObjectList.push_back(p);
        node->ifObjectInside = !node->insideObjectList.empty();
        subNodes.push_back(std::move(node));
    }
}

std::vector<glm::vec3> QuadTreeSpaceManager::AskAvaliablePosList(glm::vec3 rootPosWS, glm::vec2 rootRange,
                                                                 const std::vector<glm::vec4>& objectList,
                                                                 int targetPosCount) {
    std::vector<glm::vec3> out;
    if (targetPosCount <= 0) return out;

    CQuadTreeNode root(rootPosWS, rootRange);
    root.ifObjectInside = true;
    root.insideObjectList = objectList;

    // Three points and two positions ask for 20 cells, and the levels grow 1, 4, 16, 64, so the
    // split stops at 64. Each point fills at most one cell, which leaves at least 61 empty, more
    // than enough for the two positions.
    const size_t wanted = 4 * (objectList.size() + static_cast<size_t>(targetPosCount));
    std::vector<CQuadTreeNode*> level{&root};
    while (level.size() < wanted) {
        std::vector<CQuadTreeNode*> next;
        next.reserve(level.size() * 4);
        for (CQuadTreeNode* node : level) {
            node->DoSplit();
            // A parent's points are all handed down; the grid's last level is all that is read.
            node->insideObjectList.clear();
            // clear() keeps the capacity, so the memory is given back separately.
            node->insideObjectList.shrink_to_fit();
            for (auto& sub : node->subNodes) next.push_back(sub.get());
        }
        level = std::move(next);
    }

    std::vector<CQuadTreeNode*> candidates;
    candidates.reserve(level.size());
    for (CQuadTreeNode* node : level)
        if (node->insideObjectList.empty()) candidates.push_back(node);

    // A random order of the candidates (a sort with a random comparison is no order at all).
    BattleTool::Shuffle(candidates);

    eng::Random& rng = BattleTool::rng;
    const int count = std::min<int>(targetPosCount, static_cast<int>(candidates.size()));
    out.reserve(static_cast<size_t>(count));
    for (int k = count - 1; k >= 0; --k) {
        const CQuadTreeNode* cell = candidates[static_cast<size_t>(k)];
        // The shift is at most a quarter of the cell's side, which keeps the position in the
        // middle half. In cells of side 4 it stays at least 1 from the border, so positions from
        // two cells are at least 2 apart.
        float dx = rng.range(-0.25f * cell->size.x, 0.25f * cell->size.x);
        float dz = rng.range(-0.25f * cell->size.y, 0.25f * cell->size.y);
        out.push_back(cell->pos + glm::vec3(dx, 0.f, dz));
    }
    return out;
}
