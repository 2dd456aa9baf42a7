#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Material;
class Mesh;
class Object;
} // namespace eng

// The swing trail of a weapon: a ribbon between a base and a tip anchor over the last moments
// of a swing. While enabled and emitting it records the anchors once per rendered frame when
// the tip has moved or turned far enough, smooths them with Catmull-Rom curves and rebuilds the
// ribbon (in world space, on an object of its own) with colours and sizes over each point's age.
// Template fields: the settings below by name, "_material" a material name, "_base" and "_tip"
// part references.
class MeleeWeaponTrail : public eng::Component {
public:
    struct Point {
        glm::vec3 basePosition{0.f};
        glm::vec3 tipPosition{0.f};
        // Engine time when it was recorded.
        double timeCreated = 0.0;
    };

    bool _emit = true;
    // Off: the trail does nothing at all.
    bool _use = true;
    // Positive: the emission ends by itself after that many seconds.
    float _emitTime = 0.f;
    std::shared_ptr<eng::Material> _material;
    // Seconds a point lives.
    float _lifeTime = 1.f;
    // Over a point's life, from new to old.
    std::vector<glm::vec4> _colors;
    std::vector<float> _sizes;
    float _minVertexDistance = 0.1f;
    float _maxVertexDistance = 10.f;
    // Degrees.
    float _maxAngle = 3.f;
    // Once it no longer emits and no point remains, it destroys its object.
    bool _autoDestruct = false;
    // Smoothed steps per recorded segment.
    int subdivisions = 4;
    eng::Ref<eng::Object> _base;
    eng::Ref<eng::Object> _tip;

    bool Emit() const { return _emit; }
    void Emit(bool on) { _emit = on; }

    const std::vector<Point>& points() const { return m_points; }
    const std::vector<Point>& smoothedPoints() const { return m_smoothedPoints; }
    eng::Object* trailObject() const { return m_trailObject.get(); }
    const std::shared_ptr<eng::Mesh>& trailMesh() const { return m_trailMesh; }

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void record(double now);
    void smooth();
    void rebuildMesh(double now);

    std::vector<Point> m_points;
    std::vector<Point> m_smoothedPoints;
    eng::Ref<eng::Object> m_trailObject;
    std::shared_ptr<eng::Mesh> m_trailMesh;
    glm::vec3 m_lastPosition{0.f};
};
