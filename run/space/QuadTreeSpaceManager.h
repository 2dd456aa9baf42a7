#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

// Free spawn positions inside a ground rectangle, away from occupied points and from each
// other: the rectangle is quartered into a uniform grid until it holds at least four cells per
// point and position, and one jittered position is taken from each of some empty cells.
class QuadTreeSpaceManager {
public:
    // One cell of the grid.
    class CQuadTreeNode {
    public:
        CQuadTreeNode(glm::vec3 pos, glm::vec2 size);

        CQuadTreeNode* parent = nullptr;
        std::vector<std::unique_ptr<CQuadTreeNode>> subNodes;
        glm::vec3 pos;
        // Extent along world x (size.x) and world z (size.y).
        glm::vec2 size;
        glm::vec3 minPos;
        glm::vec3 maxPos;
        bool ifObjectInside = false;
        // Occupied points inside the cell (x, y, z a world position; w not read).
        std::vector<glm::vec4> insideObjectList;

        // Makes the four quarters once and hands each the parent's points inside it.
        void DoSplit();
        // Strictly inside on x and z; a point on a border lies in no cell.
        bool IfObjectInNode(glm::vec3 objPos) const;
    };

    // Up to targetPosCount positions (always that many for a count above 0) at the height of
    // rootPosWS; rootRange is the extent along x and z. objectList is only read.
    static std::vector<glm::vec3> AskAvaliablePosList(glm::vec3 rootPosWS, glm::vec2 rootRange,
                                                      const std::vector<glm::vec4>& objectList, int targetPosCount);
};
