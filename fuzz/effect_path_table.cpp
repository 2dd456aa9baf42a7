// The effect-path table, read from its resource.
#include "core/table/EffectPathDatabase.h"
#include "support/FuzzSupport.h"

FUZZ_SET_UP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeResource("GlobalConfig/EffectPathConfig.csv", fuzz::text(data, size));
    EffectPathDatabase table;
    table.RefreshDatabase();
    return 0;
}
