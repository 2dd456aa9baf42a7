/*
 * Drives the saved player profile through whole runs of the game: a test puts a record in the
 * store, calls restart(), and the first PlayerInfoManager::Instance() after that loads, repairs
 * and saves it. Checks then look at three places: the record in memory, the stored text, and the
 * log or events raised on the way. Order matters, because listeners and log captures must be in
 * place before the Instance() call whose load they are to observe. The manager, the event groups,
 * the settings and the language table are shared global state, so a manager reference is fetched
 * again after a restart.
 */
#include "ProfileFixture.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/object/Object.h"
#include "core/event/GameEventType.h"
#include "progression/reward/BossBounty.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;
using Event = AvatarBattleEventType;

// Stands in for the battle HUD and keeps what the currency tips send to it. The other overrides
// are empty because these tests look only at floating texts and recorder lines; the unnamed bool
// of AddTextInfo is dropped.
struct FakeHud : BattleUIManager {
    struct Text {
        eng::Object* target;
        std::string info;
        TextInfoType type;
        float duration;
    };
    // Both lists keep call order, which the tips test relies on when it checks entries by index.
    std::vector<Text> texts;
    std::vector<std::string> records;
    void SwitchGameButtonTips() override {}
    void DoWeaponSwitch() override {}
    void SetHitCountProcess(float) override {}
    void ClearUIEvent() override {}
    void ResetConfirmButton(glm::vec3, const std::string&) override {}
    void AddTextInfo(eng::Object* target, const std::string& info, TextInfoType type, bool, float duration) override {
        texts.push_back({target, info, type, duration});
    }
    void AddGameRecorderTextInfo(const std::string& info) override { records.push_back(info); }
};

class PlayerInfoManagerTest : public ProfileFixture {
protected:
    // Every currency event on the global avatar bus, as (event, value).
    void listen() {
        // One handler serves three events, so e is captured by value to tag the entry. It also
        // captures the fixture, whose events list it fills, so it may only run while the test
        // object lives.
        for (Event e : {Event::goldCoinChange, Event::soulStoneChange, Event::jadeCountChange})
            BattleTool::Instance().m_IEventGroup.AddEvent(e, [this, e](EventInfos& infos) {
                const int32_t* v = GetInfo<int32_t>(infos, 0);
                // A payload that is absent or of another type becomes -99999, so the comparison of
                // events fails with a visible number instead of reading through a null pointer.
                events.emplace_back(e, v ? *v : -99999);
            });
    }
    // Kept in the order raised, across all three currencies, so a test can check the sequence as
    // well as the amounts.
    std::vector<std::pair<Event, int32_t>> events;
};

// Compared as a whole vector, so the order counts too: 30509 stands before 30400.
const std::vector<int32_t> kDefaultUnlocks = {30001, 30100, 30200, 30307, 30509, 30400};
} // namespace

// listen() comes before Instance() because the load would raise the event. Gold is already 0 on a
// first start, so clearing it changes nothing and must stay silent.
TEST_F(PlayerInfoManagerTest, FirstStartUnlocksTheDefaultItemsAndSavesWithoutAGoldEvent) {
    listen();
    PlayerInfoManager& m = PlayerInfoManager::Instance();
    EXPECT_EQ(m.m_PlayerInfo.unlockItemIDList, kDefaultUnlocks);
    EXPECT_EQ(m.goldCoin(), 0);
    EXPECT_TRUE(events.empty());
    // Reading the store after a restart shows that the unlocks were saved by the load itself; the
    // test calls no save.
    restart();
    EXPECT_EQ(storedJson()["unlockItemIDList"], kDefaultUnlocks);
}

// Gold is dropped by the load, while soul stones and boss records carry over. A stored record also
// means this is not a first start, so its empty unlock list stays empty.
TEST_F(PlayerInfoManagerTest, LaterStartClearsTheStoredGoldAtOnceAndReadsTheBossRecords) {
    PlayerInfo p;
    p.m_goldCoin = 50;
    p.m_soulStone = 9;
    p.bestBossKillRecord = "1000-300+1001-250";
    store(p.ToJson().dump());
    restart();
    listen();

    PlayerInfoManager& m = PlayerInfoManager::Instance();
    EXPECT_EQ(m.goldCoin(), 0);
    EXPECT_EQ(m.soulStone(), 9);
    EXPECT_TRUE(m.m_PlayerInfo.unlockItemIDList.empty()); // no first-start unlocks
    // The event carries the change, not the new total: 50 stored and 0 afterwards gives -50.
    EXPECT_EQ(events, (std::vector<std::pair<Event, int32_t>>{{Event::goldCoinChange, -50}}));
    // The stored text joins entries with '+', and an entry is map id, '-', fight length:
    // "1001-250" becomes the pair {1001, 250}.
    EXPECT_EQ(m.runtimeBossRecord, (std::vector<std::pair<int32_t, int32_t>>{{1000, 300}, {1001, 250}}));
    restart();
    EXPECT_EQ(storedJson()["m_goldCoin"], 0);
}

// Text that cannot be used as a record must not be lost: it is copied to a numbered file byte for
// byte, and the player gets the same new record as on a first start.
TEST_F(PlayerInfoManagerTest, ADamagedRecordIsKeptAsideAndReplacedByANewOne) {
    // The last entry is valid JSON but an array, so a successful parse is not enough; the record
    // has to be an object.
    const std::string damaged[] = {
        // truncated, garbage, not a record
        R"({"ifFirstBattleOver":true,"curLanguage":1,"m_goldCoin":0,"m_soulStone":25)",
        "\x01\x02 not json ~ ¿?",
        "[25, 3]",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        // Without an empty folder the second pass would find the first pass's damaged-1 file and
        // last good copy, and its backup would not be number 1.
        fs::remove_all(writableDir);
        fs::create_directories(writableDir);
        // The folder was emptied behind the settings, so they are reloaded before the next
        // store().
        eng::Settings::reload();
        store(text);
        restart();
        // Opened after restart() and before Instance(), since the messages wanted here come from
        // the load.
        eng::LogCapture log;

        PlayerInfoManager& m = PlayerInfoManager::Instance();
        EXPECT_TRUE(log.contains(eng::LogLevel::Error, "PlayerInfo does not parse; kept as PlayerInfo.damaged-1.json"));
        EXPECT_EQ(eng::readFile(writableDir / "PlayerInfo.damaged-1.json"), text);
        EXPECT_EQ(m.m_PlayerInfo.unlockItemIDList, kDefaultUnlocks);
        restart();
        EXPECT_EQ(storedJson()["unlockItemIDList"], kDefaultUnlocks);
    }
}

// Covers two depths of damage. First the whole settings file is unreadable, then the file reads
// but the record inside it does not; in both cases the values come from the last good copy, not
// from a new record.
TEST_F(PlayerInfoManagerTest, ADamagedStoreRestartsFromTheLastGoodCopyWithEverythingInIt) {
    PlayerInfo p;
    p.m_soulStone = 40;
    p.m_jade = 6;
    p.unlockItemIDList = {30001, 30200};
    // A setting outside the player record, used to show that the copy restores the whole file.
    eng::Settings::set("MoveUp", "UpArrow");
    store(p.ToJson().dump());
    store(p.ToJson().dump());  // the second replace keeps the first file as the last good copy
    {
        // Written straight to disk because store() would produce a well-formed settings file
        // around the text. Here the outer JSON is cut off as well.
        std::ofstream damaged(writableDir / eng::Settings::fileName(), std::ios::trunc);
        damaged << R"({"PlayerInfo": "{\"m_soulStone\": 40, )";
    }
    restart();
    PlayerInfoManager& m = PlayerInfoManager::Instance();
    EXPECT_EQ(m.soulStone(), 40);
    EXPECT_EQ(m.jadeCount(), 6);
    EXPECT_EQ(m.m_PlayerInfo.unlockItemIDList, (std::vector<int32_t>{30001, 30200}));
    EXPECT_EQ(eng::Settings::getString("MoveUp"), "UpArrow") << "key bindings come back too";

    // The record alone damaged (the file reads): the last good copy's record is taken.
    restart();
    // Going through store() keeps the file itself valid, so only the record inside is broken.
    store("{\"m_soulStone\": ");
    restart();
    eng::LogCapture log;
    EXPECT_EQ(PlayerInfoManager::Instance().soulStone(), 40);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "PlayerInfo does not parse; kept as PlayerInfo.damaged-1.json"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "PlayerInfo restored from the last good copy of the stored settings"));
}

// The load corrects what has a known range and logs the correction. An upgrade level that is too
// high is the exception: it stays in the record and is limited when its value is looked up.
TEST_F(PlayerInfoManagerTest, StoredValuesOutOfRangeAreBroughtIntoRangeAndLogged) {
    nlohmann::ordered_json j = PlayerInfo{}.ToJson();
    j["m_soulStone"] = -5;
    j["m_jade"] = -1;
    j["curLanguage"] = 77;
    j["bgmVolum"] = -3;
    j["effectVolum"] = 4.5;
    j["gLevel_playerHp"] = 2147483647;
    j["gLevel_OdinsBoon"] = -2;
    // Shows both repairs of this list: 9 drops to 2 and -1 rises to 0, then the two entries past
    // the fourth are cut, leaving {2, 0, 1, 1}.
    j["graphicSetting"] = {9, -1, 1, 1, 5, 5};
    j["unlockItemIDList"] = {30001, 30001, 30200};
    // The 100000-byte key is over the 256-byte limit and goes; of the two equal keys one remains.
    j["gameStoryEvent"] = {std::string(100000, 'k'), "FairyRescued", "FairyRescued"};
    store(j.dump());
    restart();
    eng::LogCapture log;
    const PlayerInfo& p = PlayerInfoManager::Instance().m_PlayerInfo;
    EXPECT_EQ(p.m_soulStone, 0);
    EXPECT_EQ(p.m_jade, 0);
    EXPECT_EQ(p.curLanguage, LanguageConfig::LanguageType::Chinese);
    EXPECT_EQ(p.bgmVolum, 0.f);
    EXPECT_EQ(p.effectVolum, 1.f);
    EXPECT_EQ(p.gLevel_playerHp, 2147483647) << "a level above its list stays; it is capped where it is used";
    // The huge level reads the last entry of the list, and the maximum check agrees with it.
    EXPECT_EQ(p.GetPlayerMaxHp(), GlobalValuePropertyConfig::config().hpLevelUpList.back());
    EXPECT_TRUE(p.IfMaxPlayerMaxHp());
    EXPECT_EQ(p.gLevel_OdinsBoon, 1);
    EXPECT_EQ(p.graphicSetting, (std::vector<int32_t>{2, 0, 1, 1}));
    EXPECT_EQ(p.unlockItemIDList, (std::vector<int32_t>{30001, 30200}));
    EXPECT_EQ(p.gameStoryEvent, (std::vector<std::string>{"FairyRescued"}));
    // Listed as fragments because contains() is enough here; the loop prints the line that was not
    // found.
    for (const char* line : {"PlayerInfo: m_soulStone -5 is out of range; 0 is used", "PlayerInfo: curLanguage 77 is not a language",
                             "PlayerInfo: bgmVolum -3 is out of range; 0 is used", "PlayerInfo: gLevel_OdinsBoon -2 is out of range; 1 is used",
                             "PlayerInfo: graphicSetting holds 6 levels; the first 4 are kept",
                             "PlayerInfo: 1 story keys longer than 256 bytes are dropped",
                             "PlayerInfo: unlockItemIDList held 1 repeated entries; dropped"})
        EXPECT_TRUE(log.contains(eng::LogLevel::Warning, line)) << line;
    restart();
    EXPECT_EQ(storedJson()["m_soulStone"], 0) << "the load saves what it brought into range";
}

// Whole numbers written as floats and a currency beyond the 32-bit range: every value is kept
// (or its nearest in range) through the load and the saves that follow it, in the stored record
// and in its last good copy; nothing is refused, so no damaged copy is made.
TEST_F(PlayerInfoManagerTest, FieldsWrittenAsFloatsOrBeyondRangeKeepTheirValuesThroughTheSaves) {
    // 5000000000 does not fit 32 bits, so it ends as 2147483647, while 30001.0 is a whole number
    // and is kept as 30001.
    const std::string text = R"({"m_soulStone": 250.0, "gLevel_playerHp": 4.0, "killBossBounty": 40.0,
        "m_jade": 5000000000, "unlockItemIDList": [30001.0, 30200]})";
    store(text);
    restart();
    eng::LogCapture log;
    PlayerInfoManager& m = PlayerInfoManager::Instance();
    m.AddSoulStone(0);  // a second save: the first one's file becomes the last good copy
    const auto check = [](const nlohmann::ordered_json& j) {
        EXPECT_EQ(j["m_soulStone"], 250);
        EXPECT_EQ(j["gLevel_playerHp"], 4);
        EXPECT_EQ(j["killBossBounty"], 40);
        EXPECT_EQ(j["m_jade"], std::numeric_limits<int32_t>::max());
        EXPECT_EQ(j["unlockItemIDList"], (std::vector<int32_t>{30001, 30200}));
    };
    check(m.m_PlayerInfo.ToJson());
    check(storedJson());
    // The copy lags one save behind the store. Only after the second save does it hold a corrected
    // record, which is why it can be checked against the same values.
    const auto lastGood = eng::Settings::lastGood(PlayerInfoManager::StoredKey);
    ASSERT_TRUE(lastGood);
    check(nlohmann::ordered_json::parse(*lastGood));
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "PlayerInfo: m_jade 5000000000 is out of range; 2147483647 is used"));
    EXPECT_FALSE(log.contains("refused"));
    EXPECT_FALSE(fs::exists(writableDir / "PlayerInfo.damaged-1.json"));
}

// A field the reader refuses (a text where a number goes, a fraction of a level) takes the new
// record's value, but the record as read is kept first as a damaged copy, before any save can
// reach the last good copy. A clean record keeps none.
TEST_F(PlayerInfoManagerTest, ARecordWithARefusedFieldIsKeptAsReadBeforeAnySave) {
    // Two kinds of refusal: m_jade and gLevel_playerHp fall back to the new record's 0 and 1,
    // while the list loses just its bad entry and keeps 30001.
    const std::string text = R"({"m_soulStone": 30, "m_jade": "many", "gLevel_playerHp": 2.5, "unlockItemIDList": [30001, "x"]})";
    store(text);
    restart();
    eng::LogCapture log;
    PlayerInfoManager& m = PlayerInfoManager::Instance();
    EXPECT_EQ(m.soulStone(), 30);
    EXPECT_EQ(m.jadeCount(), 0);
    EXPECT_EQ(m.m_PlayerInfo.gLevel_playerHp, 1);
    EXPECT_EQ(m.m_PlayerInfo.unlockItemIDList, std::vector<int32_t>{30001});
    EXPECT_EQ(eng::readFile(writableDir / "PlayerInfo.damaged-1.json"), text);
    // The names follow the order of the fields in PlayerInfo, not the order in the stored text,
    // where gLevel_playerHp comes before the list.
    EXPECT_TRUE(log.contains(eng::LogLevel::Error,
                             "PlayerInfo: m_jade, unlockItemIDList, gLevel_playerHp refused; the record as read is kept as "
                             "PlayerInfo.damaged-1.json"));
    m.AddSoulStone(1);
    m.AddJade(1);
    EXPECT_EQ(eng::readFile(writableDir / "PlayerInfo.damaged-1.json"), text) << "the saves leave it";

    // The saved record is clean: the next start keeps no copy of it.
    restart();
    // 30 from the stored record plus the 1 added above, so the good field of a partly refused
    // record lives on.
    EXPECT_EQ(PlayerInfoManager::Instance().soulStone(), 31);
    EXPECT_FALSE(fs::exists(writableDir / "PlayerInfo.damaged-2.json"));
    // Nor does ReadData of a clean record; one with a refused field is kept again.
    PlayerInfoManager::Instance().ReadData();
    EXPECT_FALSE(fs::exists(writableDir / "PlayerInfo.damaged-2.json"));
    // No restart here: ReadData alone must make the backup. damaged-1 is taken, so the copy gets
    // number 2.
    store(R"({"m_soulStone": "lots"})");
    PlayerInfoManager::Instance().ReadData();
    EXPECT_EQ(eng::readFile(writableDir / "PlayerInfo.damaged-2.json"), R"({"m_soulStone": "lots"})");
}

TEST_F(PlayerInfoManagerTest, BoughtLevelsSurviveAStartWithoutTheGlobalValues) {
    // The levels are read against the lists of the global-values asset; a start where that asset
    // is missing or refused must neither lower them in memory nor write them lowered.
    const std::vector<std::pair<const char*, std::string>> cases = {{"missing", ""}, {"refused", "{ not json"}};
    // The levels are all above the new record's 1, so a reset or a lowering to an empty list would
    // show.
    nlohmann::ordered_json j = PlayerInfo{}.ToJson();
    j["gLevel_AgentiaCount"] = 3;
    j["gLevel_playerHp"] = 4;
    j["gLevel_FairyAttackSpeed"] = 2;
    j["gLevel_OdinsBoon"] = 5;
    for (const auto& [name, content] : cases) {
        useDataFolder();
        // Empty content stands for the missing asset: no file is written in that pass.
        if (!content.empty()) writeResource("GlobalValuePropertyConfig.json", content);
        // The global values are held between uses, so they are reset to make this pass read the
        // folder just set up.
        GlobalValuePropertyConfig::ResetConfig();
        store(j.dump());
        restart();
        const PlayerInfo& p = PlayerInfoManager::Instance().m_PlayerInfo;
        EXPECT_EQ(p.gLevel_AgentiaCount, 3) << name;
        EXPECT_EQ(p.gLevel_playerHp, 4) << name;
        EXPECT_EQ(p.gLevel_FairyAttackSpeed, 2) << name;
        EXPECT_EQ(p.gLevel_OdinsBoon, 5) << name;
        EXPECT_EQ(p.GetPlayerMaxHp(), 0) << name << ": no list, no value";
        const nlohmann::ordered_json saved = storedJson();
        // The stored text is checked apart from memory, because a lowered level written by the
        // load would be lost for later starts even once the asset is back.
        EXPECT_EQ(saved["gLevel_playerHp"], 4) << name << ": the load's save keeps the bought level";
        EXPECT_EQ(saved["gLevel_OdinsBoon"], 5) << name;
    }
}

// A bounty found in the record is live again after the load: one killBoss pays twice the stake and
// sets it to 0. For example 7 stones with a stake of 200 become 7 + 400 = 407.
TEST_F(PlayerInfoManagerTest, AKeptBossBountyPaysWithinTheRangeOfSoulStones) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        int32_t stake, stones, expectStake, expectStones;
    };
    // kMaxStake is 1073741823, the largest stake whose double (2147483646) still fits 32 bits. A
    // larger stored stake is lowered to it, and 2147483646 + 5 stops at 2147483647 instead of
    // wrapping.
    const Case cases[] = {
        {"an ordinary stake", 200, 7, 200, 407},
        {"the largest stake", BossBounty::kMaxStake, 0, BossBounty::kMaxStake, kMax - 1},
        {"a stake whose double does not count", kMax, 0, BossBounty::kMaxStake, kMax - 1},
        {"a sum past the top", kMax, 5, BossBounty::kMaxStake, kMax},
    };
    for (const Case& c : cases) {
        nlohmann::ordered_json j = PlayerInfo{}.ToJson();
        j["killBossBounty"] = c.stake;
        j["m_soulStone"] = c.stones;
        store(j.dump());
        // Handlers from the pass before are cleared first, so that one killBoss pays one bounty.
        BattleTool::Instance().m_GameEventGroup.ClearEvent();
        restart();
        // This load has to happen before the dispatch below, or nothing would be there to pay the
        // bounty.
        PlayerInfoManager& m = PlayerInfoManager::Instance();
        EXPECT_EQ(m.m_PlayerInfo.killBossBounty, c.expectStake) << c.name;
        BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::killBoss);
        EXPECT_EQ(m.soulStone(), c.expectStones) << c.name;
        EXPECT_EQ(m.m_PlayerInfo.killBossBounty, 0) << c.name;
    }
}

TEST_F(PlayerInfoManagerTest, AStakeIsBoundedAndANonPositiveOneBuysNothing) {
    PlayerInfoManager& m = PlayerInfoManager::Instance();
    // Set directly in the record, past AddSoulStone, so there is no save or event and the balance
    // starts at the very top.
    m.m_PlayerInfo.m_soulStone = std::numeric_limits<int32_t>::max();
    BossBounty::Stake(0);
    BossBounty::Stake(-50);
    EXPECT_FALSE(BossBounty::Running());
    EXPECT_EQ(m.soulStone(), std::numeric_limits<int32_t>::max());
    // Asks for 2147483647 but only 1073741823 is taken, which leaves 1073741824 stones. The win
    // then pays 2147483646, and the sum is held at the 32-bit maximum.
    BossBounty::Stake(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(m.m_PlayerInfo.killBossBounty, BossBounty::kMaxStake);
    EXPECT_EQ(m.soulStone(), std::numeric_limits<int32_t>::max() - BossBounty::kMaxStake);
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::killBoss);
    EXPECT_EQ(m.soulStone(), std::numeric_limits<int32_t>::max());
}

// The backup takes the next free number, so an earlier damaged record stays readable after a later
// one.
TEST_F(PlayerInfoManagerTest, ASecondDamagedRecordDoesNotOverwriteTheFirstBackup) {
    store("{broken");
    restart();
    // Called only for its side effect: the load on first use is what makes the backup.
    PlayerInfoManager::Instance();
    store("{broken again");
    restart();
    PlayerInfoManager::Instance();
    EXPECT_EQ(eng::readFile(writableDir / "PlayerInfo.damaged-1.json"), "{broken");
    EXPECT_EQ(eng::readFile(writableDir / "PlayerInfo.damaged-2.json"), "{broken again");
}

TEST_F(PlayerInfoManagerTest, BossRecordsThatDoNotParseAreSkipped) {
    PlayerInfo p;
    // Split at '+', the six unreadable entries are "abc", the empty one, "1001-", "-5", "1002-7-1"
    // and "1003-x". The entry "1000-100" parses but repeats a map, so it is reported separately.
    p.bestBossKillRecord = "1000-300+abc++1001-+-5+1002-7-1+1003-x+1000-100+1004-40";
    store(p.ToJson().dump());
    restart();
    eng::LogCapture log;
    PlayerInfoManager& m = PlayerInfoManager::Instance();
    // The first entry of a map wins on load even though 100 is shorter than 300; choosing the
    // shorter fight is the work of TrySetBossKillRecord, not of the parser.
    EXPECT_EQ(m.runtimeBossRecord, (std::vector<std::pair<int32_t, int32_t>>{{1000, 300}, {1004, 40}}));
    EXPECT_EQ(log.count("a record that does not parse is skipped"), 6u);
    EXPECT_TRUE(log.contains("a second record of map 1000 is skipped"));
}

TEST_F(PlayerInfoManagerTest, BossRecordsKeepTheShorterFightAndSaveInTableOrder) {
    PlayerInfoManager& m = PlayerInfoManager::Instance();
    eng::LogCapture log;
    m.SaveBossRecord();
    EXPECT_EQ(storedJson()["bestBossKillRecord"], "");
    EXPECT_TRUE(log.contains("SaveBossRecord->"));

    // The fight length comes first and the map id second, the reverse of the stored "map-length"
    // text.
    EXPECT_TRUE(m.TrySetBossKillRecord(300, 1001));
    EXPECT_TRUE(m.TrySetBossKillRecord(500, 1000));
    EXPECT_FALSE(m.TrySetBossKillRecord(300, 1001)); // equal: kept as it was
    EXPECT_FALSE(m.TrySetBossKillRecord(900, 1000));
    EXPECT_TRUE(m.TrySetBossKillRecord(250, 1001));
    EXPECT_EQ(m.TryGetBossKillRecord(1001), 250);
    // -1 is the answer for a map without a record.
    EXPECT_EQ(m.TryGetBossKillRecord(1100), -1);
    EXPECT_EQ(storedJson()["bestBossKillRecord"], ""); // TrySet does not save
    m.SaveBossRecord();
    // Entries keep the order in which their maps were first set. Map 1001 came first, and its
    // improvement from 300 to 250 replaced the value in place.
    EXPECT_EQ(storedJson()["bestBossKillRecord"], "1001-250+1000-500");
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "SaveBossRecord->1001-250+1000-500"));
}

TEST_F(PlayerInfoManagerTest, CurrencyChangesRaiseTheirEventsAndSoulStonesAndJadeSave) {
    PlayerInfoManager& m = PlayerInfoManager::Instance();
    listen();
    // Text that no save would produce: as long as it is still there, nothing has been saved. It is
    // stored after Instance(), so the load does not meet it.
    store("sentinel");
    m.AddGoldCoin(30, false);
    m.AddGoldCoin(-5, false);
    EXPECT_EQ(m.goldCoin(), 25);
    EXPECT_EQ(stored(), "sentinel"); // gold alone does not save

    m.AddSoulStone(7);
    EXPECT_EQ(storedJson()["m_soulStone"], 7);
    EXPECT_EQ(storedJson()["m_goldCoin"], 25); // reaches the store with the next save
    // Spending is not stopped at 0 here; a negative balance is stored as it is and only a later
    // load raises it to 0.
    m.AddJade(-2);
    EXPECT_EQ(m.jadeCount(), -2);
    EXPECT_EQ(storedJson()["m_jade"], -2);
    // Unlike AddGoldCoin this saves, and it raises the event with the whole balance as a loss: 30
    // - 5 = 25, so -25.
    m.clearGoldCoin();
    EXPECT_EQ(storedJson()["m_goldCoin"], 0);

    EXPECT_EQ(events, (std::vector<std::pair<Event, int32_t>>{{Event::goldCoinChange, 30},
                                                              {Event::goldCoinChange, -5},
                                                              {Event::soulStoneChange, 7},
                                                              {Event::jadeCountChange, -2},
                                                              {Event::goldCoinChange, -25}}));
}

// A positive change shows a floating text at the player and plays a sound; zero or less writes a
// line in the recorder, without a sound.
TEST_F(PlayerInfoManagerTest, CurrencyTipsShowGainsAtThePlayerWithTheirSoundAndLossesInTheRecord) {
    ASSERT_TRUE(startSound());
    LanguageConfig::instance().LoadLanguageTable();
    auto hudObject = eng::Object::create("HUD");
    auto* hud = hudObject->addComponent<FakeHud>();
    // The tips find the HUD through this static pointer, so it must be set before the first
    // currency change.
    BattleUIManager::instance = hud;
    auto player = std::make_shared<Avatar>();
    player->m_go = eng::Object::create("Player");
    auto* agent = player->m_go->addComponent<KernoAgentSpace::KernoAvatarAgent>();
    player->m_agent = agent;
    eng::Object* pivot = eng::Object::create("Hp");
    pivot->setParent(player->m_go.get());
    // A child separate from the player's root, so the target check can tell the two apart.
    agent->m_HpPivot = pivot;
    BattleTool::Instance().MainAvatar = player.get();
    PlayerInfoManager& m = PlayerInfoManager::Instance();
    m.m_PlayerInfo.effectVolum = 0.4f;

    m.AddGoldCoin(10, false); // no tips asked
    EXPECT_TRUE(hud->texts.empty());
    m.AddGoldCoin(10, true);
    m.AddGoldCoin(-4, true);
    // Zero counts as no gain, so it appears in the recorder as a loss of 0.
    m.AddSoulStone(0);
    m.AddJade(3);

    // ASSERT rather than EXPECT, because the checks below index both entries.
    ASSERT_EQ(hud->texts.size(), 2u);
    EXPECT_EQ(hud->texts[0].info, "获得[金币x10]");
    EXPECT_EQ(hud->texts[0].target, pivot) << "gains stand at the hit-point pivot, not the model's root";
    EXPECT_EQ(hud->texts[1].target, pivot);
    EXPECT_EQ(hud->texts[0].type, TextInfoType::commonTips);
    EXPECT_FLOAT_EQ(hud->texts[0].duration, 0.6f);
    EXPECT_EQ(hud->texts[1].info, "获得[玉石x3]");
    // The amount is written without its sign: a change of -4 reads as x4, the wording already says
    // it is a loss.
    EXPECT_EQ(hud->records, (std::vector<std::string>{"失去[金币x4]", "失去[魂石x0]"}));

    const GlobalSoundEffectConfig& sounds = GlobalSoundEffectConfig::config();
    std::vector<std::string> played;
    for (GameAudioSource* s : AudioManager::Instance()->SoundSourcePlayingQueue) {
        ASSERT_NE(s->source()->clip(), nullptr);
        played.push_back(s->source()->clip()->path());
        EXPECT_FLOAT_EQ(s->volum, 0.4f);
    }
    // Two sounds for five changes: the gold gain without tips and both losses play none.
    EXPECT_EQ(played, (std::vector<std::string>{sounds.goldGet, sounds.jadeGet}));
}

TEST_F(PlayerInfoManagerTest, UnlocksAndStoryKeysAreAddedOnceAndOnlyAddingSaves) {
    PlayerInfoManager& m = PlayerInfoManager::Instance();
    store("sentinel");
    m.UnlockNewItem(30001); // already unlocked at the first start
    m.AddGameStoryEvent("FirstEnterGame");
    EXPECT_TRUE(m.IfGameStoryEventHappend("FirstEnterGame"));
    EXPECT_FALSE(m.IfGameStoryEventHappend("BackToHome"));
    EXPECT_EQ(storedJson()["gameStoryEvent"], std::vector<std::string>{"FirstEnterGame"});

    store("sentinel");
    m.AddGameStoryEvent("FirstEnterGame");
    // 30400 is among the default unlocks, so this is a repeat like the story key above it.
    m.UnlockNewItem(30400);
    EXPECT_EQ(stored(), "sentinel");
    m.UnlockNewItem(31000);
    EXPECT_EQ(storedJson()["unlockItemIDList"].back(), 31000);
    EXPECT_EQ(m.m_PlayerInfo.gameStoryEvent.size(), 1u);
}

// Four instructions have a slot, with dodge using attackModelID_d. The ids 101 to 104 differ, so a
// value in the wrong slot would show.
TEST_F(PlayerInfoManagerTest, AttackModelsGoToTheirInstructionsSlotAndEveryCallSaves) {
    PlayerInfoManager& m = PlayerInfoManager::Instance();
    const std::pair<InputInstruct, const char*> slots[] = {{InputInstruct::attack_a, "attackModelID_a"},
                                                           {InputInstruct::attack_b, "attackModelID_b"},
                                                           {InputInstruct::attack_c, "attackModelID_c"},
                                                           {InputInstruct::dodge, "attackModelID_d"}};
    int id = 100;
    for (auto [instruct, key] : slots) {
        m.SaveAttackModel(++id, instruct);
        EXPECT_EQ(storedJson()[key], id) << key;
    }
    store("sentinel");
    // any_a has no slot. The save still happens, which shows in that "sentinel" is replaced by a
    // record that parses, with the earlier ids unchanged.
    m.SaveAttackModel(999, InputInstruct::any_a);
    auto j = storedJson(); // saved, with nothing stored for the other instruction
    EXPECT_EQ(j["attackModelID_a"], 101);
    EXPECT_EQ(j["attackModelID_d"], 104);
}

// Deleting leaves a stored record with an empty unlock list. The next start finds that record,
// does not count as a first start, and so does not add the default unlocks.
TEST_F(PlayerInfoManagerTest, DeletAllStartsANewRecordThatTheNextStartKeeps) {
    PlayerInfoManager& m = PlayerInfoManager::Instance();
    m.m_PlayerInfo.gLevel_playerHp = 4;
    m.AddSoulStone(80);
    m.TrySetBossKillRecord(300, 1000);
    m.SaveBossRecord();

    PlayerInfoManager::DeletAll();
    // m is still used after the call: DeletAll replaces the record within the live manager.
    EXPECT_TRUE(m.m_PlayerInfo.unlockItemIDList.empty());
    EXPECT_EQ(m.m_PlayerInfo.gLevel_playerHp, 1);
    EXPECT_EQ(m.soulStone(), 0);
    // The boss records are also held outside the record, in runtimeBossRecord. If that list were
    // not emptied too, this call would write "1000-300" back.
    m.SaveBossRecord(); // the deleted records stay deleted
    EXPECT_EQ(storedJson()["bestBossKillRecord"], "");

    restart();
    EXPECT_TRUE(PlayerInfoManager::Instance().m_PlayerInfo.unlockItemIDList.empty());
}

TEST_F(PlayerInfoManagerTest, ChangedCurrenciesSurviveARestart) {
    PlayerInfoManager::Instance().AddSoulStone(120);
    PlayerInfoManager::Instance().AddJade(2);
    PlayerInfoManager::Instance().AddGoldCoin(40, false);
    restart();
    PlayerInfoManager& m = PlayerInfoManager::Instance();
    EXPECT_EQ(m.soulStone(), 120);
    EXPECT_EQ(m.jadeCount(), 2);
    EXPECT_EQ(m.goldCoin(), 0); // gold lives for one run
    EXPECT_EQ(m.m_PlayerInfo.unlockItemIDList, kDefaultUnlocks);
}

// Unlike a start, ReadData on unreadable text does not fall back to a new record; what is in
// memory stays, here 5 jade.
TEST_F(PlayerInfoManagerTest, ReadDataReplacesTheRecordUnlessTheStoredTextIsDamaged) {
    PlayerInfoManager& m = PlayerInfoManager::Instance();
    PlayerInfo p;
    p.m_jade = 5;
    store(p.ToJson().dump());
    m.ReadData();
    EXPECT_EQ(m.jadeCount(), 5);

    store("{oops");
    eng::LogCapture log;
    m.ReadData();
    EXPECT_EQ(m.jadeCount(), 5);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "PlayerInfo does not parse"));
}

TEST_F(PlayerInfoManagerTest, TheLanguageTableKeepsItsLanguageInTheProfile) {
    PlayerInfo p;
    p.curLanguage = LanguageConfig::LanguageType::English;
    store(p.ToJson().dump());
    restart();
    int announced = 0;
    // The lambda counts into a local by reference, so it is valid only within this test.
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::LanguageChange, [&](EventInfos&) { ++announced; });

    LanguageConfig& language = LanguageConfig::instance();
    language.LoadLanguageTable(); // the first use of the profile loads it
    EXPECT_EQ(language.CurLanguage(), LanguageConfig::LanguageType::English);
    EXPECT_EQ(language.GetText("Jade"), "Jade");

    language.ChangeLanguage(LanguageConfig::LanguageType::Russian);
    // The second call asks for the language already set, so it must not announce again.
    language.ChangeLanguage(LanguageConfig::LanguageType::Russian);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(PlayerInfoManager::Instance().m_PlayerInfo.curLanguage, LanguageConfig::LanguageType::Russian);
    PlayerInfoManager::Instance().SaveData();
    EXPECT_EQ(storedJson()["curLanguage"], 2);
}

// Volumes change in memory only, so quitting is what stores them. The first restart() without
// SaveOnQuit shows the loss, the second with it shows the value kept.
TEST_F(PlayerInfoManagerTest, QuittingSavesWhatChangedWithoutASaveAndMakesNoProfileOfItsOwn) {
    PlayerInfoManager::SaveOnQuit();  // nothing loaded the profile: nothing is written
    EXPECT_TRUE(stored().empty());

    PlayerInfoManager::Instance().m_PlayerInfo.bgmVolum = 0.25f;
    restart();
    EXPECT_FLOAT_EQ(PlayerInfoManager::Instance().m_PlayerInfo.bgmVolum, 1.f) << "a volume alone does not save";

    PlayerInfoManager::Instance().m_PlayerInfo.bgmVolum = 0.25f;
    PlayerInfoManager::SaveOnQuit();
    restart();
    EXPECT_FLOAT_EQ(PlayerInfoManager::Instance().m_PlayerInfo.bgmVolum, 0.25f);
}
