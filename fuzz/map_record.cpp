// The open map's record: the stored "VL_MapData" text read into a record.
#include "run/openmap/VantorLikeGamePlayerArchive.h"
#include "support/FuzzSupport.h"

FUZZ_SET_UP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto record = VL_MapData::Parse(std::string(fuzz::text(data, size)))) {
        VantorLikeGamePlayerArchive archive;
        archive.m_VL_MapData = std::move(*record);
        std::string path;
        archive.GetCurrentMapPath(path);
    }
    return 0;
}
