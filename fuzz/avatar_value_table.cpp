// The avatar-value table.
#include "combat/avatar/GameAvatarValueConfig.h"
#include "support/FuzzSupport.h"

// Feeds each input to the shared table's parser, then looks up one id in the result.
FUZZ_SET_UP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameAvatarValueConfig& table = GameAvatarValueConfig::instance();
    table.ParseTable(fuzz::text(data, size));
    table.GatBaseHp(1100);
    return 0;
}
