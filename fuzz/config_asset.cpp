// Configuration assets: the input is one asset's file, read by name like any other (its
// references reach the shipped assets and itself).
#include "engine/resource/Resources.h"
#include "support/FuzzSupport.h"

FUZZ_SET_UP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeResource("Fuzz/Asset.json", fuzz::text(data, size));
    eng::Resources::clearCache();
    eng::Resources::loadConfig("Fuzz/Asset");
    eng::Resources::clearCache();
    return 0;
}
