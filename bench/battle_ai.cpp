// One player against 10, 50, 100 and 200 enemies fighting headless for 1 000 battle frames: the
// monsters' trees, hostility, behaviours, hit clips, effects and physics, without drawing. Time is
// per battle frame; perFighter is that time divided by everyone on the floor, so the rows show
// how the step scales with the crowd. BattleFrames is the same fight as scripts/bench-check
// counts it: 500 frames with the battle's random source seeded, against a mixed crowd or one of
// casters only.
#include "bench/Counted.h"
#include "behaviour/ai/AIBase.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/battle/Battle_ARPG.h"
#include "core/battle/BattleRandom.h"
#include "core/input/ExternalInput.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {
constexpr int kFrames = 1000;
constexpr int kCountedFrames = 500;
// The monster kinds of the database, in turn: a brute, a skirmisher and a caster.
const std::vector<int> kMixed = {2001, 2002, 2003};
const std::vector<int> kCasters = {2003};

struct Fight {
    BattleManager* manager = nullptr;
    Avatar* player = nullptr;
    std::vector<Avatar*> enemies;
    int monsterAttacks = 0;
};

void countStarts(Fight& fight, Avatar* a) {
    a->m_eventGroup.AddEvent(AvatarBattleEventType::behaviorBegin,
                             EventCallBack([&fight](EventInfos&) { ++fight.monsterAttacks; }));
}

// The player in the middle of a floor, the enemies on rings around it, all hostile to it at
// once (as a room's monster group makes them).
void setUp(Fight& fight, int enemies, const std::vector<int>& kinds = kMixed) {
    eng::Log::setConsole(false);
    eng::Engine::reset();
    BattleRandom::rng.seed(20240611u);
    GameAvatarValueConfig::instance().LoadTable();

    eng::Object* floor = eng::Object::create("Floor");
    floor->transform().setPosition({0.f, -0.5f, 0.f});
    floor->addComponent<eng::BoxCollider>()->setSize({200.f, 1.f, 200.f});

    fight.manager = eng::Object::create("BattleManager")->addComponent<BattleManager>();
    fight.manager->IniteBattle(std::make_unique<Battle_ARPG>());
    fight.manager->AddAvatar(1100, [&fight](Avatar* a) { fight.player = a; });
    if (!fight.player) return;
    // Kept standing for the whole run.
    fight.player->m_property->MaxHp = 100000000;
    fight.player->m_property->Hp = 100000000.f;
    // Four rings 2 m apart, more for a larger crowd: at most 25 to a ring, so that no two
    // bodies start inside each other.
    const int rings = std::max(4, (enemies + 24) / 25);
    for (int i = 0; i < enemies; ++i) {
        const float radius = 5.f + 2.f * static_cast<float>(i % rings);
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(enemies);
        fight.manager->AddAvatar(kinds[static_cast<size_t>(i) % kinds.size()], [&fight, radius, angle](Avatar* a) {
            if (!a) return;
            a->setPosition({radius * std::sin(angle), 0.f, radius * std::cos(angle)});
            fight.enemies.push_back(a);
        });
    }
    for (Avatar* e : fight.enemies) {
        e->m_ai->SetAvatarHostileValue(fight.player, 99.f);
        countStarts(fight, e);
    }
    ExternalInput::Instance().enable = true;
    eng::Engine::fixedStep(); // admission
}

void battleFrame(int& frame) {
    // The player swings every half second.
    if (frame++ % 25 == 0) ExternalInput::Instance().AddExternalInput(InputInstruct::attack_a);
    eng::Engine::fixedStep();
}

void OnePlayerAndEnemiesFighting(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    Fight fight;
    setUp(fight, enemies);
    if (!fight.player || static_cast<int>(fight.enemies.size()) != enemies) {
        state.SkipWithError("the avatars could not be built");
        return;
    }
    int frame = 0;
    for (auto _ : state) battleFrame(frame);
    state.counters["perFighter"] = benchmark::Counter(
        enemies + 1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["monsterActions"] = fight.monsterAttacks;
    state.counters["playerHpLost"] = static_cast<double>(fight.player->m_property->MaxHp) - fight.player->m_property->Hp;
    eng::Engine::reset();
}
BENCHMARK(OnePlayerAndEnemiesFighting)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// Arguments: the enemies, and 1 for casters only.
void BattleFrames(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    Fight fight;
    setUp(fight, enemies, state.range(1) ? kCasters : kMixed);
    if (!fight.player || static_cast<int>(fight.enemies.size()) != enemies) {
        state.SkipWithError("the avatars could not be built");
        return;
    }
    int frame = 0;
    {
        bench_support::Counted counted;
        for (auto _ : state) battleFrame(frame);
    }
    state.counters["perFighter"] = benchmark::Counter(
        enemies + 1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["monsterActions"] = fight.monsterAttacks;
    eng::Engine::reset();
}
BENCHMARK(BattleFrames)
    ->Args({50, 0})
    ->Args({200, 0})
    ->Args({400, 0})
    ->Args({400, 1})
    ->Iterations(kCountedFrames)
    ->Unit(benchmark::kMicrosecond);
} // namespace
