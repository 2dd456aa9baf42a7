// Cost of one battle frame with many admitted objects, and of one event dispatch.
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/battle/Battle_ARPG.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {
// Starts from a reset engine, because the benchmark library may call a benchmark function several
// times while it settles the iteration count, and each call builds its battle anew.
BattleManager* makeBattle(int avatars, int objects) {
    eng::Log::setConsole(false);
    eng::Engine::reset();
    auto* m = eng::Object::create("BattleManager")->addComponent<BattleManager>();
    m->IniteBattle(std::make_unique<Battle_ARPG>());
    for (int i = 0; i < avatars; ++i) {
        auto a = std::make_unique<Avatar>();
        a->isActive = true;
        // Camps alternate, so 200 avatars make 100 on each side.
        a->SetObjectCamp(i % 2 ? Camp::Enemy : Camp::player);
        eng::Object* model = eng::Object::create("model");
        model->addComponent<KernoAgentSpace::KernoAvatarAgent>();
        // Rows of 20, one unit apart: avatar 199 stands at x 19, z 9.
        model->transform().setPosition({static_cast<float>(i % 20), 0.f, static_cast<float>(i / 20)});
        m->CreateAvatar(std::move(a), model, nullptr);
    }
    for (int i = 0; i < objects; ++i) {
        auto o = std::make_unique<SceneObject>();
        o->m_go = eng::Object::create("object");
        m->AddSceneObject(std::move(o));
    }
    // One step outside the timing, so the first step after the build is not measured.
    eng::Engine::fixedStep();
    return m;
}

void BattleFrame200Avatars200Objects(benchmark::State& state) {
    makeBattle(200, 200);
    for (auto _ : state) eng::Engine::fixedStep();
    eng::Engine::reset();
}
BENCHMARK(BattleFrame200Avatars200Objects)->Unit(benchmark::kMicrosecond);

void NearestEnemyAmong200(benchmark::State& state) {
    BattleManager* m = makeBattle(200, 0);
    // The cast is unchecked and relies on makeBattle having started a Battle_ARPG.
    auto& battle = static_cast<Battle_ARPG&>(*m->m_battle);
    // The point lies on the grid: avatar 105, an enemy, was placed at exactly x 5, z 5.
    for (auto _ : state) benchmark::DoNotOptimize(battle.GetNearestEnemy({5.f, 0.f, 5.f}, Camp::player));
    eng::Engine::reset();
}
BENCHMARK(NearestEnemyAmong200)->Unit(benchmark::kMicrosecond);

struct Listener : eng::Tracked {
    int n = 0;
    void On(EventInfos&) { ++n; }
};

void DispatchTo50Listeners(benchmark::State& state) {
    IEventGroup<AvatarBattleEventType> bus;
    std::vector<std::unique_ptr<Listener>> listeners;
    // The bus is given raw pointers; holding each listener by unique_ptr keeps its address fixed
    // while the vector grows.
    for (int i = 0; i < 50; ++i) {
        listeners.push_back(std::make_unique<Listener>());
        bus.AddEvent(AvatarBattleEventType::hpChange, EventCallBack(listeners.back().get(), &Listener::On));
    }
    Avatar* payload = nullptr;
    // The null payload does no harm, as Listener::On ignores its argument. Building the EventInfos
    // is part of the measured time, and one iteration covers all 50 handlers.
    for (auto _ : state) bus.Dispatch(AvatarBattleEventType::hpChange, EventInfos{payload});
}
BENCHMARK(DispatchTo50Listeners)->Unit(benchmark::kMicrosecond);
} // namespace
