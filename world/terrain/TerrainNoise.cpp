/*
 * Computes terrain heights on the CPU and turns height grids into meshes. The noise functions
 * build on one another, from a hash per lattice corner through gradient noise to sums of octaves,
 * and a material's vectors weight three such layers into a height. Separately, one component fills
 * a grid of blocks from a noise picture and passes it to the heightmap component on the same
 * object, which stores the heights and rebuilds its mesh. The last component makes the flat square
 * grid that the GPU terrain draws as its tile.
 */
#include "world/terrain/TerrainNoise.h"

#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "engine/resource/Resources.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(GPUTerrainCollider, "GPUTerrainCollider");
ENG_REGISTER_COMPONENT(HeightmapTerrain, "HeightmapTerrain");
ENG_REGISTER_COMPONENT(CustomTerrain, "CustomTerrain");
ENG_REGISTER_COMPONENT(MeshCreater, "MeshCreater");
ENG_REGISTER_COMPONENT(NoiseTerrainBlock, "NoiseTerrainBlock");

// One message covers each way to fail: the reason stays "not found" unless decoding ran and
// replaced it, so a file that exists but cannot be read is reported that way too. Callers get an
// empty optional and must test it.
std::optional<eng::Image> LoadWorldImage(std::string_view name) {
    auto path = eng::Resources::locate(name, {".png"});
    std::optional<std::string> bytes = path ? eng::readFile(*path) : std::nullopt;
    std::string why = "not found";
    std::optional<eng::Image> img = bytes ? eng::Image::decode(*bytes, &why) : std::nullopt;
    if (!img) eng::logError("image {} could not be loaded: {}", name, why);
    return img;
}

namespace TerrainNoise {

// Depends on nothing but the corner, so neighbouring cells get the same gradient for a corner they
// share and the noise joins up across their border.
glm::vec2 hash22(glm::vec2 p) {
    const glm::vec2 q(glm::dot(p, glm::vec2(127.1f, 311.7f)), glm::dot(p, glm::vec2(269.5f, 183.6f)));
    auto h = [](float v) { return std::ceil(std::sin(v) * 43758.546875f) * 2.f - 1.f; };
    return {h(q.x), h(q.y)};
}

// Blends the contributions of the cell's four corners, each the dot product of the corner's
// gradient and the offset from it. At whole-number coordinates that offset is zero and so is the
// noise. floor() keeps the fraction positive for negative input: -0.25 lies in cell -1 at 0.75.
float perlin_noise(glm::vec2 p) {
    const glm::vec2 i = glm::floor(p);
    const glm::vec2 f = p - i;
    // The fade curve 6f^5 - 15f^4 + 10f^3 runs from 0 to 1 and is flat at both ends, which hides
    // the cell borders; f = 0.5 gives 0.5.
    const glm::vec2 u = f * f * f * (f * (f * 6.f - 15.f) + 10.f);
    auto d = [&](glm::vec2 c) { return glm::dot(hash22(i + c), f - c); };
    auto lerp = [](float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); };
    return lerp(lerp(d({0, 0}), d({1, 0}), u.x), lerp(d({0, 1}), d({1, 1}), u.x), u.y);
}

// The offset is added before scaling, so it is measured in untransformed units. With uv.x = 3,
// st.x = 1 and st.z = 0.5 the result is 2; scaling first would give 2.5.
glm::vec2 Trans_UV(glm::vec2 uv, const glm::vec4& st) { return {(uv.x + st.x) * st.z, (uv.y + st.y) * st.w}; }

float FBM_TerrainL(glm::vec2 uv, const glm::vec4& info) { return info.z * perlin_noise(uv); }

namespace {
// info.w multiplies the frequency and info.z the amplitude after each octave; x and y are not
// read. With z = 0.5 and w = 2, four octaves weigh 0.5, 0.25, 0.125 and 0.0625 at frequencies 1,
// 2, 4 and 8.
float fbm(glm::vec2 uv, const glm::vec4& info, int octaves) {
    float sum = 0.f, amplitude = 0.5f;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * perlin_noise(uv);
        uv *= info.w;
        amplitude *= info.z;
    }
    return sum;
}
} // namespace

float FBM_TerrainM(glm::vec2 uv, const glm::vec4& info) { return fbm(uv, info, 4); }
float FBM_TerrainH(glm::vec2 uv, const glm::vec4& info) { return fbm(uv, info, 8); }

// Takes a copy, so later changes to the material do not show until this is called again.
Settings Settings::fromMaterial(const eng::Material& m) {
    Settings s;
    s.heighInfo = m.getVector("_HeighInfo");
    s.fbm0 = m.getVector("_FbmInfo0");
    s.fbm1 = m.getVector("_FbmInfo1");
    s.fbm2 = m.getVector("_FbmInfo2");
    s.octave0ST = m.getVector("_Octave0_ST");
    return s;
}

// The three layers share one transformed position and are weighted by x, y and z of heighInfo.
// GPUTerrainCollider::FBM_TerrainHeigh() repeats this sum with its own fields, so a change to one
// belongs in the other.
float Height(const Settings& s, float x, float z) {
    const glm::vec2 uv = Trans_UV({x, z}, s.octave0ST);
    return s.heighInfo.x * (s.fbm0.z * perlin_noise(uv)) + s.heighInfo.y * FBM_TerrainM(uv, s.fbm1) +
           s.heighInfo.z * FBM_TerrainH(uv, s.fbm2);
}

} // namespace TerrainNoise

void GPUTerrainCollider::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    std::string mat;
    if (f.get("terrainMat", mat) && !mat.empty()) terrainMat = eng::Material::load(mat);
    f.get("speed", speed);
}

void GPUTerrainCollider::onEnable() {
    // Without a material the noise fields keep the values they have.
    if (!terrainMat) return;
    const auto s = TerrainNoise::Settings::fromMaterial(*terrainMat);
    offsetFactor = s.heighInfo;
    _FbmInfo0 = s.fbm0;
    _FbmInfo1 = s.fbm1;
    _FbmInfo2 = s.fbm2;
    _Octave0_ST = s.octave0ST;
}

float GPUTerrainCollider::FBM_TerrainHeigh(glm::vec2 uv, const glm::vec4& offset) const {
    return offset.x * (_FbmInfo0.z * TerrainNoise::perlin_noise(uv)) + offset.y * TerrainNoise::FBM_TerrainM(uv, _FbmInfo1) +
           offset.z * TerrainNoise::FBM_TerrainH(uv, _FbmInfo2);
}

// Takes x and z from the object's position, ignores its y, and returns the height without moving
// the object. It logs on each call.
float GPUTerrainCollider::ComputeTerrainHeigh() const {
    const glm::vec3 p = object()->transform().position();
    const float h = FBM_TerrainHeigh(TerrainNoise::Trans_UV({p.x, p.z}, _Octave0_ST), offsetFactor);
    eng::logInfo("{}----ComputeTerrainHeigh", h);
    return h;
}

void GPUTerrainCollider::update() {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    glm::vec3 fwd = cam->forward(), right = cam->right();
    // The flattened axes are not normalised again, so pitch slows the movement: looking 60 degrees
    // down leaves a forward length of 0.5 and half the speed. The keys are applied one after
    // another, so opposite keys cancel and W with D moves diagonally.
    fwd.y = 0.f;
    right.y = 0.f;
    const float step = speed * eng::Time::deltaTime();
    eng::Transform& t = object()->transform();
    if (eng::Input::held(eng::Key::W)) t.setPosition(t.position() + fwd * step);
    if (eng::Input::held(eng::Key::D)) t.setPosition(t.position() + right * step);
    if (eng::Input::held(eng::Key::S)) t.setPosition(t.position() - fwd * step);
    if (eng::Input::held(eng::Key::A)) t.setPosition(t.position() - right * step);
}

void HeightmapTerrain::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("size", size);
    f.get("heightmapResolution", heightmapResolution);
    // At least 2 samples per side are needed because the spacing divides by the resolution minus
    // 1. The upper limit keeps the squared resolution, 16785409 at most, well within an int.
    heightmapResolution = std::clamp(heightmapResolution, 2, 4097);
}

void HeightmapTerrain::onEnable() {
    const size_t n = static_cast<size_t>(heightmapResolution);
    // Heights already stored for this resolution survive, so values written through SetHeights()
    // before enabling are not lost.
    if (heights.size() != n * n) heights.assign(n * n, 0.f);
    rebuildMesh();
}

// rows[a][b] lands in row yBase + a, which runs along z, and column xBase + b, which runs along x:
// with xBase 2 and yBase 1, rows[0][3] goes to row 1, column 5. Cells outside the grid are
// skipped. Each call rebuilds the whole mesh, so many edits are best passed in one call.
void HeightmapTerrain::SetHeights(int xBase, int yBase, const std::vector<std::vector<float>>& rows) {
    const int r = heightmapResolution;
    // After a change of resolution the old grid no longer fits and is replaced by zeros, including
    // the cells this call does not write.
    if (heights.size() != static_cast<size_t>(r) * static_cast<size_t>(r)) heights.assign(static_cast<size_t>(r * r), 0.f);
    for (size_t a = 0; a < rows.size(); ++a)
        for (size_t b = 0; b < rows[a].size(); ++b) {
            const int row = yBase + static_cast<int>(a), col = xBase + static_cast<int>(b);
            if (row < 0 || col < 0 || row >= r || col >= r) continue;
            // Heights are stored as fractions from 0 to 1 and multiplied by size.y when read.
            heights[static_cast<size_t>(row * r + col)] = std::clamp(rows[a][b], 0.f, 1.f);
        }
    rebuildMesh();
}

// Returns the nearest sample without blending. x and z count from the terrain's corner, not from
// the world origin, and positions outside take the edge value. With 5 samples over 100 units, x =
// 30 gives 1.2 and so column 1, which stands at 25.
float HeightmapTerrain::SampleHeight(float x, float z) const {
    const int r = heightmapResolution;
    if (heights.empty() || r < 2) return 0.f;
    const int col = std::clamp(static_cast<int>(std::lround(x / size.x * static_cast<float>(r - 1))), 0, r - 1);
    const int row = std::clamp(static_cast<int>(std::lround(z / size.z * static_cast<float>(r - 1))), 0, r - 1);
    return heights[static_cast<size_t>(row * r + col)] * size.y;
}

void HeightmapTerrain::rebuildMesh() {
    auto* renderer = object() ? object()->getComponent<eng::MeshRenderer>() : nullptr;
    if (!renderer) return;
    const int r = heightmapResolution;
    std::vector<eng::Vertex> v(static_cast<size_t>(r * r));
    const float sx = size.x / static_cast<float>(r - 1), sz = size.z / static_cast<float>(r - 1);
    // Clamping lets the normals below ask for neighbours beyond the border; the border sample
    // itself then answers.
    auto h = [&](int row, int col) {
        row = std::clamp(row, 0, r - 1);
        col = std::clamp(col, 0, r - 1);
        return heights[static_cast<size_t>(row * r + col)] * size.y;
    };
    for (int row = 0; row < r; ++row)
        for (int col = 0; col < r; ++col) {
            eng::Vertex& x = v[static_cast<size_t>(row * r + col)];
            x.position = {sx * static_cast<float>(col), h(row, col), sz * static_cast<float>(row)};
            // The slope is taken across both neighbours. Heights of 1 on the left and 3 on the
            // right with a spacing of 2 give (1 - 3) / 4 = -0.5, so the normal leans away from the
            // rise.
            x.normal = glm::normalize(glm::vec3((h(row, col - 1) - h(row, col + 1)) / (2.f * sx), 1.f,
                                                (h(row - 1, col) - h(row + 1, col)) / (2.f * sz)));
            x.smoothNormal = x.normal;
            x.uv = {static_cast<float>(col) / static_cast<float>(r - 1), static_cast<float>(row) / static_cast<float>(r - 1)};
        }
    std::vector<uint32_t> idx;
    for (int row = 0; row + 1 < r; ++row)
        for (int col = 0; col + 1 < r; ++col) {
            const uint32_t k = static_cast<uint32_t>(row * r + col), n = static_cast<uint32_t>(r);
            // Two triangles per cell with the same winding, their cross products pointing up. In a
            // grid of 3 samples per side, cell 0 becomes 0, 4, 1 and 0, 3, 4.
            idx.insert(idx.end(), {k, k + n + 1, k + 1, k, k + n, k + n + 1});
        }
    // The mesh object is created once and refilled afterwards, so others holding the pointer see
    // the new shape.
    if (!m_mesh) m_mesh = std::make_shared<eng::Mesh>(object()->name() + "Heightmap");
    m_mesh->set(std::move(v), std::move(idx));
    renderer->setMesh(m_mesh);
}

void CustomTerrain::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    std::string tex;
    if (f.get("noiseMap", tex) && !tex.empty()) noiseMap = LoadWorldImage(tex);
    f.get("noiseThreshold", noiseThreshold);
    f.get("noiseSmooth", noiseSmooth);
    f.get("noise_ST", noise_ST);
    f.get("size", size);
    f.get("depth", depth);
    f.get("terrainMaxHeigh", terrainMaxHeigh);
    f.get("borderRange", borderRange);
    f.get("upFloorThreshold", upFloorThreshold);
    f.get("downFloorThreshold", downFloorThreshold);
    f.get("blockSize", blockSize);
}

void CustomTerrain::onEnable() {
    if (!terrain) terrain = object()->getComponent<HeightmapTerrain>();
    Generate();
}

// Eases the pixel's red value with 3t^2 - 2t^3 and uses it to blend from noiseSmooth at 0 to
// noiseThreshold at 1; red 0.25 gives a blend of 0.15625. Without a picture the height is 0.
float CustomTerrain::GetNoiseResult(int x, int y) const {
    if (!noiseMap || noiseMap->empty()) return 0.f;
    const float ms = static_cast<float>(terrainMapSize());
    const int px = static_cast<int>(noise_ST.x * static_cast<float>(x) * ms + noise_ST.z);
    const int py = static_cast<int>(noise_ST.y * static_cast<float>(y) * ms + noise_ST.w);
    // Image::at clamps into the picture.
    const float t = std::clamp(noiseMap->color(px, py).r, 0.f, 1.f);
    const float s = 3.f * t * t - 2.f * t * t * t;
    return (noiseSmooth + (noiseThreshold - noiseSmooth) * s) * terrainMaxHeigh;
}

void CustomTerrain::Generate() {
    if (!terrain) return;
    // Must come before SetHeights(), which rebuilds the mesh from this size.
    terrain->size = glm::vec3(static_cast<float>(size), static_cast<float>(depth), static_cast<float>(size));
    const int r = terrain->heightmapResolution;
    std::vector<std::vector<float>> rows(static_cast<size_t>(r), std::vector<float>(static_cast<size_t>(r), 0.f));
    // blockSize is a fraction of the terrain's edge. With 0.125 and 65 samples a block covers 8
    // samples and 8 blocks fit; sample 64 falls into a leftover block 8.
    const int cells = static_cast<int>(std::floor(blockSize * static_cast<float>(r)));
    const int blocks = blockSize > 0.f ? static_cast<int>(std::floor(1.f / blockSize)) : 0;
    for (int a = 0; a < r; ++a)
        for (int b = 0; b < r; ++b) {
            const int ba = cells > 0 ? a / cells : 0, bb = cells > 0 ? b / cells : 0;
            // The smallest distance, in blocks, to any of the four sides. In the example above,
            // along the middle of the terrain, block 0 is flat, block 1 is full height, 2 to 6
            // take noise, 7 is full height again and 8 is flat. If a block covers no samples,
            // every index is 0 and the whole terrain is flat.
            const int m = std::min({ba, bb, blocks - ba, blocks - bb});
            float v;
            if (blocks - ba <= 0 || blocks - bb <= 0 || m == 0) v = 0.f;
            else if (m == 1) v = 1.f;
            else v = GetNoiseResult(ba, bb);
            rows[static_cast<size_t>(a)][static_cast<size_t>(b)] = v;
        }
    terrain->SetHeights(0, 0, rows);
}

void MeshCreater::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("meshEdgeLength", meshEdgeLength);
    f.get("triangleLength", triangleLength);
}

std::shared_ptr<eng::Mesh> MeshCreater::CreatMeshData() const {
    // n counts vertices per side, not cells. With 0 the loops do not run, so nothing is divided by
    // n; with 1 there is a single vertex and no triangle. The upper limit keeps n * n and the
    // index count within an int.
    const int n = std::clamp(meshEdgeLength, 0, 2048);
    std::vector<eng::Vertex> v(static_cast<size_t>(n * n));
    for (int k = 0; k < n * n; ++k) {
        eng::Vertex& x = v[static_cast<size_t>(k)];
        x.position = {triangleLength * static_cast<float>(k % n), 0.f, triangleLength * static_cast<float>(k / n)};
        x.normal = x.smoothNormal = {0.f, 1.f, 0.f};
        if (n > 1) x.uv = {static_cast<float>(k % n) / static_cast<float>(n - 1), static_cast<float>(k / n) / static_cast<float>(n - 1)};
    }
    std::vector<uint32_t> idx;
    if (n > 1) idx.reserve(static_cast<size_t>(6 * (n - 1) * (n - 1)));
    for (int k = 0; k < n * n; ++k) {
        // Vertices of the last row and last column start no cell. Without the column test, vertex
        // 2 of a 3 by 3 grid would be joined to the start of the next row.
        if (k / n >= n - 1 || (k + 1) % n == 0) continue;
        const uint32_t u = static_cast<uint32_t>(k), m = static_cast<uint32_t>(n);
        idx.insert(idx.end(), {u, u + m + 1, u + 1, u, u + m, u + m + 1});
    }
    auto mesh = std::make_shared<eng::Mesh>((object() ? object()->name() : std::string()) + "MeshCreater_Temp");
    mesh->set(std::move(v), std::move(idx));
    return mesh;
}

// Unlike CreatMeshData(), this needs an owning object. It makes a new mesh each time, so holders
// of the previous one keep it unchanged. GPUTerrain::onEnable() calls it when no mesh is there
// yet.
std::shared_ptr<eng::Mesh> MeshCreater::Build() {
    m_mesh = CreatMeshData();
    if (auto* r = object()->getComponent<eng::MeshRenderer>()) r->setMesh(m_mesh);
    return m_mesh;
}

// Builds even if a mesh exists already, so a terrain enabled earlier goes on drawing the mesh it
// took then.
void MeshCreater::onEnable() { Build(); }
