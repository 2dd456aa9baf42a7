#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

// The floor an avatar can walk to from a seed point, surveyed with the physics world's rays on
// a grid of square cells centred on the seed. A cell is floor where a ray from above finds
// ground within a step of the cell it is reached from; two side-by-side cells join unless a
// ray at knee height between their centres (and, with a width, rays beside it) meets something
// solid. Triggers and the avatars'
// layer are no obstacles. The survey spreads from the seed's cell and stops at maxRadius.
class WalkableFloor {
public:
    struct Settings {
        float cell = 0.5f;
        float maxRadius = 40.f;
        // Highest rise or drop between neighbouring cells that is still walked.
        float step = 0.4f;
        // Height above the ground of the rays between cells.
        float knee = 0.5f;
        // Layers that stand in the way (all but the avatars' by default).
        uint32_t obstacles = 0xffffffffu & ~(1u << 8);
        // Half the width a way between two cells must have: rays this far to either side at
        // knee height must be clear too (0: the one ray, any gap it passes is a way).
        float halfWidth = 0.f;
    };

    static WalkableFloor Survey(glm::vec3 seed, const Settings& settings);
    static WalkableFloor Survey(glm::vec3 seed) { return Survey(seed, Settings{}); }

    bool empty() const { return m_cells.empty(); }
    size_t cellCount() const { return m_cells.size(); }
    float cellSize() const { return m_settings.cell; }

    // The cell under p was reached (height is not read).
    bool Contains(glm::vec3 p) const;
    // How far p's cell is from the nearest obstacle or rim, in whole cells times the cell size
    // (0 for a cell beside one); negative off the floor.
    float Clearance(glm::vec3 p) const;
    // The centre (at ground height) of the reached cell nearest to p on the ground plane whose
    // clearance is at least minClearance and that the filter accepts; none when no cell does.
    template <typename Filter>
    std::optional<glm::vec3> Nearest(glm::vec3 p, float minClearance, Filter&& accept) const {
        std::optional<glm::vec3> best;
        float bestD = 0.f;
        for (const Cell& c : m_cells) {
            if (c.clearance < minClearance || !accept(c.centre)) continue;
            const glm::vec2 d(c.centre.x - p.x, c.centre.z - p.z);
            const float d2 = glm::dot(d, d);
            if (!best || d2 < bestD) best = c.centre, bestD = d2;
        }
        return best;
    }
    std::optional<glm::vec3> Nearest(glm::vec3 p, float minClearance = 0.f) const {
        return Nearest(p, minClearance, [](glm::vec3) { return true; });
    }

private:
    struct Cell {
        glm::vec3 centre;
        float clearance = 0.f;
    };
    static int64_t Key(glm::ivec2 i) { return (static_cast<int64_t>(i.x) << 32) ^ static_cast<uint32_t>(i.y); }
    glm::ivec2 IndexOf(glm::vec3 p) const;
    const Cell* CellAt(glm::vec3 p) const;

    Settings m_settings;
    glm::vec2 m_origin{0.f};
    std::vector<Cell> m_cells;
    std::unordered_map<int64_t, size_t> m_index;
};
