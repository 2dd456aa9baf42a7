#include "engine/gfx/LightmapUV.h"

#include "engine/base/Log.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>

namespace eng {

namespace {
// Corners closer than a tenth of a millimetre are the same corner; faces whose normals differ
// by less than about 0.8 degrees and lie within that of one plane are one chart.
constexpr double kWeld = 1e4;
constexpr float kSameNormal = 0.9999f;
constexpr float kSamePlane = 1e-4f;
constexpr int kGap = 1;
// Share of the layout the charts' rectangles are first sized to fill, and the step down when
// they do not fit.
constexpr float kFill = 0.7f;
constexpr float kShrink = 0.92f;
constexpr int kTries = 80;
constexpr int kRefine = 10;
// The widest map a layout is made for (no texture is wider), and a width past it: a chart of
// more texels than the map's side never fits, and the sums of the packing stay ints.
constexpr int kMostSide = 1 << 20;
constexpr int kMostTexels = 1 << 24;
// Faces on one edge that a face is compared with to join their charts (a closed surface has
// two; more are only met in a broken mesh, where they would cost the square of their count).
constexpr size_t kMostOnEdge = 8;

using Corner = std::array<long long, 3>;
Corner weld(const glm::vec3& p) {
    return {std::llround(p.x * kWeld), std::llround(p.y * kWeld), std::llround(p.z * kWeld)};
}

struct Sets {
    std::vector<size_t> parent;
    explicit Sets(size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), size_t{0}); }
    size_t find(size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    }
    // The smaller root wins: the sets do not depend on the order of the joins.
    void join(size_t a, size_t b) {
        a = find(a);
        b = find(b);
        if (a != b) parent[std::max(a, b)] = std::min(a, b);
    }
};

struct Flat {
    glm::vec3 u{1.f, 0.f, 0.f}, v{0.f, 0.f, 1.f}, n{0.f, 1.f, 0.f};
    float height = 0.f;
    glm::vec2 min{0.f}, extent{0.f};
};

// The chart's plane axes: walls run u along the ground and v up, floors and ceilings u along x.
void axesOf(const glm::vec3& n, glm::vec3& u, glm::vec3& v) {
    if (std::abs(n.y) > 0.7071f) u = glm::normalize(glm::vec3(1.f, 0.f, 0.f) - n * n.x);
    else u = glm::normalize(glm::cross(glm::vec3(0.f, 1.f, 0.f), n));
    v = glm::cross(n, u);
}

int texelsFor(float extent, float density) {
    // (a hair under a whole texel stays that texel: tiny float noise never moves the packing;
    // more than any map holds stays that much)
    const float texels = std::ceil(extent * density - 1e-3f);
    if (!(texels < static_cast<float>(kMostTexels))) return kMostTexels;
    return std::max(0, static_cast<int>(texels)) + 1;
}

// The most charts a map holds: one texel each, a texel of gap between them.
size_t chartRoom(glm::ivec2 size) {
    return static_cast<size_t>((size.x + kGap) / (1 + kGap)) * static_cast<size_t>((size.y + kGap) / (1 + kGap));
}

// The mesh takes the new corners and indices with its sub-meshes' index ranges as they were
// (new corners go after the old ones) and its skin.
void storeLayout(Mesh& mesh, std::vector<Vertex> verts, std::vector<uint32_t> idx, std::vector<SkinWeights> skin) {
    std::vector<SubMesh> parts;
    for (size_t i = 0; i < mesh.subMeshCount(); ++i) parts.push_back(mesh.subMesh(i));
    const bool ownParts = parts.size() != 1 || parts[0].indexStart != 0 || parts[0].indexCount != idx.size();
    mesh.set(std::move(verts), std::move(idx));
    if (!skin.empty()) mesh.setSkin(std::move(skin));
    if (ownParts) mesh.setSubMeshes(std::move(parts));
    mesh.setHasUV1(true);
}

// A mesh the layout refuses: every corner reads the first texel.
LightmapLayout firstTexelOnly(Mesh& mesh, LightmapLayout out) {
    std::vector<Vertex> verts = mesh.vertices();
    for (Vertex& v : verts) v.uv1 = glm::vec2(0.5f) / glm::vec2(out.size);
    storeLayout(mesh, std::move(verts), mesh.indices(), mesh.skin());
    out.fits = false;
    return out;
}

// Rows of charts, tallest first; false when they do not fit.
bool pack(std::vector<LightmapChart>& charts, const std::vector<Flat>& flats, float density, glm::ivec2 size) {
    for (size_t c = 0; c < charts.size(); ++c)
        charts[c].size = {texelsFor(flats[c].extent.x, density), texelsFor(flats[c].extent.y, density)};
    std::vector<size_t> order(charts.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (charts[a].size.y != charts[b].size.y) return charts[a].size.y > charts[b].size.y;
        return charts[a].size.x > charts[b].size.x;
    });
    int x = 0, y = 0, row = 0;
    for (size_t c : order) {
        LightmapChart& ch = charts[c];
        if (x > 0 && x + ch.size.x > size.x) {
            y += row + kGap;
            x = 0;
            row = 0;
        }
        if (ch.size.x > size.x || y + ch.size.y > size.y) return false;
        ch.texel = {x, y};
        x += ch.size.x + kGap;
        row = std::max(row, ch.size.y);
    }
    return true;
}
} // namespace

LightmapLayout makeLightmapUV(Mesh& mesh, glm::ivec2 size) {
    LightmapLayout out;
    out.size = glm::clamp(size, glm::ivec2(1), glm::ivec2(kMostSide));
    const size_t tris = mesh.triangleCount();
    if (tris > kLightmapMostFaces) {
        logWarning("mesh {}: its {} faces are more than a lightmap layout takes ({}); all read the first texel", mesh.name(),
                   tris, kLightmapMostFaces);
        return firstTexelOnly(mesh, out);
    }
    auto tooLarge = [&] {
        logWarning("mesh {}: its faces are too large to measure for a lightmap; all read the first texel", mesh.name());
        return firstTexelOnly(mesh, out);
    };
    std::vector<Vertex> verts = mesh.vertices();
    std::vector<uint32_t> idx = mesh.indices();

    // Faces with their normals; slivers without an area get no chart.
    std::vector<glm::vec3> normal(tris, glm::vec3(0.f));
    std::vector<bool> solid(tris, false);
    for (size_t t = 0; t < tris; ++t) {
        const glm::vec3 a = verts[idx[t * 3]].position, b = verts[idx[t * 3 + 1]].position, c = verts[idx[t * 3 + 2]].position;
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        if (len > 1e-10f) {
            if (!std::isfinite(len)) return tooLarge();
            normal[t] = n / len;
            solid[t] = true;
        }
    }

    // Faces that share an edge and a plane are one chart.
    Sets sets(tris);
    std::map<std::array<long long, 6>, std::vector<size_t>> edges;
    for (size_t t = 0; t < tris; ++t) {
        if (!solid[t]) continue;
        for (int k = 0; k < 3; ++k) {
            Corner a = weld(verts[idx[t * 3 + static_cast<size_t>(k)]].position);
            Corner b = weld(verts[idx[t * 3 + static_cast<size_t>((k + 1) % 3)]].position);
            if (b < a) std::swap(a, b);
            auto& list = edges[{a[0], a[1], a[2], b[0], b[1], b[2]}];
            const glm::vec3 p = verts[idx[t * 3]].position;
            for (size_t o : list)
                if (glm::dot(normal[o], normal[t]) > kSameNormal &&
                    std::abs(glm::dot(normal[o], p - verts[idx[o * 3]].position)) < kSamePlane)
                    sets.join(o, t);
            if (list.size() < kMostOnEdge) list.push_back(t);
        }
    }
    std::map<size_t, size_t> chartOf;  // set root -> chart, in the order of the charts' first faces
    for (size_t t = 0; t < tris; ++t) {
        if (!solid[t]) continue;
        auto [it, added] = chartOf.try_emplace(sets.find(t), out.charts.size());
        if (added) out.charts.emplace_back();
        out.charts[it->second].triangles.push_back(t);
    }

    // Each chart flat on its plane, measured.
    std::vector<Flat> flats(out.charts.size());
    float area = 0.f, longest = 0.f;
    for (size_t c = 0; c < out.charts.size(); ++c) {
        Flat& f = flats[c];
        f.n = normal[out.charts[c].triangles.front()];
        axesOf(f.n, f.u, f.v);
        f.height = glm::dot(f.n, verts[idx[out.charts[c].triangles.front() * 3]].position);
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (size_t t : out.charts[c].triangles)
            for (int k = 0; k < 3; ++k) {
                const glm::vec3 p = verts[idx[t * 3 + static_cast<size_t>(k)]].position;
                const glm::vec2 st(glm::dot(p, f.u), glm::dot(p, f.v));
                lo = glm::min(lo, st);
                hi = glm::max(hi, st);
            }
        // Lying on its long side: rows of charts waste less.
        if (hi.y - lo.y > hi.x - lo.x) {
            std::swap(f.u, f.v);
            std::swap(lo.x, lo.y);
            std::swap(hi.x, hi.y);
        }
        f.min = lo;
        f.extent = hi - lo;
        area += f.extent.x * f.extent.y;
        longest = std::max({longest, f.extent.x, f.extent.y});
        if (!std::isfinite(area) || !std::isfinite(longest)) return tooLarge();
    }

    // One density for all, as high as lets every chart fit.
    const glm::vec2 room(static_cast<float>(out.size.x), static_cast<float>(out.size.y));
    float density = std::sqrt(room.x * room.y * kFill / std::max(area, 1e-6f));
    if (longest > 0.f) density = std::min(density, (std::min(room.x, room.y) - 1.f) / longest);
    // Down in steps until they fit, then halfway back up towards the last that did not, a few
    // times over.
    bool placed = out.charts.empty();
    float over = density;
    // (more charts than the map has texels for never fit, at any density)
    const bool roomy = out.charts.size() <= chartRoom(out.size);
    for (int i = 0; i < kTries && !placed && roomy; ++i) {
        placed = pack(out.charts, flats, density, out.size);
        if (!placed) {
            over = density;
            density *= kShrink;
        }
    }
    if (placed && over > density)
        for (int i = 0; i < kRefine; ++i) {
            const float mid = 0.5f * (density + over);
            if (pack(out.charts, flats, mid, out.size)) density = mid;
            else over = mid;
        }
    if (placed) placed = pack(out.charts, flats, density, out.size);
    if (!placed) {
        placed = roomy && pack(out.charts, flats, 0.f, out.size);
        density = 0.f;
    }
    out.fits = placed;
    if (!placed) logWarning("mesh {}: its {} faces do not fit a {} x {} lightmap", mesh.name(), out.charts.size(), out.size.x, out.size.y);
    out.texelsPerUnit = placed ? density : 0.f;

    // The uvs, a vertex of its own for each chart that meets at a corner.
    const glm::vec2 first = glm::vec2(0.5f) / room;
    std::vector<long long> owner(verts.size(), -1);
    std::map<std::pair<uint32_t, size_t>, uint32_t> copies;
    std::vector<SkinWeights> skin = mesh.skin();
    auto uvFor = [&](uint32_t vi, long long chart, glm::vec2 uv) {
        if (owner[vi] < 0 || owner[vi] == chart) {
            owner[vi] = chart;
            verts[vi].uv1 = uv;
            return vi;
        }
        auto [it, added] = copies.try_emplace({vi, static_cast<size_t>(chart + 1)}, static_cast<uint32_t>(verts.size()));
        if (added) {
            Vertex v = verts[vi];
            v.uv1 = uv;
            verts.push_back(v);
            if (!skin.empty()) skin.push_back(skin[vi]);
        }
        return it->second;
    };
    for (size_t c = 0; c < out.charts.size(); ++c) {
        LightmapChart& ch = out.charts[c];
        const Flat& f = flats[c];
        const float d = std::max(density, 1e-6f);
        ch.normal = f.n;
        ch.axisU = f.u / d;
        ch.axisV = f.v / d;
        ch.origin = f.u * f.min.x + f.v * f.min.y + f.n * f.height;
        const glm::vec2 lo = glm::vec2(ch.texel) + 0.5f, hi = glm::vec2(ch.texel + ch.size) - 0.5f;
        for (size_t t : ch.triangles)
            for (size_t k = 0; k < 3; ++k) {
                const uint32_t vi = idx[t * 3 + k];
                const glm::vec3 p = verts[vi].position;
                glm::vec2 at = lo + (glm::vec2(glm::dot(p, f.u), glm::dot(p, f.v)) - f.min) * density;
                at = placed ? glm::clamp(at, lo, hi) : glm::vec2(0.5f);
                idx[t * 3 + k] = uvFor(vi, static_cast<long long>(c), at / room);
            }
    }
    for (size_t t = 0; t < tris; ++t)
        if (!solid[t])
            for (size_t k = 0; k < 3; ++k) idx[t * 3 + k] = uvFor(idx[t * 3 + k], static_cast<long long>(out.charts.size()), first);

    storeLayout(mesh, std::move(verts), std::move(idx), std::move(skin));
    return out;
}

glm::ivec2 lightmapShare(const glm::vec4& scaleOffset, glm::ivec2 mapSize) {
    mapSize = glm::max(mapSize, glm::ivec2(1));
    glm::vec2 scale = glm::abs(glm::vec2(scaleOffset));
    for (int i = 0; i < 2; ++i)
        if (!(scale[i] <= 1.f)) scale[i] = 1.f;  // (also NaN: a broken scale takes the whole map)
    const glm::vec2 share = scale * glm::vec2(mapSize);
    return glm::clamp(glm::ivec2(glm::round(share)), glm::ivec2(1), mapSize);
}

void prepareLightmapUV(Mesh& mesh, const glm::vec4& scaleOffset, const Texture& map) {
    if (!mesh.hasUV1()) makeLightmapUV(mesh, lightmapShare(scaleOffset, {map.width(), map.height()}));
}

} // namespace eng
