#pragma once
#include "engine/gfx/Bounds.h"
#include "engine/gfx/Image.h"
#include "engine/object/Component.h"

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace eng {
class Material;
class Mesh;
} // namespace eng

// The fractal noise height of the GPU terrain, on the CPU (the terrain shader's
// World/TerrainHeight.glsl computes the same in single precision).
namespace TerrainNoise {
glm::vec2 hash22(glm::vec2 p);
float perlin_noise(glm::vec2 p);
glm::vec2 Trans_UV(glm::vec2 uv, const glm::vec4& st);
float FBM_TerrainL(glm::vec2 uv, const glm::vec4& info);
float FBM_TerrainM(glm::vec2 uv, const glm::vec4& info);
float FBM_TerrainH(glm::vec2 uv, const glm::vec4& info);
struct Settings {
    glm::vec4 heighInfo{0.f}, fbm0{0.f}, fbm1{0.f}, fbm2{0.f}, octave0ST{0.f, 0.f, 1.f, 1.f};
    // "_HeighInfo", "_FbmInfo0".."_FbmInfo2", "_Octave0_ST" of a terrain material.
    static Settings fromMaterial(const eng::Material& m);
};
float Height(const Settings& s, float x, float z);
} // namespace TerrainNoise

// Reads the terrain material's noise settings and answers the height under its object; the
// keys W, A, S, D move it along the main camera's flattened axes. Template fields:
// "terrainMat" (a material name), "speed".
class GPUTerrainCollider : public eng::Component {
public:
    std::shared_ptr<eng::Material> terrainMat;
    float speed = 10.f;
    glm::vec4 offsetFactor{0.f}, _FbmInfo0{0.f}, _FbmInfo1{0.f}, _FbmInfo2{0.f}, _Octave0_ST{0.f};

    float ComputeTerrainHeigh() const;
    float FBM_TerrainHeigh(glm::vec2 uv, const glm::vec4& offset) const;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void update() override;

protected:
    void onEnable() override;
};

// A heightmap terrain: resolution x resolution samples in 0..1 over size (x, y, z), drawn as a
// grid mesh on the object's MeshRenderer. Template fields: "size", "heightmapResolution".
class HeightmapTerrain : public eng::Component {
public:
    glm::vec3 size{10.f, 1.f, 10.f};
    int heightmapResolution = 33;
    // Row a, column b at a * resolution + b (rows run along z).
    std::vector<float> heights;

    void SetHeights(int xBase, int yBase, const std::vector<std::vector<float>>& rows);
    float SampleHeight(float x, float z) const;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;

private:
    void rebuildMesh();
    std::shared_ptr<eng::Mesh> m_mesh;
};

// Fills a heightmap terrain from a noise texture in blocks with a flat border. Template fields:
// "noiseMap" (a texture name, read on the CPU), "noiseThreshold", "noiseSmooth", "noise_ST",
// "size", "depth", "terrainMaxHeigh", "borderRange", "upFloorThreshold", "downFloorThreshold",
// "blockSize".
class CustomTerrain : public eng::Component {
public:
    HeightmapTerrain* terrain = nullptr;
    std::optional<eng::Image> noiseMap;
    float noiseThreshold = 0.5f;
    float noiseSmooth = 0.2f;
    glm::vec4 noise_ST{1.f, 1.f, 0.f, 0.f};
    int size = 10;
    int depth = 1;
    float terrainMaxHeigh = 1.f;
    int borderRange = 1;
    float upFloorThreshold = 0.001f;
    float downFloorThreshold = 0.001f;
    float blockSize = 0.1f;

    int terrainMapSize() const { return terrain ? terrain->heightmapResolution : 0; }
    void Generate();
    float GetNoiseResult(int x, int y) const;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
};

// A flat square grid mesh: meshEdgeLength vertices per side, triangleLength apart. Template
// fields: "meshEdgeLength", "triangleLength".
class MeshCreater : public eng::Component {
public:
    int meshEdgeLength = 100;
    float triangleLength = 1.f;
    std::shared_ptr<eng::Mesh> m_mesh;

    std::shared_ptr<eng::Mesh> CreatMeshData() const;
    // Builds the mesh and gives it to the object's MeshRenderer, if any.
    std::shared_ptr<eng::Mesh> Build();
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
};

// Two bounds for the scene; no behaviour.
class NoiseTerrainBlock : public eng::Component {
public:
    eng::Bounds moveableBound, totalBound;
};

// An image under the resource folder for CPU reads (none, and an error, when missing).
std::optional<eng::Image> LoadWorldImage(std::string_view name);
