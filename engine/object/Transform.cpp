#include "engine/object/Transform.h"

#include "engine/object/Object.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace eng {

namespace {
// One counter for every transform: a stamp is never given twice.
uint64_t g_lastStamp = 0;

bool isIdentity(const glm::vec3& p, const glm::quat& r, const glm::vec3& s) {
    return p == glm::vec3(0.f) && r == glm::quat(1.f, 0.f, 0.f, 0.f) && s == glm::vec3(1.f);
}
} // namespace

Transform::Transform(Object* owner) : m_owner(owner), m_stamp(++g_lastStamp) {}

// A subtree that is dirty already has not been read since its stamp was given (reading cleans
// it), so it keeps that stamp and is not walked again.
void Transform::changed() {
    if (!m_dirty) markSubtree(++g_lastStamp);
}

void Transform::markSubtree(uint64_t stamp) {
    m_dirty = true;
    m_stamp = stamp;
    if (!m_owner) return;
    for (size_t i = 0, n = m_owner->childCount(); i < n; ++i) {
        Transform& c = m_owner->child(i)->m_transform;
        if (!c.m_dirty) c.markSubtree(stamp);
    }
}

// The parent's placement first (its ancestors with it), then ours on top. Under a parent that
// does not move its children (the usual scene roots) the local placement is the world one.
void Transform::refresh() const {
    const Object* p = m_owner ? m_owner->parent() : nullptr;
    const World* pw = p ? &p->m_transform.world() : nullptr;
    if (!pw || pw->identity) {
        m_world.matrix = localMatrix();
        m_world.rotation = m_localRotation;
        m_world.scale = m_localScale;
        m_world.identity = isIdentity(m_localPosition, m_localRotation, m_localScale);
    } else {
        m_world.matrix = pw->matrix * localMatrix();
        m_world.rotation = pw->rotation * m_localRotation;
        m_world.scale = pw->scale * m_localScale;
        m_world.identity = false;
    }
    m_dirty = false;
}

void Transform::setLocalPosition(const glm::vec3& p) {
    m_localPosition = p;
    changed();
}
void Transform::setLocalRotation(const glm::quat& r) {
    m_localRotation = glm::normalize(r);
    changed();
}
void Transform::setLocalScale(const glm::vec3& s) {
    m_localScale = s;
    changed();
}
glm::vec3 Transform::localEulerAngles() const { return toEulerDegrees(m_localRotation); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { setLocalRotation(eulerDegrees(d)); }

// Translation * rotation * scale, written out: the columns of the rotation scaled, then the
// position.
glm::mat4 Transform::localMatrix() const {
    const glm::mat3 r = glm::mat3_cast(m_localRotation);
    glm::mat4 m;
    m[0] = glm::vec4(r[0] * m_localScale.x, 0.f);
    m[1] = glm::vec4(r[1] * m_localScale.y, 0.f);
    m[2] = glm::vec4(r[2] * m_localScale.z, 0.f);
    m[3] = glm::vec4(m_localPosition, 1.f);
    return m;
}

void Transform::setPosition(const glm::vec3& pos) {
    Object* p = m_owner ? m_owner->parent() : nullptr;
    if (!p || p->m_transform.world().identity) {
        setLocalPosition(pos);
        return;
    }
    setLocalPosition(glm::vec3(p->m_transform.worldToLocal() * glm::vec4(pos, 1.f)));
}

void Transform::setRotation(const glm::quat& r) {
    Object* p = m_owner ? m_owner->parent() : nullptr;
    if (!p) {
        setLocalRotation(r);
        return;
    }
    setLocalRotation(glm::inverse(p->transform().rotation()) * r);
}

glm::vec3 Transform::eulerAngles() const { return toEulerDegrees(rotation()); }
void Transform::setEulerAngles(const glm::vec3& d) { setRotation(eulerDegrees(d)); }

void Transform::lookAlong(const glm::vec3& dir, const glm::vec3& up) {
    glm::vec3 f = safeNormalize(dir);
    if (f == glm::vec3(0.f)) return;
    glm::vec3 u = safeNormalize(up);
    if (std::abs(glm::dot(f, u)) > 0.9999f) u = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    glm::vec3 r = safeNormalize(glm::cross(u, f));
    glm::vec3 u2 = glm::cross(f, r);
    glm::mat3 m(r, u2, f);
    setRotation(glm::quat_cast(m));
}

glm::quat yawRotation(float radians) { return glm::angleAxis(radians, glm::vec3(0, 1, 0)); }

glm::quat eulerDegrees(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 toEulerDegrees(const glm::quat& qIn) {
    // Inverse of eulerDegrees (yaw * pitch * roll), angles in [0, 360).
    glm::quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];
    sx = glm::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        while (deg[i] < 0.f) deg[i] += 360.f;
        while (deg[i] >= 360.f) deg[i] -= 360.f;
    }
    return deg;
}

glm::vec3 safeNormalize(const glm::vec3& v) {
    float l2 = glm::dot(v, v);
    if (l2 < 1e-12f) return glm::vec3(0.f);
    return v / std::sqrt(l2);
}
glm::vec2 safeNormalize(const glm::vec2& v) {
    float l2 = glm::dot(v, v);
    if (l2 < 1e-12f) return glm::vec2(0.f);
    return v / std::sqrt(l2);
}

} // namespace eng
