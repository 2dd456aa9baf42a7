// Stored settings: the input is the settings file, read at the next use and written back.
#include "engine/settings/Settings.h"
#include "support/FuzzSupport.h"

#include <filesystem>

FUZZ_SET_UP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeWritable(eng::Settings::fileName(), fuzz::text(data, size));
    eng::Settings::reload();
    eng::Settings::getString("PlayerInfo");
    eng::Settings::flush();
    return 0;
}
