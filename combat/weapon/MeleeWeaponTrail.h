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
// of a swing. While enabled and emitting it samples the anchors whenever the weapon has moved
// far enough and its tip path turned (or it moved very far), smooths the last four samples with
// a Catmull-Rom spline and rebuilds the ribbon every frame (in world space, on an object
// "Trail" of its own) with colours and sizes over each sample's age. Template fields: the
// settings below by name, "_material" a material name, "_base" and "_tip" part references.
class MeleeWeaponTrail : public eng::Component {
public:
    struct Point {
        // Game time when it was taken.
        float timeCreated = 0.f;
        glm::vec3 basePosition{0.f};
        glm::vec3 tipPosition{0.f};
    };

    bool _emit = true;
    // Off: the trail does nothing at all.
    bool _use = true;
    // Not 0: seconds of emitting left (emitting stops when they run out).
    float _emitTime = 0.f;
    std::shared_ptr<eng::Material> _material;
    // Seconds a point lives.
    float _lifeTime = 1.f;
    // Over a sample's life, from new to old; sizes are extra width as a share of the blade.
    std::vector<glm::vec4> _colors;
    std::vector<float> _sizes;
    float _minVertexDistance = 0.1f;
    float _maxVertexDistance = 10.f;
    float _minVertexDistanceSqr = 0.01f;
    float _maxVertexDistanceSqr = 100.f;
    // Degrees of turn of the tip path above which a sample is taken.
    float _maxAngle = 3.f;
    // Once it no longer emits and no point remains, it destroys its object.
    bool _autoDestruct = false;
    // Spline samples added between two raw samples.
    int subdivisions = 4;
    eng::Ref<eng::Object> _base;
    eng::Ref<eng::Object> _tip;

    bool Emit() const { return _emit; }
    void Emit(bool on) { _emit = on; }
    void Use(bool on) { _use = on; }

    // Makes the ribbon object if there is none.
    void IniteTrail();
    // Drops the samples older than the life.
    void RemoveOldPoints(std::vector<Point>& list) const;
    // A uniform Catmull-Rom spline through four points: the first point, then s + 1 samples
    // along each of the three segments (3s + 4 in all).
    static std::vector<glm::vec3> CatmullRom(const glm::vec3 (&points)[4], int subdivisions);

    const std::vector<Point>& points() const { return m_points; }
    const std::vector<Point>& smoothedPoints() const { return m_smoothedPoints; }
    eng::Object* trailObject() const { return m_trailObject.get(); }
    const std::shared_ptr<eng::Mesh>& trailMesh() const { return m_trailMesh; }

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void takeSample(float now);
    void rebuildMesh(float now);

    std::vector<Point> m_points;
    std::vector<Point> m_smoothedPoints;
    eng::Ref<eng::Object> m_trailObject;
    std::shared_ptr<eng::Mesh> m_trailMesh;
    glm::vec3 m_lastPosition{0.f};
};
