// The pack manifest's list of packs and dependencies.
#include "engine/base/JsonText.h"
#include "engine/resource/PackManifest.h"
#include "support/FuzzSupport.h"

// Reads the input as JSON, builds a manifest from it and asks for the dependencies of each pack it
// lists.
FUZZ_SET_UP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto j = eng::parseJsonText(fuzz::text(data, size));
    if (j.is_discarded()) return 0;
    if (auto m = eng::PackManifest::fromJson(j, "fuzz"))
        for (const auto& p : m->packs()) m->dependencies(p);
    return 0;
}
