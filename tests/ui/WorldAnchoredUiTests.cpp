#include "combat/agent/ColliderObjectAgent.h"
#include "core/GameFixture.h"
#include "core/language/LanguageConfig.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Template.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "progression/profile/PlayerInfoManager.h"
#include "run/element/GameElement_TreasureBox.h"
#include "run/map/RoguelikeMap.h"
#include "run/room/ExitPrompt.h"
#include "run/room/RougeLikeRoom.h"
#include "run/room/RougeRoomElement_Pass.h"
#include "run/room/RoguelikePlayerRoom.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/battle/BattleUITextInfo.h"
#include "ui/battle/SceneAvatarUIInfo.h"
#include "ui/battle/ScreenClearance.h"
#include "ui/page/UIManager.h"

#include <string>
#include <vector>

using ScreenClearance::Box;

namespace {
// The shipped game headless from a profile past the first battle: the launcher, the pages and
// the display, home first. What the display shows over the world (prompts, bars, door signs)
// is read as rectangles against the display's own parts.
class WorldAnchoredUiTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BattleTool::rng.seed(5);
        PlayerInfoManager::Instance().m_PlayerInfo.ifFirstBattleOver = true;
        UIManager::Create();
        // The start scene: its launcher and the follow camera.
        eng::Object* start = eng::Templates::instantiate("Scenes/Start");
        ASSERT_TRUE(start);
        launcher = start->getComponent<RoguelikeLauncher>();
        ASSERT_TRUE(launcher);
        frames(2, 0.05);
        BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskGameStart);
        ASSERT_TRUE(runUntil([&] { return RoguelikePlayerRoom::curRoguelikePlayerRoom && !RoguelikeMap::current && settled(); }));
        home = RoguelikePlayerRoom::curRoguelikePlayerRoom.get();
        frames(20, 0.05);  // the display has faded in
    }
    bool settled() const { return runSettled(launcher); }
    static Avatar* player() { return BattleTool::Instance().MainAvatar.get(); }
    static BattleUIManager* hud() { return BattleUIManager::Instance(); }
    static glm::vec2 window() { return eng::ui::Screen::size(); }
    // The player stands at a spot of the floor and the camera has caught up.
    void standAt(glm::vec3 spot) {
        player()->setPosition(spot);
        frames(6, 0.05);
    }
    // Drawn over none of the display's parts, and inside the window (a door sign may stand
    // past the view's edge with its door).
    static void expectClear(const Box& box, const std::string& what, bool inWindow = true) {
        if (inWindow) {
            EXPECT_GE(box.min.x, -0.5f) << what;
            EXPECT_GE(box.min.y, -0.5f) << what;
            EXPECT_LE(box.max.x, window().x + 0.5f) << what;
            EXPECT_LE(box.max.y, window().y + 0.5f) << what;
        }
        for (const Box& part : hud()->OwnPartBoxes())
            EXPECT_FALSE(part.overlaps(box)) << what << " under the part at (" << part.min.x << ", " << part.min.y << ")-("
                                             << part.max.x << ", " << part.max.y << ")";
    }
    // The floating text showing these words, if one does.
    static BattleUITextInfo* textShowing(const std::string& words) {
        for (auto* q : {&hud()->textObjectPoolActive, &hud()->textObjectPoolActiveB})
            for (auto& rec : *q)
                if (rec->info == words && rec->m_text && rec->m_text->object()->activeInHierarchy()) return rec.get();
        return nullptr;
    }
    // The screen box of a door sign as drawn (its board's corners seen by the main camera).
    static Box signBox(eng::MeshRenderer& sign) {
        const eng::Bounds& b = sign.mesh()->bounds();
        Box box{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
        for (int i = 0; i < 8; ++i) {
            const glm::vec4 local((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z, 1.f);
            const glm::vec2 s(eng::ui::Screen::worldToScreen(glm::vec3(sign.object()->transform().localToWorld() * local)));
            box.min = glm::min(box.min, s);
            box.max = glm::max(box.max, s);
        }
        return box;
    }

    RoguelikeLauncher* launcher = nullptr;
    RoguelikePlayerRoom* home = nullptr;
};
} // namespace

// Walking up to either portal of the home room, its name shows over the portal's sign, above
// the top edge of the view: the prompt comes down into the window, clear of the "Home" title
// and the rest of the display, for as long as it shows.
TEST_F(WorldAnchoredUiTest, TheHomeExitPromptsStandInsideTheWindowClearOfTheTitle) {
    std::vector<ExitPrompt*> prompts;
    for (ExitPrompt* p : home->object()->getComponentsInChildren<ExitPrompt>(true))
        if (p->textKey.starts_with("MapName_") && p->textKey != "MapName_FirstBattle") prompts.push_back(p);
    ASSERT_EQ(prompts.size(), 2u) << "The Endless Sea and Goblin Woods";
    ASSERT_TRUE(hud()->roomTips && !hud()->roomTips->text().empty()) << "the home's title shows";
    const std::optional<Box> title = ScreenClearance::DrawnBox(hud()->roomTips->object());
    ASSERT_TRUE(title);
    for (ExitPrompt* prompt : prompts) {
        const std::string words = LanguageConfig::instance().GetText(prompt->textKey);
        // The player walks up from the room's middle into the trigger before the portal.
        glm::vec3 spot = prompt->transform().position();
        spot.y = home->BeginPos().y;
        const glm::vec3 from = home->BeginPos();
        standAt(from);
        BattleUITextInfo* shown = nullptr;
        for (int i = 1; i <= 40 && !(shown = textShowing(words)); ++i) {
            player()->setPosition(glm::mix(from, spot, std::min(1.f, static_cast<float>(i) / 30.f)));
            frames(1, 0.05);
        }
        ASSERT_TRUE(shown) << words << " comes up";
        // The anchor stands above the view: at its own point the words would leave the window.
        const glm::vec3 anchor = eng::ui::Screen::worldToScreen(prompt->anchor->transform().position());
        EXPECT_GT(anchor.y + 20.f, window().y - 60.f) << words << ": the sign stands at the top of the view";
        int checked = 0;
        std::optional<Box> box;
        while ((shown = textShowing(words)) != nullptr && (box = ScreenClearance::DrawnBox(shown->m_text->object()))) {
            expectClear(*box, words);
            EXPECT_FALSE(box->overlaps(*title)) << words << " over the title";
            ++checked;
            frames(1, 0.02);
        }
        EXPECT_GT(checked, 5) << words;
    }
}

// At home the training dummy stands left of the player, its bar where the player's own bars are
// drawn: the bar stands clear of them.
TEST_F(WorldAnchoredUiTest, TheTrainingDummysBarStandsClearOfThePlayersBars) {
    Avatar* dummy = home->npcAvatar.get();
    ASSERT_TRUE(dummy);
    standAt(home->BeginPos());
    dummy->m_property->ChangeHp(-1.f);
    frames(2, 0.05);
    SceneAvatarUIInfo* bar = hud()->AvatarBar(dummy);
    ASSERT_TRUE(bar && bar->object()->activeInHierarchy());
    const std::optional<Box> box = ScreenClearance::DrawnBox(bar->object());
    ASSERT_TRUE(box);
    expectClear(*box, "the dummy's bar");
}

// A cleared room's open exits show their signs. Seen from the entrance and from the room's
// middle, every sign stands clear of the display's counters, buff icons and bars: a sign the
// display would cover is lowered on its door.
TEST_F(WorldAnchoredUiTest, AClearedRoomsDoorSignsStandClearOfTheDisplay) {
    home->exitDoor_Rogue->getComponent<ColliderObjectAgent>()->m_eventGroup.Dispatch(CColliderGameEvent::TriggerEnter,
                                                                                     EventInfos{player()->agent()});
    ASSERT_TRUE(runUntil([&] { return RoguelikeMap::current && RoguelikeMap::current->currentRoom && settled(); }));
    RougeLikeRoom* room = RoguelikeMap::current->currentRoom.get();
    const glm::vec3 entrance = player()->position();
    // The fight ends, its box opens and the doors with it.
    auto open = [&] {
        for (auto& d : room->alleywayList)
            if (d && d->elementEnable && d->ifPassEnable) return true;
        return false;
    };
    for (int i = 0; i < 600 && !open(); ++i) {
        if (BattleBase* battle = BattleTool::Instance().m_battle.get())
            battle->ForeachAvatar([](Avatar* a) {
                if (a->ObjectCamp() == Camp::Enemy && !a->ifDead() && a->m_property->Hp > 0.f) a->m_property->ChangeHp(-a->m_property->Hp);
            });
        if (BattleBase* battle = BattleTool::Instance().m_battle.get())
            for (auto& o : battle->m_sceneObjectList)
                if (auto* box = dynamic_cast<GameElement_TreasureBox*>(o); box && !box->ifOpen && box->openEnable)
                    player()->setPosition(box->position() + glm::vec3(0.f, 0.f, -0.6f));
        frames(1, 0.05);
    }
    ASSERT_TRUE(open()) << "room " << room->object()->name() << " opened its doors";
    int signs = 0, lowered = 0;
    for (glm::vec3 spot : {entrance, room->object()->transform().position() + glm::vec3(0.f, entrance.y, 0.f)}) {
        standAt(spot);
        for (auto& door : room->alleywayList) {
            eng::MeshRenderer* sign = door ? door->m_MeshRenderer.get() : nullptr;
            if (!sign || !sign->object()->activeInHierarchy()) continue;
            ++signs;
            expectClear(signBox(*sign), "the sign of " + door->object()->name(), false);
            for (const auto& rest : hud()->m_signRests)
                if (rest.sign.get() == sign->object() && sign->object()->transform().localPosition().y < rest.localPosition.y - 0.01f)
                    ++lowered;
        }
    }
    EXPECT_GT(signs, 0);
    EXPECT_GT(lowered, 0) << "from the entrance the display stands over signs at their own height";
}
