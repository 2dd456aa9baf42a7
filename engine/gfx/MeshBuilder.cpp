/*
 * Turns simple solids and JSON shape descriptions into flat-shaded triangles. The solids pass
 * their faces, in local space, through outwardTriangle, which settles the winding, and then
 * triangle, which applies m_transform and appends three new vertices with their indices. addShape
 * checks a description, sets a temporary transform and picks the solid to call. build leaves the
 * collected data untouched, adds smooth normals to a copy and hands that to a Mesh, so a builder
 * can go on growing afterwards.
 */
#include "engine/gfx/MeshBuilder.h"

#include "engine/base/ShapeExtent.h"
#include "engine/object/Transform.h"
#include "engine/resource/Fields.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace eng {
namespace {
constexpr float kPi = 3.14159265358979f;

// Projects along the axis the normal leans to most, so the texture is stretched least. A floor
// with normal (0,1,0) gets (x, z). On a tie x wins over y, and y over z.
glm::vec2 planarUv(const glm::vec3& p, const glm::vec3& n) {
    glm::vec3 a = glm::abs(n);
    if (a.x >= a.y && a.x >= a.z) return {p.z, p.y};
    if (a.y >= a.z) return {p.x, p.z};
    return {p.x, p.y};
}


} // namespace

void MeshBuilder::triangle(const glm::vec3& a0, const glm::vec3& b0, const glm::vec3& c0, const glm::vec4& color) {
    glm::vec3 a = glm::vec3(m_transform * glm::vec4(a0, 1.f));
    glm::vec3 b = glm::vec3(m_transform * glm::vec4(b0, 1.f));
    glm::vec3 c = glm::vec3(m_transform * glm::vec4(c0, 1.f));
    // The cross product is taken after the transform, so the normal stays right under uneven
    // scaling. Its length is twice the triangle's area, which is why a tiny value means a face
    // without a usable normal.
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    if (len < 1e-10f) return;  // degenerate
    n /= len;
    // A mirroring transform turns the winding over: keep the face's front outside.
    if (glm::determinant(glm::mat3(m_transform)) < 0.f) {
        // Swapping two corners and negating n go together: the normal must remain cross(b - a, c -
        // a) for the order that is stored.
        std::swap(b, c);
        n = -n;
    }
    auto base = static_cast<uint32_t>(m_vertices.size());
    for (const glm::vec3* p : {&a, &b, &c}) {
        Vertex v;
        v.position = *p;
        v.normal = n;
        v.color = color;
        v.uv = planarUv(*p, n);
        m_vertices.push_back(v);
    }
    m_indices.insert(m_indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       const glm::vec4& color) {
    // The quad is split along a-c, so it should be flat and convex; each half gets its own normal.
    triangle(a, b, c, color);
    triangle(a, c, d, color);
}

void MeshBuilder::outwardTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& centre,
                                  const glm::vec4& color) {
    // Compares the face normal with the direction from centre to the face's middle and swaps two
    // corners if they disagree. Callers may therefore list corners in either direction, but centre
    // has to lie clearly behind the face's plane: on the plane the dot product is 0 and the order
    // is left as given.
    glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, (a + b + c) / 3.f - centre) < 0.f) std::swap(b, c);
    triangle(a, b, c, color);
}

void MeshBuilder::box(const glm::vec3& size, const glm::vec4& color) {
    glm::vec3 h = size * 0.5f;
    glm::vec3 p[8];
    // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is (+h.x,
    // -h.y, +h.z).
    for (int i = 0; i < 8; ++i) p[i] = {(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    // Each row goes round the edge of one face, so that splitting it at the first and third corner
    // gives two halves that do not overlap.
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (auto& f : faces) {
        outwardTriangle(p[f[0]], p[f[1]], p[f[2]], glm::vec3(0.f), color);
        outwardTriangle(p[f[0]], p[f[2]], p[f[3]], glm::vec3(0.f), color);
    }
}

void MeshBuilder::lathe(const std::vector<glm::vec2>& profile, const glm::vec3& radii, const glm::vec4& color,
                        int segments) {
    segments = std::clamp(segments, 3, 64);
    auto at = [&](const glm::vec2& ring, int s) {
        float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        // Only the x and z radii scale the ring; the height is taken from the profile as it is, so
        // radii.y has no effect.
        return glm::vec3(std::sin(a) * radii.x * ring.x, ring.y, std::cos(a) * radii.z * ring.x);
    };
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        const glm::vec2 &lo = profile[r], &hi = profile[r + 1];
        // The axis point between two rings lies inside a convex solid of revolution.
        const glm::vec3 inside(0.f, 0.5f * (lo.y + hi.y), 0.f);
        for (int s = 0; s < segments; ++s) {
            glm::vec3 a = at(lo, s), b = at(lo, s + 1), c = at(hi, s + 1), d = at(hi, s);
            // A ring of radius 0 is a single point, where one of the band's two triangles
            // collapses. At the bottom pole a equals b and only a, c, d remains; at the top c
            // equals d and only a, b, c remains.
            if (lo.x > 1e-6f) outwardTriangle(a, b, c, inside, color);
            if (hi.x > 1e-6f) outwardTriangle(a, c, d, inside, color);
        }
    }
}

void MeshBuilder::cylinder(const glm::vec3& size, const glm::vec4& color, int segments, float top) {
    float h = size.y * 0.5f;
    top = std::max(0.f, top);
    glm::vec3 radii(size.x * 0.5f, 1.f, size.z * 0.5f);
    std::vector<glm::vec2> profile{{0.f, -h}, {1.f, -h}, {top, h}};
    if (top > 1e-6f) profile.push_back({0.f, h});
    // Caps are flat discs: their centre point lies in their plane, so test against the middle.
    segments = std::clamp(segments, 3, 64);
    auto at = [&](float r, float y, int s) {
        float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        return glm::vec3(std::sin(a) * radii.x * r, y, std::cos(a) * radii.z * r);
    };
    const glm::vec3 mid(0.f);
    for (int s = 0; s < segments; ++s) {
        glm::vec3 b0 = at(1.f, -h, s), b1 = at(1.f, -h, s + 1);
        glm::vec3 t0 = at(top, h, s), t1 = at(top, h, s + 1);
        outwardTriangle(glm::vec3(0.f, -h, 0.f), b0, b1, mid, color);
        // With a top radius near 0 the upper cap vanishes and the side needs one triangle per
        // segment instead of two. With 8 segments a cylinder has 32 triangles and a cone 16.
        if (top > 1e-6f) {
            outwardTriangle(b0, b1, t1, mid, color);
            outwardTriangle(b0, t1, t0, mid, color);
            outwardTriangle(glm::vec3(0.f, h, 0.f), t0, t1, mid, color);
        } else {
            outwardTriangle(b0, b1, glm::vec3(0.f, h, 0.f), mid, color);
        }
    }
}

void MeshBuilder::sphere(const glm::vec3& size, const glm::vec4& color, int segments) {
    segments = std::clamp(segments, 3, 64);
    // At least two rings are needed: with 3 segments, segments / 2 is 1, and the profile would
    // hold just the two poles and enclose nothing.
    int rings = std::max(2, segments / 2);
    glm::vec3 radii(size.x * 0.5f, 1.f, size.z * 0.5f);
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        // Runs from the bottom pole at -90 degrees to the top pole at +90. With 8 segments there
        // are 4 rings and 5 profile points, which makes 48 triangles.
        float a = -kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({std::cos(a), std::sin(a) * size.y * 0.5f});
    }
    lathe(profile, radii, color, segments);
}

void MeshBuilder::capsule(const glm::vec3& size, const glm::vec4& color, int segments) {
    segments = std::clamp(segments, 3, 64);
    float r = size.x * 0.5f;
    // What is left of the half height after the rounded end. Size (1, 2, 1) gives r 0.5 and
    // halfBody 0.5. If size.y is below size.x the body is 0, and the height becomes size.x.
    float halfBody = std::max(0.f, size.y * 0.5f - r);
    int cap = std::max(1, segments / 4);
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= cap; ++i) {
        float a = -kPi * 0.5f + kPi * 0.5f * static_cast<float>(i) / static_cast<float>(cap);
        profile.push_back({std::cos(a), -halfBody + std::sin(a) * r});
    }
    // Repeats the radius-1 ring at the upper end of the body; the band between the two equal rings
    // is the straight wall. When halfBody is 0 they coincide, and triangle drops the empty faces.
    for (int i = 0; i <= cap; ++i) {
        float a = kPi * 0.5f * static_cast<float>(i) / static_cast<float>(cap);
        profile.push_back({std::cos(a), halfBody + std::sin(a) * r});
    }
    lathe(profile, glm::vec3(r, 1.f, size.z * 0.5f), color, segments);
}

void MeshBuilder::wedge(const glm::vec3& size, const glm::vec4& color) {
    glm::vec3 h = size * 0.5f;
    glm::vec3 b0(-h.x, -h.y, -h.z), b1(h.x, -h.y, -h.z), b2(h.x, -h.y, h.z), b3(-h.x, -h.y, h.z);
    glm::vec3 t0(-h.x, h.y, -h.z), t1(h.x, h.y, -h.z);
    // The slope's plane passes through the origin, so the origin could not tell its two sides
    // apart. This point lies below and behind it, inside the solid.
    glm::vec3 inside(0.f, -h.y * 0.5f, -h.z * 0.5f);
    outwardTriangle(b0, b1, b2, inside, color);
    outwardTriangle(b0, b2, b3, inside, color);
    outwardTriangle(b0, b1, t1, inside, color);
    outwardTriangle(b0, t1, t0, inside, color);
    outwardTriangle(t0, t1, b2, inside, color);
    outwardTriangle(t0, b2, b3, inside, color);
    outwardTriangle(b0, t0, b3, inside, color);
    outwardTriangle(b1, t1, b2, inside, color);
}


bool MeshBuilder::addShape(const nlohmann::json& j, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!j.is_object()) return fail("a shape must be an object");
    glm::vec4 color(1.f);
    if (j.contains("color") && !readColor(j["color"], color)) return fail("bad color");
    // Offsets, sizes and vertices beyond the shape-size rule are refused.
    constexpr float kMaxExtent = kMaxShapeExtent;
    auto within = [&](const glm::vec3& v) { return glm::all(glm::lessThanEqual(glm::abs(v), glm::vec3(kMaxExtent))); };
    glm::vec3 offset(0.f), rotation(0.f), size(1.f);
    if (j.contains("offset") && (!readValue(j["offset"], offset) || !within(offset))) return fail("bad offset");
    if (j.contains("rotation") && !readValue(j["rotation"], rotation)) return fail("bad rotation");
    if (j.contains("size") && (!readValue(j["size"], size) || !within(size)))
        return fail(fmt::format("bad size (numbers of at most {} expected)", kMaxExtent));
    int segments = 8;
    if (j.contains("segments")) {
        if (!readValue(j["segments"], segments) || !j["segments"].is_number_integer()) return fail("bad segments");
        segments = std::clamp(segments, 3, 64);
    }
    bool twoSided = false;
    if (j.contains("twoSided")) {
        if (!j["twoSided"].is_boolean()) return fail("bad twoSided");
        twoSided = j["twoSided"].get<bool>();
    }
    std::string shape;
    if (j.contains("shape") && !readValue(j["shape"], shape)) return fail("bad shape (a text expected)");
    // Marks where this shape begins, so that backFaces doubles its faces and not those of earlier
    // shapes.
    const size_t firstVertex = m_vertices.size();
    glm::mat4 saved = m_transform;
    // Read from the right: the shape is rotated about its own origin, then offset, then placed by
    // the transform that was set before.
    m_transform = saved * glm::translate(glm::mat4(1.f), offset) * glm::mat4_cast(eulerDegrees(rotation));

    if (shape.empty() && j.contains("vertices")) shape = "triangles";
    bool ok = true;
    std::string why;
    if (shape == "box") box(size, color);
    else if (shape == "cylinder") {
        float top = 1.f;
        if (j.contains("top")) {
            if (!readValue(j["top"], top) || std::abs(top) > kMaxExtent) ok = false, why = "bad top";
        }
        if (ok) cylinder(size, color, segments, top);
    } else if (shape == "cone") cone(size, color, segments);
    else if (shape == "sphere") sphere(size, color, segments);
    else if (shape == "capsule") capsule(size, color, segments);
    else if (shape == "wedge") wedge(size, color);
    else if (shape == "triangles") {
        const auto& v = j.contains("vertices") ? j["vertices"] : nlohmann::json();
        std::vector<glm::vec3> pts;
        if (!v.is_array() || v.size() % 3 != 0 || v.empty()) ok = false, why = "vertices must be a list of triangles";
        // The whole list is checked before the first triangle is added, so a bad vertex at the end
        // leaves the builder unchanged. A bare number is refused as a vertex.
        for (size_t i = 0; ok && i < v.size(); ++i) {
            glm::vec3 p;
            if (!readValue(v[i], p) || v[i].is_number() || !within(p)) ok = false, why = "bad vertex";
            else pts.push_back(p * size);
        }
        for (size_t i = 0; ok && i + 2 < pts.size(); i += 3) triangle(pts[i], pts[i + 1], pts[i + 2], color);
    } else {
        ok = false;
        why = "unknown shape '" + shape + "'";
    }
    // Restored on failure as well, since the builder is used for further shapes. A shape whose
    // faces are all degenerate still succeeds without adding a vertex.
    m_transform = saved;
    if (ok && twoSided) backFaces(firstVertex);
    return ok ? true : fail(why);
}

void MeshBuilder::backFaces(size_t firstVertex) {
    // Fixed before the loop, which appends to the same vector; a live size would make it copy its
    // own copies without end.
    const size_t end = m_vertices.size();
    for (size_t i = firstVertex; i + 2 < end; i += 3) {
        auto base = static_cast<uint32_t>(m_vertices.size());
        // Taking the last two corners in reverse order turns the winding, to match the negated
        // normal.
        for (size_t k : {i, i + 2, i + 1}) {
            Vertex v = m_vertices[k];
            v.normal = -v.normal;
            m_vertices.push_back(v);
        }
        m_indices.insert(m_indices.end(), {base, base + 1, base + 2});
    }
}

std::shared_ptr<Mesh> MeshBuilder::build(std::string name) const {
    // Smooth normals: the distinct face normals meeting at each position, averaged.
    std::vector<Vertex> verts = m_vertices;
    auto key = [](const glm::vec3& p) {
        // Positions on a millimetre grid; out-of-range or non-finite ones share the grid's edge.
        auto cell = [](float f) {
            const double d = std::round(static_cast<double>(f) * 1000.0);
            // The tests are negated so that NaN, for which any comparison is false, is caught here
            // and does not reach the integer cast. 0.1234 falls in cell 123.
            if (!(d > -2e9)) return static_cast<uint32_t>(static_cast<int32_t>(-2000000000));
            if (!(d < 2e9)) return static_cast<uint32_t>(2000000000);
            return static_cast<uint32_t>(static_cast<int32_t>(d));
        };
        return (static_cast<uint64_t>(cell(p.x)) * 73856093ull) ^ (static_cast<uint64_t>(cell(p.y)) * 19349663ull) ^
               (static_cast<uint64_t>(cell(p.z)) * 83492791ull);
    };
    std::unordered_map<uint64_t, std::vector<size_t>> byPos;
    for (size_t i = 0; i < verts.size(); ++i) byPos[key(verts[i].position)].push_back(i);
    for (auto& [k, list] : byPos) {
        std::vector<glm::vec3> distinct;
        for (size_t i : list) {
            const glm::vec3& n = verts[i].normal;
            bool seen = false;
            // Normals within about 2.6 degrees count as one. Otherwise a box side with two
            // triangles at a corner would pull the average towards itself; counted once each,
            // three sides give (1,1,1) normalised.
            for (auto& d : distinct) seen = seen || glm::dot(d, n) > 0.999f;
            if (!seen) distinct.push_back(n);
        }
        glm::vec3 sum(0.f);
        for (auto& d : distinct) sum += d;
        for (size_t i : list) {
            glm::vec3 s = safeNormalize(sum);
            // Opposite faces, as on a two-sided sheet, can cancel to zero; each vertex then keeps
            // its own face normal.
            verts[i].smoothNormal = s == glm::vec3(0.f) ? verts[i].normal : s;
        }
    }
    auto m = std::make_shared<Mesh>(std::move(name));
    m->set(std::move(verts), m_indices);
    return m;
}

} // namespace eng
