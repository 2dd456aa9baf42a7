/*
 * Finds the ground reachable from a seed by casting physics rays over a grid, then answers point
 * queries from the stored cells without casting again. Survey makes two breadth-first passes: the
 * first collects cells and records which shared edges are open, the second spreads distances
 * inward from the rim. Contains and Clearance turn a point into a grid index and look it up in
 * m_index, which holds positions in m_cells. The 2D vectors carry world z in their y.
 */
#include "run/space/WalkableFloor.h"

#include "engine/physics/Physics.h"

#include <cmath>
#include <deque>

namespace {
// Opposite sides sit two apart, so side % 2 gives the axis (0 and 2 along x, 1 and 3 along z); the
// edge keys rely on this order.
const glm::ivec2 kSides[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
} // namespace

glm::ivec2 WalkableFloor::IndexOf(glm::vec3 p) const {
    const float c = m_settings.cell;
    // Adding a half before floor picks the nearest centre for negative offsets too: with 0.5
    // cells, -0.3 gives floor(-0.1) = -1, where a plain cast would give 0.
    return {static_cast<int>(std::floor((p.x - m_origin.x) / c + 0.5f)),
            static_cast<int>(std::floor((p.z - m_origin.y) / c + 0.5f))};
}

const WalkableFloor::Cell* WalkableFloor::CellAt(glm::vec3 p) const {
    // Survey stores even settings it refuses, so an empty floor may have a cell size of 0;
    // returning here avoids dividing by it.
    if (m_cells.empty()) return nullptr;
    auto it = m_index.find(Key(IndexOf(p)));
    return it == m_index.end() ? nullptr : &m_cells[it->second];
}

bool WalkableFloor::Contains(glm::vec3 p) const { return CellAt(p) != nullptr; }

float WalkableFloor::Clearance(glm::vec3 p) const {
    const Cell* c = CellAt(p);
    return c ? c->clearance : -1.f;
}

WalkableFloor WalkableFloor::Survey(glm::vec3 seed, const Settings& s) {
    WalkableFloor f;
    f.m_settings = s;
    f.m_origin = {seed.x, seed.z};
    // The negated comparisons also refuse NaN.
    if (!(s.cell > 0.f) || !(s.step >= 0.f) || !(s.knee > 0.f)) return f;
    const float cell = s.cell;
    auto centreOf = [&](glm::ivec2 i) {
        return glm::vec2(f.m_origin.x + static_cast<float>(i.x) * cell, f.m_origin.y + static_cast<float>(i.y) * cell);
    };

    // Ground under a point, looked for from just above a low obstacle down to a step below the
    // height it is reached from; taller things are met by the rays between cells.
    auto groundFrom = [&](glm::vec2 xz, float from, float up, float down) -> std::optional<float> {
        eng::RayHit hit;
        if (!eng::Physics::raycast({xz.x, from + up, xz.y}, {0.f, -1.f, 0.f}, up + down, hit, s.obstacles)) return std::nullopt;
        return hit.point.y;
    };
    const std::optional<float> seedGround = groundFrom(f.m_origin, seed.y, s.knee * 2.f, 3.f);
    if (!seedGround) return f;

    std::unordered_map<int64_t, std::optional<float>> ground;
    std::unordered_map<int64_t, bool> edgeOpen;
    auto edgeKey = [](glm::ivec2 a, int side) {
        // The same key from either end: the edge is named by its lower cell and its axis.
        const glm::ivec2 b = a + kSides[side];
        const glm::ivec2 lo = glm::min(a, b);
        return Key(lo) * 2 + (side % 2);
    };

    std::vector<glm::ivec2> indices;
    std::vector<bool> done;
    std::deque<size_t> queue;
    auto reach = [&](glm::ivec2 i, float y) {
        // Taken before the push, the size is the position of the cell about to be added; m_cells,
        // indices and done must grow together.
        f.m_index.emplace(Key(i), f.m_cells.size());
        const glm::vec2 xz = centreOf(i);
        f.m_cells.push_back({glm::vec3(xz.x, y, xz.y), 0.f});
        indices.push_back(i);
        done.push_back(false);
        queue.push_back(f.m_cells.size() - 1);
    };
    ground[Key({0, 0})] = *seedGround;
    reach({0, 0}, *seedGround);

    const float maxSteps = s.maxRadius / cell;
    while (!queue.empty()) {
        const size_t k = queue.front();
        queue.pop_front();
        const glm::ivec2 a = indices[k];
        const float ya = f.m_cells[k].centre.y;
        for (int side = 0; side < 4; ++side) {
            const glm::ivec2 n = a + kSides[side];
            auto known = f.m_index.find(Key(n));
            // A finished neighbour has already tried this shared edge from its own side.
            if (known != f.m_index.end() && done[known->second]) continue;
            if (glm::length(glm::vec2(n)) > maxSteps) continue;
            auto g = ground.find(Key(n));
            if (g == ground.end()) g = ground.emplace(Key(n), groundFrom(centreOf(n), ya, s.knee * 2.f, s.step)).first;
            if (!g->second || std::abs(*g->second - ya) > s.step) continue;
            // Measured from the higher ground, so the riser of a walkable step does not block the
            // ray: grounds at 0 and 0.4 with a knee of 0.5 give 0.9.
            const float h = std::max(ya, *g->second) + s.knee;
            const glm::vec2 from = centreOf(a);
            const glm::vec3 dir(kSides[side].x, 0.f, kSides[side].y);
            const glm::vec3 beside(-dir.z, 0.f, dir.x);
            // Both ways: a ray that starts inside a solid (a cell centre on a grille's face)
            // does not see it.
            auto clear = [&](float offset) {
                eng::RayHit hit;
                const glm::vec3 start = glm::vec3(from.x, h, from.y) + beside * offset;
                return !eng::Physics::raycast(start, dir, cell, hit, s.obstacles) &&
                       !eng::Physics::raycast(start + dir * cell, -dir, cell, hit, s.obstacles);
            };
            const bool open = clear(0.f) && (!(s.halfWidth > 0.f) || (clear(s.halfWidth) && clear(-s.halfWidth)));
            // Closed edges and edges between two known cells are recorded too, because the rim
            // pass needs them.
            edgeOpen[edgeKey(a, side)] = open;
            if (open && known == f.m_index.end()) reach(n, *g->second);
        }
        done[k] = true;
    }

    // Clearance: steps (sideways or across) from the nearest cell that has a side it cannot
    // cross.
    std::vector<int> dist(f.m_cells.size(), -1);
    std::deque<size_t> front;
    for (size_t k = 0; k < f.m_cells.size(); ++k) {
        bool rim = false;
        for (int side = 0; side < 4 && !rim; ++side) {
            auto e = edgeOpen.find(edgeKey(indices[k], side));
            // An edge with no entry was refused for missing ground, too high a step or the radius,
            // and counts as closed.
            rim = e == edgeOpen.end() || !e->second || !f.m_index.count(Key(indices[k] + kSides[side]));
        }
        if (rim) {
            dist[k] = 0;
            front.push_back(k);
        }
    }
    // All rim cells start at 0 and the queue keeps distances rising, so a cell's first visit gives
    // its shortest count.
    while (!front.empty()) {
        const size_t k = front.front();
        front.pop_front();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) {
                auto it = f.m_index.find(Key(indices[k] + glm::ivec2(dx, dz)));
                if (it == f.m_index.end() || dist[it->second] >= 0) continue;
                dist[it->second] = dist[k] + 1;
                front.push_back(it->second);
            }
    }
    for (size_t k = 0; k < f.m_cells.size(); ++k) f.m_cells[k].clearance = static_cast<float>(std::max(dist[k], 0)) * cell;
    return f;
}
