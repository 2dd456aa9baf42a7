/*
 * Follows the weapon hints of the guide page from opening to the last learned hint. Opening passes
 * the name of a hint group; its hints fade in one after another, and only then does the page
 * listen for guide events, each of which fades out one hint of that name. The first tests use a
 * small made-up page whose names and order are known, the later ones the shipped page, for its
 * layout and texts. Most checks are about time, so they run frames until a state appears and
 * compare the count.
 */
#include "PageFixtures.h"
#include "UiPacks.h"
#include "combat/weapon/WeaponPrototypeType.h"
#include "core/GameFixture.h"
#include "core/event/GameEventType.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "core/language/LanguageConfig.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "progression/item/SItem_Weapon.h"
#include "ui/page/UIManager.h"
#include "ui/language/LanguageTextAgent.h"
#include "ui/page/UI_Guide.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace {
// A guide with three straight-sword hints, two of them completed by the same event.
const char* kGuide = R"({"name": "UI_Guide", "active": false, "components": [{"type": "Canvas"},
  {"type": "UI_Guide", "m_SSwordGuideInfo": [
     {"guideTipsItem": {"$ref": "Scollview/A"}, "guideEventName": "Hit"},
     {"guideTipsItem": {"$ref": "Scollview/B"}, "guideEventName": "Hit"},
     {"guideTipsItem": {"$ref": "Scollview/C"}, "guideEventName": "Roll"}]}],
  "children": [{"name": "Scollview", "components": [{"type": "RectTransform"}], "children": [
     {"name": "A", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text", "text": "a"}]},
     {"name": "B", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text", "text": "b"}]},
     {"name": "C", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text", "text": "c"}]}]}]})";

// Writes the made-up page into a pack below the test's writable folder, so the page manager loads
// it like a real one and the tests do not depend on the shipped hints.
class GuidePageTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        eng::ui::Screen::setSize(glm::ivec2(1920, 1080));
        packs = std::make_unique<UiPacks>(writableDir / "packs-src");
        packs->page("UI_Guide", kGuide);
        pages = UIManager::Create();
        makeManager();
    }
    // The packs go before the base fixture, whose writable folder holds their sources.
    void TearDown() override {
        packs.reset();
        GameFixture::TearDown();
    }
    // The group name is the first info of the page. An empty name is allowed and matches no group.
    UI_Guide* open(const std::string& group) {
        pages->OpenPage("UI_Guide", false, false, EventInfos{group});
        return pages->Page<UI_Guide>();
    }
    // Sends the name through the battle's event group; it has an effect only while the guide is
    // listening.
    static void guideEvent(const char* name) {
        BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::GuideEvent, EventInfos{std::string(name)});
    }
    // Frames of 0.1 s until the condition holds; the count, or -1 after 100.
    int until(const std::function<bool()>& done) {
        // The condition is checked before each frame, so 0 means it held already. The callers
        // compare with 0 or 9 as the lower bound, so the -1 of a timeout fails them all.
        for (int n = 0; n < 100; ++n) {
            if (done()) return n;
            frames(1, 0.1);
        }
        return -1;
    }
    // A hint counts as on from the start of its fade in, while its text may still be nearly
    // transparent.
    static bool on(const GuideInfo& g) { return g.guideEnable && g.guideTipsItem->activeSelf(); }

    std::unique_ptr<UiPacks> packs;
    UIManager* pages = nullptr;
};
} // namespace

TEST(GuideGroups, EachWeaponPrototypeHasItsGroupName) {
    // The names are those of the hint lists the guide page looks up. A prototype without hints
    // gives an empty name, the case that AWeaponWithoutAGroupShowsNoHintAndLogs opens the page
    // with.
    const std::pair<WeaponPrototypeType, const char*> table[] = {
        {WeaponPrototypeType::StraightSword, "m_SSwordGuideInfo"}, {WeaponPrototypeType::Greatsword, "m_GSwordGuideInfo"},
        {WeaponPrototypeType::Axe, "m_AxeGuideInfo"},              {WeaponPrototypeType::Spear, ""},
        {WeaponPrototypeType::Dagger, ""},
    };
    for (auto [type, name] : table) EXPECT_EQ(SItem_Weapon::WeaponTypeGuide(static_cast<int>(type)), name) << name;
}

TEST_F(GuidePageTest, HintsFadeInInOrderAndEachEventRemovesOneOnceAllAreShown) {
    UI_Guide* guide = open("m_SSwordGuideInfo");
    ASSERT_NE(guide, nullptr);
    auto& tips = guide->m_SSwordGuideInfo;
    EXPECT_FALSE(on(tips[0]));
    // Opening alone shows nothing; the first hint comes on with the next frame.
    frames(1);
    EXPECT_TRUE(on(tips[0]));
    EXPECT_FALSE(on(tips[1]));
    guideEvent("Hit"); // not heard while the hints fade in
    const int second = until([&] { return on(tips[1]); });
    // At least nine frames of 0.1 s, so a hint has close to a second to itself before the next
    // begins.
    EXPECT_GE(second, 9);
    // Had the early Hit been heard, this hint would be on its way out.
    EXPECT_TRUE(on(tips[0]));
    EXPECT_FALSE(on(tips[2]));
    EXPECT_GE(until([&] { return on(tips[2]); }), 9);
    // More than 0: when the last hint comes on, the page is not listening yet; it first lets that
    // hint fade in.
    EXPECT_GT(until([&] { return guide->Listening(); }), 0);

    guideEvent("Hit");
    // Listening stops within the dispatch itself, before any frame, so a second event in the same
    // frame cannot take another hint.
    EXPECT_FALSE(guide->Listening());
    guideEvent("Hit"); // not heard while the first fades out
    // The flag falls only when the fade out is over. B, which also waits for Hit, must still be
    // on, or the second event was heard after all.
    EXPECT_GE(until([&] { return !tips[0].guideEnable; }), 9);
    EXPECT_TRUE(on(tips[1]));
    EXPECT_TRUE(guide->Listening());
    // A is disabled by now, so the same name finds B: one event removes the first hint of its name
    // that is still enabled.
    guideEvent("Hit");
    EXPECT_GE(until([&] { return !tips[1].guideEnable; }), 9);
    EXPECT_TRUE(on(tips[2]));
    guideEvent("Jump"); // no hint of that name
    EXPECT_TRUE(guide->Listening());
}

TEST_F(GuidePageTest, AWeaponWithoutAGroupShowsNoHintAndLogs) {
    eng::LogCapture log;
    UI_Guide* guide = open("");
    // Three seconds, in which a group that had been found would have shown its first hint.
    frames(30, 0.1);
    EXPECT_TRUE(guide->object()->activeSelf());
    EXPECT_TRUE(log.contains("未找到对应的引导："));
    for (const GuideInfo& g : guide->m_SSwordGuideInfo) EXPECT_FALSE(on(g));
    EXPECT_FALSE(guide->Listening());

    // A weapon applied later re-targets the open guide.
    pages->RefreshGuidePage("m_SSwordGuideInfo");
    frames(1);
    EXPECT_TRUE(on(guide->m_SSwordGuideInfo[0]));
}

// The hints stand behind the battle display, whose reward and store pages cover the screen.
TEST(GuideTemplate, TheShippedGuideDrawsBelowTheBattleDisplay) {
    // Reads the sorting order from the template's own JSON, so neither page has to be built.
    auto order = [](const std::string& page) {
        auto text = eng::readFile(eng::Paths::dataFolder() / "packs/uiprefab_root" / page / (page + ".tpl"));
        EXPECT_TRUE(text) << page;
        // A file that cannot be read becomes an empty object, so the lookup runs on to the failure
        // below instead of throwing in the parser.
        const auto json = nlohmann::json::parse(text ? *text : std::string("{}"));
        for (const auto& c : json.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "Canvas") return c.value("sortingOrder", 0);
        // ADD_FAILURE records the failure and goes on. FAIL and ASSERT return without a value,
        // which a lambda returning int does not allow.
        ADD_FAILURE() << page << " has no canvas";
        return 0;
    };
    EXPECT_LT(order("UI_Guide"), order("BattleUIRoot"));
}

// The display fading out and in while a hint fades in (a story dialogue) leaves the hint whole,
// and the hint does not show over the faded display meanwhile.
TEST_F(GuidePageTest, AFadeOfTheDisplayDuringAHintsFadeInLeavesTheHintWhole) {
    UI_Guide* guide = open("m_SSwordGuideInfo");
    ASSERT_TRUE(guide);
    frames(1, 0.1);
    frames(5, 0.1); // hint A half way in
    auto* a = guide->m_SSwordGuideInfo[0].guideTipsItem->getComponent<eng::ui::Text>();
    ASSERT_TRUE(a);
    // Makes sure the display fades out in the middle of the hint's own fade; at either end the
    // test would prove little.
    ASSERT_GT(a->color.a, 0.2f);
    ASSERT_LT(a->color.a, 0.8f);
    pages->FadeOutBattleUI(0.3f, nullptr);
    // One second for a fade of 0.3 s, so the display is fully gone when the hint is checked.
    frames(20, 0.05);
    EXPECT_FLOAT_EQ(a->color.a, 0.f) << "hidden with the display";
    frames(4, 0.1);
    EXPECT_FLOAT_EQ(a->color.a, 0.f) << "its own fade does not bring it back over the faded display";
    pages->FadeInBattleUI(0.3f, nullptr);
    // Waits for the whole sequence to finish, which shows that the interruption did not stall the
    // hints after A. Only a timeout, -1, fails here.
    ASSERT_GE(until([&] { return on(guide->m_SSwordGuideInfo[2]) && guide->Listening(); }), 0);
    frames(10, 0.1);
    EXPECT_GT(a->color.a, 0.85f) << "whole again, not stopped half way";
}

namespace {
class ShippedGuidePageTest : public ShippedPagesFixture {
protected:
    void SetUp() override {
        SetUpPages({"UI_Guide"});
        pages = UIManager::Create();
        makeManager();
    }
    UIManager* pages = nullptr;
};
} // namespace

// The shipped hint list closes up: a learned hint leaves no gap, the next takes its place.
TEST_F(ShippedGuidePageTest, ALearnedHintLeavesNoGap) {
    pages->OpenPage("UI_Guide", false, false, EventInfos{std::string("m_SSwordGuideInfo")});
    UI_Guide* guide = pages->Page<UI_Guide>();
    ASSERT_TRUE(guide);
    auto& tips = guide->m_SSwordGuideInfo;
    ASSERT_GE(tips.size(), 2u);
    // The height of the hint's upper edge on the screen, which shows whether a row has moved up.
    auto top = [](const GuideInfo& g) {
        glm::vec2 c[4];
        g.guideTipsItem->getComponent<eng::ui::RectTransform>()->screenCorners(c);
        return c[1].y;
    };
    for (int n = 0; n < 200 && !guide->Listening(); ++n) frames(1, 0.1);
    ASSERT_TRUE(guide->Listening());
    // Measured before the event, while the first hint still holds its place.
    const float first = top(tips[0]);
    // Takes the event name from the hint itself, so the test holds whatever names the shipped page
    // uses.
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::GuideEvent, EventInfos{tips[0].guideEventName});
    for (int n = 0; n < 100 && tips[0].guideEnable; ++n) frames(1, 0.1);
    ASSERT_FALSE(tips[0].guideEnable);
    // One more frame after the hint is gone, for the rows to close up.
    frames(1, 0.1);
    EXPECT_FLOAT_EQ(top(tips[1]), first);
}

// The hints are a small panel at the edge of the play: every hint fits its row in every
// language, and the rows let the scene show through.
TEST_F(ShippedGuidePageTest, EveryHintFitsItsRowInEveryLanguage) {
    pages->OpenPage("UI_Guide", false, false, EventInfos{std::string("m_SSwordGuideInfo")});
    UI_Guide* guide = pages->Page<UI_Guide>();
    ASSERT_TRUE(guide);
    eng::Object* list = guide->object()->findChild("Scollview");
    ASSERT_TRUE(list);
    LanguageConfig& language = LanguageConfig::instance();
    language.LoadLanguageTable();
    for (auto type : {LanguageConfig::LanguageType::Chinese, LanguageConfig::LanguageType::English,
                      LanguageConfig::LanguageType::Russian}) {
        language.ChangeLanguage(type);
        for (size_t i = 0; i < list->childCount(); ++i) {
            eng::Object* row = list->child(i);
            EXPECT_LT(row->getComponent<eng::ui::Image>()->color.a, 0.5f) << row->name();
            auto* hint = row->findChild("Text")->getComponent<eng::ui::Text>();
            // Set by hand from its key, because a LanguageTextAgent does not follow a switch while
            // hidden: a row not yet shown would be measured with its old text.
            hint->setText(language.GetText(row->findChild("Text")->getComponent<LanguageTextAgent>()->textKey));
            // The width the text would like against the width it has; a longer text would wrap or
            // run out of its row.
            EXPECT_LE(hint->preferredWidth(), eng::ui::RectTransform::of(hint->object())->size().x)
                << "language " << static_cast<int>(type) << ": " << hint->text();
        }
    }
}
