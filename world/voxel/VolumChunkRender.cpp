/*
 * Turns a chunk's cell states into an indirect instanced draw, and clicks into cell edits.
 * RefreshData uploads the chunk, runs the compute kernel and copies its voxel count into the draw
 * arguments; update then draws from those buffers through DrawInstance without running the kernel
 * again. A click goes from OnMouseDown to SwitchVolumChunkState, which toggles one cell and calls
 * RefreshData. InitMapGameObject reads the voxels back, hands them to the prefab maker and
 * disables the component, which frees the buffers. Drawing and reading back both need a completed
 * RefreshData first.
 */
#include "world/voxel/VolumChunkRender.h"

#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/debug/DebugLines.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/input/Input.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "engine/resource/Resources.h"
#include "world/voxel/VoxelMeshes.h"

#include <cmath>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(VolumChunkRender, "VolumChunkRender");

// The y axis of the dispatch runs over layers and the z axis over rows: a 16 x 8 chunk with three
// layers gives (2, 3, 1).
glm::ivec3 VolumChunkRender::DispatchSize(const VolumChunk& c) {
    return {c.width / 8, static_cast<int>(c.ChunkHorizontalInfo.size()), c.height / 8};
}

void VolumChunkRender::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("volumAssetName", volumAssetName);
    f.get("ifGraw", ifGraw);
    f.get("ifGrawGizmos", ifGrawGizmos);
    if (const nlohmann::json* r = f.find("m_PrefabMaker")) m_PrefabMaker = ctx.component<VolumPrefabMaker>(*r);
    std::string name;
    if (f.get("m_VolumChunk", name) && !name.empty()) m_VolumChunk = eng::Resources::load<VolumChunk>(name);
    if (const nlohmann::json* m = f.find("m_mesh")) m_mesh = voxel::meshFromShapes(*m, "VolumCube", ctx.name);
    if (f.get("m_material", name) && !name.empty()) m_material = eng::Material::load(name);
    if (f.get("m_cs", name) && !name.empty()) m_cs = eng::ComputeShader::load(name);
    f.get("drawChunkIndex", drawChunkIndex);
    f.get("ifEditorMode", ifEditorMode);
    f.get("gizmosCubeScale", gizmosCubeScale);
    f.get("maxShowingLayer", maxShowingLayer);
}

bool VolumChunkRender::assetsPresent() const { return m_mesh && m_material && m_cs && m_VolumChunk; }

void VolumChunkRender::releaseBuffers() {
    volumChunkBuffer.reset();
    volumHorizontalInfoBuffer.reset();
    volumDrawBuffer.reset();
    argsBuffer.reset();
    EntityCountBuffer.reset();
}

void VolumChunkRender::SetCSValueInfo() {
    if (!m_cs || !m_VolumChunk) return;
    const VolumChunk& c = *m_VolumChunk;
    m_cs->SetFloat("blockLength", c.blockLength);
    m_cs->SetInt("width", c.width);
    m_cs->SetInt("height", c.height);
    m_cs->SetInt("ifDrawDefault", static_cast<int>(c.defaultBlockState));
    // The chunk's offset and the object's position are added here, so the kernel gets one
    // world-space origin. Values set in this method reach the voxel list only with the next
    // Dispatch, which RefreshData makes.
    m_cs->SetVector("centerOffset", glm::vec4(c.centerOffset + transform().position(), 0.f));
    m_cs->SetInt("maxShowingLayer", maxShowingLayer);
    m_cs->SetInt("maxLayer", static_cast<int>(c.ChunkHorizontalInfo.size()));
}

void VolumChunkRender::RefreshData() {
    // Leaving here keeps the previous buffers and ifInitOver as they were; the editor lowers that
    // flag itself when it empties a chunk.
    if (!assetsPresent() || !ifGraw || m_VolumChunk->totalCount() <= 0) return;
    const VolumChunk& c = *m_VolumChunk;
    // The upload below copies total * 4 bytes out of ChunkInfo, so a shorter list would be read
    // past its end.
    if (c.ChunkInfo.size() != static_cast<size_t>(c.totalCount())) {
        eng::logError("VolumChunkRender on {}: the chunk has {} cells for {}; not rebuilt", object()->name(), c.ChunkInfo.size(),
                      c.totalCount());
        return;
    }
    releaseBuffers();
    kernalIndex = m_cs->FindKernel("CSMain");
    const auto total = static_cast<size_t>(c.totalCount());

    const eng::SubMesh part = m_mesh->subMesh(0);
    // The five values of an indexed indirect draw: index count, instance count, first index, base
    // vertex, first instance. The full cell count in second place, at byte 4, holds only until the
    // kernel's count is copied over it.
    args = {part.indexCount, static_cast<uint32_t>(total), part.indexStart, static_cast<uint32_t>(part.baseVertex), 0u};
    argsBuffer = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, sizeof(args), "argsBuffer");
    argsBuffer->setData(args.data(), sizeof(args));

    volumChunkBuffer = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, total * 4, "volumChunkBuffer");
    volumChunkBuffer->setData(c.ChunkInfo.data(), total * 4);
    const size_t layers = c.ChunkHorizontalInfo.size();
    volumHorizontalInfoBuffer =
        std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, layers * 4, "volumHorizontalInfoBuffer");
    volumHorizontalInfoBuffer->setData(c.ChunkHorizontalInfo.data(), layers * 4);
    // Sized for the case where every cell is visible: 64 cells take 64 * 64 = 4096 bytes.
    volumDrawBuffer =
        std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, total * sizeof(GPU_Volum), "volumDrawBuffer");
    EntityCountBuffer = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, 4, "EntityCountBuffer");
    const int zero = 0;
    EntityCountBuffer->setData(&zero, 4);
    m_cs->SetBuffer(kernalIndex, "volumChunkBuffer", volumChunkBuffer);
    m_cs->SetBuffer(kernalIndex, "volumHorizontalInfoBuffer", volumHorizontalInfoBuffer);
    m_cs->SetBuffer(kernalIndex, "volumDrawBuffer", volumDrawBuffer);
    m_cs->SetBuffer(kernalIndex, "EntityCountBuffer", EntityCountBuffer);

    // The values are set here too, so the first rebuild does not run on unset ones.
    SetCSValueInfo();
    const glm::ivec3 g = DispatchSize(c);
    m_cs->Dispatch(kernalIndex, g.x, g.y, g.z);

    // The appended count becomes the draw's instance count, on the GPU: nothing is read back.
    EntityCountBuffer->copyTo(*argsBuffer, 0, 4, 4);
    m_MaterialPropertyBlock = std::make_shared<eng::MaterialPropertyBlock>();
    m_MaterialPropertyBlock->SetBuffer("volumDrawBuffer", volumDrawBuffer);
    m_MaterialPropertyBlock->SetFloat("scaleFactor", gizmosCubeScale);
    ifInitOver = true;
}

std::vector<GPU_Volum> VolumChunkRender::readVisibleVolums() const {
    if (!volumDrawBuffer || !EntityCountBuffer || !m_VolumChunk) return {};
    int count = 0;
    if (!EntityCountBuffer->read(&count, 4)) return {};
    // The count comes from GPU memory, so it is bounded by the chunk's cell count before it sizes
    // the vector. A failed read gives an empty list.
    count = std::clamp(count, 0, std::max(0, m_VolumChunk->totalCount()));
    std::vector<GPU_Volum> out(static_cast<size_t>(count));
    if (count > 0 && !volumDrawBuffer->read(out.data(), out.size() * sizeof(GPU_Volum))) out.clear();
    return out;
}

void VolumChunkRender::DrawInstance() {
    // onDisable frees the buffers but leaves ifInitOver set, so argsBuffer is checked as well.
    if (!ifGraw || !assetsPresent() || !ifInitOver || m_VolumChunk->totalCount() <= 0 || !argsBuffer) return;
    SetCSValueInfo();
    m_MaterialPropertyBlock->SetFloat("scaleFactor", gizmosCubeScale);
    eng::Graphics::DrawMeshInstancedIndirect(m_mesh, m_material, m_bounds, argsBuffer, 0, m_MaterialPropertyBlock,
                                             object()->layer());
}

void VolumChunkRender::OnMouseDown(glm::vec2 mouse, glm::vec2 screen) {
    if (!ifEditorMode || !m_VolumChunk || m_VolumChunk->ChunkHorizontalInfo.empty()) return;
    if (screen.x <= 0.f || screen.y <= 0.f) return;
    const glm::vec2 half = screen * 0.5f;
    // Pixels become -1 to 1 with y turned up: in a 1920 x 1080 window the pointer at (1440, 270)
    // gives (0.5, 0.5).
    SwitchVolumChunkState({(mouse.x - half.x) / half.x, (half.y - mouse.y) / half.y});
}

void VolumChunkRender::SwitchVolumChunkState(glm::vec2 ndc) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam || !m_VolumChunk) return;
    const VolumChunk& c = *m_VolumChunk;
    // An edited layer that does not exist edits nothing.
    if (drawChunkIndex < 0 || drawChunkIndex >= static_cast<int>(c.ChunkHorizontalInfo.size())) return;
    const float h = static_cast<float>(c.ChunkHorizontalInfo[static_cast<size_t>(drawChunkIndex)]);
    const float t = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    const float n = cam->nearClip;
    // The point under the pointer on the near plane, relative to the camera: t * n is half the
    // plane's height, and the aspect widens it for x.
    const glm::vec3 d = cam->forward() * n + cam->right() * (t * n * cam->aspect()) * ndc.x + cam->up() * (t * n) * ndc.y;
    const glm::vec3 dir = glm::normalize(d);
    const float down = glm::dot(dir, glm::vec3(0.f, -1.f, 0.f));
    const glm::vec3 origin = transform().position();
    const float dist = std::abs(c.blockLength * h + c.centerOffset.y + origin.y - cam->position().y);
    // A ray level with the layer never meets it.
    if (!(std::abs(down) > 1e-6f)) return;
    // down is the cosine between the ray and straight down, so dividing by it stretches the ray
    // until its drop equals dist. From above the layer, dir (0.6, -0.8, 0) and dist 10 give (7.5,
    // -10, 0).
    tempLine = dir * dist / down;
    if (!ifGraw || !assetsPresent() || !ifInitOver) return;
    const glm::vec3 p = cam->position() + tempLine - (origin + c.centerOffset);
    if (p.x < 0.f || p.z < 0.f || p.x > c.blockLength * static_cast<float>(c.width) ||
        p.z > c.blockLength * static_cast<float>(c.height))
        return;
    // Columns and rows count from 1 here, and the index takes the 1 off again. With 5-unit blocks
    // in an 8 x 8 chunk, p.x = 12 and p.z = 7 give column 3 and row 2, so on layer entry 1 the
    // index is 2 + 8 + 64 = 74.
    const int column = static_cast<int>(std::ceil(p.x / c.blockLength));
    const int row = static_cast<int>(std::ceil(p.z / c.blockLength));
    m_VolumChunk->SetVolumState((column - 1) + c.width * (row - 1) + c.width * c.height * drawChunkIndex);
    RefreshData();
}

void VolumChunkRender::InitMapGameObject() {
    if (!volumDrawBuffer || !m_VolumChunk) return;
    const int total = m_VolumChunk->totalCount();
    // The records must be copied out before setEnabled(false) below, since disabling frees the
    // buffers. They cover just the voxels the kernel appended, while total counts every cell.
    const std::vector<GPU_Volum> records = readVisibleVolums();
    const int count = static_cast<int>(records.size());
    VolumPrefabMaker* maker = m_PrefabMaker.get();
    if (!maker) return;
    maker->InitializeMapPrefab();
    eng::logInfo("实际体素数量：{}------理论体素数量：{}", count, total);
    for (int i = 0; i < count; ++i) maker->InitGameObjectStruct(i, records[static_cast<size_t>(i)], m_VolumChunk->blockLength);
    maker->InitializeOver();
    setEnabled(false);
}

void VolumChunkRender::DrawGizmos() const {
    eng::Camera* cam = eng::Camera::main();
    // tempLine is an offset, not a point, so the line of the last click moves along with the
    // camera.
    if (cam) eng::DebugLines::add(cam->position(), cam->position() + tempLine, glm::vec4(1.f, 1.f, 0.f, 1.f));
    if (!ifGrawGizmos || !m_VolumChunk) return;
    const VolumChunk& c = *m_VolumChunk;
    if (c.ChunkInfo.empty() || c.ChunkHorizontalInfo.empty() || drawChunkIndex < 0 ||
        drawChunkIndex >= static_cast<int>(c.ChunkHorizontalInfo.size()))
        return;
    const float b = c.blockLength;
    const glm::vec3 origin = transform().position() + c.centerOffset +
                             glm::vec3(0.f, b * static_cast<float>(c.ChunkHorizontalInfo[static_cast<size_t>(drawChunkIndex)]), 0.f);
    const glm::vec4 green(0.f, 1.f, 0.f, 1.f);
    // Each corner draws its edges towards +x and +z, and the last column and row skip the one that
    // would leave the grid, so no edge is drawn twice: 8 x 8 cells give 81 corners and 144 lines.
    for (int r = 0; r <= c.height; ++r)
        for (int col = 0; col <= c.width; ++col) {
            const glm::vec3 from = origin + glm::vec3(b * static_cast<float>(col), 0.f, b * static_cast<float>(r));
            if (col < c.width) eng::DebugLines::add(from, from + glm::vec3(b, 0.f, 0.f), green);
            if (r < c.height) eng::DebugLines::add(from, from + glm::vec3(0.f, 0.f, b), green);
        }
}

void VolumChunkRender::update() {
    // Drawn before input is handled, so a cell toggled by a click shows from the next update's
    // draw.
    DrawInstance();
    if (!ifEditorMode) return;
    // Presses over the developer GUI never reach the game's input.
    if (eng::Input::pressed(eng::Key::Mouse0)) {
        eng::App* app = eng::App::instance();
        const glm::vec2 screen = app ? glm::vec2(app->width(), app->height()) : glm::vec2(0.f);
        OnMouseDown(eng::Input::pointer(), screen);
    }
    DrawGizmos();
}

void VolumChunkRender::onDisable() {
    ifEditorMode = false;
    maxShowingLayer = 999999;
    // m_VolumChunk is kept, so enabling the component and calling RefreshData can bring the
    // preview back.
    releaseBuffers();
}
