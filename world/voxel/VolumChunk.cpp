/*
 * Keeps two parallel lists in step: ChunkHorizontalInfo holds a height for each layer, and
 * ChunkInfo holds a run of width x height cell states for each layer, in the same order. AddVolum
 * appends to both lists and RemoveVolum erases from both, which shifts the cell indices of the
 * layers behind. read restores that agreement when the JSON breaks it, and toJson writes the
 * fields back under the names read looks for.
 */
#include "world/voxel/VolumChunk.h"

#include "engine/base/Log.h"
#include "engine/resource/Fields.h"

#include <nlohmann/json.hpp>

ENG_REGISTER_CONFIG(VolumChunk, "VolumChunk");

// The cell count comes from the current width and height, so the size must be set before a layer
// is added; 8 x 8 appends 64 cells.
void VolumChunk::AddVolum(int layer, int state) {
    ChunkHorizontalInfo.push_back(layer);
    ChunkInfo.insert(ChunkInfo.end(), static_cast<size_t>(std::max(0, horizontalCount())), state);
}

void VolumChunk::RemoveVolum(int layer, int layerIndex) {
    auto it = std::find(ChunkHorizontalInfo.begin(), ChunkHorizontalInfo.end(), layer);
    if (it == ChunkHorizontalInfo.end()) return;
    // The cells that go are those of the layer entry that matched, so another layer's cells
    // are never dropped and nothing runs past the end.
    const int matched = static_cast<int>(it - ChunkHorizontalInfo.begin());
    if (matched != layerIndex)
        eng::logWarning("VolumChunk {}: layer at height {} is entry {}, not {}; its own cells are removed", name(), layer,
                        matched, layerIndex);
    ChunkHorizontalInfo.erase(it);
    // A layer's place in the list is also the place of its run of cells: with 8 x 8 cells, entry 2
    // owns cells 128 to 191, so begin is 128 and end 192.
    const size_t count = static_cast<size_t>(std::max(0, horizontalCount()));
    const size_t begin = std::min(ChunkInfo.size(), static_cast<size_t>(matched) * count);
    const size_t end = std::min(ChunkInfo.size(), begin + count);
    ChunkInfo.erase(ChunkInfo.begin() + static_cast<std::ptrdiff_t>(begin), ChunkInfo.begin() + static_cast<std::ptrdiff_t>(end));
}

void VolumChunk::SetVolumState(int index) {
    if (index < 0 || index >= static_cast<int>(ChunkInfo.size())) return;
    int& s = ChunkInfo[static_cast<size_t>(index)];
    // A dataDefault cell becomes entity on its first toggle, and toggling does not bring
    // dataDefault back.
    s = s == static_cast<int>(VolumBlockState::entity) ? static_cast<int>(VolumBlockState::nothing)
                                                       : static_cast<int>(VolumBlockState::entity);
}

void VolumChunk::Clear() {
    ChunkHorizontalInfo.clear();
    ChunkInfo.clear();
}

void VolumChunk::read(const eng::Fields& f) {
    f.get("centerOffset", centerOffset);
    f.get("blockLength", blockLength);
    int state = static_cast<int>(defaultBlockState);
    if (f.get("defaultBlockState", state) && state >= 0 && state <= 2) defaultBlockState = static_cast<VolumBlockState>(state);
    // The sizes are checked before any cell is read or made.
    int w = width, h = height;
    // The new values go into locals, so a refused size leaves width and height as they were.
    std::vector<int> layers = ChunkHorizontalInfo;
    f.get("width", w);
    f.get("height", h);
    f.get("ChunkHorizontalInfo", layers);
    if (w < 0 || h < 0 || w > kMaxSize || h > kMaxSize || layers.size() > static_cast<size_t>(kMaxSize)) {
        eng::logError("VolumChunk {}: {} x {} cells in {} layers is outside 0 to {} each; the chunk is emptied", name(), w, h,
                      layers.size(), kMaxSize);
        Clear();
        return;
    }
    width = w;
    height = h;
    ChunkHorizontalInfo = std::move(layers);
    f.get("ChunkInfo", ChunkInfo);
    // Cells must fill every layer exactly; a short or long list is cut or padded with "nothing".
    const size_t want = static_cast<size_t>(totalCount());
    // The largest accepted chunk has 256 x 256 x 256 = 16,777,216 cells, well inside int, so the
    // wanted count is not a saturated one.
    if (ChunkInfo.size() != want) {
        eng::logError("VolumChunk {}: {} cells for {} layers of {} x {}; cut or padded to {}", name(), ChunkInfo.size(),
                      ChunkHorizontalInfo.size(), width, height, want);
        ChunkInfo.resize(want, static_cast<int>(VolumBlockState::nothing));
    }
}

nlohmann::json VolumChunk::toJson() const {
    return {{"type", "VolumChunk"},
            {"centerOffset", {centerOffset.x, centerOffset.y, centerOffset.z}},
            {"blockLength", blockLength},
            {"defaultBlockState", static_cast<int>(defaultBlockState)},
            {"width", width},
            {"height", height},
            {"ChunkHorizontalInfo", ChunkHorizontalInfo},
            {"ChunkInfo", ChunkInfo}};
}
