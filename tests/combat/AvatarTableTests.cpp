/*
 * Checks the avatar table and what is built from it. Some tests parse hand-written rows or take
 * the table away, to see which errors are logged and what the player is told. Others load the
 * shipped table and follow its rows to templates, configs, names and finished avatars. The table
 * is a singleton, so rows must be loaded before an avatar is asked for. The pack and template
 * caches must be dropped whenever a test changes the packs beneath them.
 */
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/config/AvatarAnimationGroup.h"
#include "combat/config/AvatarConfig.h"
#include "combat/config/AvatarDataBase.h"
#include "core/GameFixture.h"
#include "progression/profile/PlayerInfoManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "core/language/LanguageConfig.h"
#include "core/resource/ResPackPathConfig.h"
#include "core/resource/ResourcesManager.h"
#include "core/resource/ResPackUtility.h"
#include "engine/base/Paths.h"
#include "engine/resource/PackFolders.h"
#include "engine/resource/PackWriter.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <fstream>

#include <string>

namespace fs = std::filesystem;

namespace {
class AvatarTableTest : public GameFixture {
protected:
    // Rows live in a singleton that outlasts a test, so they are cleared both before and after to
    // keep tests independent of their order.
    void SetUp() override {
        GameFixture::SetUp();
        table().avatarPropertyConfigDic.clear();
    }
    void TearDown() override {
        table().avatarPropertyConfigDic.clear();
        GameFixture::TearDown();
    }
    static GameAvatarValueConfig& table() { return GameAvatarValueConfig::instance(); }
    // The first paragraph of the start-problem screen, empty when it is not shown.
    static std::string startProblem() {
        eng::Object* screen = eng::Object::find("StartProblem");
        auto* text = screen ? screen->findChild("Message")->getComponent<eng::ui::Text>() : nullptr;
        // Without a line break, find returns npos and substr gives the whole text, so a message of
        // one paragraph works too.
        return text ? text->text().substr(0, text->text().find("\n")) : std::string();
    }
    // Gives null for an id that has no row, which the tests use to show that a line was skipped.
    static const AvatarPropertyConfig* row(int id) {
        const AvatarPropertyConfig* r = nullptr;
        table().TryGetAvatarPropertyConfig(id, r);
        return r;
    }
};

// Twenty-one columns. A data line must fill them in this order; the tests append their rows
// directly, as the header brings its own line end.
const char* const kHeader = "id,avaName,modelPath,baseHp,baseAttack,constanceToughness,armor,armorPenetration,"
                            "magicResistance,magicPenetration,Mass,PhysicalStrength,PhysicalStrengthRecoverSpeed,"
                            "MoveSpeed,MoveAnimationSpeed,CommonBehaviorFadeTime,avatarCViewRange,"
                            "avatarhostileBalanceDistance,avatarhostileUpSpeed,avatarhostileDownSpeed,minAttackInterval\r\n";
} // namespace

TEST_F(AvatarTableTest, RowsAreReadByTheTableRuleAndBadLinesAreLoggedAndSkipped) {
    // Lines are counted from the header as 0, so the numbers beside the rows are the ones the log
    // must name. The second row stops after 15 of the 21 fields, and the third has the letter O in
    // its hit points.
    std::string text = std::string(kHeader) +
                       "1100,Hero,Avatar/Hero,200,20,0,5,1,2,3,60,100.5,35.25,450,1,0.15,15,14,13,12,2.5\r\n" // 1
                       "2001,Grunt,Avatar/Grunt,120,14,30,5,0,0,0,70,100,20,260,1\r\n"                        // 2: short
                       "2002,Runner,Avatar/Runner,7O,9,0,0,0,0,0,50,100,20,420,1,0.15,16,2,18,10,1.2\r\n"     // 3: 7O
                       "1100,Copy,Avatar/Copy,1,1,0,0,0,0,0,1,1,1,1,1,1,1,1,1,1,1\r\n"                         // 4: repeat
                       "\r\n"                                                                                  // 5: empty
                       "2003,Slinger,Avatar/Slinger,80,11,0,0,0,5,0,55,100,20,240,1,0.2,18,7,12,10,2.4\r\n";   // 6
    eng::LogCapture log;
    table().ParseTable(text);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "GameAvatarValueConfig数据错误->2"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "GameAvatarValueConfig数据错误->3"));
    // A repeated id is reported by the id, not by its line number as the other errors are.
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "GameAvatarValueConfig have same item->1100"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "GameAvatarValueConfig数据错误->5"));
    // Six lines went in; the short, misspelt, repeated and empty ones drop out, leaving 1100 and
    // 2003. A bad line does not stop the reading of those after it.
    EXPECT_EQ(table().avatarPropertyConfigDic.size(), 2u);
    EXPECT_EQ(row(2001), nullptr);
    EXPECT_EQ(row(2002), nullptr);
    ASSERT_NE(row(2003), nullptr);

    const AvatarPropertyConfig& hero = *row(1100);
    EXPECT_EQ(hero.avaName, "Hero"); // the first row of a repeated id wins
    EXPECT_EQ(hero.modelPath, "Avatar/Hero");
    EXPECT_EQ(hero.baseHp, 200);
    EXPECT_EQ(hero.armorPenetration, 1);
    EXPECT_EQ(hero.magicPenetration, 3);
    EXPECT_FLOAT_EQ(hero.Mass, 60.f);
    EXPECT_FLOAT_EQ(hero.PhysicalStrength, 100.5f);
    EXPECT_FLOAT_EQ(hero.PhysicalStrengthRecoverSpeed, 35.25f);
    EXPECT_FLOAT_EQ(hero.MoveSpeed, 450.f);
    EXPECT_FLOAT_EQ(hero.CommonBehaviorFadeTime, 0.15f);
    EXPECT_FLOAT_EQ(hero.avatarhostileBalanceDistance, 14.f);
    EXPECT_FLOAT_EQ(hero.avatarhostileDownSpeed, 12.f);
    EXPECT_FLOAT_EQ(hero.minAttackInterval, 2.5f);
    EXPECT_EQ(table().GatBaseHp(1100), 200);
    // An unknown id gives 0 hit points, so callers cannot tell it from a row that holds 0.
    EXPECT_EQ(table().GatBaseHp(9999), 0);
}

TEST_F(AvatarTableTest, AMissingTableIsLoggedAndTheGameStartGoesOnWithoutAPlayer) {
    useDataFolder();
    // A good row is put in first, so the failed load below can be seen to remove it.
    table().ParseTable(std::string(kHeader) + "1100,Hero,Avatar/Hero,200,20,0,5,1,2,3,60,100,35,450,1,0.15,15,14,13,12,2\r\n");
    eng::LogCapture log;
    bool calledBack = false;
    eng::TaskHost host;
    // The callback has to come even when loading fails, because the game start waits for it. It is
    // checked without a further step, so the task must finish inside this call.
    host.start(table().InitGameAvatarValueConfig([&] { calledBack = true; }));
    EXPECT_TRUE(calledBack);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "CSV file is not assigned in the inspector."));
    EXPECT_TRUE(table().avatarPropertyConfigDic.empty()); // the old rows do not linger

    BattleManager* manager = makeManager();
    bool refreshed = false;
    // The callback also runs when no player can be made, with null, so whoever passes one has to
    // check the pointer.
    BattleTool::Instance().RefreshPlayer({0, 0, 0}, [&](Avatar* a) {
        refreshed = true;
        EXPECT_EQ(a, nullptr);
    });
    EXPECT_TRUE(refreshed);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "GameAvatarValueConfig donot have->1100"));
    steps(2);
    EXPECT_TRUE(battle(manager).m_avatarObjectList.empty());
    // No player can be made: the player is told what failed, on the plain screen.
    EXPECT_EQ(startProblem(), "The game cannot start: the player (avatar 1100) cannot be made: the avatar table "
                              "GlobalConfig/GameAvatarValueConfig has no rows.");
    // Input is off while the problem screen is shown.
    EXPECT_FALSE(ExternalInput::Instance().enable);
}

// A player template that the writable folder's pack refuses gives way to the shipped player;
// a shipped avatar pack that is damaged leaves no player, and the plain screen says so.
TEST_F(AvatarTableTest, ARefusedPlayerTemplateGivesWayToTheShippedOneAndABrokenShippedOneIsShown) {
    ASSERT_TRUE(table().LoadTable());
    BattleManager* manager = makeManager();
    // A pack at this relative path in the writable folder is tried ahead of the shipped pack of
    // the same name.
    const fs::path copy = eng::PackFolders::writableFolder() / "avatar_root/lowpoly.u";
    // Three ways to be refused: a template that contains itself and would nest without end, a
    // number where the config's path belongs, and text that does not parse.
    const char* refused[] = {
        R"({"name": "Avatar_Player", "children": [{"template": "Avatar_Player"}]})",
        R"({"name": "Avatar_Player", "components": [{"type": "KernoAvatarAgent", "m_config": 7}]})",
        "not json",
    };
    for (const char* tpl : refused) {
        SCOPED_TRACE(tpl);
        // Without dropping the opened packs and pooled templates, a later round could reuse what
        // the round before had loaded and not read the new copy.
        Utility::ResPackUtility::Reset();
        ResourcesManager::instance().ClearAvatarPool();
        eng::PackWriter pack;
        pack.add("Avatar_Player.tpl", eng::AssetKind::Template, tpl);
        ASSERT_TRUE(pack.write(copy));
        eng::LogCapture log;
        Avatar* player = nullptr;
        BattleTool::Instance().RefreshPlayer({0, 0, 0}, [&](Avatar* a) { player = a; });
        ASSERT_TRUE(player);
        EXPECT_TRUE(player->agent() && player->agent()->m_config);
        EXPECT_TRUE(log.contains(eng::LogLevel::Error, "the writable folder's avatar_root/lowpoly.u: Avatar_Player.tpl "
                                                       "was refused; the shipped one is used"));
        EXPECT_EQ(startProblem(), "");
    }

    // The shipped pack cut short (and no copy in the writable folder).
    fs::remove(copy);
    const fs::path shipped = writableDir / "shipped-packs";
    fs::create_directories(shipped / "avatar_root");
    fs::copy_file(eng::PackFolders::dataFolder() / "PackManifest", shipped / "PackManifest");
    auto bytes = eng::readFile(eng::PackFolders::dataFolder() / "avatar_root/lowpoly.u");
    ASSERT_TRUE(bytes);
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the folder is switched.
    std::ofstream(shipped / "avatar_root/lowpoly.u", std::ios::binary) << bytes->substr(0, bytes->size() / 2);
    eng::PackFolders::setDataFolder(shipped);
    Utility::ResPackUtility::Reset();
    ResourcesManager::instance().ClearAvatarPool();
    eng::LogCapture log;
    bool refreshed = false;
    BattleTool::Instance().RefreshPlayer({0, 0, 0}, [&](Avatar* a) {
        refreshed = true;
        EXPECT_EQ(a, nullptr);
    });
    // The folder is set back before the checks, so later tests read the real packs whatever the
    // checks find.
    eng::PackFolders::setDataFolder(std::nullopt);
    EXPECT_TRUE(refreshed);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "is damaged and was refused"));
    EXPECT_EQ(startProblem(), "The game cannot start: the player (avatar 1100) cannot be made: its template "
                              "Lowpoly/Avatar_Player cannot be read.");
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "the game cannot start: the player (avatar 1100) cannot be made"));
    (void)manager;
}

// The content the game ships: every avatar it names has a row, a model with its template, a
// name in every language, and the common animation group names every kind.
TEST_F(AvatarTableTest, ShippedAvatarsAreComplete) {
    eng::LogCapture log;
    ASSERT_TRUE(table().LoadTable());
    // The first entry is read just when the check fails, so an empty log does no harm here.
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
    auto& values = GlobalValuePropertyConfig::config();
    ASSERT_NE(row(values.playerID), nullptr);
    ASSERT_NE(row(values.playerRoomNpcID), nullptr);

    auto db = AvatarDataBase::Instance();
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(db->runTimeDic.count(values.playerRoomNpcID));
    EXPECT_GE(db->runTimeDic.size(), 5u);
    LanguageConfig language;
    language.LoadLanguageTable();

    int bosses = 0, enemies = 0;
    // For each row the chain is followed from model path to template, from there to the agent
    // component, and on to the config it names, whose name must equal the row's.
    for (const auto& [id, r] : table().avatarPropertyConfigDic) {
        auto asset = ResourcesManager::instance().LoadAssetGroupSynchronous(r.modelPath, Utility::ResPackPathConfig::path_AB_AvatarRoot);
        ASSERT_TRUE(asset && asset->json()) << id;
        const nlohmann::json* tpl = asset->json().get();
        // Points into the asset's JSON, so the asset has to stay in scope while this is used.
        const nlohmann::json* agent = nullptr;
        for (const auto& c : (*tpl)["components"])
            if (c["type"] == "KernoAvatarAgent") agent = &c;
        ASSERT_NE(agent, nullptr) << id;
        auto config = eng::Resources::load<AvatarConfig>((*agent)["m_config"].get<std::string>());
        ASSERT_NE(config, nullptr) << id;
        EXPECT_EQ(config->AvatarName(), r.avaName) << id;
        // The database must return the same config object for ids other than the player's. The
        // player's own entry is not asked for; its camp alone is checked.
        if (id != values.playerID) {
            EXPECT_EQ(db->GetAvatarConfig(id), config) << id;
            EXPECT_EQ(config->ObjectCamp, Camp::Enemy) << id;
            ++enemies;
            // A boss is recognised here by a toughness of 100 or more, not by a mark in its row.
            if (r.constanceToughness >= 100) ++bosses;
        } else {
            EXPECT_EQ(config->ObjectCamp, Camp::player);
        }
        const TextConfig* name = language.find(r.avaName);
        ASSERT_NE(name, nullptr) << r.avaName;
        // A name whose translation ends in this marker has a text entry but counts as
        // untranslated.
        EXPECT_FALSE(name->English.ends_with("(no English)")) << r.avaName;
        EXPECT_FALSE(name->Russian.ends_with("(no Russian)")) << r.avaName;
    }
    EXPECT_GE(enemies, 5); // the dummy, three kinds of monster and a boss
    EXPECT_GE(bosses, 1);

    auto group = AvatarAnimationGroup::GetAvatarAnimationGroup();
    ASSERT_NE(group, nullptr);
    // The loop takes in both ends and counts through the numbers between them, so a gap in the
    // enum would fail as a missing name.
    for (int t = static_cast<int>(AnimationType::none); t <= static_cast<int>(AnimationType::interact); ++t) {
        auto name = group->GetNameOfAnimation(static_cast<AnimationType>(t));
        ASSERT_TRUE(name.has_value()) << t;
        EXPECT_FALSE(name->empty()) << t;
    }

    // Every row builds its avatar on its model, with the sockets in place and a state for every
    // name of the animation group.
    BattleManager* manager = makeManager();
    // Cleared so that the last check covers just the errors logged while the avatars are built.
    log.clear();
    for (const auto& [id, r] : table().avatarPropertyConfigDic) {
        Avatar* made = nullptr;
        manager->AddAvatar(id, [&](Avatar* a) { made = a; });
        ASSERT_NE(made, nullptr) << id;
        EXPECT_EQ(made->c_Name, r.avaName);
        EXPECT_TRUE(made->agent()->m_HpPivot) << id;
        EXPECT_TRUE(made->agent()->m_bodyFront) << id;
        // The back socket is expected on each model except that of the player's room character,
        // which must not have one.
        EXPECT_EQ(static_cast<bool>(made->agent()->backPivot), id != values.playerRoomNpcID) << id;
        auto* animator = made->m_go->getComponent<eng::Animator>();
        ASSERT_TRUE(animator && animator->controller()) << id;
        for (const auto& block : group->m_AnimationBlock)
            EXPECT_NE(animator->controller()->find(block.animationName), nullptr) << id << " " << block.animationName;
    }
    for (const auto& e : log.entries()) EXPECT_NE(e.level, eng::LogLevel::Error) << e.text;
}

// The shipped player: its row's hit points plus the profile's upgrade, full, with the upgraded stamina.
TEST_F(AvatarTableTest, TheShippedPlayerTakesTheProfilesUpgrades) {
    ASSERT_TRUE(table().LoadTable());
    makeManager();
    Avatar* player = nullptr;
    BattleTool::Instance().RefreshPlayer({0, 0, 0}, [&](Avatar* a) { player = a; });
    ASSERT_NE(player, nullptr);
    auto& info = PlayerInfoManager::Instance().m_PlayerInfo;
    int base = row(GlobalValuePropertyConfig::config().playerID)->baseHp;
    // The profile's value is added to the row's hit points, whereas the stamina below is the
    // profile's value alone. Both start full.
    EXPECT_EQ(player->m_property->MaxHp, base + info.GetPlayerMaxHp());
    EXPECT_EQ(player->m_property->m_HP(), static_cast<float>(player->m_property->MaxHp));
    EXPECT_EQ(player->m_property->curPhysicalStrength, static_cast<float>(info.GetPlayerPS()));
}
