// The language table, read from its resource as at start-up, then looked up.
#include "core/language/LanguageConfig.h"
#include "support/FuzzSupport.h"

FUZZ_SET_UP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeResource("GlobalConfig/Language.csv", fuzz::text(data, size));
    LanguageConfig& language = LanguageConfig::instance();
    language.LoadLanguageTable();
    language.GetText("Get");
    return 0;
}
