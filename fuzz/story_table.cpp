// The story table, read from its resource.
#include "progression/story/GameStory.h"
#include "support/FuzzSupport.h"

FUZZ_SET_UP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeResource("GlobalConfig/GameStory.csv", fuzz::text(data, size));
    GameStory::Instance().LoadGameStory();
    return 0;
}
