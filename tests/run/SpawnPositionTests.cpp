/*
 * Checks how spawn positions are picked inside a rectangle. The expected grid is worked out here
 * independently: gridSide gives the number of cells per side, Grid maps points to cells, and
 * expectFreeSpots holds each result against them. Fixed cases, random crowds and points on borders
 * go through the same checks, and the last test looks at a single split of a tree node.
 */
#include "combat/battle/BattleTool.h"
#include "run/space/QuadTreeSpaceManager.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {
// The grid's side for points and positions: 2^L cells, 4^L >= 4 (points + positions).
int gridSide(size_t points, int wanted) {
    // Example: 2 points and 3 positions need 20 cells; a side of 4 gives 16, too few, so the side
    // becomes 8 with 64 cells.
    size_t m = 4 * (points + static_cast<size_t>(wanted));
    int side = 1;
    while (static_cast<size_t>(side) * side < m) side *= 2;
    return side;
}

struct Grid {
    glm::vec3 centre;
    glm::vec2 range;
    int side;
    glm::vec2 cellSize() const { return range / static_cast<float>(side); }
    // The cell a point lies strictly inside, or none on a border or outside.
    std::optional<std::pair<int, int>> cellOf(glm::vec3 p) const {
        // Both vectors here are two-dimensional: their y is the extent along the world's z axis.
        glm::vec2 c = cellSize();
        float fx = (p.x - (centre.x - range.x / 2)) / c.x, fz = (p.z - (centre.z - range.y / 2)) / c.y;
        int ix = static_cast<int>(std::floor(fx)), iz = static_cast<int>(std::floor(fz));
        // A whole number means that the point sits exactly on a border between cells, and such a
        // point belongs to neither side.
        if (ix < 0 || iz < 0 || ix >= side || iz >= side || fx == ix || fz == iz) return std::nullopt;
        return std::make_pair(ix, iz);
    }
    glm::vec3 cellCentre(std::pair<int, int> cell) const {
        glm::vec2 c = cellSize();
        return {centre.x - range.x / 2 + (cell.first + 0.5f) * c.x, centre.y,
                centre.z - range.y / 2 + (cell.second + 0.5f) * c.y};
    }
};

// Every position in the central half of its own cell, at the centre's height, one per cell,
// and no cell holding an occupied point.
void expectFreeSpots(const Grid& g, const std::vector<glm::vec4>& points, const std::vector<glm::vec3>& spots,
                     int wanted) {
    ASSERT_EQ(static_cast<int>(spots.size()), wanted);
    // Filled from the results and from the given points. A set keeps a crowd in one cell as a
    // single entry.
    std::set<std::pair<int, int>> taken, occupied;
    for (auto& p : points)
        if (auto cell = g.cellOf(glm::vec3(p))) occupied.insert(*cell);
    glm::vec2 c = g.cellSize();
    for (const glm::vec3& s : spots) {
        auto cell = g.cellOf(s);
        ASSERT_TRUE(cell.has_value());
        // insert reports false in second when the cell is already there, meaning an earlier
        // position of this result used it.
        EXPECT_TRUE(taken.insert(*cell).second) << "two positions share a cell";
        EXPECT_FALSE(occupied.count(*cell)) << "position in an occupied cell";
        glm::vec3 mid = g.cellCentre(*cell);
        // The central half reaches a quarter of the cell to either side of the middle. The small
        // extra allows for rounding.
        EXPECT_LE(std::abs(s.x - mid.x), c.x / 4 + 1e-4f);
        EXPECT_LE(std::abs(s.z - mid.z), c.y / 4 + 1e-4f);
        EXPECT_FLOAT_EQ(s.y, g.centre.y);
    }
}
} // namespace

TEST(SpawnPositionTest, PositionsKeepOutOfOccupiedCellsAndApart) {
    struct Case {
        const char* what;
        std::vector<glm::vec4> points;
        int wanted;
        int side;
    };
    // Points are relative to the centre. In the crowd case the 10 by 10 area has 16 cells per
    // side, each 0.625 wide; 4.4 lies 9.4 from the edge, so all 30 points fall into cell 15, 15
    // and block just that one.
    const std::vector<Case> cases = {
        {"no points: 16 cells", {}, 3, 4},
        {"a monster and the player: 64 cells", {{1.f, 0.f, 1.f, 0.f}, {-3.3f, 0.f, 2.1f, 0.f}}, 3, 8},
        {"one position", {{0.5f, 0.f, 0.5f, 0.f}}, 1, 4},
        {"a crowd in one corner", std::vector<glm::vec4>(30, glm::vec4(4.4f, 0.f, 4.4f, 0.f)), 20, 16},
    };
    BattleTool::rng.seed(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The centre is off the origin on all axes, height included, so a result that ignored it
        // would land in wrong cells or at the wrong height.
        Grid g{{2.f, 1.5f, -3.f}, {10.f, 10.f}, gridSide(c.points.size(), c.wanted)};
        ASSERT_EQ(g.side, c.side);
        std::vector<glm::vec4> points;
        for (auto p : c.points) points.push_back(p + glm::vec4(g.centre, 0.f));
        auto before = points;
        // Positions are drawn at random, so each case is repeated with the generator running on.
        for (int run = 0; run < 20; ++run)
            expectFreeSpots(g, points, QuadTreeSpaceManager::AskAvaliablePosList(g.centre, g.range, points, c.wanted),
                            c.wanted);
        EXPECT_EQ(points, before); // the caller's list is only read
    }
}

TEST(SpawnPositionTest, RandomCrowdsAlwaysGetTheirPositions) {
    // The inputs come from their own generator, so the crowds stay the same however many numbers
    // the picking itself draws.
    eng::Random rng(9);
    BattleTool::rng.seed(9);
    for (int run = 0; run < 200; ++run) {
        // The side stays 0 until the number of points is known. It must be set before the checks,
        // since cellSize divides by it.
        Grid g{{0.f, 0.f, 0.f}, {rng.range(1.f, 30.f), rng.range(1.f, 30.f)}, 0};
        std::vector<glm::vec4> points;
        int n = rng.range(0, 40);
        for (int i = 0; i < n; ++i)
            points.emplace_back(rng.range(-g.range.x / 2, g.range.x / 2), 0.f, rng.range(-g.range.y / 2, g.range.y / 2), 0.f);
        int wanted = rng.range(1, 12);
        g.side = gridSide(points.size(), wanted);
        expectFreeSpots(g, points, QuadTreeSpaceManager::AskAvaliablePosList(g.centre, g.range, points, wanted), wanted);
    }
}

TEST(SpawnPositionTest, BorderAndOutsidePointsBlockNoCell) {
    BattleTool::rng.seed(1);
    // Points on the centre lines and outside the rectangle lie in no cell: 3 + 2 points and
    // 3 positions make 32 -> 64 cells, every one of them a candidate.
    std::vector<glm::vec4> points = {{0.f, 0.f, 0.f, 0.f}, {0.f, 0.f, 2.f, 0.f}, {3.f, 0.f, 0.f, 0.f},
                                     {50.f, 0.f, 50.f, 0.f}, {-9.f, 0.f, 0.f, 0.f}};
    std::set<std::pair<int, int>> seen;
    Grid g{{0.f, 0.f, 0.f}, {8.f, 8.f}, 8};
    // 400 runs of 3 positions give 1200 picks for 64 cells, about 19 each, so a cell that is never
    // seen is one that is never offered. Reading the cell without a check relies on positions
    // lying strictly inside one.
    for (int run = 0; run < 400; ++run)
        for (const glm::vec3& s : QuadTreeSpaceManager::AskAvaliablePosList(g.centre, g.range, points, 3))
            seen.insert(*g.cellOf(s));
    // The four cells around the centre are offered too.
    for (auto cell : {std::make_pair(3, 3), std::make_pair(3, 4), std::make_pair(4, 3), std::make_pair(4, 4)})
        EXPECT_TRUE(seen.count(cell)) << cell.first << "," << cell.second;
    EXPECT_EQ(seen.size(), 64u);
}

// A count of zero or below gives an empty list even though the area has free cells.
TEST(SpawnPositionTest, NoRequestNoPositions) {
    std::vector<glm::vec4> points = {{0.5f, 0.f, 0.5f, 0.f}};
    EXPECT_TRUE(QuadTreeSpaceManager::AskAvaliablePosList({0.f, 0.f, 0.f}, {4.f, 4.f}, points, 0).empty());
    EXPECT_TRUE(QuadTreeSpaceManager::AskAvaliablePosList({0.f, 0.f, 0.f}, {4.f, 4.f}, points, -2).empty());
}

TEST(SpawnPositionTest, CellsSplitIntoQuartersInOrder) {
    // A node 4 wide and 8 deep splits into quarters of 2 by 4, whose centres lie 1 and 2 away from
    // its own; the height is passed on unchanged.
    QuadTreeSpaceManager::CQuadTreeNode node({0.f, 2.f, 0.f}, {4.f, 8.f});
    node.insideObjectList = {{-1.f, 0.f, 3.f, 0.f}, {0.f, 0.f, 1.f, 0.f}, {1.f, 0.f, -1.f, 0.f}};
    node.DoSplit();
    // A second split must leave the four children as they are and neither add more nor hand out
    // the points again.
    node.DoSplit(); // only once
    ASSERT_EQ(node.subNodes.size(), 4u);
    // The order is x first, then z: low x and low z, high x and low z, low x and high z, high x
    // and high z. The point (-1, 3) therefore goes to child 2 and (1, -1) to child 1.
    const glm::vec3 centres[4] = {{-1.f, 2.f, -2.f}, {1.f, 2.f, -2.f}, {-1.f, 2.f, 2.f}, {1.f, 2.f, 2.f}};
    const size_t counts[4] = {0, 1, 1, 0}; // the point on x = 0 lies in neither neighbour
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(node.subNodes[i]->pos, centres[i]);
        EXPECT_EQ(node.subNodes[i]->size, glm::vec2(2.f, 4.f));
        EXPECT_EQ(node.subNodes[i]->parent, &node);
        EXPECT_EQ(node.subNodes[i]->insideObjectList.size(), counts[i]);
        EXPECT_EQ(node.subNodes[i]->ifObjectInside, counts[i] > 0);
    }
}
