#include "engine/object/Transform.h"

#include "engine/object/Object.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace eng {

void Transform::touch() { ++m_version; }

uint64_t Transform::version() const {
    uint64_t v = m_version;
    for (Object* p = m_owner ? m_owner->parent() : nullptr; p; p = p->parent()) v += p->transform().m_version;
    return v;
}

void Transform::setLocalPosition(const glm::vec3& p) {
    m_localPosition = p;
    touch();
}
void Transform::setLocalRotation(const glm::quat& r) {
    m_localRotation = glm::normalize(r);
    touch();
}
void Transform::setLocalScale(const glm::vec3& s) {
    m_localScale = s;
    touch();
}
glm::vec3 Transform::localEulerAngles() const { return toEulerDegrees(m_localRotation); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { setLocalRotation(eulerDegrees(d)); }

namespace {
bool isIdentity(const glm::vec3& p, const glm::quat& r, const glm::vec3& s) {
    return p == glm::vec3(0.f) && r == glm::quat(1.f, 0.f, 0.f, 0.f) && s == glm::vec3(1.f);
}
} // namespace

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

// Ancestors that do not move their children (the usual scene roots) are skipped.
glm::mat4 Transform::localToWorld() const {
    glm::mat4 m = localMatrix();
    for (Object* p = m_owner ? m_owner->parent() : nullptr; p; p = p->parent()) {
        const Transform& t = p->transform();
        if (!isIdentity(t.m_localPosition, t.m_localRotation, t.m_localScale)) m = t.localMatrix() * m;
    }
    return m;
}

glm::vec3 Transform::position() const {
    Object* p = m_owner ? m_owner->parent() : nullptr;
    while (p && isIdentity(p->transform().m_localPosition, p->transform().m_localRotation, p->transform().m_localScale))
        p = p->parent();
    if (!p) return m_localPosition;
    return glm::vec3(p->transform().localToWorld() * glm::vec4(m_localPosition, 1.f));
}

glm::quat Transform::rotation() const {
    glm::quat q = m_localRotation;
    for (Object* p = m_owner ? m_owner->parent() : nullptr; p; p = p->parent()) q = p->transform().m_localRotation * q;
    return q;
}

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = m_localScale;
    for (Object* p = m_owner ? m_owner->parent() : nullptr; p; p = p->parent()) s *= p->transform().m_localScale;
    return s;
}

void Transform::setPosition(const glm::vec3& pos) {
    Object* p = m_owner ? m_owner->parent() : nullptr;
    if (!p) {
        setLocalPosition(pos);
        return;
    }
    setLocalPosition(glm::vec3(p->transform().worldToLocal() * glm::vec4(pos, 1.f)));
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
