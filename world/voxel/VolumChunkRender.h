#pragma once
#include "engine/gfx/Bounds.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "world/voxel/VolumChunk.h"
#include "world/voxel/VolumPrefabMaker.h"

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace eng {
class ComputeShader;
class GpuBuffer;
class Material;
class MaterialPropertyBlock;
class Mesh;
} // namespace eng

// Previews a voxel chunk: the kernel "CSMain" turns the cell states into a list of visible
// voxels with their neighbours' states, drawn as one cube per voxel by one indirect instanced
// draw (the instance count is the kernel's, copied on the GPU). In editor mode a click
// toggles the cell of the edited layer under the pointer. Template fields: "volumAssetName",
// "ifGraw", "ifGrawGizmos", "m_PrefabMaker" (a $ref), "m_VolumChunk" (a chunk asset name),
// "m_mesh" (shapes), "m_material", "m_cs" (a compute shader name), "drawChunkIndex",
// "ifEditorMode", "gizmosCubeScale", "maxShowingLayer".
class VolumChunkRender : public eng::Component {
public:
    std::string volumAssetName = "VolumAsset_";
    bool ifGraw = true;
    bool ifGrawGizmos = false;
    eng::Ref<VolumPrefabMaker> m_PrefabMaker;
    std::shared_ptr<VolumChunk> m_VolumChunk;
    std::shared_ptr<eng::Mesh> m_mesh;
    std::shared_ptr<eng::Material> m_material;
    std::shared_ptr<eng::ComputeShader> m_cs;
    int drawChunkIndex = 0;
    bool ifEditorMode = false;
    float gizmosCubeScale = 2.f;
    int maxShowingLayer = 9999;
    int kernalIndex = -1;
    std::shared_ptr<eng::GpuBuffer> volumChunkBuffer, volumHorizontalInfoBuffer, volumDrawBuffer, argsBuffer,
        EntityCountBuffer;
    bool ifInitOver = false;
    std::array<uint32_t, 5> args{0, 0, 0, 0, 0};
    eng::Bounds m_bounds{glm::vec3(-4999.95f), glm::vec3(4999.95f), false};
    // "volumDrawBuffer" and "scaleFactor" for the preview draw.
    std::shared_ptr<eng::MaterialPropertyBlock> m_MaterialPropertyBlock;
    glm::vec3 tempLine{0.f};

    // Where the editing tool keeps the chunk (a resource name under the assets).
    std::string assetPath() const { return "Tools/VolumMapEditor/" + volumAssetName; }

    // Groups of the kernel's dispatch for a chunk: (width / 8, layers, height / 8).
    static glm::ivec3 DispatchSize(const VolumChunk& c);

    void RefreshData();
    void DrawInstance();
    void SetCSValueInfo();
    void InitMapGameObject();
    // ndc in [-1, 1], y up; the camera's aspect stands for the screen's.
    void SwitchVolumChunkState(glm::vec2 ndcPos);
    // A mouse-down at window pixels (origin top left) of a window of that size.
    void OnMouseDown(glm::vec2 mouse, glm::vec2 screen);
    void DrawGizmos() const;

    // The voxels of the last rebuild, read back from the GPU (tests and the editor's build).
    std::vector<GPU_Volum> readVisibleVolums() const;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void update() override;
    void onDisable() override;

private:
    bool assetsPresent() const;
    void releaseBuffers();
};
