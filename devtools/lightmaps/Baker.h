#pragma once
#include "engine/gfx/Image.h"
#include "engine/gfx/LightmapUV.h"

#include <glm/glm.hpp>
#include <vector>

namespace eng {
class Mesh;
}

namespace lightmaps {

// The triangles that shade a bake (in world space), in a bounding-volume tree for ray casts.
class Occluders {
public:
    void add(const eng::Mesh& mesh, const glm::mat4& world);
    // Call after the last add.
    void build();
    struct Hit {
        float distance = -1.f;  // negative: nothing
        glm::vec3 normal{0.f};
    };
    Hit cast(const glm::vec3& origin, const glm::vec3& dir) const;
    size_t size() const { return m_tris.size(); }

private:
    struct Tri {
        glm::vec3 a, e1, e2, n;
    };
    struct Node {
        glm::vec3 min{1e30f}, max{-1e30f};
        int left = -1, right = -1;  // children, or -1 in a leaf
        int first = 0, count = 0;   // a leaf's triangles
    };
    int split(int first, int count);
    std::vector<Tri> m_tris;
    std::vector<Node> m_nodes;
};

struct Sky {
    glm::vec3 sky{0.5f};     // the scene's ambient colour
    glm::vec3 bounce{0.1f};  // the tint of what stands close
    float reach = 3.f;       // metres within which what stands close darkens and tints
    int rays = 64;
};

// Light arriving at a point of a face looking along n: open sky, a warm bounce off what stands
// close, and the lit floor below the horizon (the map holds half of it: the shader doubles it).
glm::vec3 gather(const Occluders& occ, const Sky& light, const glm::vec3& point, const glm::vec3& n);

// Bakes one renderer into its share of the map: the mesh laid out as the game lays it out for
// `share` texels, its share's corner at texel `at`. Every texel of every chart is lit at its own
// point of its face (world = the renderer's world matrix). Texels of no chart are left alone.
eng::LightmapLayout bakeRenderer(eng::Image& map, const eng::Mesh& mesh, const glm::mat4& world, glm::ivec2 share,
                                 glm::ivec2 at, const Occluders& occ, const Sky& light, int workers = 3);

} // namespace lightmaps
