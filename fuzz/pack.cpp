// The pack container: opened from bytes, then every asset it lists loaded.
#include "engine/resource/Pack.h"
#include "engine/resource/PackAsset.h"
#include "support/FuzzSupport.h"

FUZZ_SET_UP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto pack = eng::Pack::fromBytes(std::string(fuzz::text(data, size)), "fuzz.u");
    if (!pack) return 0;
    for (const auto& e : pack->entries()) pack->loadAsset(e.name, e.kind);
    pack->close(true);
    return 0;
}
