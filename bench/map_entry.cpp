// Map entry as the player makes it: from the home room exit's touch until the player's input
// is back on in the map's first room. Timed is our thread's CPU inside the frames (the battle,
// physics, the map's loading and the room's set-up), not the wall-clock waits of the fades and
// of the battle area's closing and opening, which the frames sit through at 0.05 s each.
// scripts/bench-check counts the instructions of the same part, the battle's random source
// seeded.
#include "bench/Counted.h"
#include "combat/agent/ColliderObjectAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "core/battle/BattleRandom.h"
#include "core/input/ExternalInput.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "progression/profile/PlayerInfoManager.h"
#include "run/interactive/RunItemLink.h"
#include "run/launcher/RoguelikeLauncher.h"
#include "run/map/RoguelikeMap.h"
#include "run/room/RoguelikePlayerRoom.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <ctime>
#include <functional>

namespace {
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) eng::Engine::frame(0.05);
    return done();
}

bool settled(RoguelikeLauncher* launcher) {
    BattleBase* battle = BattleTool::Instance().m_battle.get();
    return launcher && !launcher->ifEnteringMap() && BattleTool::Instance().MainAvatar &&
           ExternalInput::Instance().enable && battle && !battle->ifLocked;
}

void mapEntries(benchmark::State& state) {
    eng::Log::setConsole(false);
    eng::Engine::start({.sound = false, .drawing = false, .ui = false});
    BattleRandom::rng.seed(20240611u);
    RunItemLink::InstallRunInventory();
    PlayerInfoManager::Instance().m_PlayerInfo.ifFirstBattleOver = true;
    eng::Object* start = eng::Templates::instantiate("Scenes/Start");
    auto* launcher = start ? start->getComponent<RoguelikeLauncher>() : nullptr;
    if (!launcher) {
        state.SkipWithError("no start scene");
        return;
    }
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskGameStart);
    double worst = 0.0;
    for (auto _ : state) {
        if (!runUntil([&] { return RoguelikePlayerRoom::curRoguelikePlayerRoom && settled(launcher); }, 600)) {
            state.SkipWithError("the home room never settled");
            return;
        }
        RoguelikePlayerRoom* room = RoguelikePlayerRoom::curRoguelikePlayerRoom.get();
        auto* exit = room->exitDoor_Rogue ? room->exitDoor_Rogue->getComponent<ColliderObjectAgent>() : nullptr;
        Avatar* player = BattleTool::Instance().MainAvatar.get();
        if (!exit || !player) {
            state.SkipWithError("no exit or no player");
            return;
        }
        const double before = threadCpuSeconds();
        bool entered = false;
        {
            bench_support::Counted counted;
            exit->m_eventGroup.Dispatch(CColliderGameEvent::TriggerEnter, EventInfos{player->agent()});
            entered = runUntil([&] { return RoguelikeMap::current && settled(launcher); }, 600);
        }
        const double spent = threadCpuSeconds() - before;
        if (!entered) {
            state.SkipWithError("the map entry never ended");
            return;
        }
        state.SetIterationTime(spent);
        worst = std::max(worst, spent);
        // Home again for the next entry (not timed), as the game-over page's back button leads.
        if (RoguelikeMap* map = RoguelikeMap::current.get()) eng::Object::destroy(map->object());
        BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterPlayerRoom);
    }
    state.counters["worst_ms"] = worst * 1000.0;
    eng::Engine::stop();
}
void BM_MapEntry(benchmark::State& state) { mapEntries(state); }
BENCHMARK(BM_MapEntry)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// What scripts/bench-check counts: the first entry and one more (each set-up between them is
// slow under callgrind).
void MapEntryCounted(benchmark::State& state) { mapEntries(state); }
BENCHMARK(MapEntryCounted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace
