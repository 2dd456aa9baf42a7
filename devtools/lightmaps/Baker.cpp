/*
 * Bakes sky light and nearby shading into a lightmap by casting rays from each texel. Triangles
 * are collected with Occluders::add and sorted into a tree by build; bakeRenderer then lays out a
 * mesh's charts and calls gather for each texel, which averages what cast reports over a
 * hemisphere. The tree must be finished before baking starts, because the worker threads read it
 * without a lock.
 */
#include "devtools/lightmaps/Baker.h"

#include "engine/gfx/Mesh.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>

namespace lightmaps {

namespace {
// The share of the sky's light that the lit floor sends back up.
constexpr float kFloorBounce = 0.35f;
// How far off its face a texel's point is lifted, and the nearest hit that counts (its own face
// is not in the way).
constexpr float kLift = 0.02f;
constexpr float kNearest = 1e-3f;
constexpr int kLeafTriangles = 4;

// Tests a ray against a box by its entry and exit distances on the three axes. Starting at 0 drops
// boxes behind the origin, and ending at far drops those beyond the best hit so far.
bool slab(const glm::vec3& min, const glm::vec3& max, const glm::vec3& o, const glm::vec3& inv, float far) {
    const glm::vec3 t0 = (min - o) * inv, t1 = (max - o) * inv;
    const glm::vec3 lo = glm::min(t0, t1), hi = glm::max(t0, t1);
    const float enter = std::max({lo.x, lo.y, lo.z, 0.f}), leave = std::min({hi.x, hi.y, hi.z, far});
    return enter <= leave;
}

// Cosine-weighted over the upper hemisphere (y up), the same for every texel.
std::vector<glm::vec3> hemisphere(int count) {
    // The fixed seed makes repeated bakes give the same result.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u01(0.f, 1.f);
    std::vector<glm::vec3> dirs;
    for (int i = 0; i < count; ++i) {
        // The square root spreads points evenly over the unit disc; lifting them onto the sphere
        // gives the cosine weighting, so gather can take a plain average.
        const float r = std::sqrt(u01(rng)), phi = 6.2831853f * u01(rng);
        dirs.emplace_back(r * std::cos(phi), std::sqrt(std::max(0.f, 1.f - r * r)), r * std::sin(phi));
    }
    return dirs;
}
} // namespace

void Occluders::add(const eng::Mesh& mesh, const glm::mat4& world) {
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const glm::vec3 a(world * glm::vec4(v[idx[t]].position, 1.f));
        const glm::vec3 b(world * glm::vec4(v[idx[t + 1]].position, 1.f));
        const glm::vec3 c(world * glm::vec4(v[idx[t + 2]].position, 1.f));
        // The cross product's length is twice the triangle's area; a sliver near zero has no
        // usable normal and is dropped.
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        if (len < 1e-10f) continue;
        m_tris.push_back({a, b - a, c - a, n / len});
    }
}

void Occluders::build() {
    m_nodes.clear();
    if (!m_tris.empty()) split(0, static_cast<int>(m_tris.size()));
}

int Occluders::split(int first, int count) {
    // The slot is taken before the children are made, so the root is node 0. The node is filled as
    // a local and stored by index, because the recursion can reallocate m_nodes.
    const int at = static_cast<int>(m_nodes.size());
    m_nodes.emplace_back();
    glm::vec3 cmin(1e30f), cmax(-1e30f);
    Node node;
    for (int i = first; i < first + count; ++i) {
        const Tri& t = m_tris[static_cast<size_t>(i)];
        for (const glm::vec3& p : {t.a, t.a + t.e1, t.a + t.e2}) {
            node.min = glm::min(node.min, p);
            node.max = glm::max(node.max, p);
        }
        const glm::vec3 c = t.a + (t.e1 + t.e2) / 3.f;
        cmin = glm::min(cmin, c);
        cmax = glm::max(cmax, c);
    }
    if (count <= kLeafTriangles) {
        node.first = first;
        node.count = count;
        m_nodes[static_cast<size_t>(at)] = node;
        return at;
    }
    const glm::vec3 ext = cmax - cmin;
    const int axis = ext.x >= ext.y && ext.x >= ext.z ? 0 : ext.y >= ext.z ? 1 : 2;
    auto centre = [axis](const Tri& t) { return (t.a + (t.e1 + t.e2) / 3.f)[axis]; };
    const auto begin = m_tris.begin() + first, mid = begin + count / 2, end = begin + count;
    // Puts the lower half by centre before mid, along the axis where centres spread most. This
    // reorders m_tris, so each leaf is a contiguous range. Ten triangles split into 5 and 5, then
    // each 5 into leaves of 2 and 3.
    std::nth_element(begin, mid, end, [&](const Tri& a, const Tri& b) { return centre(a) < centre(b); });
    node.left = split(first, count / 2);
    node.right = split(first + count / 2, count - count / 2);
    m_nodes[static_cast<size_t>(at)] = node;
    return at;
}

Occluders::Hit Occluders::cast(const glm::vec3& o, const glm::vec3& d) const {
    Hit best;
    if (m_nodes.empty()) return best;
    // A component near zero is replaced by a tiny one, which avoids dividing by zero in the box
    // test.
    const glm::vec3 inv(1.f / (std::abs(d.x) > 1e-12f ? d.x : 1e-12f), 1.f / (std::abs(d.y) > 1e-12f ? d.y : 1e-12f),
                        1.f / (std::abs(d.z) > 1e-12f ? d.z : 1e-12f));
    float far = 1e30f;
    // Each level leaves at most one extra entry waiting, and halving the count keeps the tree far
    // shallower than 64.
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& n = m_nodes[static_cast<size_t>(stack[--top])];
        if (!slab(n.min, n.max, o, inv, far)) continue;
        if (n.left < 0) {
            for (int i = n.first; i < n.first + n.count; ++i) {
                // Moller-Trumbore, either side of the triangle.
                const Tri& t = m_tris[static_cast<size_t>(i)];
                const glm::vec3 p = glm::cross(d, t.e2);
                const float det = glm::dot(t.e1, p);
                if (std::abs(det) < 1e-12f) continue;
                const float invDet = 1.f / det;
                const glm::vec3 s = o - t.a;
                const float u = glm::dot(s, p) * invDet;
                if (u < 0.f || u > 1.f) continue;
                const glm::vec3 q = glm::cross(s, t.e1);
                const float v = glm::dot(d, q) * invDet;
                if (v < 0.f || u + v > 1.f) continue;
                const float dist = glm::dot(t.e2, q) * invDet;
                // far shrinks with each nearer hit, so later boxes and triangles behind it are
                // passed over.
                if (dist > kNearest && dist < far) {
                    far = dist;
                    best = {dist, t.n};
                }
            }
        } else if (top + 2 <= 64) {
            stack[top++] = n.left;
            stack[top++] = n.right;
        }
    }
    return best;
}

glm::vec3 gather(const Occluders& occ, const Sky& light, const glm::vec3& point, const glm::vec3& n) {
    // Built once on the first call; if several workers arrive together, the language makes the
    // others wait.
    static const std::vector<glm::vec3> dirs = hemisphere(64);
    // The helper axis must not be nearly parallel to n, or the cross product below would vanish.
    const glm::vec3 t = std::abs(n.y) > 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 bx = glm::normalize(glm::cross(t, n)), bz = glm::cross(n, bx);
    const glm::vec3 o = point + n * kLift;
    const int rays = std::clamp(light.rays, 1, static_cast<int>(dirs.size()));
    float open = 0.f, near = 0.f;
    for (int i = 0; i < rays; ++i) {
        const glm::vec3& l = dirs[static_cast<size_t>(i)];
        const glm::vec3 d = bx * l.x + n * l.y + bz * l.z;
        const Occluders::Hit h = occ.cast(o, d);
        // 0.7 accepts faces tilted up to about 45 degrees from level. This test comes first, so a
        // floor counts as lit however close it is.
        if (d.y < 0.f && (h.distance < 0.f || h.normal.y > 0.7f)) {
            // Down onto the floor (or the ground beyond): it sends back a share of the sky.
            open += kFloorBounce;
        } else if (h.distance >= 0.f && h.distance <= light.reach) {
            // With reach 3, a hit at 1.5 adds 0.25 to open and 0.5 to near. A hit beyond reach
            // counts as open sky.
            open += h.distance / light.reach * 0.5f;
            near += 1.f - h.distance / light.reach;
        } else {
            open += 1.f;
        }
    }
    const glm::vec3 c = light.sky * (open / static_cast<float>(rays)) + light.bounce * (near / static_cast<float>(rays));
    return glm::clamp(c * 0.5f, glm::vec3(0.f), glm::vec3(1.f));
}

eng::LightmapLayout bakeRenderer(eng::Image& map, const eng::Mesh& mesh, const glm::mat4& world, glm::ivec2 share,
                                 glm::ivec2 at, const Occluders& occ, const Sky& light, int workers) {
    // The layout is made on a copy, leaving the caller's mesh as it was.
    eng::Mesh copy(mesh.name());
    copy.set(mesh.vertices(), mesh.indices());
    eng::LightmapLayout layout = eng::makeLightmapUV(copy, share);
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling; world
    // must be invertible.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(world)));
    const size_t n = static_cast<size_t>(std::max(1, workers));
    std::vector<std::thread> threads;
    for (size_t w = 0; w < n; ++w)
        threads.emplace_back([&, w] {
            // Charts are dealt out in turn: with 3 workers, worker 1 takes 1, 4, 7 and so on.
            // Texels are written without a lock, which relies on charts not overlapping.
            for (size_t c = w; c < layout.charts.size(); c += n) {
                const eng::LightmapChart& ch = layout.charts[c];
                const glm::vec3 normal = glm::normalize(normals * ch.normal);
                for (int j = 0; j < ch.size.y; ++j)
                    for (int i = 0; i < ch.size.x; ++i) {
                        const glm::ivec2 texel = at + ch.texel + glm::ivec2(i, j);
                        if (texel.x < 0 || texel.y < 0 || texel.x >= map.width() || texel.y >= map.height()) continue;
                        const glm::vec3 local = ch.origin + ch.axisU * static_cast<float>(i) + ch.axisV * static_cast<float>(j);
                        const glm::vec3 col = gather(occ, light, glm::vec3(world * glm::vec4(local, 1.f)), normal);
                        map.set(texel.x, texel.y, glm::u8vec4(glm::round(col * 255.f), 255));
                    }
            }
        });
    // The threads use this function's locals by reference, so all must finish before it returns.
    for (auto& t : threads) t.join();
    return layout;
}

} // namespace lightmaps
