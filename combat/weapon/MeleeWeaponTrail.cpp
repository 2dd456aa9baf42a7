#include "combat/weapon/MeleeWeaponTrail.h"

#include "engine/base/Time.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/ConfigAsset.h"

#include <algorithm>
#include <cmath>

ENG_REGISTER_COMPONENT(MeleeWeaponTrail, "MeleeWeaponTrail");

namespace {
// The value at t in [0, 1] of a list spread evenly over [0, 1]; fallback for an empty list.
template <typename T>
T overLife(const std::vector<T>& list, float t, T fallback) {
    if (list.empty()) return fallback;
    if (list.size() == 1) return list.front();
    const float x = std::clamp(t, 0.f, 1.f) * static_cast<float>(list.size() - 1);
    const size_t i = std::min(static_cast<size_t>(x), list.size() - 2);
    const float f = x - static_cast<float>(i);
    return list[i] + (list[i + 1] - list[i]) * f;
}

glm::vec3 catmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3);
}

float angleDegrees(const glm::vec3& a, const glm::vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la <= 0.f || lb <= 0.f) return 0.f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f)));
}
} // namespace

void MeleeWeaponTrail::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("_emit", _emit);
    f.get("_use", _use);
    f.get("_emitTime", _emitTime);
    f.get("_lifeTime", _lifeTime);
    f.get("_colors", _colors);
    f.get("_sizes", _sizes);
    f.get("_minVertexDistance", _minVertexDistance);
    f.get("_maxVertexDistance", _maxVertexDistance);
    f.get("_maxAngle", _maxAngle);
    f.get("_autoDestruct", _autoDestruct);
    f.get("subdivisions", subdivisions);
    std::string material;
    f.get("_material", material);
    if (!material.empty()) _material = eng::Material::load(material);
    if (fields.contains("_base")) _base = ctx.object(fields["_base"]);
    if (fields.contains("_tip")) _tip = ctx.object(fields["_tip"]);
}

void MeleeWeaponTrail::onEnable() {
    m_lastPosition = transform().position();
    if (m_trailObject) return;
    eng::Object* trail = eng::Object::create("Trail");
    trail->setLayer(object()->layer());
    auto* renderer = trail->addComponent<eng::MeshRenderer>();
    renderer->castShadows = false;
    if (_material) renderer->setSharedMaterial(_material);
    m_trailMesh = std::make_shared<eng::Mesh>(object()->name() + "TrailMesh");
    m_trailMesh->setDynamic(true);
    renderer->setMesh(m_trailMesh);
    m_trailObject = trail;
}

void MeleeWeaponTrail::onDisable() {
    if (eng::Object* trail = m_trailObject.get()) {
        // Hidden now, gone at the end of the frame.
        trail->setActive(false);
        eng::Object::destroy(trail);
    }
    m_trailObject.reset();
    m_trailMesh.reset();
    m_points.clear();
    m_smoothedPoints.clear();
}

void MeleeWeaponTrail::update() {
    if (!_use) return;
    const double now = eng::Time::time();
    if (_emit && _emitTime > 0.f) {
        _emitTime -= eng::Time::deltaTime();
        if (_emitTime <= 0.f) _emit = false;
    }
    if (!_emit && m_points.empty() && _autoDestruct) {
        if (eng::Object* trail = m_trailObject.get()) eng::Object::destroy(trail);
        m_trailObject.reset();
        eng::Object::destroy(object());
        return;
    }
    std::erase_if(m_points, [&](const Point& p) { return now - p.timeCreated > static_cast<double>(_lifeTime); });
    if (_emit) record(now);
    smooth();
    rebuildMesh(now);
}

void MeleeWeaponTrail::record(double now) {
    const eng::Object* base = _base.get();
    const eng::Object* tip = _tip.get();
    if (!base || !tip) return;
    const Point current{base->transform().position(), tip->transform().position(), now};
    bool make = m_points.empty();
    const float moved = glm::distance(current.tipPosition, m_lastPosition);
    if (!make && moved > _minVertexDistance) {
        const size_t n = m_points.size();
        if (n < 3 || moved > _maxVertexDistance) {
            make = true;
        } else {
            const glm::vec3 l1 = m_points[n - 2].tipPosition - m_points[n - 3].tipPosition;
            const glm::vec3 l2 = m_points[n - 1].tipPosition - m_points[n - 2].tipPosition;
            make = angleDegrees(l1, l2) > _maxAngle;
        }
    }
    if (make) {
        m_points.push_back(current);
        m_lastPosition = current.tipPosition;
    } else {
        // The newest point stays on the blade until the next one is recorded.
        m_points.back().basePosition = current.basePosition;
        m_points.back().tipPosition = current.tipPosition;
    }
}

void MeleeWeaponTrail::smooth() {
    m_smoothedPoints.clear();
    const size_t n = m_points.size();
    if (n < 2 || subdivisions <= 1) {
        m_smoothedPoints = m_points;
        return;
    }
    const int steps = subdivisions;
    m_smoothedPoints.reserve((n - 1) * static_cast<size_t>(steps) + 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        const Point& p0 = m_points[i == 0 ? 0 : i - 1];
        const Point& p1 = m_points[i];
        const Point& p2 = m_points[i + 1];
        const Point& p3 = m_points[std::min(i + 2, n - 1)];
        for (int s = 0; s < steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            Point q;
            q.basePosition = catmullRom(p0.basePosition, p1.basePosition, p2.basePosition, p3.basePosition, t);
            q.tipPosition = catmullRom(p0.tipPosition, p1.tipPosition, p2.tipPosition, p3.tipPosition, t);
            q.timeCreated = p1.timeCreated + (p2.timeCreated - p1.timeCreated) * static_cast<double>(t);
            m_smoothedPoints.push_back(q);
        }
    }
    m_smoothedPoints.push_back(m_points.back());
}

void MeleeWeaponTrail::rebuildMesh(double now) {
    if (!m_trailMesh) return;
    const size_t n = m_smoothedPoints.size();
    if (n < 2) {
        m_trailMesh->clear();
        return;
    }
    std::vector<eng::Vertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(n * 2);
    indices.reserve((n - 1) * 6);
    for (size_t i = 0; i < n; ++i) {
        const Point& p = m_smoothedPoints[i];
        const float age = _lifeTime > 0.f ? static_cast<float>((now - p.timeCreated) / _lifeTime) : 1.f;
        const glm::vec4 colour = overLife(_colors, age, glm::vec4(1.f));
        const float size = overLife(_sizes, age, 1.f);
        const glm::vec3 centre = (p.basePosition + p.tipPosition) * 0.5f;
        const glm::vec3 half = (p.tipPosition - p.basePosition) * 0.5f * size;
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        eng::Vertex v;
        v.color = colour;
        v.position = centre - half;
        v.uv = {u, 0.f};
        vertices.push_back(v);
        v.position = centre + half;
        v.uv = {u, 1.f};
        vertices.push_back(v);
        if (i + 1 < n) {
            const auto b = static_cast<uint32_t>(i * 2);
            indices.insert(indices.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
        }
    }
    m_trailMesh->set(std::move(vertices), std::move(indices));
}
