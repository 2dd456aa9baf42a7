#pragma once
#include "engine/resource/ConfigAsset.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// State of one cell, stored as an int.
enum class VolumBlockState : int { dataDefault = 0, nothing = 1, entity = 2 };

// One visible voxel as the chunk kernel appends it (64 bytes, std430 vec4s).
struct GPU_Volum {
    glm::vec4 posWS{0.f};     // x, y, z: position
    glm::vec4 neighbor{0.f};  // side neighbours +x, -x, +z, -z
    glm::vec4 neighbor1{0.f}; // diagonals (-x,+z), (+x,+z), (+x,-z), (-x,-z)
    glm::vec4 neighbor2{0.f}; // x above, y below
    glm::vec3 pos() const { return glm::vec3(posWS); }
};
static_assert(sizeof(GPU_Volum) == 64);

// A voxel chunk: layers of width x height cells. Cell index = layer * width * height +
// row * width + column. JSON fields: "centerOffset", "blockLength", "defaultBlockState", "width",
// "height", "ChunkHorizontalInfo" (each layer's height in voxels), "ChunkInfo" (cell states).
class VolumChunk : public eng::ConfigAsset {
public:
    // The most cells a side and the most layers: the editor's own limit, and what a stored chunk
    // may hold (larger ones are refused before any cell is made).
    static constexpr int kMaxSize = 256;

    glm::vec3 centerOffset{0.f};
    float blockLength = 5.f;
    VolumBlockState defaultBlockState = VolumBlockState::nothing;
    int width = 8;
    int height = 8;
    std::vector<int> ChunkHorizontalInfo;
    std::vector<int> ChunkInfo;

    // Counts and indices never overflow: past the range of int they stop at its ends.
    int horizontalCount() const { return saturate(int64_t{width} * height); }
    int totalCount() const {
        return saturate(int64_t{horizontalCount()} * static_cast<int64_t>(std::min<size_t>(ChunkHorizontalInfo.size(), INT_MAX)));
    }
    int cellIndex(int layer, int row, int column) const {
        return saturate(int64_t{layer} * horizontalCount() + int64_t{row} * width + column);
    }

    // Appends a layer at that height with every cell in that state.
    void AddVolum(int layer, int state);
    // Removes the first layer at that height and its cells.
    void RemoveVolum(int layer, int layerIndex);
    // Solid becomes nothing, anything else solid; out-of-range indices are ignored.
    void SetVolumState(int index);
    void Clear();

    void read(const eng::Fields& f) override;
    nlohmann::json toJson() const;

private:
    static int saturate(int64_t n) { return static_cast<int>(std::clamp<int64_t>(n, INT_MIN, INT_MAX)); }
};
