/*
 * Builds a battle display for tests: a fixed 1920 x 1080 screen, a camera, the page packs, a
 * battle manager and then the UI manager with its battle display. The interactive mode passed in
 * is set before the UI is created, and the touch variant then fetches its control page. Tests add
 * avatars through admit, which runs one battle step. TearDown detaches the display's events and
 * resets the event system before the base fixture takes the game down.
 */
#pragma once
#include "UiPacks.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/GameFixture.h"
#include "core/language/LanguageConfig.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_TouchControl.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The shipped battle display with its control page (keyboard or touch), a camera and a
// battle manager.
class DisplayFixture : public GameFixture {
protected:
    void SetUpDisplay(InteractiveMode mode) {
        GameFixture::SetUp();
        eng::ui::Screen::setSize(glm::ivec2(1920, 1080));
        LanguageConfig::instance().LoadLanguageTable();
        camera = eng::Object::create("Camera")->addComponent<eng::Camera>();
        camera->transform().setPosition({0, 5, -10});
        camera->transform().lookAlong(glm::vec3(0, -5, 10));
        packs = std::make_unique<UiPacks>(writableDir / "packs-src");
        packs->shippedPage("BattleUIRoot");
        packs->shippedPage("UI_TouchControl_Keyboard");
        packs->shippedPage("UI_TouchControl_TouchScreen");
        BattleTool::Instance().m_InteractiveMode = mode;
        battleManager = makeManager();
        ui = UIManager::Create();
        ui->ResetBattleUIManager();
        hud = ui->m_BattleUIManager.get();
        // A failure returns only from this function, so a derived SetUp that needs the display
        // must check for it.
        ASSERT_TRUE(hud);
    }
    void SetUp() override { SetUpDisplay(InteractiveMode::Keyboard); }
    void TearDown() override {
        // Set-up may have stopped early, so both the manager and its display can be null here.
        if (BattleUIManager* h = ui ? ui->m_BattleUIManager.get() : nullptr) h->ClearUIEvent();
        eng::ui::EventSystem::instance().reset();
        packs.reset();
        // An empty value withdraws the fixed size, so it does not reach tests that follow.
        eng::ui::Screen::setSize(std::nullopt);
        GameFixture::TearDown();
    }
    // An avatar admitted by the battle's next step, which announces it to the display.
    eng::Ref<Avatar> admit(Camp camp, AvatarType type = AvatarType::normal, std::string name = "Avatar") {
        auto a = addAvatar(battleManager, camp, {0, 0, 3}, std::move(name));
        a->m_property->m_AvatarType = type;
        if (camp == Camp::player) BattleTool::Instance().MainAvatar = a.get();
        // The type and MainAvatar are set before this step, because the step announces the avatar
        // and whoever hears of it may read both.
        steps(1);
        return a;
    }
    static bool shown(const eng::Object* o) { return o && o->activeInHierarchy(); }
    // The first object of the name under the display (its control page too), depth first.
    static eng::Object* named(eng::Object* root, const std::string& name) {
        if (!root) return nullptr;
        if (root->name() == name) return root;
        for (size_t i = 0; i < root->childCount(); ++i)
            if (eng::Object* o = named(root->child(i), name)) return o;
        return nullptr;
    }
    // No two of the display's parts of these names cover the same spot of the screen.
    void expectApart(std::initializer_list<const char*> names) {
        std::vector<std::pair<std::string, eng::ui::RectTransform::Rect>> boxes;
        for (const char* name : names) {
            eng::ui::RectTransform* rt = eng::ui::RectTransform::of(named(hud->object(), name));
            // The first missing name ends the whole check, leaving no pair compared.
            ASSERT_TRUE(rt) << name;
            glm::vec2 c[4];
            rt->screenCorners(c);
            // Corners 0 and 2 lie diagonally opposite. Taking the minimum and maximum gives a
            // proper box whichever of them is the lower.
            boxes.push_back({name, {glm::min(c[0], c[2]), glm::max(c[0], c[2])}});
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const auto& a = boxes[i].second;
                const auto& b = boxes[j].second;
                // The comparisons are strict, so boxes that merely touch pass: one ending at x =
                // 100 and one starting at 100 do not overlap.
                const bool overlap = a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
                EXPECT_FALSE(overlap) << boxes[i].first << " and " << boxes[j].first;
            }
    }

    std::unique_ptr<UiPacks> packs;
    BattleManager* battleManager = nullptr;
    UIManager* ui = nullptr;
    BattleUIManager* hud = nullptr;
    eng::Camera* camera = nullptr;
};

// The display on a touch screen, with its control page.
class TouchDisplayFixture : public DisplayFixture {
protected:
    void SetUp() override {
        SetUpDisplay(InteractiveMode::TouchScreen);
        control = ui->Page<UI_TouchControl>();
        // Stops the set-up when the manager has no touch page, before a test can use the null
        // pointer.
        ASSERT_TRUE(control);
    }
    UI_TouchControl* control = nullptr;
};
