#pragma once
#include "UiPacks.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "core/GameFixture.h"
#include "core/language/LanguageConfig.h"
#include "engine/app/App.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Screen.h"
#include "ui/page/UIManager.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

// The game's own page templates as the only pack folder, on a 1920x1080 screen in English.
class ShippedPagesFixture : public GameFixture {
protected:
    using GameFixture::GameFixture;
    void SetUpPages(std::initializer_list<const char*> names) {
        GameFixture::SetUp();
        eng::ui::Screen::setSize(glm::ivec2(1920, 1080));
        LanguageConfig::instance().LoadLanguageTable();
        LanguageConfig::instance().curLanguage = LanguageConfig::LanguageType::English;
        packs = std::make_unique<UiPacks>(writableDir / "packs-src");
        for (const char* name : names) packs->shippedPage(name);
    }
    void TearDown() override {
        packs.reset();
        GameFixture::TearDown();
    }

    std::unique_ptr<UiPacks> packs;
};

// The training ground drawn in a (hidden) window with the shipped pages: the game's renderer,
// a battle manager, the display and the player, once the fade-in has let go of the input.
// Set GAME_SHOW_WINDOW=1 to watch it in a real window and GAME_SHOTS_DIR to a folder to keep
// the screenshots shot() takes.
class TrainingGroundWindowFixture : public GameFixture {
protected:
    static constexpr double kDt = 1.0 / 30.0;
    TrainingGroundWindowFixture() : GameFixture({.sound = false, .drawing = true, .ui = true}) {}

    // `configure` runs once the tables are loaded, before the battle manager is made.
    void SetUpWindow(int width, int height, const char* title, const std::function<void()>& configure) {
        // The window first: the engine's systems start on it.
        app = std::make_unique<eng::App>();
        eng::AppConfig cfg;
        cfg.hidden = std::getenv("GAME_SHOW_WINDOW") == nullptr;
        cfg.width = width;
        cfg.height = height;
        cfg.title = title;
        ASSERT_TRUE(app->init(cfg));
        GameFixture::SetUp();
        auto features = eng::Resources::load<eng::RendererAsset>("Render/GameRenderer");
        ASSERT_TRUE(features);
        ASSERT_GT(features->addTo(*eng::Renderer::instance()), 0);
        eng::ui::Screen::setSize(std::nullopt);
        LanguageConfig::instance().LoadLanguageTable();
        ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
        if (configure) configure();
        manager = makeManager();
        ui = UIManager::Create();
        ui->ResetBattleUIManager();
        scene = eng::Templates::instantiate("Scenes/TrainingGround");
        ASSERT_TRUE(scene);
        BattleTool::Instance().RefreshPlayer(scene->findChild("PlayerStart")->transform().position(),
                                             [&](Avatar* a) { player = a; });
        ASSERT_TRUE(player);
        for (int i = 0; i < 200 && !ExternalInput::Instance().enable; ++i) frames(1, kDt); // the fade-in
    }
    void TearDown() override {
        // Components and GPU objects go while the context still lives.
        GameFixture::TearDown();
        app.reset();
    }
    void shot(const std::string& name) {
        const char* dir = std::getenv("GAME_SHOTS_DIR");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        eng::Renderer::instance()->readScreen().writePng(std::filesystem::path(dir) / name);
    }

    std::unique_ptr<eng::App> app;
    BattleManager* manager = nullptr;
    UIManager* ui = nullptr;
    eng::Object* scene = nullptr;
    Avatar* player = nullptr;
};
