#pragma once
// Conversions between GLM and Bullet values (physics sources only).
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

inline btVector3 toBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 toGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(const glm::vec3& p, const glm::quat& q) { return btTransform(toBt(q), toBt(p)); }

// Finite and not absurdly large (keeps NaN and runaway values out of the solver).
inline bool usable(const glm::vec3& v) {
    for (int i = 0; i < 3; ++i)
        if (!(v[i] > -1e7f && v[i] < 1e7f)) return false;
    return true;
}
inline bool usable(const glm::quat& q) {
    float l = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return l > 1e-8f && l < 1e8f;
}

} // namespace eng
