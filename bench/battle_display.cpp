// The battle display in a busy fight: the player's panel, 30 enemy bars kept showing by a hit
// on one enemy every frame (each hit also floats a number), 10 buff icons whose masks change
// every frame, and the touch page. The first benchmark times our own work per frame: the
// display's frame and fixed-step calls and the UI's layout and batching, without the GL
// driver. The second draws the whole frame and counts the draw calls.
#include "bench/BenchWindow.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/battle/Battle_ARPG.h"
#include "core/language/LanguageConfig.h"
#include "effects/buff/BuffBar.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/gfx/Camera.h"
#include "engine/object/Object.h"
#include "engine/physics/RigidBody.h"
#include "engine/resource/Resources.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "ui/bag/UI_Page_BuffBag.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/page/UIManager.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {
constexpr int kEnemies = 30;
constexpr int kBuffs = 10;

struct Stage {
    eng::App* app = nullptr;  // bench_support's window
    // The battle owns the avatars: these read null if it lets one go.
    std::vector<eng::Ref<Avatar>> enemies;
    std::vector<std::unique_ptr<EffectBase>> buffs;
    BattleManager* manager = nullptr;
    eng::Object* target = nullptr;
    int frame = 0;
    bool ready = false;

    Avatar* avatar(Camp camp, glm::vec3 pos, const std::string& name) {
        auto made = std::make_unique<Avatar>();
        Avatar* a = made.get();
        a->c_Name = name;
        a->SetObjectCamp(camp);
        a->isActive = true;
        a->m_property->m_HP(static_cast<float>(a->m_property->MaxHp));
        eng::Object* model = eng::Object::create(name);
        model->addComponent<KernoAgentSpace::KernoAvatarAgent>();
        model->transform().setPosition(pos);
        manager->CreateAvatar(std::move(made), model, nullptr);
        if (auto* body = model->getComponent<eng::RigidBody>()) body->setConstraints(eng::RigidBody::FreezeAll);
        return a;
    }

    Stage() {
        app = bench_support::openHiddenWindow();
        if (!app) return;
        eng::ui::UiSystem::install();
        LanguageConfig::instance().LoadLanguageTable();
        BattleTool::Instance().m_InteractiveMode = InteractiveMode::TouchScreen;
        eng::Object* go = eng::Object::create("BattleManager");
        manager = go->addComponent<BattleManager>();
        manager->IniteBattle(std::make_unique<Battle_ARPG>());
        auto* cam = eng::Object::create("Camera")->addComponent<eng::Camera>();
        cam->transform().setPosition({0.f, 9.f, -14.f});
        cam->transform().lookAlong(glm::vec3(0.f, 0.f, 0.f) - cam->transform().position());
        UIManager* ui = UIManager::Create();
        ui->ResetBattleUIManager();
        if (!BattleUIManager::Instance()) return;
        auto player = avatar(Camp::player, {0.f, 0.f, -4.f}, "Player");
        BattleTool::Instance().MainAvatar = player;
        enemies.push_back(player);
        for (int i = 0; i < kEnemies; ++i)
            enemies.push_back(avatar(Camp::Enemy, {(i % 10 - 4.5f) * 1.6f, 0.f, (i / 10) * 2.f}, "Enemy"));
        eng::Engine::frame(0.02);  // admitted: the bars are made
        // The fight itself is not timed: only the display and the UI. The battle is locked, as
        // the game-over page locks it (disabling the manager would end it and free its avatars).
        BattleTool::Instance().m_battle->ifLocked = true;
        for (auto& a : enemies)
            if (auto* agent = a->agent()) agent->object()->getComponent<eng::RigidBody>()->setEnabled(false);
        auto config = eng::Resources::load<EffectBaseConfig>("BattleConfig/BuffEffect/Buff_AttackUp");
        for (int i = 0; config && i < kBuffs; ++i) {
            auto e = config->GetEffectInstance();
            config->ApplyConfigData(e.get());
            e->currentLevel = 1 + i % 4;
            BuffBar::Add(e.get());
            buffs.push_back(std::move(e));
        }
        ready = UI_Page_BuffBag::Instance() && UI_Page_BuffBag::Instance()->itemCount() == static_cast<size_t>(kBuffs);
        for (size_t i = 1; i < enemies.size(); ++i) ready = ready && BattleUIManager::Instance()->AvatarBar(enemies[i].get());
    }

    // One frame's worth of things happening to the display; false when an avatar is gone.
    bool happen() {
        ++frame;
        Avatar* alive = enemies[1 + static_cast<size_t>(frame) % kEnemies].get();
        if (!alive) return false;
        Avatar& hit = *alive;
        hit.m_property->ChangeHp(hit.m_property->Hp > 2.f ? -1.f : 90.f);
        if (frame % 3 == 0)
            BattleUIManager::Instance()->AddTextInfo(hit.m_go.get(), std::to_string(frame % 97), TextInfoType::physicsDamage,
                                                     frame % 9 == 0, 0.6f);
        for (size_t i = 0; i < buffs.size(); ++i)
            BuffBar::Update(buffs[i].get(), static_cast<float>((frame + static_cast<int>(i) * 7) % 60) / 60.f, buffs[i]->GetLevelTips());
        return true;
    }
};

Stage& stage() {
    static Stage s;
    return s;
}

void BM_BattleDisplayCpu(benchmark::State& state) {
    Stage& s = stage();
    if (!s.ready) {
        state.SkipWithError("no display");
        return;
    }
    // Drawing off: the frame runs the scene's calls; the UI is laid out and batched here.
    eng::Renderer* renderer = eng::Renderer::instance();
    eng::Engine::removeSystem(renderer);
    eng::ui::UiBatcher batcher;
    for (auto _ : state) {
        if (!s.happen()) {
            state.SkipWithError("an avatar is gone");
            break;
        }
        eng::Engine::frame(1.0 / 60.0);
        batcher.build();
        benchmark::DoNotOptimize(batcher.geometry().vertices.data());
    }
    eng::Engine::addSystem(renderer);
    state.counters["batches"] = static_cast<double>(batcher.batches().size());
    state.counters["quads"] = static_cast<double>(batcher.geometry().quadCount());
    state.counters["graphics"] = static_cast<double>(batcher.graphicCount());
}
BENCHMARK(BM_BattleDisplayCpu)->Unit(benchmark::kMillisecond);

void BM_BattleDisplayFrame(benchmark::State& state) {
    Stage& s = stage();
    if (!s.ready) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        if (!s.happen()) {
            state.SkipWithError("an avatar is gone");
            break;
        }
        eng::Engine::frame(1.0 / 60.0);
        glFinish();
    }
    state.counters["uiDraws"] = eng::ui::UiSystem::renderer()->lastDrawCalls();
    state.counters["draws"] = eng::Renderer::instance()->stats().drawCalls;
}
BENCHMARK(BM_BattleDisplayFrame)->Unit(benchmark::kMillisecond);
} // namespace
