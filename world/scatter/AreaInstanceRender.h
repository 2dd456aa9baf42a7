#pragma once
#include "engine/gfx/Bounds.h"
#include "engine/object/Component.h"
#include "engine/task/Task.h"
#include "world/scatter/SpaceDivision.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace eng {
class Material;
class MaterialPropertyBlock;
class Mesh;
} // namespace eng

// One mesh made of every part of a low-poly model (parts' poses applied), shared per name, with
// one sub-mesh per part that has a shape, in the model's order; none (and an error, once) when
// the model is missing or has no shapes.
std::shared_ptr<eng::Mesh> ModelMesh(std::string_view modelName);

// Draws the list in instanced calls of at most 1023 matrices (sub-mesh 0, the material, the
// per-draw values if any): 1023 from the front while more remain, then the rest (also an empty
// list) in one call.
void SafeDrawInstanced(const std::shared_ptr<eng::Mesh>& mesh, const std::shared_ptr<eng::Material>& mat,
                       const std::vector<glm::mat4>& list, bool castShadows = true, int layer = 0,
                       const std::shared_ptr<eng::MaterialPropertyBlock>& properties = nullptr);

// Draws one mesh at every collected instance, or only at those the quadtree finds visible.
// Template fields: "quadtreeEnable", "unitRange", "maxVisibleDistance", "instanceScale",
// "targetMesh" (a model name), "targetMat" (a material name), "instances" (a list of
// [x, y, z] positions or of 16-number matrices, collected before the start).
class AreaInstanceRender : public eng::Component {
public:
    bool quadtreeEnable = false;
    float unitRange = 1.f;
    float maxVisibleDistance = 150.f;
    float instanceScale = 1.f;
    std::shared_ptr<eng::Mesh> targetMesh;
    std::shared_ptr<eng::Material> targetMat;
    bool initeOver = false;
    std::shared_ptr<SpaceDivisionBase> m_QuadtreeDivision;
    std::vector<CMatrix4x4> matrixList;

    void IniteInstanceRender(std::function<void(bool)> callback);
    void AddRenderTargetPos(const glm::vec3& posWS, const glm::vec3& forward, const glm::vec3& up, const glm::vec3& right,
                            float scale);
    void AddRenderTargetPos(const glm::mat4& m);
    void ClearData() { matrixList.clear(); }
    void SafeDraw(const std::vector<glm::mat4>& list);
    // Values the area's draws carry over its material (none by default).
    const std::shared_ptr<eng::MaterialPropertyBlock>& drawProperties() const { return m_drawProperties; }
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void update() override;

protected:
    std::shared_ptr<eng::MaterialPropertyBlock> m_drawProperties;
    virtual eng::Task IniteSpaceDivisionData(std::function<void(bool)> callback);
    void onEnable() override;
    // The base draw of a frame.
    void drawFrame();
};

// Draws a stored space-division asset. Template fields: "m_QuadtreeDivision" (an asset name),
// "quadtreeEnable", "m_mat", "m_mesh" (a model name), "unitRange", "maxVisibleDistance",
// "ifEditorMode".
class GrassRoot : public eng::Component {
public:
    std::shared_ptr<SpaceDivisionBase> m_QuadtreeDivision;
    bool quadtreeEnable = false;
    std::shared_ptr<eng::Material> m_mat;
    std::shared_ptr<eng::Mesh> m_mesh;
    float unitRange = 1.f;
    float maxVisibleDistance = 150.f;
    bool ifEditorMode = false;

    std::vector<CMatrix4x4>* matrixArray() { return m_QuadtreeDivision ? &m_QuadtreeDivision->matrixArray : nullptr; }
    static glm::mat4 TransformPosToMatrix(const glm::vec3& pos);
    void SafeDraw(const std::vector<glm::mat4>& list);
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void update() override;

protected:
    void onEnable() override;
};

// An instanced area that marks a box in the editor. Template fields as the area's, and
// "m_InnerBounds" ({"center", "size"}), "externalBoundsScale".
class BoxBackgroundRender : public AreaInstanceRender {
public:
    eng::Bounds m_InnerBounds = BoundsOf(glm::vec3(0.f), glm::vec3(1.f));
    float externalBoundsScale = 2.f;
    glm::vec4 innerColor{1.f, 0.f, 0.f, 0.6f};
    glm::vec4 externalColor{0.f, 1.f, 0.f, 0.3f};

    glm::vec3 boundsCenterPos() const;
    virtual void ComputeObjectPos();
    void DrawGizmos() const;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override {}
};

// An instance as the templates give it: [x, y, z] (a translation, scaled) or 16 numbers of a
// column-major matrix; false for anything else.
bool ReadInstanceMatrix(const nlohmann::json& e, float scale, glm::mat4& out);

// Reads {"center": [x, y, z], "size": [x, y, z]}.
bool ReadBounds(const nlohmann::json& j, eng::Bounds& out);
