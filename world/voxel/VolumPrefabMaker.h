#pragma once
#include "engine/object/Component.h"
#include "world/voxel/VolumChunk.h"

// Turns the visible voxels of a chunk into scene objects, one voxel at a time
// (VolumChunkRender::InitMapGameObject drives it).
class VolumPrefabMaker : public eng::Component {
public:
    virtual void InitializeMapPrefab() = 0;
    virtual void InitGameObjectStruct(int index, const GPU_Volum& volum, float blockLength) = 0;
    virtual void InitializeOver() = 0;
};
