/*
 * Runs the chunk editing panel and the files behind it. drawSection works on the one preview held
 * in m_render and changes its chunk in place; edits to layers and settings raise a flag that leads
 * to one RefreshData near the end. open creates the preview when there is none and otherwise swaps
 * its chunk, trying the saved copy, then the shipped one, then a fresh 8 x 8 chunk. Edits stay in
 * memory until Save writes them under the name in the text box.
 */
#include "world/voxel/VolumChunkEditor.h"

#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/debug/DebugGui.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/object/Object.h"
#include "engine/resource/Fields.h"
#include "engine/resource/Resources.h"
#include "world/voxel/VolumBuilders.h"
#include "world/voxel/VolumChunkRender.h"

#include <algorithm>
#include <cstring>
#include <imgui.h>
#include <nlohmann/json.hpp>

namespace {
[[maybe_unused]] const int kSection =
    eng::DebugGui::addSection("Voxel chunks", [] { VolumChunkEditor::instance().drawSection(); });

constexpr const char* kFolder = "Tools/VolumMapEditor/";
} // namespace

std::filesystem::path VolumChunkEditor::savePath(const std::string& name) {
    return eng::Paths::writableFolder() / kFolder / (name + ".json");
}

std::shared_ptr<VolumChunk> VolumChunkEditor::loadChunk(const std::string& name) {
    // The dot is refused along with the slashes, so neither ".." nor a typed extension can alter
    // the path savePath builds.
    if (name.empty() || name.find_first_of("/\\.") != std::string::npos) return nullptr;
    if (std::optional<std::string> text = eng::readFile(savePath(name))) {
        nlohmann::json j = eng::parseJsonText(*text);
        if (!j.is_discarded() && j.is_object()) {
            // The type is forced, so a file with a missing or different one is still made as a
            // VolumChunk; a null result falls through to the error and the shipped copy.
            j["type"] = "VolumChunk";
            if (auto c = std::dynamic_pointer_cast<VolumChunk>(eng::ConfigRegistry::make(j, name))) {
                c->setName(name);
                return c;
            }
        }
        eng::logError("voxel chunk {} at {} is damaged; the shipped one is used", name, savePath(name).string());
    }
    // A name with no chunk yet is a new chunk, not an error.
    if (!eng::Resources::locate(std::string(kFolder) + name, {".json"})) return nullptr;
    auto shipped = eng::Resources::load<VolumChunk>(std::string(kFolder) + name);
    if (!shipped) return nullptr;
    // Edits change a copy, never the shared asset.
    return std::make_shared<VolumChunk>(*shipped);
}

bool VolumChunkEditor::saveChunk(const VolumChunk& chunk, const std::string& name) {
    // A name is one file name, never a path.
    if (name.empty() || name.find_first_of("/\\.") != std::string::npos) {
        eng::logError("voxel chunk name '{}' is not a plain file name; nothing is saved", name);
        return false;
    }
    const std::filesystem::path p = savePath(name);
    std::error_code ec;
    // With an error_code this call reports failure instead of throwing; a folder that could not be
    // made shows up as the write failing below.
    std::filesystem::create_directories(p.parent_path(), ec);
    if (!eng::writeFileAtomic(p, chunk.toJson().dump(1))) {
        eng::logError("voxel chunk {} could not be saved to {}", name, p.string());
        return false;
    }
    return true;
}

void VolumChunkEditor::resize(VolumChunk& chunk, int width, int height) {
    chunk.width = std::clamp(width, 1, 256);
    chunk.height = std::clamp(height, 1, 256);
    // The new size must be in place first, because AddVolum counts cells from it: 8 x 8 leaves one
    // layer at height 0 with 64 cells.
    chunk.Clear();
    chunk.AddVolum(0, static_cast<int>(VolumBlockState::nothing));
}

VolumChunkRender* VolumChunkEditor::open(const std::string& name, const glm::vec3& position) {
    // The position is used only when the preview is made; later calls leave the object where it
    // is.
    if (!m_render) {
        eng::Object* o = eng::Object::create("VolumChunkEditor");
        o->transform().setPosition(position);
        auto* r = o->addComponent<VolumChunkRender>();
        eng::MeshBuilder b;
        b.box(glm::vec3(1.f), glm::vec4(0.62f, 0.58f, 0.52f, 1.f));
        r->m_mesh = b.build("VolumCube");
        r->m_material = eng::Material::load("Material/VoxelPreview");
        r->m_cs = eng::ComputeShader::load("VolumChunkCS");
        auto* maker = o->addComponent<BlockMapRender>();
        maker->m_material = eng::Material::load("Material/VoxelFace");
        r->m_PrefabMaker = maker;
        r->ifEditorMode = true;
        r->ifGrawGizmos = true;
        m_render = r;
    }
    VolumChunkRender* r = m_render.get();
    r->volumAssetName = name;
    r->m_VolumChunk = loadChunk(name);
    if (!r->m_VolumChunk) {
        r->m_VolumChunk = std::make_shared<VolumChunk>();
        r->m_VolumChunk->setName(name);
        resize(*r->m_VolumChunk, 8, 8);
    }
    // Set before RefreshData, which copies it into the draw's scaleFactor.
    r->gizmosCubeScale = r->m_VolumChunk->blockLength;
    r->drawChunkIndex = 0;
    // InitMapGameObject disables the preview, which frees its buffers, so reopening enables it
    // again before rebuilding.
    if (!r->enabled()) r->setEnabled(true);
    r->RefreshData();
    return r;
}

void VolumChunkEditor::drawSection() {
    ImGui::InputText("Name", m_name, sizeof(m_name));
    VolumChunkRender* r = m_render.get();
    if (ImGui::Button(r ? "Load" : "Open editor", ImVec2(120, 0))) {
        glm::vec3 at(0.f);
        // A new 8 x 8 chunk with 5-unit blocks is 40 units wide and grows from its corner, so
        // taking 20 off x and z brings its middle to the point 20 units ahead of the camera; the
        // height is then replaced by 0.
        if (eng::Camera* cam = eng::Camera::main()) at = cam->position() + cam->forward() * 20.f - glm::vec3(20.f, 0.f, 20.f);
        r = open(m_name, glm::vec3(at.x, 0.f, at.z));
        m_status.clear();
    }
    if (!r || !r->m_VolumChunk) return;
    VolumChunk& c = *r->m_VolumChunk;
    ImGui::SameLine();
    if (ImGui::Button("Save", ImVec2(120, 0))) m_status = saveChunk(c, m_name) ? "Saved: " + savePath(m_name).string() : "Save failed";
    if (!m_status.empty()) ImGui::TextUnformatted(m_status.c_str());

    ImGui::Text("%d x %d, %d layers", c.width, c.height, static_cast<int>(c.ChunkHorizontalInfo.size()));
    ImGui::InputInt2("Width x height", m_size);
    if (ImGui::Button("Resize", ImVec2(120, 0))) {
        resize(c, m_size[0], m_size[1]);
        r->drawChunkIndex = 0;
        r->RefreshData();
    }
    ImGui::SameLine();
    if (ImGui::Button("Clear", ImVec2(120, 0))) {
        c.Clear();
        r->drawChunkIndex = 0;
        // RefreshData returns early on a chunk without cells and leaves ifInitOver as it was, so
        // the flag is lowered here until the next rebuild.
        r->ifInitOver = false;
    }
    bool changed = false;
    changed |= ImGui::InputFloat("Block length", &c.blockLength, 0.5f, 1.f, "%.2f");
    // Kept above zero because click picking divides by it.
    c.blockLength = std::max(0.1f, c.blockLength);
    int state = static_cast<int>(c.defaultBlockState);
    // The labels follow the enum's values 0 to 2, since the combo's index is cast straight back to
    // a state.
    const char* states[] = {"dataDefault", "nothing", "entity"};
    if (ImGui::Combo("Default state", &state, states, 3)) {
        c.defaultBlockState = static_cast<VolumBlockState>(state);
        changed = true;
    }
    const int layers = static_cast<int>(c.ChunkHorizontalInfo.size());
    if (layers > 0) {
        changed |= ImGui::SliderInt("Edited layer", &r->drawChunkIndex, 0, layers - 1);
        // A Ctrl+click on the slider can type a value outside its range, and the next line indexes
        // with it.
        r->drawChunkIndex = std::clamp(r->drawChunkIndex, 0, layers - 1);
        ImGui::Text("Edited layer height %d", c.ChunkHorizontalInfo[static_cast<size_t>(r->drawChunkIndex)]);
    }
    changed |= ImGui::InputInt("Layers shown", &r->maxShowingLayer);
    if (ImGui::Button("Add layer", ImVec2(120, 0))) {
        // One above the highest layer, whatever their order: heights 0, 1 and 4 give 5. layers
        // still holds the count from before the append, so it is also the new layer's index.
        const int top = layers ? *std::max_element(c.ChunkHorizontalInfo.begin(), c.ChunkHorizontalInfo.end()) + 1 : 0;
        c.AddVolum(top, static_cast<int>(VolumBlockState::nothing));
        r->drawChunkIndex = layers;
        changed = true;
    }
    ImGui::SameLine();
    if (layers > 0 && ImGui::Button("Remove layer", ImVec2(120, 0))) {
        c.RemoveVolum(c.ChunkHorizontalInfo[static_cast<size_t>(r->drawChunkIndex)], r->drawChunkIndex);
        r->drawChunkIndex = std::max(0, r->drawChunkIndex - 1);
        changed = true;
        if (c.ChunkHorizontalInfo.empty()) r->ifInitOver = false;
    }
    ImGui::Checkbox("Preview", &r->ifGraw);
    ImGui::SameLine();
    ImGui::Checkbox("Grid", &r->ifGrawGizmos);
    ImGui::SameLine();
    ImGui::Checkbox("Click edits", &r->ifEditorMode);
    r->gizmosCubeScale = c.blockLength;
    if (changed) r->RefreshData();
    if (ImGui::Button("Build objects", ImVec2(120, 0))) {
        // An earlier build disabled the preview and freed the buffers that InitMapGameObject
        // reads, so they are made again first.
        r->RefreshData();
        r->InitMapGameObject();
    }
}
