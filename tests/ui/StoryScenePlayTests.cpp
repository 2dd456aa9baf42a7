#include "combat/avatar/GameAvatarValueConfig.h"
#include "PageFixtures.h"
#include "core/language/LanguageConfig.h"
#include "engine/app/App.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Screen.h"
#include "progression/fairy/SceneObject_Fairy.h"
#include "progression/story/GameStory.h"
#include "progression/story/Story_Fairy.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_GameStory.h"
#include "ui/page/UI_Setting.h"

#include <cstdlib>
#include <filesystem>

namespace {
// The captive fairy's scene on the training ground, drawn in a window: a new profile clears
// the room, walks to the seal, reads the meeting and gets the fairy. Set GAME_SHOW_WINDOW=1 to
// watch it and GAME_SHOTS_DIR to a folder to keep screenshots of the dialogue and the settings.
class StoryScenePlayTest : public TrainingGroundWindowFixture {
protected:
    void SetUp() override {
        // Drawn small unless screenshots are kept: the software renderer of a headless run
        // spends its time on pixels, and nothing here reads them.
        const bool shots = std::getenv("GAME_SHOTS_DIR") != nullptr;
        SetUpWindow(shots ? 960 : 480, shots ? 540 : 270, "Story scene", [] {
            LanguageConfig::instance().curLanguage = LanguageConfig::LanguageType::English;
            PlayerInfoManager::Instance().m_PlayerInfo.curLanguage = LanguageConfig::LanguageType::English;
        });
        if (HasFatalFailure()) return;
        GameStory::Instance().RefreshGameStorySystem();
    }
    UI_GameStory* dialogue() {
        auto it = ui->uiPageDic.find(GameStory::storyPageName);
        return it == ui->uiPageDic.end() ? nullptr : dynamic_cast<UI_GameStory*>(it->second.get());
    }
};
} // namespace

TEST_F(StoryScenePlayTest, ANewProfileMeetsTheFairyThroughItsStoryAndTheSettingsShow) {
    const glm::vec3 start = player->position();
    eng::Object* cage = eng::Templates::instantiate("Story/CaptiveFairy", scene);
    ASSERT_TRUE(cage);
    cage->transform().setPosition(start + glm::vec3(0.f, 0.f, 4.5f));
    cage->transform().setEulerAngles(glm::vec3(0.f, 180.f, 0.f));
    eng::Object* statue = eng::Templates::instantiate("Story/ValkyrieStatue", scene);
    ASSERT_TRUE(statue);
    statue->transform().setPosition(start + glm::vec3(4.f, 0.f, 6.f));
    frames(5, kDt);

    // The room's last monster is down; the player walks to the seal.
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::EnviromentClear);
    player->setPosition(start + glm::vec3(0.f, 0.f, 3.f));
    UI_GameStory* page = nullptr;
    for (int i = 0; i < 60 && !(page = dialogue()); ++i) frames(1, kDt);
    ASSERT_TRUE(page);
    EXPECT_TRUE(PlayerInfoManager::Instance().IfGameStoryEventHappend(Story_Fairy::helpKey));
    // One typed unit a frame: the page waits kTypeWait of real time between them.
    constexpr double kReadDt = UI_GameStory::kTypeWait;
    frames(25, kReadDt);
    shot("story-dialogue.png");
    bool playerShot = false;
    for (int i = 0; i < 600 && page->object()->activeSelf(); ++i) {
        if (page->passable && page->curWordsIndex == 1 && !playerShot) {
            shot("story-dialogue-player.png");
            playerShot = true;
        }
        if (page->passable) page->MoveNextWords();
        frames(1, kReadDt);
    }
    EXPECT_FALSE(page->object()->activeSelf());
    for (int i = 0; i < 50 && !SceneObject_Fairy::Current(); ++i) frames(1, kReadDt);
    EXPECT_TRUE(SceneObject_Fairy::Current());
    EXPECT_TRUE(PlayerInfoManager::Instance().m_PlayerInfo.ifFirstBattleOver);
    EXPECT_TRUE(ExternalInput::Instance().enable);
    frames(10, kReadDt);
    shot("story-freed.png");

    ui->OpenSettingPage(true, 0);
    frames(10, kDt);
    ASSERT_TRUE(ui->m_settingPage && ui->m_settingPage->object()->activeSelf());
    shot("story-settings.png");
    ui->m_settingPage->SelectPage(3);
    frames(3, kDt);
    shot("story-settings-keys.png");
    ui->m_settingPage->SelectPage(5);
    frames(5, kDt);
    shot("story-settings-tutorial.png");
    ui->m_settingPage->SelectPage(1);
    frames(3, kDt);
    shot("story-settings-sound.png");
}
