#pragma once
#include "engine/resource/ConfigAsset.h"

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
    glm::vec3 centerOffset{0.f};
    float blockLength = 5.f;
    VolumBlockState defaultBlockState = VolumBlockState::nothing;
    int width = 8;
    int height = 8;
    std::vector<int> ChunkHorizontalInfo;
    std::vector<int> ChunkInfo;

    int horizontalCount() const { return width * height; }
    int totalCount() const { return width * height * static_cast<int>(ChunkHorizontalInfo.size()); }
    int cellIndex(int layer, int row, int column) const { return layer * width * height + row * width + column; }

    // Appends a layer at that height with every cell in that state.
    void AddVolum(int layer, int state);
    // Removes the first layer at that height and its cells.
    void RemoveVolum(int layer, int layerIndex);
    // Solid becomes nothing, anything else solid; out-of-range indices are ignored.
    void SetVolumState(int index);
    void Clear();

    void read(const eng::Fields& f) override;
    nlohmann::json toJson() const;
};
