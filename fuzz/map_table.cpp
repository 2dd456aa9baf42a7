// The map table.
#include "run/map/RougeLikeMapConfig.h"
#include "support/FuzzSupport.h"

// Hands the raw input to the shared table's reader and ignores the outcome.
FUZZ_SET_UP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RougeLikeMapConfig::instance().ReadTable(fuzz::text(data, size));
    return 0;
}
