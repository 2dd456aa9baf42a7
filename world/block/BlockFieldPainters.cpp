/*
 * Works out where blocks stand, one matrix per block, and draws them as instanced batches of a
 * single mesh. Both components build their matrix list when enabled, cut it into batches and
 * invalidate their drawer; their updates only hand over the finished batches. A moved transform or
 * changed field therefore shows only after the layout runs again. The drawer recognises batches by
 * address, so a refilled container needs that invalidate.
 */
#include "world/block/BlockFieldPainters.h"

#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "engine/resource/Resources.h"
#include "world/voxel/VoxelMeshes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(GPU_InstancePainter, "GPU_InstancePainter");
ENG_REGISTER_COMPONENT(VolumRandomMap, "VolumRandomMap");

namespace {
void loadBlock(const eng::Fields& f, std::shared_ptr<eng::Material>& mat, std::shared_ptr<eng::Mesh>& mesh,
               const std::string& templateName) {
    std::string name;
    if (f.get("m_mat", name) && !name.empty()) mat = eng::Material::load(name);
    if (const nlohmann::json* m = f.find("m_mesh")) mesh = voxel::meshFromShapes(*m, "Block", templateName);
}
} // namespace

// With the limit at 1023, a list of 2500 becomes batches of 1023, 1023 and 454. An empty list
// leaves no batches, which SafeDraw takes as nothing to draw.
void GPU_InstancePainter::ReAssemble(const MatrixList& list, MatrixBatches& batches) {
    batches.clear();
    for (size_t i = 0; i < list.size(); i += kMaxInstancesPerDraw) {
        const size_t end = std::min(list.size(), i + kMaxInstancesPerDraw);
        batches.emplace_back(list.begin() + static_cast<std::ptrdiff_t>(i), list.begin() + static_cast<std::ptrdiff_t>(end));
    }
}

// Draws are counted from the batches, not from what the drawer returns, so the result and the
// statistics are the same without a drawer.
int GPU_InstancePainter::SafeDraw(const std::shared_ptr<eng::Material>& mat, const std::shared_ptr<eng::Mesh>& mesh,
                                  const MatrixBatches& batches, InstanceBatchDrawer* drawer) {
    if (!mat || !mesh || batches.empty()) {
        if (drawer) drawer->hide();
        return 0;
    }
    int draws = 0;
    for (const MatrixList& b : batches) {
        if (b.empty()) continue;
        ++draws;
        ++InstancedDrawStats::calls;
        InstancedDrawStats::instances += static_cast<int>(b.size());
    }
    if (drawer) drawer->show(mat, mesh, batches);
    return draws;
}

void GPU_InstancePainter::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("width", width);
    f.get("height", height);
    f.get("maxLength", maxLength);
    f.get("blockWidth", blockWidth);
    loadBlock(f, m_mat, m_mesh, ctx.name);
}

void GPU_InstancePainter::Paint() {
    drawList.clear();
    const glm::mat4 L = transform().localToWorld();
    auto place = [&](float x, float y, float z) {
        // The offset is applied after the object's own matrix, so it runs along world axes:
        // rotating the object turns each block but not the rings.
        drawList.push_back(glm::translate(glm::mat4(1.f), glm::vec3(x, y, z)) * L);
    };
    for (int a = 0; a < maxLength; ++a) {
        // Each ring loses one block per side length and starts half a block further in, which
        // keeps the centre fixed. With width 10 and blockWidth 5, ring 0 spans x 2.5 to 47.5 and
        // ring 1 spans 5 to 45. From ring 9 on, the clamps leave one block at x 25.
        const int w = std::max(1, width - a), n = std::max(1, height - a);
        const float cx = blockWidth * static_cast<float>(std::min(a + 1, width)) / 2.f;
        const float cz = blockWidth * static_cast<float>(std::min(a + 1, height)) / 2.f;
        const float y = -static_cast<float>(a) * blockWidth;
        for (int i = 0; i < w; ++i) {
            const float x = cx + blockWidth * static_cast<float>(i);
            const bool first = i == 0, last = i == w - 1;
            // Only the two outer columns fill their inner rows; the others place just their ends.
            // The !first test keeps a ring one block wide from filling the same column twice.
            if ((first && n >= 3) || (last && n > 2 && !first))
                for (int row = 1; row <= n - 2; ++row) place(x, y, cz + blockWidth * static_cast<float>(row));
            place(x, y, cz);
            // With a single row both ends coincide, so the second block is left out.
            if (n > 1) place(x, y, cz + blockWidth * static_cast<float>(n - 1));
        }
    }
    ReAssemble(drawList, drawListAssemble);
    m_drawer.invalidate();
}

void GPU_InstancePainter::onEnable() { Paint(); }

void GPU_InstancePainter::update() {
    if (m_mat && m_mesh && !drawList.empty()) SafeDraw(m_mat, m_mesh, drawListAssemble, &m_drawer);
    else m_drawer.hide();
}

void VolumRandomMap::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("seed", seed);
    f.get("moveableWidth", moveableWidth);
    f.get("moveableHeigh", moveableHeigh);
    f.get("maxWidth", maxWidth);
    f.get("maxHeigh", maxHeigh);
    f.get("blockLength", blockLength);
    f.get("maxHeighCount", maxHeighCount);
    loadBlock(f, m_mat, m_mesh, ctx.name);
    std::string pic;
    if (f.get("seedPic", pic) && !pic.empty()) {
        auto path = eng::Resources::locate(pic, {".png", ".jpg"});
        std::optional<std::string> bytes = path ? eng::readFile(*path) : std::nullopt;
        // This text stands when no bytes could be read; otherwise decode is given it for its own
        // reason.
        std::string why = "not found";
        seedPic = bytes ? eng::Image::decode(*bytes, &why) : std::nullopt;
        if (!seedPic) eng::logError("template {}: noise texture {} could not be loaded: {}", ctx.name, pic, why);
    }
    f.get("_NoiseInfo", _NoiseInfo);
    f.get("_NoiseMap_ST", _NoiseMap_ST);
    f.get("blockMapState", blockMapState);
}

float VolumRandomMap::ShaderSmoothstep(float e0, float e1, float v) {
    // Equal edges would divide by zero, so they act as a hard step that gives 1 from the edge
    // upwards.
    const float t = e1 == e0 ? (v < e0 ? 0.f : 1.f) : std::clamp((v - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// Without a picture the sample is 0. The default _NoiseInfo sets the edges to 0 and 1 and the
// scale to 1, so results stay within 0 to 1.
float VolumRandomMap::GetNoisResult(float xPos, float yPos) const {
    float r = 0.f;
    if (seedPic && !seedPic->empty()) {
        const int w = seedPic->width(), h = seedPic->height();
        const glm::vec4& st = _NoiseMap_ST;
        const int px = static_cast<int>(std::ceil((st.x * xPos + st.z) * static_cast<float>(w)));
        // The index may be negative or beyond the picture, and % keeps the sign of a negative
        // value, hence the added size below: for width 64, 74 becomes 10 and -3 becomes 61.
        const int py = static_cast<int>(std::ceil((st.y * yPos + st.w) * static_cast<float>(h)));
        // The texture repeats, so lookups past its edge wrap.
        const int x = ((px % w) + w) % w, y = ((py % h) + h) % h;
        r = static_cast<float>(seedPic->at(x, y).r) / 255.f;
    }
    return _NoiseInfo.z * ShaderSmoothstep(_NoiseInfo.x - _NoiseInfo.y, _NoiseInfo.x + _NoiseInfo.y, r);
}

// Both bounds are strict, so the free span is one cell narrower than the moveable count. With the
// defaults, counts 22 and 11 give sx 5 and free columns 6 to 15. RefreshData must have set the
// counts first.
bool VolumRandomMap::IsFree(int i, int j) const {
    const int sx = (widthCount - moveableWidthCount) / 2, sy = (heighCount - moveableHeighCount) / 2;
    return sx < i && i < sx + moveableWidthCount && sy < j && j < sy + moveableHeighCount;
}

glm::vec3 VolumRandomMap::AddBlock(const glm::mat4& M, int x, int y, int z) {
    const glm::vec3 t = blockLength * glm::vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    const glm::mat4 S = glm::scale(glm::translate(glm::mat4(1.f), t), glm::vec3(blockLength));
    // The offset is multiplied in on the right, so unlike in Paint the grid turns and scales with
    // the object.
    const glm::mat4 m = M * S;
    drawList.push_back(m);
    return glm::vec3(m[3]);
}

void VolumRandomMap::RefreshData() {
    drawList.clear();
    // Written as a negation so that NaN is refused along with zero and negatives, before the
    // divisions below. Emptying the batches makes the next update hide the old blocks.
    if (!(blockLength > 0.f)) {
        eng::logError("VolumRandomMap on {}: blockLength must be above 0; no blocks", object()->name());
        drawListAssemble.clear();
        m_drawer.invalidate();
        return;
    }
    widthCount = static_cast<int>(std::floor(maxWidth / blockLength));
    heighCount = static_cast<int>(std::floor(maxHeigh / blockLength));
    moveableWidthCount = static_cast<int>(std::floor(moveableWidth / blockLength));
    moveableHeighCount = static_cast<int>(std::floor(moveableHeigh / blockLength));
    const int sx = (widthCount - moveableWidthCount) / 2, sy = (heighCount - moveableHeighCount) / 2;
    glm::mat4 M = transform().localToWorld();
    // Shifts the grid along world axes so that an unrotated, unscaled object sits at the low
    // corner of the free area, not at its middle. With the defaults the shift is -11, putting cell
    // 5 at -1 and cell 6 at +1.
    M[3] += glm::vec4(-(static_cast<float>(sx) + 0.5f) * blockLength, 0.f, -(static_cast<float>(sy) + 0.5f) * blockLength, 0.f);
    const int a = widthCount / 2, b = heighCount / 2;
    for (int i = 0; i < widthCount; ++i)
        for (int j = 0; j < heighCount; ++j) {
            if (IsFree(i, j)) continue;
            // The added 2 is the lowest wall height for noise that is not negative. With
            // maxHeighCount 3, noise 0 gives 2 levels, 0.5 gives 3 and 1 gives 5.
            const int k = static_cast<int>(std::floor(GetNoisResult(static_cast<float>(i), static_cast<float>(j)) *
                                                      static_cast<float>(maxHeighCount))) + 2;
            bool corridor = false;
            // A corridor is two cells wide and keeps one block at level 0 as its floor. With 22
            // columns it takes columns 10 and 11; x and z of blockMapState open the high and low j
            // sides, y and w the high and low i sides.
            if (i == a - 1 || i == a) corridor = (blockMapState.x > 0.f && j > b) || (blockMapState.z > 0.f && j < b);
            else if (j == b - 1 || j == b) corridor = (blockMapState.y > 0.f && i > a) || (blockMapState.w > 0.f && i < a);
            if (corridor) AddBlock(M, i, 0, j);
            else
                for (int level = 0; level < k; ++level) AddBlock(M, i, level, j);
        }
    GPU_InstancePainter::ReAssemble(drawList, drawListAssemble);
    m_drawer.invalidate();
}

void VolumRandomMap::onEnable() { RefreshData(); }
void VolumRandomMap::update() { GPU_InstancePainter::SafeDraw(m_mat, m_mesh, drawListAssemble, &m_drawer); }
