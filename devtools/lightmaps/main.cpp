// bake_lightmaps: bakes the lightmaps of scene templates, a tile for each way a face looks (see README.md).
#include "engine/gfx/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The share of the sky's light that the lit floor sends back up.
constexpr float kFloorBounce = 0.35f;

struct Box {
    glm::vec3 min, max;
};

glm::vec3 vec3Of(const nlohmann::json& j, glm::vec3 fallback) {
    if (j.is_number()) return glm::vec3(j.get<float>());
    if (!j.is_array() || j.size() != 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Yaw, then pitch, then roll (degrees), as the engine applies Euler angles.
glm::quat eulerOf(const glm::vec3& deg) {
    const glm::vec3 r = glm::radians(deg);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Walks a template: box colliders standing above the floor are occluders (turned boxes count by
// their turned corners' bounds); the first light's forward is the sun.
void walk(const nlohmann::json& node, const glm::mat4& parent, float floorY, std::vector<Box>& boxes,
          std::optional<glm::vec3>& sun, bool isRoot = false) {
    glm::vec3 pos = node.contains("position") ? vec3Of(node["position"], glm::vec3(0.f)) : glm::vec3(0.f);
    glm::vec3 rot = node.contains("rotation") ? vec3Of(node["rotation"], glm::vec3(0.f)) : glm::vec3(0.f);
    glm::vec3 scale = node.contains("scale") ? vec3Of(node["scale"], glm::vec3(1.f)) : glm::vec3(1.f);
    glm::mat4 m = parent * glm::translate(glm::mat4(1.f), pos) * glm::mat4_cast(eulerOf(rot)) *
                  glm::scale(glm::mat4(1.f), scale);
    // Inactive children stay out; a template's own root may wait inactive until it is used.
    if (!isRoot && node.value("active", true) == false) return;
    if (node.contains("components"))
        for (auto& c : node["components"]) {
            const std::string type = c.value("type", "");
            if (type == "BoxCollider" && !c.value("isTrigger", false)) {
                glm::vec3 size = c.contains("size") ? vec3Of(c["size"], glm::vec3(1.f)) : glm::vec3(1.f);
                glm::vec3 centre = c.contains("center") ? vec3Of(c["center"], glm::vec3(0.f)) : glm::vec3(0.f);
                Box b{glm::vec3(1e9f), glm::vec3(-1e9f)};
                for (int i = 0; i < 8; ++i) {
                    glm::vec3 corner = centre + 0.5f * size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
                    glm::vec3 w(m * glm::vec4(corner, 1.f));
                    b.min = glm::min(b.min, w);
                    b.max = glm::max(b.max, w);
                }
                if (b.max.y > floorY + 0.05f) boxes.push_back(b);
            } else if (type == "Light" && !sun) {
                sun = glm::normalize(glm::vec3(m * glm::vec4(0.f, 0.f, 1.f, 0.f)));
            }
        }
    if (node.contains("children"))
        for (auto& child : node["children"]) walk(child, m, floorY, boxes, sun);
}

// Distance along the ray to the box, or a negative value when it misses.
float hit(const Box& b, const glm::vec3& o, const glm::vec3& d) {
    float t0 = 0.f, t1 = 1e9f;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < 1e-8f) {
            if (o[a] < b.min[a] || o[a] > b.max[a]) return -1.f;
            continue;
        }
        float n = (b.min[a] - o[a]) / d[a], f = (b.max[a] - o[a]) / d[a];
        if (n > f) std::swap(n, f);
        t0 = std::max(t0, n);
        t1 = std::min(t1, f);
        if (t0 > t1) return -1.f;
    }
    return t0;
}

float nearest(const std::vector<Box>& boxes, const glm::vec3& o, const glm::vec3& d) {
    float best = -1.f;
    for (auto& b : boxes) {
        float t = hit(b, o, d);
        if (t >= 0.f && (best < 0.f || t < best)) best = t;
    }
    return best;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bake_lightmaps <assets folder>\n");
        return 2;
    }
    const fs::path assets = argv[1];
    const fs::path listPath = assets / "../devtools/lightmaps/lightmaps.json";
    std::ifstream in(listPath);
    if (!in) {
        std::fprintf(stderr, "no %s\n", listPath.string().c_str());
        return 1;
    }
    const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (!list.is_array()) {
        std::fprintf(stderr, "%s is not a list\n", listPath.string().c_str());
        return 1;
    }
    int failed = 0;
    for (const auto& entry : list) {
        const fs::path tplPath = assets / entry.value("template", "");
        std::ifstream t(tplPath);
        const nlohmann::json tpl = nlohmann::json::parse(t, nullptr, false);
        if (tpl.is_discarded()) {
            std::fprintf(stderr, "cannot read %s\n", tplPath.string().c_str());
            ++failed;
            continue;
        }
        std::vector<Box> boxes;
        std::optional<glm::vec3> sun;
        const float floorY = entry.value("floorY", 0.f);
        walk(tpl, glm::mat4(1.f), floorY, boxes, sun, true);
        const auto area = entry.value("area", std::vector<float>{-10.f, -10.f, 10.f, 10.f});  // x0, z0, x1, z1
        const int res = std::clamp(entry.value("resolution", 128), 8, 1024);
        const glm::vec3 sky = vec3Of(entry.value("sky", nlohmann::json::array({0.5, 0.52, 0.6})), glm::vec3(0.5f));
        const glm::vec3 bounce = vec3Of(entry.value("bounce", nlohmann::json::array({0.1, 0.08, 0.06})), glm::vec3(0.f));
        const float reach = entry.value("reach", 3.f);
        eng::Image img(res * 3, res * 2);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u01(0.f, 1.f);
        constexpr int kRays = 64;
        // Cosine-weighted over the upper hemisphere (y up).
        std::vector<glm::vec3> dirs;
        for (int i = 0; i < kRays; ++i) {
            const float r = std::sqrt(u01(rng)), phi = 6.2831853f * u01(rng);
            dirs.emplace_back(r * std::cos(phi), std::sqrt(std::max(0.f, 1.f - r * r)), r * std::sin(phi));
        }
        // Light arriving at a surface at o facing n: open sky, a warm bounce off what stands
        // close, and the lit floor below the horizon.
        auto gather = [&](const glm::vec3& o, const glm::vec3& n) {
            const glm::vec3 t = std::abs(n.y) > 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
            const glm::vec3 bx = glm::normalize(glm::cross(t, n)), bz = glm::cross(n, bx);
            float open = 0.f, near = 0.f;
            for (auto& l : dirs) {
                const glm::vec3 d = bx * l.x + n * l.y + bz * l.z;
                const float hitAt = nearest(boxes, o, d);
                if (hitAt >= 0.f && hitAt <= reach) {
                    open += hitAt / reach * 0.5f;
                    near += 1.f - hitAt / reach;
                } else if (d.y < 0.f) {
                    open += kFloorBounce;
                } else {
                    open += 1.f;
                }
            }
            const glm::vec3 c = sky * (open / kRays) + bounce * (near / kRays);
            return glm::clamp(c * 0.5f, glm::vec3(0.f), glm::vec3(1.f));  // the shader doubles it
        };
        // The top of what stands at (x, z), or the floor.
        auto topAt = [&](float x, float z) {
            float top = floorY;
            for (auto& b : boxes)
                if (b.min.y <= floorY + 0.1f && x >= b.min.x && x <= b.max.x && z >= b.min.z && z <= b.max.z)
                    top = std::max(top, b.max.y);
            return top;
        };
        // A point at height y stepped out along n (horizontal) until it is clear of every box:
        // a texel inside a wall takes the value of that wall's face.
        auto outside = [&](glm::vec3 o, const glm::vec3& n) {
            for (int guard = 0; guard < 16; ++guard) {
                const Box* in = nullptr;
                for (auto& b : boxes)
                    if (glm::all(glm::greaterThan(o, b.min)) && glm::all(glm::lessThan(o, b.max))) in = &b;
                if (!in) break;
                for (int a : {0, 2})
                    if (n[a] > 0.5f) o[a] = in->max[a] + 0.02f;
                    else if (n[a] < -0.5f) o[a] = in->min[a] - 0.02f;
            }
            return o;
        };
        const glm::vec3 sides[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
        for (int y = 0; y < res; ++y)
            for (int x = 0; x < res; ++x) {
                const float wx = area[0] + (area[2] - area[0]) * (static_cast<float>(x) + 0.5f) / static_cast<float>(res);
                const float wz = area[1] + (area[3] - area[1]) * (static_cast<float>(y) + 0.5f) / static_cast<float>(res);
                auto put = [&](int tile, const glm::vec3& c) {
                    img.set(tile % 3 * res + x, tile / 3 * res + y, glm::u8vec4(glm::round(c * 255.f), 255));
                };
                // Faces looking up: the floor, and the tops of walls and props.
                const glm::vec3 up = gather({wx, topAt(wx, wz) + 0.02f, wz}, {0, 1, 0});
                put(0, up);
                // Faces looking sideways, a metre above the floor.
                for (int s = 0; s < 4; ++s) {
                    const glm::vec3 o = outside(glm::vec3(wx, floorY + 1.f, wz) + sides[s] * 0.02f, sides[s]);
                    put(1 + s, gather(o, sides[s]));
                }
                // Faces looking down see the floor's bounce.
                put(5, up * kFloorBounce);
            }
        const fs::path out = assets / (entry.value("output", "") + ".png");
        fs::create_directories(out.parent_path());
        if (!img.writePng(out)) {
            std::fprintf(stderr, "cannot write %s\n", out.string().c_str());
            ++failed;
            continue;
        }
        const float sx = 1.f / (area[2] - area[0]), sz = 1.f / (area[3] - area[1]);
        std::printf("%s: %zu occluders%s; lightmapOffsetScale [%g, %g, %g, %g]\n", out.string().c_str(), boxes.size(),
                    sun ? "" : " (no sun)", sx, sz, -area[0] * sx, -area[1] * sz);
    }
    return failed ? 1 : 0;
}
