#pragma once
#include "core/singleton/SingleClass.h"
#include "engine/object/Ref.h"
#include "world/voxel/VolumChunk.h"

#include <filesystem>
#include <memory>
#include <string>

class VolumChunkRender;

// The in-game editing tool of voxel chunks, a section of the developer panel: it makes a
// chunk preview in the scene, edits the chunk's layers and cells (clicks in the view toggle
// cells of the edited layer), saves and loads it, and builds objects from it.
class VolumChunkEditor : public Utility::SingleClass<VolumChunkEditor> {
public:
    // Where a chunk of that name is saved: the writable folder's "Tools/VolumMapEditor/".
    static std::filesystem::path savePath(const std::string& name);
    // A saved chunk of that name, else the shipped one ("Tools/VolumMapEditor/<name>"), else
    // none.
    static std::shared_ptr<VolumChunk> loadChunk(const std::string& name);
    // False (logged) when it could not be written.
    static bool saveChunk(const VolumChunk& chunk, const std::string& name);

    // The preview being edited, made when missing (at the position given, with a quad-face
    // builder), holding the named chunk or a new 8 x 8 one with a single layer.
    VolumChunkRender* open(const std::string& name, const glm::vec3& position);
    VolumChunkRender* current() const { return m_render.get(); }
    // Sets a new size; the chunk's layers and cells start again (one layer of "nothing").
    static void resize(VolumChunk& chunk, int width, int height);

    // The panel section's widgets.
    void drawSection();

private:
    eng::Ref<VolumChunkRender> m_render;
    char m_name[64] = "VolumAsset_";
    int m_size[2] = {8, 8};
    std::string m_status;
};
