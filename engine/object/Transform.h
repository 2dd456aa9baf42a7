#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class Object;

// Position, rotation and scale of an object relative to its parent.
// Y up, +Z forward; a positive turn about Y takes +Z toward +X.
//
// The world placement is cached: a change of this transform, of an ancestor or of the parent
// marks the subtree dirty, and the next query recomputes it from the parent's (a subtree that
// is dirty already is not walked again).
class Transform {
public:
    explicit Transform(Object* owner);

    const glm::vec3& localPosition() const { return m_localPosition; }
    const glm::quat& localRotation() const { return m_localRotation; }
    const glm::vec3& localScale() const { return m_localScale; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& r);
    void setLocalScale(const glm::vec3& s);
    // Euler angles in degrees (x pitch, y yaw, z roll), applied yaw-pitch-roll.
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const { return glm::vec3(world().matrix[3]); }
    glm::quat rotation() const { return world().rotation; }
    // The product of the scales down the chain.
    glm::vec3 lossyScale() const { return world().scale; }
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& r);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    // Turns so that forward points along dir (ignored when dir is zero).
    void lookAlong(const glm::vec3& dir, const glm::vec3& up = glm::vec3(0, 1, 0));
    void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }

    glm::mat4 localMatrix() const;
    const glm::mat4& localToWorld() const { return world().matrix; }
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    glm::vec3 transformPoint(const glm::vec3& p) const { return glm::vec3(localToWorld() * glm::vec4(p, 1)); }
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const { return glm::vec3(worldToLocal() * glm::vec4(p, 1)); }
    glm::vec3 transformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 inverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

    Object* object() const { return m_owner; }
    // A stamp of the world placement: it takes a value never given before whenever this
    // transform, an ancestor or the parent changed since it was last read (renderers and
    // physics compare it).
    uint64_t version() const {
        if (m_dirty) refresh();
        return m_stamp;
    }

private:
    friend class Object;
    struct World {
        glm::mat4 matrix{1.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 scale{1.f};
        // The matrix is the identity: children take their local placement as it is.
        bool identity = true;
    };
    const World& world() const {
        if (m_dirty) refresh();
        return m_world;
    }
    void refresh() const;
    // A change of this placement: a new stamp and a dirty mark down the subtree.
    void changed();
    void markSubtree(uint64_t stamp);

    Object* m_owner;
    glm::vec3 m_localPosition{0.f};
    glm::quat m_localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 m_localScale{1.f};
    mutable World m_world;
    uint64_t m_stamp;
    mutable bool m_dirty = true;
};

// Rotation helpers on the ground-plane convention.
glm::quat yawRotation(float radians);
glm::quat eulerDegrees(const glm::vec3& degrees);
glm::vec3 toEulerDegrees(const glm::quat& q);
// Normalised vector, or zero for a (near) zero vector.
glm::vec3 safeNormalize(const glm::vec3& v);
glm::vec2 safeNormalize(const glm::vec2& v);

} // namespace eng
