#include "PageFixtures.h"
#include "combat/battle/BattleBase.h"
#include "core/event/GameEventType.h"
#include "core/input/InputManager.h"
#include "core/language/LanguageConfig.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/input/Input.h"
#include "engine/object/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/item/SItem_Weapon.h"
#include "render/camera/AvatarRender.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_GameStory.h"
#include "ui/page/UI_TouchControl.h"

#include <functional>
#include <memory>
#include <string>

namespace {
// The shipped dialogue page over a battle manager whose children are the speakers.
class StoryDialogueTest : public ShippedPagesFixture {
protected:
    void SetUp() override {
        SetUpPages({"UI_GameStory"});
        pages = UIManager::Create();
        manager = makeManager();
        fairy = eng::Object::create("Fairy", manager->object());
        player = eng::Object::create("Avatar_Player", manager->object());
        listener = eng::Object::create("Listener");
        BattleTool::Instance().m_GameEventGroup.AddEvent(
            GameEventType::StoryOver, EventCallBack::Bind(listener, "over", [this](EventInfos&) { ++storyOver; }));
    }

    UI_GameStory* open(std::shared_ptr<GameStoryEvent> event) {
        pages->OpenPage(GameStory::storyPageName, false, true, EventInfos{GameStory::EventPtr(event)});
        return dynamic_cast<UI_GameStory*>(pages->uiPageDic[GameStory::storyPageName].get());
    }
    static std::shared_ptr<GameStoryEvent> event(std::initializer_list<std::pair<const char*, const char*>> lines) {
        auto e = std::make_shared<GameStoryEvent>();
        e->eventKey = "Key";
        e->ifForceEvent = true;
        for (auto& [who, words] : lines) e->AddLine(who, words);
        return e;
    }
    static std::string words(UI_GameStory* page) { return page->wordsText->text(); }
    static bool shown(UI_GameStory* page) { return page->object()->activeSelf(); }

    UIManager* pages = nullptr;
    BattleManager* manager = nullptr;
    eng::Object* fairy = nullptr;
    eng::Object* player = nullptr;
    eng::Object* listener = nullptr;
    int storyOver = 0;
};
} // namespace

TEST_F(StoryDialogueTest, ALineIsTypedOneUtf16UnitEveryTenthOfASecondAndTheNextControlWaitsForIt) {
    // The smiley is two UTF-16 units: it appears whole, one step late.
    UI_GameStory* page = open(event({{"Fairy", "a\xF0\x9F\x98\x80" "b"}, {"Avatar_Player", "Hi"}}));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(ExternalInput::Instance().enable);
    EXPECT_FALSE(BattleTool::Instance().globalAIEnable);
    EXPECT_EQ(page->nameText->text(), "Fairy");
    EXPECT_EQ(words(page), "a");
    const char* expected[] = {"a", "a", "a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80" "b"};
    for (const char* e : expected) {
        EXPECT_EQ(words(page), e);
        page->MoveNextWords(); // not yet complete: ignored
        EXPECT_EQ(page->curWordsIndex, 0);
        frames(1, UI_GameStory::kTypeWait);
    }
    EXPECT_FALSE(page->passable);
    EXPECT_FALSE(page->nextIcon->object()->activeSelf());
    frames(1, UI_GameStory::kLineEndWait);
    EXPECT_TRUE(page->passable);
    EXPECT_TRUE(page->nextIcon->object()->activeSelf());

    page->MoveNextWords();
    EXPECT_EQ(page->curWordsIndex, 1);
    EXPECT_EQ(page->nameText->text(), "Wanderer");
    EXPECT_EQ(words(page), "H");
    frames(5, UI_GameStory::kTypeWait);
    page->MoveNextWords(); // the last line closes the page
    EXPECT_FALSE(shown(page));
    EXPECT_EQ(storyOver, 1);
    EXPECT_TRUE(ExternalInput::Instance().enable);
    EXPECT_TRUE(BattleTool::Instance().globalAIEnable);
}

// At a few frames a second a line keeps its pace: a unit every 0.1 s of real time, however many
// units a frame brings, then the line's end wait (one unit a wait, "Hello" took five frames).
TEST_F(StoryDialogueTest, AtAFewFramesASecondALineTypesAtItsOwnPace) {
    UI_GameStory* page = open(event({{"Fairy", "Hello"}, {"Fairy", "More"}}));
    EXPECT_EQ(words(page), "H");
    frames(1, 0.3);
    EXPECT_EQ(words(page), "Hell");
    frames(1, 0.3);
    EXPECT_EQ(words(page), "Hello");
    EXPECT_FALSE(page->passable);
    frames(1, 0.3);  // 0.9 s: the 0.5 s of the line and its end wait are over
    EXPECT_TRUE(page->passable);
}

TEST_F(StoryDialogueTest, SkippingOrAMissingFirstSpeakerClosesWithTheSameEnd) {
    UI_GameStory* page = open(event({{"Fairy", "Long words"}, {"Fairy", "More"}}));
    frames(2, UI_GameStory::kTypeWait);
    page->SkipStory();
    EXPECT_FALSE(shown(page));
    EXPECT_EQ(storyOver, 1);
    EXPECT_TRUE(ExternalInput::Instance().enable);
    frames(20, UI_GameStory::kTypeWait); // the typing stopped with the page
    EXPECT_EQ(words(page), "Lon");

    page = open(event({{"Nobody", "Hello"}}));
    EXPECT_FALSE(shown(page));
    EXPECT_EQ(storyOver, 2);
    EXPECT_TRUE(BattleTool::Instance().globalAIEnable);
}

TEST_F(StoryDialogueTest, ThePortraitFollowsTheSpeakerOfEachLine) {
    UI_GameStory* page = open(event({{"Fairy", "A"}, {"Avatar_Player", "B"}}));
    AvatarRender* portrait = AvatarRender::Instance();
    EXPECT_EQ(page->speakerImage->texture(), portrait->m_rt->colorTexture());
    EXPECT_EQ(fairy->layer(), BattleBase::layer_lightStage);
    frames(2, UI_GameStory::kLineEndWait);
    page->MoveNextWords();
    EXPECT_EQ(fairy->layer(), BattleBase::layer_avatar);
    EXPECT_EQ(player->layer(), BattleBase::layer_lightStage);
    page->SkipStory();
    EXPECT_EQ(player->layer(), BattleBase::layer_avatar);
    EXPECT_FALSE(portrait->m_camera->object()->activeSelf());
}

// The interact key goes on as the "next" control does: not while a line is typing.
TEST_F(StoryDialogueTest, TheInteractKeyGoesOnToTheNextLine) {
    UI_GameStory* page = open(event({{"Fairy", "Hi"}, {"Avatar_Player", "Yo"}}));
    ASSERT_NE(page, nullptr);
    const eng::Key key = InputManager::Instance().GetKey("Interactive");
    auto press = [&] {
        eng::Input::injectKey(key, true);
        frames(1, 0.01);
        eng::Input::injectKey(key, false);
        frames(1, 0.01);
    };
    press();
    EXPECT_EQ(page->curWordsIndex, 0) << "typing: the key waits like the control";
    frames(5, UI_GameStory::kTypeWait);
    ASSERT_TRUE(page->passable);
    press();
    EXPECT_EQ(page->curWordsIndex, 1);
    frames(5, UI_GameStory::kTypeWait);
    press();
    EXPECT_FALSE(shown(page));
}

namespace {
// The dialogue over the shipped battle display, whose top buttons it fades out.
class StoryOverDisplayTest : public StoryDialogueTest {
protected:
    void SetUp() override {
        StoryDialogueTest::SetUp();
        packs->shippedPage("BattleUIRoot");
        packs->shippedPage("UI_TouchControl_Keyboard");
        pages->ResetBattleUIManager();
    }
};
} // namespace

// The skip control sits on the dialogue's own (opaque) panel, clear of the display's buttons and
// counters on every screen shape, so it never stands over them while the display fades out
// beneath it.
TEST_F(StoryOverDisplayTest, TheSkipControlStandsClearOfTheDisplay) {
    UI_GameStory* page = open(event({{"Fairy", "Hello"}}));
    ASSERT_TRUE(page && shown(page));
    eng::Object* skip = page->object()->findChild("Skip");
    eng::Object* panel = page->object()->findChild("Panel");
    BattleUIManager* hud = pages->m_BattleUIManager.get();
    ASSERT_TRUE(skip && panel && hud);
    auto box = [](eng::Object* o) {
        glm::vec2 c[4];
        eng::ui::RectTransform::of(o)->screenCorners(c);
        return std::pair{glm::min(c[0], c[2]), glm::max(c[0], c[2])};
    };
    std::function<eng::Object*(eng::Object*, const std::string&)> named = [&](eng::Object* root, const std::string& name) {
        if (root->name() == name) return root;
        for (size_t i = 0; i < root->childCount(); ++i)
            if (eng::Object* o = named(root->child(i), name)) return o;
        return static_cast<eng::Object*>(nullptr);
    };
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(960, 540), glm::ivec2(720, 1280)}) {
        eng::ui::Screen::setSize(size);
        const auto s = box(skip);
        const auto p = box(panel);
        EXPECT_TRUE(s.first.x >= p.first.x && s.first.y >= p.first.y && s.second.x <= p.second.x && s.second.y <= p.second.y)
            << "on the panel at " << size.x << "x" << size.y;
        for (const char* name : {"SettingsButton", "PlayerPageButton", "HitCount", "Gold", "SoulStone", "Jade"}) {
            eng::Object* part = named(hud->object(), name);
            ASSERT_TRUE(part) << name;
            const auto b = box(part);
            const bool overlap = s.first.x < b.second.x && b.first.x < s.second.x && s.first.y < b.second.y && b.first.y < s.second.y;
            EXPECT_FALSE(overlap) << name << " at " << size.x << "x" << size.y;
        }
    }
}

// The backup weapon's slot was empty when the display was first shown (its picture clear); a
// weapon taken since shows there, and it still does once a story has faded the display out and
// in again.
TEST_F(StoryOverDisplayTest, TheBackupWeaponShowsInItsSlotAfterAStory) {
    auto* control = pages->Page<UI_TouchControl>();
    ASSERT_TRUE(control);
    auto image = [&](const char* path) {
        eng::Object* o = control->object()->findChild(path);
        return o ? o->getComponent<eng::ui::Image>() : nullptr;
    };
    eng::ui::Image* picture = image("BackupWeapon/WeaponPicture");
    eng::ui::Image* mask = image("BackupWeapon/WeaponPictureMask");
    ASSERT_TRUE(picture && mask);
    ASSERT_FLOAT_EQ(picture->color.a, 0.f) << "the slot starts empty";
    StorehouseManager::Instance().backupWeapon = std::make_shared<SItem_Weapon>();
    manager->m_battleEventGroup.Dispatch(BattleEventType::OnWeaponChange);
    ASSERT_FLOAT_EQ(picture->color.a, 1.f);

    UI_GameStory* page = open(event({{"Fairy", "Hello"}}));
    ASSERT_TRUE(page && shown(page));
    frames(30, 0.05);
    EXPECT_FLOAT_EQ(picture->color.a, 0.f) << "faded out with the display";
    page->SkipStory();
    frames(30, 0.05);
    EXPECT_FLOAT_EQ(picture->color.a, 1.f) << "the weapon shows again";
    EXPECT_EQ(mask->color, glm::vec4(0.f, 0.f, 0.f, 0.5f)) << "the mask as a slot with a weapon has it";
    StorehouseManager::Instance().backupWeapon = nullptr;
}
