// Frame time of a battle's 50 avatars drawn headless, with their agents, bodies and material
// instances, animated and beside the same scene with the animators off. bench/render.cpp holds
// the same count of bare models.
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/Battle_ARPG.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "bench/BenchWindow.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ModelAsset.h"
#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Renderer.h"
#include "engine/object/Object.h"
#include "engine/physics/BoxCollider.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <epoxy/gl.h>
#include <memory>
#include <vector>

namespace {
// Fills five rows of ten in placeAvatars, whose offsets centre exactly this many; another count
// would put the crowd off centre.
constexpr int kAvatars = 50;

// Builds the floor, the battle and the crowd, giving up with false at the first missing piece.
// Animators are appended as they are made, so a false return can leave the list partly filled.
bool placeAvatars(std::vector<eng::Animator*>& animators) {
    if (!GameAvatarValueConfig::instance().LoadTable()) return false;
    auto floorModel = eng::ModelAsset::load("Models/Floor/Floor");
    if (!floorModel) return false;
    eng::Object* floor = floorModel->instantiate();
    auto* ground = floor->addComponent<eng::BoxCollider>();
    ground->setSize({24.f, 1.f, 24.f});
    // The box is 1 high, so a centre of -0.5 puts its top face at local height 0, the height the
    // avatars are placed at.
    ground->setCenter({0.f, -0.5f, 0.f});

    eng::Object* go = eng::Object::create("BattleManager");
    auto* manager = go->addComponent<BattleManager>();
    manager->IniteBattle(std::make_unique<Battle_ARPG>());
    // Every shipped avatar but the player, in turn.
    std::vector<int> ids;
    for (const auto& [id, row] : GameAvatarValueConfig::instance().avatarPropertyConfigDic)
        if (id != GlobalValuePropertyConfig::config().playerID) ids.push_back(id);
    // Also keeps the modulo in the loop below from dividing by zero.
    if (ids.empty()) return false;
    for (int i = 0; i < kAvatars; ++i) {
        Avatar* made = nullptr;
        // The callback writes to a local of this pass, and the result is tested right after the
        // call, so an avatar delivered later would count as a failure.
        manager->AddAvatar(ids[static_cast<size_t>(i) % ids.size()], [&](Avatar* a) { made = a; });
        if (!made) return false;
        // Integer division picks the row: avatar 0 stands at x -9, z -4.4 and avatar 49 at x 9, z
        // 4.4.
        made->setPosition({(i % 10 - 4.5f) * 2.f, 0.f, (i / 10 - 2) * 2.2f});
        // A unit direction turned 0.7 radians further for each avatar, so neighbours face
        // different ways.
        made->Rotation(glm::vec2(std::sin(i * 0.7f), std::cos(i * 0.7f)), true);
        auto* a = made->agent()->animator();
        if (!a) return false;
        bench_support::playStaggered(*a, i);
        animators.push_back(a);
    }
    bench_support::lightAndWarmUp({0.f, 9.f, -14.f}, {0.f, 0.f, 0.f});
    return true;
}

// Both benchmarks go through the same placeAvatars stage, so the flag is the only difference
// between them.
void drawFrames(benchmark::State& state, bool animated) {
    bench_support::CrowdStage::of<placeAvatars>().draw(state, animated, "no GL context or avatars");
}

void FrameWith50AnimatedAvatars(benchmark::State& state) { drawFrames(state, true); }
void FrameWith50StillAvatars(benchmark::State& state) { drawFrames(state, false); }
BENCHMARK(FrameWith50AnimatedAvatars)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(FrameWith50StillAvatars)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
