#pragma once
#include "engine/base/Random.h"
#include "engine/object/Ref.h"
#include "world/block/InstanceBatches.h"
#include "world/voxel/VolumPrefabMaker.h"

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Material;
class Mesh;
class Object;
} // namespace eng

enum class DungeonElement : int { floor = 0, wall = 1 };
const char* dungeonElementName(DungeonElement e);

// Marks a piece made by the dungeon builder; no behaviour.
class DungeonMapElement : public eng::Component {
public:
    DungeonElement m_DungeonElement = DungeonElement::floor;
};

// A face mesh; uv channel 1 (the side marker, the top face's flags) is in its vertices, where
// the block shader reads it. Beside it, per vertex, what the engine's vertices do not carry:
// the three-component uv channel 0 and the tangents.
struct VolumFaceMesh {
    std::shared_ptr<eng::Mesh> mesh;
    std::vector<glm::vec3> uv0;
    std::vector<glm::vec4> tangents;
};

// A flat quad for every open face of a voxel under "floorRoot"; the top face's uv channel 1
// flags which neighbours are solid, the side faces' holds (-1, 0). Template fields: "m_material", "mapPrefabName",
// "CastShadowCastingMode" (bool), "meshOffset".
class BlockMapRender : public VolumPrefabMaker {
public:
    std::shared_ptr<eng::Material> m_material;
    std::string mapPrefabName = "BlockMap";
    bool CastShadowCastingMode = true;
    glm::vec3 meshOffset{0.f};
    int objectCount = 0;
    eng::Ref<eng::Object> mapRoot, floorRoot;

    void InitializeMapPrefab() override;
    void InitGameObjectStruct(int index, const GPU_Volum& volum, float blockLength) override;
    void InitializeOver() override;
    void ClearSubObject();
    void InitVolumElement(float state, const VolumFaceMesh& mesh, eng::Object* root, const glm::vec3& offset,
                          const glm::vec3& dir, float scale, DungeonElement elementType);
    static VolumFaceMesh GetQuadMesh();
    static VolumFaceMesh GetQuadMeshTop(const glm::vec4& neighbor, const glm::vec4& neighbor1);
    // "BlockMapRender_TempMesh", made once.
    const std::shared_ptr<eng::Mesh>& m_mesh();
    // The face meshes of the last build, kept with their extra channels (by face object).
    std::map<const eng::Object*, VolumFaceMesh> faceMeshes;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

private:
    std::shared_ptr<eng::Mesh> _mesh;
};

// A floor decoration: placed with chance (probability + 1) / 100 at a random spot and turn.
struct FloorElementGroup {
    int probability = 0;
    std::shared_ptr<eng::Mesh> m_mesh;
    std::shared_ptr<eng::Material> m_material;
    glm::vec3 localScale{1.f};
    glm::vec3 centerOffset{0.f};
    glm::vec2 randomYAngleRange{0.f};
    glm::vec4 randomXZRange{0.f};
    glm::vec3 GetRandomEulerAngle(eng::Random& r) const;
    glm::vec3 GetRandomLocalPos(eng::Random& r) const;
};

// A wall decoration: the first group that passes its chance places one.
struct WallElementGroup {
    int probability = 0;
    std::shared_ptr<eng::Mesh> m_mesh;
    std::shared_ptr<eng::Material> m_material;
    glm::vec3 localScale{1.f};
    glm::vec3 centerOffset{0.f};
};

// Random floor and wall pieces for every open side and floor of a voxel, with decorations.
// Template fields: "CastShadowCastingMode", "ifReciveShadow", "mapPrefabName", "meshFloorList",
// "materialFloorList", "meshFloorOffset", "floorElementGroupList", "meshWallList",
// "materialWallList", "meshWallOffset", "wallElementGroupList", "seed".
class DungeonMapRender : public VolumPrefabMaker {
public:
    bool CastShadowCastingMode = true;
    bool ifReciveShadow = true;
    int underZeroFloorCount = 0;
    std::string mapPrefabName = "DungeonMap";
    std::vector<std::shared_ptr<eng::Mesh>> meshFloorList;
    std::vector<std::shared_ptr<eng::Material>> materialFloorList;
    glm::vec3 meshFloorOffset{0.f};
    glm::vec3 meshFloorRotation{0.f};
    std::vector<FloorElementGroup> floorElementGroupList;
    std::vector<std::shared_ptr<eng::Mesh>> meshWallList;
    std::vector<std::shared_ptr<eng::Material>> materialWallList;
    glm::vec3 meshWallOffset{0.f};
    glm::vec3 meshWallRotation{0.f};
    std::vector<WallElementGroup> wallElementGroupList;
    std::map<DungeonElement, std::vector<glm::mat4>> DungeonMapElementDic;
    std::vector<glm::mat4> offsetMatrix;
    eng::Ref<eng::Object> mapRoot, floorRoot, wallRoot, floorElementRoot, wallElementRoot;
    eng::Random random;

    void InitializeMapPrefab() override;
    void InitGameObjectStruct(int index, const GPU_Volum& volum, float blockLength) override;
    void InitializeOver() override {}
    void ClearSubObject();
    void InitVolumElement(float state, eng::Object* root, const glm::vec3& position, const glm::vec3& forward,
                          DungeonElement elementType);
    void InitFloorElement(eng::Object* target);
    void InitWallElement(eng::Object* target);
    glm::mat4 GetElementOffset(DungeonElement e) const;
    static glm::mat4 GetElementRotation(const glm::vec3& eulerAngle);
    // Instances drawn (0 when the type has none).
    int DrawElement(const std::shared_ptr<eng::Mesh>& mesh, const std::shared_ptr<eng::Material>& material,
                    DungeonElement type);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onDisable() override;
    void onDestroy() override;

private:
    struct ElementDraw {
        MatrixBatches batches;
        std::unique_ptr<InstanceBatchDrawer> drawer = std::make_unique<InstanceBatchDrawer>();
    };
    std::map<DungeonElement, ElementDraw> m_elementDraws;
};
