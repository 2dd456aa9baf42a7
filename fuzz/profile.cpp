// The profile: the stored "PlayerInfo" text read into a record, brought into range, written out.
#include "progression/profile/PlayerInfo.h"
#include "support/FuzzSupport.h"

FUZZ_SET_UP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto info = PlayerInfo::FromJson(fuzz::text(data, size))) {
        info->ClampToRange();
        info->GetPlayerMaxHp();
        info->GetGraphicItemLevel(GraphicSettingItem::Dof);
        (void)info->ToJson().dump();
    }
    return 0;
}
