#include "combat/avatar/GameAvatarValueConfig.h"
#include "PageFixtures.h"
#include "support/GfxFixture.h"
#include "core/language/LanguageConfig.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/app/App.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"
#include "behaviour/ai/AIBase.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/resource/Resources.h"
#include "ui/bag/UI_Page_BuffBag.h"
#include "ui/battle/SceneAvatarUIInfo.h"
#include "ui/capture/RuntimeScreenCaptureTool.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_EventReceiver.h"
#include "ui/page/UI_TouchControl.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <filesystem>

namespace {
// The training ground on a touch device: the shipped display and touch page in a window, the
// player against one monster that hunts it. Set GAME_SHOW_WINDOW=1 to watch it in a real
// window and GAME_SHOTS_DIR to a folder to keep screenshots of the fight.
class TouchFightTest : public TrainingGroundWindowFixture {
protected:
    // Drawn small unless screenshots are kept: the software renderer of a headless run spends
    // its time on pixels, and the fight reads none (touches are placed from the page's layout).
    int kWidth = 480, kHeight = 270;
    void SetUp() override {
        if (std::getenv("GAME_SHOTS_DIR")) kWidth = 960, kHeight = 540;
        SetUpWindow(kWidth, kHeight, "Touch fight", [] {
            BattleTool::rng.seed(7);
            BattleTool::Instance().m_InteractiveMode = InteractiveMode::TouchScreen;
        });
        if (HasFatalFailure()) return;
        control = ui->Page<UI_TouchControl>();
        ASSERT_TRUE(control);
        const glm::vec3 start = scene->findChild("MonsterStart_1")->transform().position();
        manager->AddAvatar(2002, [&, start](Avatar* m) {
            monster = m;
            if (!m) return;
            m->setPosition(start);
            if (m->m_ai) m->m_ai->AddHostileAvatar(player);
        });
        for (int i = 0; i < 50 && !monster; ++i) frames(1, kDt);
        ASSERT_TRUE(monster);
        // Two blessings on the player, for the buff bar.
        for (const char* name : {"BattleConfig/BuffEffect/Buff_AttackUp", "BattleConfig/BuffEffect/Trigger_DodgeHaste"})
            if (auto config = eng::Resources::load<EffectBaseConfig>(name))
                if (auto effect = config->GetEffectInstance()) {
                    config->ApplyConfigData(effect.get());
                    player->AddEffect(std::move(effect));
                }
    }
    // A finger event as SDL delivers it, in window pixels from the top left.
    void finger(Uint32 type, SDL_FingerID id, glm::vec2 screen) const {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = screen.x / static_cast<float>(kWidth);
        e.tfinger.y = 1.f - screen.y / static_cast<float>(kHeight);
        e.tfinger.pressure = 1.f;
        eng::Input::feed(e);
    }
    glm::vec2 centreOf(const char* path) const {
        return eng::ui::RectTransform::of(control->object()->findChild(path))->position();
    }

    UI_TouchControl* control = nullptr;
    Avatar* monster = nullptr;
};
} // namespace

TEST_F(TouchFightTest, AFightIsWonWithTheOnScreenControlsAlone) {
    const glm::vec2 stick = centreOf("JoystickArea/Base");
    const glm::vec2 buttonA = centreOf("ButtonA");
    constexpr SDL_FingerID kStick = 1, kButton = 2;
    bool stickDown = false, buttonDown = false, barSeen = false, shotTaken = false;
    eng::Ref<Avatar> enemy(monster);
    int frame = 0;
    for (; frame < 30 * 60 && enemy && !enemy->ifDead(); ++frame) {
        ASSERT_FALSE(player->ifDead()) << "the player fell at frame " << frame;
        // Where the monster is on screen, seen from the player.
        eng::Camera* cam = eng::Camera::main();
        const glm::vec3 p = cam->worldToScreenPoint(player->position());
        const glm::vec3 m = cam->worldToScreenPoint(enemy->position());
        const float distance = glm::distance(player->position(), enemy->position());
        if (distance > 1.4f) {
            // Steer with the stick: press at its centre, then hold it towards the monster.
            // (80 pixels of a 960 pixel wide window, as far at any size.)
            const glm::vec2 towards = glm::normalize(glm::vec2(m) - glm::vec2(p)) * (80.f * kWidth / 960.f);
            if (buttonDown) finger(SDL_FINGERUP, kButton, buttonA), buttonDown = false;
            if (!stickDown) finger(SDL_FINGERDOWN, kStick, stick), stickDown = true;
            else finger(SDL_FINGERMOTION, kStick, stick + towards);
        } else {
            // In reach: let go of the stick and strike with A, a tap every few frames.
            if (stickDown) finger(SDL_FINGERUP, kStick, stick), stickDown = false;
            if (frame % 6 == 0) finger(SDL_FINGERDOWN, kButton, buttonA), buttonDown = true;
            else if (buttonDown && frame % 6 == 2) finger(SDL_FINGERUP, kButton, buttonA), buttonDown = false;
        }
        frames(1, kDt);
        if (SceneAvatarUIInfo* bar = enemy ? BattleUIManager::Instance()->AvatarBar(enemy.get()) : nullptr)
            barSeen = barSeen || (bar->object()->activeInHierarchy() && enemy->m_property->hpPercent() < 1.f);
        if (!shotTaken && barSeen && enemy && enemy->m_property->hpPercent() < 0.6f) {
            shot("touch_fight_mid.png");
            shotTaken = true;
        }
    }
    ASSERT_TRUE(!enemy || enemy->ifDead()) << "the monster still stands after " << frame << " frames";
    EXPECT_FALSE(player->ifDead());
    EXPECT_TRUE(barSeen) << "the monster's bar showed while it was hurt";
    ASSERT_TRUE(UI_Page_BuffBag::Instance());
    EXPECT_GE(UI_Page_BuffBag::Instance()->itemCount(), 1u) << "the blessings show on the buff bar";

    // The win opens a page over a blurred still of the fight.
    if (stickDown) finger(SDL_FINGERUP, kStick, stick);
    if (buttonDown) finger(SDL_FINGERUP, kButton, buttonA);
    bool opened = false;
    ui->OpenPage("UI_Dialog", true, [&opened](UI_EventReceiver* page) {
        opened = true;
        if (auto* text = page->object()->getComponentInChildren<eng::ui::Text>(true))
            text->setText(LanguageConfig::instance().GetText("Label_Victory"));
    }, false, {});
    frames(3, kDt);
    ASSERT_TRUE(opened);
    UI_EventReceiver* page = ui->uiPageDic["UI_Dialog"].get();
    ASSERT_TRUE(page && page->m_bg);
    EXPECT_TRUE(page->m_bg->texture()) << "the backdrop holds the capture";
    shot("touch_fight_won_blurred.png");
}
