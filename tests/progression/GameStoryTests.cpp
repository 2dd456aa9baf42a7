/*
 * Feeds small story tables to GameStory and checks how rows become events and how triggers choose
 * among them. A test writes its table first, then calls story() to load it and listen, then raises
 * triggers. Unforced events show up as words on the recording display, forced ones as an opened
 * story page. The keys of shown events are recorded in the player's data, where they act as
 * conditions for later triggers, so the order of the raises matters within a test.
 */
#include "StoryFixture.h"
#include "support/BattleSetup.h"
#include "combat/battle/BattleManager.h"

#include "engine/base/Log.h"
#include "progression/fairy/SceneObject_Fairy.h"

#include <memory>

namespace {
// Takes row 0 of a table, so the first row after it is number 1 in the logged errors.
const std::string header = "marker,key,pre,noPre,trigger,force";

// Gives the event keys in table order, which is also the order in which they are tried. An unknown
// trigger gives an empty list.
std::vector<std::string> keysOf(const GameStory& s, const std::string& trigger) {
    std::vector<std::string> out;
    auto it = s.runtimeDic.find(trigger);
    if (it != s.runtimeDic.end())
        for (const auto& e : it->second) out.push_back(e->eventKey);
    return out;
}
} // namespace

TEST_F(StoryFixture, TheTableGroupsEventsByTriggerAndLinesUnderTheEventAbove) {
    // A # anywhere in the first cell marks an event row, as "x#y" and "##" show. Other rows are
    // spoken lines: speaker, words, and further cells that are ignored.
    writeStory({header,
                "#1,A,p1+p2,,T,1",
                "Fairy,first words,ignored",
                "Hero,second words",
                "x#y,B,,B,T,",
                "Fairy,b words",
                "##,C,,,U,0"});
    eng::LogCapture log;
    GameStory& s = story();
    EXPECT_EQ(keysOf(s, "T"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(keysOf(s, "U"), (std::vector<std::string>{"C"}));
    const GameStoryEvent& a = *s.runtimeDic.at("T")[0];
    // The condition cell is split at the plus sign: "p1+p2" becomes two keys.
    EXPECT_EQ(a.preEventList, (std::vector<std::string>{"p1", "p2"}));
    EXPECT_TRUE(a.noPreEventList.empty());
    EXPECT_TRUE(a.ifForceEvent);
    ASSERT_EQ(a.WorldsArray().size(), 2u);
    EXPECT_EQ(a.WorldsArray()[0], (GameStoryEvent::Line{"Fairy", "first words"}));
    EXPECT_EQ(a.WorldsArray()[1], (GameStoryEvent::Line{"Hero", "second words"}));
    // GetWorlds gives the words of the first line only, and an empty string for an event without
    // lines, as C shows below.
    EXPECT_EQ(a.GetWorlds(), "first words");
    const GameStoryEvent& b = *s.runtimeDic.at("T")[1];
    EXPECT_EQ(b.noPreEventList, std::vector<std::string>{"B"});
    EXPECT_FALSE(b.ifForceEvent);
    EXPECT_TRUE(s.runtimeDic.at("U")[0]->WorldsArray().empty());
    EXPECT_EQ(s.runtimeDic.at("U")[0]->GetWorlds(), "");
    EXPECT_FALSE(log.contains(eng::LogLevel::Error, "数据错误"));
}

TEST_F(StoryFixture, TheForceCellForcesOnlyForOne) {
    struct Case {
        const char* cell;
        bool forced;
    } cases[] = {{"1", true}, {"0", false}, {"2", false}, {"", false}, {"-1", false}};
    // An empty cell is valid and means unforced; numbers other than 1 are accepted but do not
    // force.
    for (const auto& c : cases) {
        auto e = GameStoryEvent::BuildStoryEvent({"#", "K", "", "", "T", c.cell});
        ASSERT_TRUE(e) << c.cell;
        EXPECT_EQ(e->ifForceEvent, c.forced) << c.cell;
    }
    // A force cell that is not a number and a row with only five cells both give no event at all,
    // rather than an unforced one.
    EXPECT_FALSE(GameStoryEvent::BuildStoryEvent({"#", "K", "", "", "T", "yes"}));
    EXPECT_FALSE(GameStoryEvent::BuildStoryEvent({"#", "K", "", "", "T"}));
}

TEST_F(StoryFixture, BadRowsAreLoggedAndSkipped) {
    writeStory({header,
                "orphan,before any event",
                "#1,A,,,T,1",
                "Fairy,kept words",
                "lonely",
                "#2,B,,,T,maybe",
                "Fairy,more words for A",
                "#3,C,,,T"});
    // Capturing starts before story(), since the errors are logged while the table is read.
    eng::LogCapture log;
    GameStory& s = story();
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "GameStory数据错误->1->orphan,before any event"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "GameStory数据错误->4->lonely"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "GameStory数据错误->5->#2,B,,,T,maybe"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "GameStory数据错误->7->#3,C,,,T"));
    // The failed event rows leave A current, so it keeps the line after them.
    ASSERT_EQ(keysOf(s, "T"), std::vector<std::string>{"A"});
    const auto& lines = s.runtimeDic.at("T")[0]->WorldsArray();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].second, "more words for A");
}

TEST_F(StoryFixture, AMissingTableLeavesNoEvents) {
    // No table is written here, so loading finds none; a trigger raised afterwards must still do
    // no harm.
    useDataFolder();
    eng::LogCapture log;
    GameStory& s = story();
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "CSV file is not assigned in the inspector."));
    EXPECT_TRUE(s.runtimeDic.empty());
    raise({std::string("T")});
    EXPECT_TRUE(PlayerInfoManager::Instance().m_PlayerInfo.gameStoryEvent.empty());
}

TEST_F(StoryFixture, TheFirstEligibleEventFiresAndRecordsItsKey) {
    writeStory({header,
                "#1,First,needed,First,T,0",
                "Fairy,first",
                "#2,Second,,Second,T,0",
                "Fairy,second",
                "#3,Third,,,T,0",
                "Fairy,third"});
    story();
    // First lacks "needed", so Second is the first eligible event and the search ends there: Third
    // is eligible too but stays silent.
    raise({std::string("T")});
    ASSERT_EQ(hud->words.size(), 1u);
    EXPECT_EQ(hud->words[0].text, "second");
    EXPECT_TRUE(happened("Second"));
    EXPECT_FALSE(happened("First"));

    // Second forbids itself; with the pre key First becomes eligible and fires once.
    PlayerInfoManager::Instance().AddGameStoryEvent("needed");
    // The three raises give First, Third, Third: First forbids itself once its key is recorded,
    // and Second is already blocked by its own.
    raise({std::string("T")});
    raise({std::string("T")});
    raise({std::string("T")});
    ASSERT_EQ(hud->words.size(), 4u);
    EXPECT_EQ(hud->words[1].text, "first");
    // Third has no condition on its own key: it fires every time now.
    EXPECT_EQ(hud->words[2].text, "third");
    EXPECT_EQ(hud->words[3].text, "third");
    EXPECT_TRUE(pages->opened.empty());
    // Recorded keys are saved.
    EXPECT_NE(stored().find("\"Third\""), std::string::npos);
}

TEST_F(StoryFixture, AForcedEventAnnouncesItselfAndOpensTheStoryPage) {
    writeStory({header, "#1,Forced,,Forced,T,1", "Fairy,hello", "Hero,hi"});
    story();
    std::vector<std::string> seen;
    auto listener = EventCallBack([&seen](EventInfos& infos) {
        const auto* e = GetInfo<GameStory::EventPtr>(infos, 0);
        // Both the pointer to the info and the event it holds are checked before use; a missing
        // event leaves "?" and fails the comparison below.
        seen.push_back(e && *e ? (*e)->eventKey : "?");
        // Announced before the page opens and before the key is recorded.
        if (!happened("Forced")) seen.push_back("not yet recorded");
    });
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::StoryBegin, listener);
    raise({std::string("T")});
    // The listener writes to the local vector, so it must be gone from the shared event group
    // before the test returns.
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::StoryBegin, listener);

    EXPECT_EQ(seen, (std::vector<std::string>{"Forced", "not yet recorded"}));
    ASSERT_EQ(pages->opened.size(), 1u);
    const auto& page = pages->opened[0];
    EXPECT_EQ(page.name, "UI_GameStory");
    EXPECT_FALSE(page.blur);
    EXPECT_TRUE(page.audio);
    const auto* e = GetInfo<GameStory::EventPtr>(page.infos, 0);
    ASSERT_TRUE(e && *e);
    EXPECT_EQ((*e)->WorldsArray().size(), 2u);
    EXPECT_TRUE(hud->words.empty());
    EXPECT_TRUE(happened("Forced"));
}

// A forced event that comes while a dialogue is shown waits for that dialogue's end; its key
// is recorded only when it is shown.
TEST_F(StoryFixture, AForcedEventDuringADialogueWaitsForItsEnd) {
    writeStory({header, "#1,First,,First,T,1", "Fairy,hello", "#2,Second,,Second,U,1", "Fairy,again", "#3,Words,,Words,W,",
                "Fairy,hum"});
    story();
    raise({std::string("T")});
    ASSERT_EQ(pages->opened.size(), 1u);
    // The page recorder does not do this here: the test itself marks the dialogue as shown, and
    // clears the mark later to end it.
    pages->shownPage = "UI_GameStory";
    raise({std::string("U")});
    // Raised twice while waiting, the event must still open only one page in the end.
    raise({std::string("U")});
    raise({std::string("W")}); // unforced words do not wait
    EXPECT_EQ(pages->opened.size(), 1u);
    EXPECT_FALSE(happened("Second"));
    EXPECT_TRUE(happened("Words"));
    // The end of a dialogue is announced while the page is still marked as shown, so the waiting
    // event may not open yet.
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::StoryOver);
    EXPECT_EQ(pages->opened.size(), 1u) << "still shown: it waits on";
    pages->shownPage.clear();
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::StoryOver);
    ASSERT_EQ(pages->opened.size(), 2u);
    const auto* e = GetInfo<GameStory::EventPtr>(pages->opened[1].infos, 0);
    ASSERT_TRUE(e && *e);
    EXPECT_EQ((*e)->eventKey, "Second");
    EXPECT_TRUE(happened("Second"));
    // A further end finds nothing waiting, so the second raise of U has left no copy behind.
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::StoryOver);
    EXPECT_EQ(pages->opened.size(), 2u) << "it waited once";
}

TEST_F(StoryFixture, UnforcedWordsFollowThePositionGiven) {
    writeStory({header, "#1,Again,,,T,", "Fairy,words"});
    story();
    std::function<glm::vec3()> at = [] { return glm::vec3(1, 2, 3); };
    raise({std::string("T"), at});
    // An info of another type is not the same as none: it leaves the words without a position,
    // while a raise without it falls back to the fairy.
    raise({std::string("T"), 42});
    raise({std::string("T")});
    ASSERT_EQ(hud->words.size(), 3u);
    ASSERT_TRUE(hud->words[0].pos);
    EXPECT_EQ(hud->words[0].pos(), glm::vec3(1, 2, 3));
    // Not a position function: no position source.
    EXPECT_FALSE(hud->words[1].pos);
    // None given: the fairy's position, the origin without a fairy.
    ASSERT_TRUE(hud->words[2].pos);
    EXPECT_EQ(hud->words[2].pos(), glm::vec3(0.f));
    // The fairy is made only after the words were shown. The same stored function then gives its
    // position, so the place is looked up at each call and not fixed when the event fires.
    auto fairy = std::make_shared<SceneObject_Fairy>();
    fairy->m_go = eng::Object::create("Fairy");
    fairy->m_go->transform().setPosition({4, 5, 6});
    BattleManager* manager = testing_support::makeManager();
    manager->PlayerFairy = fairy.get();
    EXPECT_EQ(hud->words[2].pos(), glm::vec3(4, 5, 6));
    // The manager lets go of the fairy before the local one goes out of scope.
    manager->PlayerFairy.reset();
}

TEST_F(StoryFixture, TriggersWithoutAnEligibleEventChangeNothing) {
    writeStory({header, "#1,K,missing,,T,1", "Fairy,words"});
    story();
    // The ways to miss, in turn: an unmet condition, an unknown trigger, an empty one, a number in
    // place of a string, and no info at all.
    raise({std::string("T")});
    raise({std::string("other")});
    raise({std::string("")});
    raise({7});
    raise({});
    EXPECT_TRUE(pages->opened.empty());
    EXPECT_TRUE(hud->words.empty());
    EXPECT_TRUE(PlayerInfoManager::Instance().m_PlayerInfo.gameStoryEvent.empty());
}

TEST_F(StoryFixture, SubscribingTwiceFiresOnce) {
    writeStory({header, "#1,K,,,T,0", "Fairy,words"});
    story();
    // The second call must not add a second listener, or the one trigger would show the words
    // twice.
    story();
    raise({std::string("T")});
    EXPECT_EQ(hud->words.size(), 1u);
    // Clearing also ends the listening, so the same trigger adds no more words.
    GameStory::ClearGameStorySystem();
    raise({std::string("T")});
    EXPECT_EQ(hud->words.size(), 1u);
}

// The shipped table: read without errors, the sequences' keys and triggers are there, and its
// words come in the current language, read again when the language changes.
TEST_F(StoryFixture, TheShippedTableHoldsTheStorySequences) {
    LanguageConfig& language = LanguageConfig::instance();
    language.LoadLanguageTable();
    // Set before the table is loaded, because the words are taken in the language current at that
    // time.
    language.curLanguage = LanguageConfig::LanguageType::English;
    eng::LogCapture log;
    GameStory& s = story();
    EXPECT_FALSE(log.contains(eng::LogLevel::Error, ""));
    for (const char* trigger : {"FirstEnterGame", "BackToHome", "FirstMeetFeiry", "UnlockFeiry", "ValkyrieFull", "FairyOffer"})
        EXPECT_TRUE(s.runtimeDic.count(trigger)) << trigger;
    const auto& meet = *s.runtimeDic.at("FirstMeetFeiry").front();
    EXPECT_TRUE(meet.ifForceEvent);
    EXPECT_EQ(meet.eventKey, "GameStory_HelpFeiry");
    EXPECT_EQ(s.runtimeDic.at("ValkyrieFull").front()->eventKey, "GameStory_TalkToValkyrie_Full");
    for (const auto& [trigger, events] : s.runtimeDic)
        for (const auto& e : events)
            for (const auto& [speaker, words] : e->WorldsArray()) {
                // The speaker has to be a key of the language table, while the words must already
                // be translated: a leftover "Story_" would be a raw key.
                EXPECT_TRUE(language.find(speaker)) << speaker;
                EXPECT_EQ(words.find("Story_"), std::string::npos) << words;
            }
    // Copied as a string, because the language change reads the table again and the event behind
    // meet may not survive it.
    const std::string english = meet.GetWorlds();

    language.ChangeLanguage(LanguageConfig::LanguageType::Russian);
    GameStory& again = GameStory::Instance();
    EXPECT_NE(again.runtimeDic.at("FirstMeetFeiry").front()->GetWorlds(), english);
    // Exactly one page opens, so reading the table again has not doubled the listener.
    raise({std::string("FirstMeetFeiry")});
    EXPECT_EQ(pages->opened.size(), 1u);
}
