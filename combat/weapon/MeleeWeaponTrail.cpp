/*
 * Draws a fading ribbon behind a swung weapon. While emitting, update samples the world positions
 * of _base and _tip into m_points when the weapon has moved or turned enough, and otherwise moves
 * the newest sample along with the blade. takeSample also lays a smooth curve through the last
 * four samples into m_smoothedPoints, and rebuildMesh turns that list into a strip of quads.
 * Samples older than _lifeTime drop out of both lists. The mesh sits on a separate object, made by
 * IniteTrail and destroyed on disable.
 */
#include "combat/weapon/MeleeWeaponTrail.h"

#include "engine/base/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/ConfigAsset.h"

#include <algorithm>
#include <cmath>
#include <limits>

ENG_REGISTER_COMPONENT(MeleeWeaponTrail, "MeleeWeaponTrail");

namespace {
// Template lists longer than this are refused.
constexpr size_t kMaxListEntries = 256;
// Each sample after the first adds subdivisions + 1 smoothed points, so at this limit 65 of them.
constexpr int kMaxSubdivisions = 64;

// The blend of a list spread over a sample's life at age share t (held to 0..1); a one-entry
// list is that entry all through.
template <typename T>
T overLife(const std::vector<T>& list, float t) {
    // The list must not be empty; rebuildMesh checks that first. With three entries and t = 0.75,
    // x is 1.5, so lo = 1, hi = 2 and f = 0.5: halfway between the last two. At t = 1, lo and hi
    // are both the last entry.
    const int len = static_cast<int>(list.size());
    if (len == 1) return list[0];
    t = std::isfinite(t) ? std::clamp(t, 0.f, 1.f) : 0.f;
    const float x = t * static_cast<float>(len - 1);
    const int lo = std::clamp(static_cast<int>(std::floor(x)), 0, len - 1);
    const int hi = std::clamp(std::clamp(static_cast<int>(std::ceil(x)), 1, len - 1), 0, len - 1);
    const float f = std::clamp(x - static_cast<float>(lo), 0.f, 1.f);
    return list[static_cast<size_t>(lo)] + (list[static_cast<size_t>(hi)] - list[static_cast<size_t>(lo)]) * f;
}

// A Catmull-Rom segment from p1 (u = 0) to p2 (u = 1), with p0 and p3 shaping only the bend. At u
// = 0.5 the weights are -0.0625, 0.5625, 0.5625 and -0.0625, which add up to 1.
glm::vec3 spline(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float u) {
    const float u2 = u * u, u3 = u2 * u;
    return p0 * (-0.5f * u3 + u2 - 0.5f * u) + p1 * (1.5f * u3 - 2.5f * u2 + 1.f) + p2 * (-1.5f * u3 + 2.f * u2 + 0.5f * u) +
           p3 * (0.5f * u3 - 0.5f * u2);
}

float angleDegrees(const glm::vec3& a, const glm::vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    // A step of no length has no direction and counts as no turn. The clamp below keeps rounding
    // from pushing the cosine past 1, where acos gives NaN.
    if (la <= 1e-15f || lb <= 1e-15f) return 0.f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f)));
}
} // namespace

// Returns 3s + 4 points: the first one, then s + 1 for each of the three segments. With s = 2 that
// is 10, and the given points sit at 0, 3, 6 and 9. The end segments lack an outer neighbour and
// use their own end point in its place. takeSample counts on exactly this number.
std::vector<glm::vec3> MeleeWeaponTrail::CatmullRom(const glm::vec3 (&p)[4], int subdivisions) {
    const int s = std::max(0, subdivisions);
    std::vector<glm::vec3> out;
    out.reserve(static_cast<size_t>(3 * s + 4));
    out.push_back(p[0]);
    for (int seg = 0; seg < 3; ++seg) {
        const glm::vec3& p0 = p[std::max(seg - 1, 0)];
        const glm::vec3& p1 = p[seg];
        const glm::vec3& p2 = p[seg + 1];
        const glm::vec3& p3 = p[std::min(seg + 2, 3)];
        for (int j = 1; j <= s + 1; ++j) out.push_back(spline(p0, p1, p2, p3, static_cast<float>(j) / static_cast<float>(s + 1)));
    }
    return out;
}

void MeleeWeaponTrail::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("_emit", _emit);
    f.get("_use", _use);
    f.get("_emitTime", _emitTime);
    // A life of 0 would divide by zero when the ribbon is built.
    f.getInRange("_lifeTime", _lifeTime, 1e-3f, std::numeric_limits<float>::max());
    f.getList("_colors", _colors, kMaxListEntries);
    f.getList("_sizes", _sizes, kMaxListEntries);
    f.get("_minVertexDistance", _minVertexDistance);
    f.get("_maxVertexDistance", _maxVertexDistance);
    f.get("_maxAngle", _maxAngle);
    f.get("_autoDestruct", _autoDestruct);
    f.getInRange("subdivisions", subdivisions, 0, kMaxSubdivisions);
    std::string material;
    f.get("_material", material);
    if (!material.empty()) _material = eng::Material::load(material);
    if (fields.contains("_base")) _base = ctx.object(fields["_base"]);
    if (fields.contains("_tip")) _tip = ctx.object(fields["_tip"]);
}

void MeleeWeaponTrail::start() {
    m_lastPosition = transform().position();
    IniteTrail();
}

void MeleeWeaponTrail::onEnable() {
    m_lastPosition = transform().position();
    IniteTrail();
}

void MeleeWeaponTrail::IniteTrail() {
    // Both start and onEnable come here; the trail made first is kept. onDisable empties the
    // reference, so enabling again makes a new one.
    if (m_trailObject) return;
    // The ribbon gets an object of its own because its vertices are world positions and must not
    // move along with the weapon.
    eng::Object* trail = eng::Object::create("Trail");
    trail->setLayer(object()->layer());
    auto* renderer = trail->addComponent<eng::MeshRenderer>();
    renderer->castShadows = false;
    if (_material) renderer->setSharedMaterial(_material);
    m_trailMesh = std::make_shared<eng::Mesh>(object()->name() + "TrailMesh");
    m_trailMesh->setDynamic(true);
    renderer->setMesh(m_trailMesh);
    m_trailObject = trail;
    // Update compares squared lengths and so needs no root. The squares are taken only when a
    // trail is made, so later changes to the distances count from the next trail.
    _minVertexDistanceSqr = _minVertexDistance * _minVertexDistance;
    _maxVertexDistanceSqr = _maxVertexDistance * _maxVertexDistance;
}

void MeleeWeaponTrail::onDisable() {
    if (eng::Object* trail = m_trailObject.get()) {
        // Hidden now, gone at the end of the frame.
        trail->setActive(false);
        eng::Object::destroy(trail);
    }
    m_trailObject.reset();
    m_trailMesh.reset();
}

void MeleeWeaponTrail::RemoveOldPoints(std::vector<Point>& list) const {
    const float now = static_cast<float>(eng::Time::time());
    // A sample exactly _lifeTime old still stays, so the age share in rebuildMesh does not pass 1
    // for what is left.
    std::erase_if(list, [&](const Point& p) { return now - p.timeCreated > _lifeTime; });
}

void MeleeWeaponTrail::update() {
    if (!_use) return;
    // An _emitTime of 0 means no time limit. A positive one counts down and ends the emission;
    // landing exactly on 0 is turned into -1, as 0 would read as no limit from then on.
    if (_emit && _emitTime != 0.f) {
        _emitTime -= eng::Time::deltaTime();
        if (_emitTime == 0.f) {
            _emitTime = -1.f;
            _emit = false;
        } else if (_emitTime < 0.f) {
            _emit = false;
        }
    }
    // Waits until the last sample has aged out, so the ribbon can fade before the weapon object
    // goes. An object that starts without emitting has no samples and is destroyed on its first
    // update.
    if (!_emit && m_points.empty() && _autoDestruct) {
        if (eng::Object* trail = m_trailObject.get()) eng::Object::destroy(trail);
        m_trailObject.reset();
        eng::Object::destroy(object());
        return;
    }
    if (!eng::Camera::main()) return;
    const float now = static_cast<float>(eng::Time::time());
    const glm::vec3 here = transform().position();
    // Measured from the weapon object's place at the last sample, not from the blade's ends.
    const glm::vec3 delta = m_lastPosition - here;
    const float d2 = glm::dot(delta, delta);
    if (_emit) {
        bool take = false;
        // The first three samples need only the minimum distance. After that the path must also
        // bend by more than _maxAngle between the last two tip steps, or the weapon must pass the
        // maximum distance. With distances 0.1 and 10, a weapon 0.5 away is sampled only on a
        // bend, so straight swings take few samples.
        if (d2 > _minVertexDistanceSqr) {
            const size_t n = m_points.size();
            if (n < 3) {
                take = true;
            } else {
                const glm::vec3 l1 = m_points[n - 2].tipPosition - m_points[n - 3].tipPosition;
                const glm::vec3 l2 = m_points[n - 1].tipPosition - m_points[n - 2].tipPosition;
                take = angleDegrees(l1, l2) > _maxAngle || d2 > _maxVertexDistanceSqr;
            }
        }
        if (take) {
            takeSample(now);
        } else if (_base && _tip) {
            // The ribbon's head stays on the blade.
            const glm::vec3 b = _base->transform().position(), t = _tip->transform().position();
            if (!m_points.empty()) {
                // Only the positions move; the creation time stays, so the head of a resting blade
                // ages out like the rest.
                m_points.back().basePosition = b;
                m_points.back().tipPosition = t;
            }
            if (!m_smoothedPoints.empty()) {
                m_smoothedPoints.back().basePosition = b;
                m_smoothedPoints.back().tipPosition = t;
            }
        }
    }
    RemoveOldPoints(m_points);
    if (m_points.empty() && m_trailMesh) m_trailMesh->clear();
    // Aged separately, because the smoothed points carry interpolated times of their own.
    RemoveOldPoints(m_smoothedPoints);
    if (m_smoothedPoints.empty() && m_trailMesh) m_trailMesh->clear();
    // A quad needs two points, and with none the c - 1 in rebuildMesh would wrap around.
    if (m_smoothedPoints.size() >= 2) rebuildMesh(now);
}

void MeleeWeaponTrail::takeSample(float now) {
    if (!_base || !_tip) return;
    const Point p{now, _base->transform().position(), _tip->transform().position()};
    m_points.push_back(p);
    m_lastPosition = transform().position();
    // The copies hold places for the curve. With two subdivisions the first sample adds 1 point
    // and each later one 3, so four samples make 10, the length of the curve that overwrites them
    // below. Until the fourth sample the copies are drawn as they are.
    const size_t copies = m_points.size() == 1 ? 1 : static_cast<size_t>(std::max(0, subdivisions) + 1);
    m_smoothedPoints.insert(m_smoothedPoints.end(), copies, p);
    const size_t n = m_points.size();
    if (n < 4) return;
    const glm::vec3 tips[4] = {m_points[n - 4].tipPosition, m_points[n - 3].tipPosition, m_points[n - 2].tipPosition,
                               m_points[n - 1].tipPosition};
    const glm::vec3 bases[4] = {m_points[n - 4].basePosition, m_points[n - 3].basePosition, m_points[n - 2].basePosition,
                                m_points[n - 1].basePosition};
    const std::vector<glm::vec3> tipCurve = CatmullRom(tips, subdivisions);
    const std::vector<glm::vec3> baseCurve = CatmullRom(bases, subdivisions);
    const size_t m = tipCurve.size();
    const float t0 = m_points[n - 4].timeCreated, t1 = m_points[n - 1].timeCreated;
    for (size_t i = 0; i < m; ++i) {
        // Older smoothed points may have been removed already. Curve points without a place are
        // skipped, as the subtraction below would otherwise wrap around.
        if (m_smoothedPoints.size() < m - i) continue;
        const size_t idx = m_smoothedPoints.size() - (m - i);
        // Spreads the times so that the ribbon fades evenly along the curve. The share stays below
        // 1: with 10 points the last gets 0.9, so times 1.0 and 1.3 give it 1.27.
        const float share = static_cast<float>(i) / static_cast<float>(m);
        m_smoothedPoints[idx] = Point{t0 + (t1 - t0) * share, baseCurve[i], tipCurve[i]};
    }
}

void MeleeWeaponTrail::rebuildMesh(float now) {
    if (!m_trailMesh) return;
    m_trailMesh->clear();
    const size_t c = m_smoothedPoints.size();
    std::vector<eng::Vertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(c * 2);
    indices.reserve((c - 1) * 6);
    for (size_t k = 0; k < c; ++k) {
        const Point& p = m_smoothedPoints[k];
        const float t = (now - p.timeCreated) / _lifeTime;
        // Without a colour list the ribbon goes from opaque white to fully transparent over its
        // life.
        glm::vec4 colour = glm::mix(glm::vec4(1.f), glm::vec4(0.f), t);
        if (!_colors.empty()) colour = overLife(_colors, t);
        // The size widens the ribbon beyond the blade, half at each end. A blade 2 long with size
        // 0.5 gains 0.5 per end and is drawn 3 wide; size 0 gives the blade's own length.
        const float size = _sizes.empty() ? 0.f : overLife(_sizes, t);
        const glm::vec3 L = p.tipPosition - p.basePosition;
        // Runs from 0 at the oldest point towards the head without reaching 1: four points get 0,
        // 0.25, 0.5 and 0.75.
        const float u = static_cast<float>(k) / static_cast<float>(c);
        eng::Vertex v;
        v.color = colour;
        v.normal = glm::vec3(0.f, 1.f, 0.f);
        v.position = p.basePosition - L * size * 0.5f;
        v.uv = {u, 0.f};
        vertices.push_back(v);
        v.position = p.tipPosition + L * size * 0.5f;
        v.uv = {u, 1.f};
        vertices.push_back(v);
        if (k >= 1) {
            // Each point owns two vertices, base then tip, and from the second point on a quad
            // joins it to the one before. For k = 1 the triangles are 0, 1, 2 and 3, 2, 1, which
            // share an edge and wind the same way.
            const auto b = static_cast<uint32_t>(2 * k);
            indices.insert(indices.end(), {b - 2, b - 1, b, b + 1, b, b - 1});
        }
    }
    m_trailMesh->set(std::move(vertices), std::move(indices));
}
