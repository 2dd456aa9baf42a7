// The weapon table.
#include "combat/weapon/WeaponDatabase.h"
#include "support/FuzzSupport.h"

// Passes the input to the shared weapon database as the text of a table "WeaponConfig".
FUZZ_SET_UP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WeaponDatabase::instance().TransformTextAssetToWeaponConfig(fuzz::text(data, size), "WeaponConfig");
    return 0;
}
