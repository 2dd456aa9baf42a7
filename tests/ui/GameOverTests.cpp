/*
 * Plays the end of a run through the game-over page and clicks through the map picker, checking
 * what the player sees and which requests leave the pages. The fixture opens the real page
 * templates, and its listeners record the requests for home or a map without entering either. Time
 * moves only when a test runs frames, so the music fade can be counted wait by wait. Two volumes
 * matter throughout: the one stored in the profile, which must never change, and the level the
 * music plays at, which the fade lowers and must give back. Leaving works only once the fade has
 * ended, so a test that closes the page first waits for that.
 */
#include "PageFixtures.h"
#include "combat/battle/BattleTool.h"
#include "core/event/GameEventType.h"
#include "core/language/LanguageConfig.h"
#include "core/resource/ResourcesManager.h"
#include "core/settings/PlayerSettings.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "run/map/RoguelikeMap.h"
#include "run/room/RoguelikePlayerRoom.h"
#include "ui/page/Rougelike_UI_BattleMap.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_EventAgent.h"
#include "ui/page/UI_GameOver.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
// The shipped game-over page and map picker, a battle manager with its recorder, sound.
class GameOverTest : public ShippedPagesFixture {
protected:
    // A failed ASSERT here leaves SetUp, and GoogleTest then skips the test body, so no test uses
    // the null pointers below.
    void SetUp() override {
        SetUpPages({"UI_GameOver", "Rougelike_UI_BattleMap"});
        ASSERT_TRUE(startSound());
        pages = UIManager::Create();
        manager = makeManager();
        listener = eng::Object::create("Listener");
        // Both handlers are tied to the listener object and write into the fixture, so a test
        // reads the requests directly from askedHome and askedMaps.
        BattleTool::Instance().m_GameEventGroup.AddEvent(
            GameEventType::AskEnterPlayerRoom, EventCallBack::Bind(listener, "home", [this](EventInfos&) { ++askedHome; }));
        BattleTool::Instance().m_GameEventGroup.AddEvent(
            GameEventType::AskEnterBattleMap, EventCallBack::Bind(listener, "map", [this](EventInfos& infos) {
                // The map id travels as an int in the first slot; a request without one there is
                // not recorded and shows up as a missing entry.
                if (const int* id = GetInfo<int>(infos, 0)) askedMaps.push_back(*id);
            }));
    }

    // Opens the page and waits for the capture, which no camera takes: the page shows two
    // frames later.
    UI_GameOver* open(bool pass, std::function<void()> closed = nullptr) {
        // The callback is handed on to the page, which runs it when the player leaves.
        pages->OpenGameOverPage(pass, std::move(closed));
        frames(2, 0.01);
        return pages->m_UI_GameOver.get();
    }
    // The waits of 0.2 s of real time until the back button works: each frame of 0.2 s ends
    // one wait.
    int waitsUntilBackWorks(UI_GameOver* page) {
        // Returns 0 if the button works already and stops at 100, so a fade that never ends fails
        // the comparison instead of hanging the run.
        int n = 0;
        for (; n < 100 && !page->goBackEnable; ++n) frames(1, 0.2);
        return n;
    }
    // A reference to the stored volume: tests set the start of the fade through it and later check
    // that the fade left it alone.
    float& musicVolume() { return PlayerInfoManager::Instance().m_PlayerInfo.bgmVolum; }

    UIManager* pages = nullptr;
    BattleManager* manager = nullptr;
    eng::Object* listener = nullptr;
    int askedHome = 0;
    std::vector<int> askedMaps;
};
} // namespace

TEST_F(GameOverTest, ThePageShowsTheRunsNetTotalsAndTheLineOfItsEnd) {
    // The totals are in place before the page opens. A negative sum must come out with its sign,
    // not cut off at zero.
    manager->m_GameRecorder->soulStoneSum = -35; // more spent than gained
    manager->m_GameRecorder->jadeStoneSum = 2;
    // Switched on first, so that finding it off below proves that opening the page did it.
    ExternalInput::Instance().enable = true;
    UI_GameOver* page = open(false);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->object()->activeInHierarchy());
    EXPECT_EQ(page->soulStoneText->text(), "-35");
    EXPECT_EQ(page->jadeText->text(), "2");
    EXPECT_FALSE(page->ifPassGame);
    EXPECT_EQ(page->overLogText->text(), LanguageConfig::instance().GetText("GameOverDesc"));
    EXPECT_FALSE(ExternalInput::Instance().enable); // a page in a battle takes the input
    EXPECT_EQ(AudioManager::Instance()->audioCilpDic.count(GlobalSoundEffectConfig::config().bgmGameOverName), 1u);
    // The labels follow the language table, and the icons are there.
    const auto* title = page->object()->findDescendant("Title")->getComponent<eng::ui::Text>();
    EXPECT_EQ(title->text(), LanguageConfig::instance().GetText("Label_GameOver"));
    for (const char* icon : {"Panel/Stats/SoulStone/Icon", "Panel/Stats/Jade/Icon"})
        EXPECT_TRUE(eng::Object::find(("UIRoot/UI_GameOver/" + std::string(icon)).c_str())
                        ->getComponent<eng::ui::Image>()
                        ->sprite())
            << icon;

    // Later runs reuse the page.
    waitsUntilBackWorks(page);
    // Called directly rather than through the pointer. It needs the wait above, since a click
    // before the fade ends is ignored and the page would stay open.
    page->OnClickBack();
    frames(1, 0.01);
    // A new total and the other outcome: the reused page must refresh its number, its closing line
    // and its music, not keep those of the lost run.
    manager->m_GameRecorder->soulStoneSum = 120;
    UI_GameOver* again = open(true);
    EXPECT_EQ(again, page);
    EXPECT_TRUE(again->ifPassGame);
    EXPECT_EQ(again->soulStoneText->text(), "120");
    EXPECT_EQ(again->overLogText->text(), LanguageConfig::instance().GetText("PassGameDesc"));
    EXPECT_EQ(AudioManager::Instance()->audioCilpDic.count(GlobalSoundEffectConfig::config().bgmGamePassName), 1u);
}

TEST_F(GameOverTest, TheMusicFadesInStepsOf02SecondsBeforeTheWayHomeOpens) {
    // From 1: ten steps of x 0.6 (the tenth gives 0.006, so 0), then the step that finds 0.
    struct Case {
        float volume;
        int waits;
    } cases[] = {{1.f, 11}, {0.5f, 9}, {0.f, 1}};
    // From 0.5 the eighth step gives 0.5 x 0.6^8 = 0.0084, so 0, and the ninth finds it: 9 waits.
    // From 0 the very first step finds it, which still leaves one wait.
    for (const Case& c : cases) {
        // Set before opening, because the first step of the fade runs as the page opens.
        musicVolume() = c.volume;
        UI_GameOver* page = open(false);
        ASSERT_TRUE(page);
        EXPECT_FALSE(page->goBackEnable);
        if (c.volume > 0.f) {
            EXPECT_FLOAT_EQ(PlayerSettings::BgmVolume(), c.volume * 0.6f); // the first step at once
        }
        // Stays short of the end of the fade, so the checks below look at music still fading: 3
        // waits from 1 or 0.5, none from 0, where the only wait must remain for the count.
        const int early = std::min(3, c.waits - 1);
        frames(early, 0.2);
        EXPECT_EQ(musicVolume(), c.volume) << "the music fades, the profile's volume stays";
        if (c.volume > 0.f) {
            // Four steps have run by now, one on opening and one after each wait: 0.6^4 = 0.13 of
            // the start, well under 0.3.
            EXPECT_LT(PlayerSettings::BgmVolume(), c.volume * 0.3f);
        }
        // The waits already spent are added back, so the sum is the length of the whole fade.
        EXPECT_EQ(waitsUntilBackWorks(page) + early, c.waits) << "from " << c.volume;
        EXPECT_EQ(musicVolume(), c.volume);
        EXPECT_EQ(PlayerSettings::BgmVolume(), c.volume) << "the music's level comes back";
        EXPECT_TRUE(AudioManager::Instance()->SoundSourcePlayingQueue.empty()) << "every sound stopped";
        // Closes the page, so that the next case opens it again and starts a fade from its own
        // volume.
        page->OnClickBack();
        frames(1, 0.01);
    }

    // At two frames a second the fade keeps its 2.2 s (by the steps a wait, 5.5 s).
    musicVolume() = 1.f;
    UI_GameOver* page = open(false);  // 0.02 s in
    double at = 0.02;
    // With the pace kept, the button works at 0.02 + 5 x 0.5 = 2.52 s, the first frame end past
    // 2.2 s. One step a frame would take eleven frames and end at 5.52 s.
    for (; at < 10.0 && !page->goBackEnable; at += 0.5) frames(1, 0.5);
    EXPECT_GE(at, 2.2);
    EXPECT_LE(at, 2.2 + 0.5);
}

TEST_F(GameOverTest, BackDoesNothingUntilTheFadeEndsThenLeadsHome) {
    eng::Object* mapObject = eng::Object::create("Map");
    // The current map and room are set by hand, so that the test can see leaving the run clear
    // them.
    RoguelikeMap::current = mapObject->addComponent<RoguelikeMap>();
    eng::Object* roomObject = eng::Object::create("PlayerRoom");
    RoguelikePlayerRoom::curRoguelikePlayerRoom = roomObject->addComponent<RoguelikePlayerRoom>();
    int closed = 0;
    UI_GameOver* page = open(true, [&closed] { ++closed; });
    ASSERT_TRUE(page);

    // Pressed through the pointer before the music has faded: nothing.
    auto* back = eng::ui::RectTransform::of(page->object()->findDescendant("BackButton"));
    ASSERT_TRUE(back);
    // Down and up at the same spot make a click, which takes the way through the event system that
    // a player's click takes.
    auto press = [back] {
        auto& es = eng::ui::EventSystem::instance();
        es.pointerDown(-1, back->position());
        es.pointerUp(-1, back->position());
    };
    // One second of frames. The click that follows must leave everything as it was: no request, no
    // callback, the page open, the map in place and the battle unlocked.
    frames(100, 0.01);
    press();
    frames(1, 0.01);
    EXPECT_EQ(askedHome, 0);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(page->object()->activeSelf());
    EXPECT_TRUE(RoguelikeMap::current);
    EXPECT_FALSE(manager->m_battle->ifLocked);

    waitsUntilBackWorks(page);
    // Put off by hand, so that the check after the click shows the page giving the input back.
    ExternalInput::Instance().enable = false;
    press();
    // No frame runs between the click and these checks: the lock, the request, the callback and
    // the hiding all happen within the click itself.
    EXPECT_TRUE(manager->m_battle->ifLocked);
    EXPECT_EQ(askedHome, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(page->object()->activeSelf());
    EXPECT_TRUE(ExternalInput::Instance().enable);
    frames(1, 0.01);
    EXPECT_FALSE(RoguelikeMap::current); // destroyed at the end of the frame
    EXPECT_FALSE(RoguelikePlayerRoom::curRoguelikePlayerRoom);
}

TEST_F(GameOverTest, TheMapPickerAsksForTheMapOfItsButtonOrJustCloses) {
    ResourcesManager& res = ResourcesManager::instance();
    auto tpl = res.LoadAssetNormalSynchronous("Rougelike_UI_BattleMap", "uiprefab_root");
    ASSERT_TRUE(tpl);
    // The picker is built straight from its template, not opened through the page manager, so the
    // test switches it on and off itself.
    eng::Object* pickerObject = res.Instantiate(tpl, nullptr, true);
    auto* picker = pickerObject->getComponent<Rougelike_UI_BattleMap>();
    ASSERT_TRUE(picker);

    struct Case {
        const char* button;      // a button of the template, or none for a made-up tag
        const char* information; // the tag of a made-up button
        std::vector<int> maps;
        bool shown;
    } cases[] = {
        {"Close", nullptr, {}, false},
        {"Map_1100", nullptr, {1100}, false},
        {"Map_1001", nullptr, {1001}, false},
        {nullptr, "12x", {}, true},
    };
    for (const Case& c : cases) {
        askedMaps.clear();
        // The case before may have closed the picker, so each one starts with it shown.
        pickerObject->setActive(true);
        UI_EventAgent* agent = nullptr;
        // Owns the made-up button for one round. For a button of the template it stays null, and a
        // null unique_ptr runs no deleter, so the template's own objects are left alone.
        std::unique_ptr<eng::Object, void (*)(eng::Object*)> madeUp(nullptr, [](eng::Object* o) { eng::Object::destroy(o); });
        if (c.button) {
            agent = pickerObject->findDescendant(c.button)->getComponent<UI_EventAgent>();
        } else {
            madeUp.reset(eng::Object::create("MadeUp"));
            agent = madeUp->addComponent<UI_EventAgent>();
            agent->information = c.information;
        }
        ASSERT_TRUE(agent);
        eng::LogCapture log;
        // The handler gets the agent directly, so a made-up button needs no place on the screen.
        // The tag 12x starts with digits but is no number as a whole: it asks for nothing, logs a
        // warning and leaves the picker open.
        picker->OnPointerUp({eng::ui::PointerEvent{}, agent});
        EXPECT_EQ(askedMaps, c.maps) << (c.button ? c.button : c.information);
        EXPECT_EQ(pickerObject->activeSelf(), c.shown) << (c.button ? c.button : c.information);
        if (!c.button) {
            EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "is not a map id"));
        }
    }
}

// The page shows the capture in its backdrop's own colour.
TEST_F(GameOverTest, TheBackdropShowsTheCaptureInTheTemplatesColour) {
    eng::Object* fresh = ResourcesManager::instance().LoadUITemplateSynchronous("UI_GameOver");
    ASSERT_TRUE(fresh);
    auto* freshPage = fresh->getComponent<UI_GameOver>();
    ASSERT_TRUE(freshPage && freshPage->m_bg);
    const glm::vec4 colour = freshPage->m_bg->color;
    // The copy served only to read the colour and is gone before the real page opens.
    eng::Object::destroyImmediate(fresh);
    auto capture = std::make_shared<eng::Texture>(4, 4, eng::TextureFormat::RGBA8);
    // Stands in for the camera and hands over the texture at once, within the call.
    UIManager::captureService = [capture](std::function<void(std::shared_ptr<eng::Texture>)> done) { done(capture); };
    UI_GameOver* page = open(true);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->m_bg->texture(), capture);
    EXPECT_EQ(page->m_bg->color, colour);
    // The hook is static and outlives the test, so it is cleared for the pages opened later.
    UIManager::captureService = nullptr;
}

// The battle manager goes half-way through the fade (its task with it): the music is heard again.
TEST_F(GameOverTest, AFadeCutShortGivesTheMusicItsLevelBack) {
    musicVolume() = 0.8f;
    ASSERT_TRUE(open(false));
    // Three waits make four steps: 0.8 x 0.6^4 = 0.10. The assertion that follows makes sure there
    // is a lowered level to restore.
    frames(3, 0.2);
    ASSERT_LT(PlayerSettings::BgmVolume(), 0.8f);
    // The object goes at the end of a frame, so the frames below must run before the level can be
    // back.
    eng::Object::destroy(manager->object());
    frames(2, 0.01);
    EXPECT_FLOAT_EQ(PlayerSettings::BgmVolume(), 0.8f);
    EXPECT_FLOAT_EQ(musicVolume(), 0.8f);
}
