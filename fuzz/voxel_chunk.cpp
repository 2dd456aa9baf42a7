// Voxel chunks as the editor saves them: loaded by name from the writable folder, edited and
// written out again.
#include "engine/base/Paths.h"
#include "support/FuzzSupport.h"
#include "world/voxel/VolumChunkEditor.h"

#include <filesystem>
#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    std::filesystem::create_directories(VolumChunkEditor::savePath("Fuzz").parent_path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeWritable("Tools/VolumMapEditor/Fuzz.json", fuzz::text(data, size));
    if (auto c = VolumChunkEditor::loadChunk("Fuzz")) {
        c->SetVolumState(c->cellIndex(0, c->height / 2, c->width / 2));
        c->AddVolum(1, 2);
        c->RemoveVolum(0, 0);
        (void)c->toJson().dump();
    }
    return 0;
}
