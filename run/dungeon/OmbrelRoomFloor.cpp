/*
 * Reads the dungeon's floor list from its asset and picks the entry for the current floor number.
 * The list may be empty, in which case a built-in default floor stands in, so callers get a usable
 * floor either way.
 */
#include "run/dungeon/OmbrelRoomFloor.h"

#include "core/config/HeldConfig.h"

ENG_REGISTER_CONFIG(OmbrelRoomFloor, "OmbrelRoomFloor");

namespace {
const OmbrelFloorConfig& defaultFloor() {
    static const OmbrelFloorConfig floor{};
    return floor;
}
} // namespace

void OmbrelRoomFloor::read(const eng::Fields& f) {
    f.get("monsterShowUpEffect", monsterShowUpEffect);
    f.get("startStoreSpot", startStoreSpot);
    f.get("monsterEntryClearance", monsterEntryClearance);
    // Emptied before the early returns below, so reading again never appends to or keeps old
    // floors.
    floorsConfig.clear();
    const nlohmann::json* list = f.find("floorsConfig");
    if (!list) return;
    if (!list->is_array()) {
        f.reject("floorsConfig", "not a list");
        return;
    }
    for (const auto& entry : *list) {
        eng::Fields e(entry, f.owner());
        // A fresh floor per entry: a field the entry leaves out keeps its default, not the
        // previous entry's value.
        OmbrelFloorConfig floor;
        e.get("floorNameID", floor.floorNameID);
        e.get("floorRoomCount", floor.floorRoomCount);
        e.get("rewardRoomFactor", floor.rewardRoomFactor);
        e.get("waveConfigGroup", floor.waveConfigGroup);
        e.get("waveBossConfigGroup", floor.waveBossConfigGroup);
        floorsConfig.push_back(std::move(floor));
    }
}

OmbrelRoomFloor& OmbrelRoomFloor::Instance() { return HeldConfig<OmbrelRoomFloor>::get(); }

void OmbrelRoomFloor::ResetInstance() { HeldConfig<OmbrelRoomFloor>::Reset(); }

const OmbrelFloorConfig& OmbrelRoomFloor::GetCurrentFloorConfig() const {
    if (floorsConfig.empty()) {
        eng::logError("OmbrelRoomFloor: the asset holds no floor; the default floor is used");
        return defaultFloor();
    }
    const int n = static_cast<int>(floorsConfig.size());
    // Wraps in both directions: with three floors, 4 gives 1 and -1 gives 2. The second % is
    // needed because C++ keeps the sign of a negative remainder.
    const int i = ((currentFloor % n) + n) % n;
    return floorsConfig[static_cast<size_t>(i)];
}
