#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {
class BoxCollider;
class Mesh;
class MeshCollider;
class Object;
} // namespace eng

// Fences a box-shaped area with invisible collision: a floor slab and four walls of box
// colliders on its own object. Template fields: "xLength", "yLength", "zLength", "center",
// "borderWidth".
class BoxBorderCreater : public eng::Component {
public:
    float xLength = 5.f, yLength = 5.f, zLength = 5.f;
    glm::vec3 center{0.f};
    float borderWidth = 3.f;
    std::vector<eng::Ref<eng::BoxCollider>> colliderList;

    struct Box {
        glm::vec3 center, size;
    };
    // Floor, +X, +Z, -X and -Z walls for an inner size and thickness.
    static std::vector<Box> BorderBoxes(float x, float y, float z, float w);
    void UpdateBorder();
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override { UpdateBorder(); }
};

// A closed ring of wall through a loop of control points, as a collision mesh on the mesh
// collider of its own object. Template fields: "controlList" (a list of $refs), "borderHeight",
// "borderWidth".
class CustomMeshBorderCreater : public eng::Component {
public:
    std::vector<eng::Ref<eng::Object>> controlList;
    float borderHeight = 5.f;
    float borderWidth = 3.f;
    eng::Ref<eng::MeshCollider> m_MeshCollider;
    std::shared_ptr<eng::Mesh> m_mesh;

    // The ring's vertices and triangles through these points (none below 3 points).
    static void BuildRing(const std::vector<glm::vec3>& points, float height, float width, std::vector<glm::vec3>& vertices,
                          std::vector<uint32_t>& triangles);
    void CreateMesh();
    // A sphere of radius 1 at every control point, with at least 3 of them.
    void DrawGizmos() const;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
};
