// The run's scene roots as the battle manager clears them: the current map, the home room and
// the first battle's room.
#include "combat/battle/BattleSceneRoots.h"
#include "run/map/RoguelikeMap.h"
#include "run/room/RoguelikeFirstBattleRoom.h"
#include "run/room/RoguelikePlayerRoom.h"

namespace {
class RunSceneRoots final : public BattleSceneRoots {
public:
    void ForeachSceneRoot(const std::function<void(eng::Object*)>& callBack) override {
        if (auto* map = RoguelikeMap::current.get()) callBack(map->object());
        if (auto* room = RoguelikePlayerRoom::curRoguelikePlayerRoom.get()) callBack(room->object());
        if (auto* room = RoguelikeFirstBattleRoom::curRogueFirstBattleRoom.get()) callBack(room->object());
    }
};

RunSceneRoots s_roots;
} // namespace

INSTALL_SERVICE(BattleSceneRoots, [] { return static_cast<BattleSceneRoots*>(&s_roots); })
