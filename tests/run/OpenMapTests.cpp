#include "RunFlowFixture.h"

#include "combat/avatar/GameAvatarValueConfig.h"
#include "engine/base/Log.h"
#include "engine/physics/Contact.h"
#include "engine/settings/Settings.h"
#include "run/element/GameElement_Turret.h"
#include "run/openmap/VantorLikeGameLauncher.h"
#include "run/openmap/VantorLikeGameMap.h"
#include "run/openmap/VantorLikeGamePlayerArchive.h"

namespace {
class OpenMapTest : public RunFlowFixture {
protected:
    void SetUp() override {
        RunFlowFixture::SetUp();
        GameAvatarValueConfig::instance().LoadTable();
    }
    // The launcher's LoadMap run to its end; the path of the map it loaded.
    std::string loadMap(VantorLikeGameLauncher* l) {
        bool done = false;
        l->tasks().start(l->LoadMap([&] { done = true; }));
        EXPECT_TRUE(runUntil([&] { return done; }, 20));
        VantorLikeGameMap* map = VantorLikeGameMap::currentMap.get();
        return map ? map->object()->name() : std::string();
    }
    VantorLikeGameLauncher* makeOpenLauncher() {
        auto* l = eng::Object::create("OpenLauncher")->addComponent<VantorLikeGameLauncher>();
        l->firstMapPath = "OpenMap/VantorMap01";
        return l;
    }
};
} // namespace

// The archive: none or an empty or a broken stored "VL_MapData" gives an empty record (a broken
// one logged) and the launcher loads firstMapPath; a record naming a map loads that map.
TEST_F(OpenMapTest, TheArchiveFallsBackToTheFirstMap) {
    struct Case {
        const char* stored; // none: no setting
        bool named;
        bool logged;
    } cases[] = {
        {nullptr, false, false},
        {"", false, false},
        {"{not json", false, true},
        {"[1, 2]", false, true},
        {R"({"unlockedItemList": [3], "curMapName": "", "curPlayerPos": [1, 2, 3]})", false, false},
        {R"({"unlockedItemList": [3, 4], "curMapName": "OpenMap/VantorMap01", "curPlayerPos": [1, 2, 3]})", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        if (c.stored) eng::Settings::set(VantorLikeGamePlayerArchive::SettingKey, c.stored);
        else eng::Settings::remove(VantorLikeGamePlayerArchive::SettingKey);
        VantorLikeGamePlayerArchive::ResetInstance();
        eng::LogCapture log;
        auto& archive = VantorLikeGamePlayerArchive::Instance();
        std::string path;
        EXPECT_EQ(archive.GetCurrentMapPath(path), c.named);
        EXPECT_EQ(log.contains("is not a map record"), c.logged);
        if (c.named) {
            EXPECT_EQ(archive.m_VL_MapData.unlockedItemList, (std::vector<int>{3, 4}));
            EXPECT_EQ(archive.m_VL_MapData.curPlayerPos, glm::vec3(1, 2, 3));
        }
    }

    // A field nested far past the checked reader's limit is refused before it is parsed, like
    // any broken record (the whole value once went into the log line).
    eng::Settings::set(VantorLikeGamePlayerArchive::SettingKey,
                       R"({"curMapName": )" + std::string(100000, '[') + std::string(100000, ']') + "}");
    VantorLikeGamePlayerArchive::ResetInstance();
    {
        eng::LogCapture log;
        std::string path;
        EXPECT_FALSE(VantorLikeGamePlayerArchive::Instance().GetCurrentMapPath(path));
        EXPECT_TRUE(log.contains(eng::LogLevel::Error, "is not a map record"));
        EXPECT_EQ(log.entries().size(), 1u);
    }

    eng::Settings::set(VantorLikeGamePlayerArchive::SettingKey, "{broken");
    VantorLikeGamePlayerArchive::ResetInstance();
    VantorLikeGameLauncher* l = makeOpenLauncher();
    EXPECT_EQ(loadMap(l), "VantorMap01");
    VantorLikeGameMap* map = VantorLikeGameMap::currentMap.get();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->m_Element.size(), 6u) << "two areas, two portals, two turrets";
    // Loading again replaces the map.
    eng::Ref<VantorLikeGameMap> first(map);
    EXPECT_EQ(loadMap(l), "VantorMap01");
    EXPECT_FALSE(first);
}

// A battle area loads once: the first time the player comes within distanceToLoad while it is
// active; leaving and coming back does nothing more. Portals move an avatar to their target
// while active; turrets join the battle when enabled.
TEST_F(OpenMapTest, TheMapsElementsWorkWhileActive) {
    BattleManager* manager = makeManager();
    VantorLikeGameLauncher* l = makeOpenLauncher();
    loadMap(l);
    VantorLikeGameMap* map = VantorLikeGameMap::currentMap.get();
    ASSERT_TRUE(map);
    auto area = map->object()->findChild("CampWest")->getComponent<VantorLikeGameMapElement_BattleArea>();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->monsterConfigList.size(), 2u);
    auto player = addAvatar(manager, Camp::player, area->transform().position() + glm::vec3(0, 0, 5), "Player");
    BattleTool::Instance().MainAvatar = player.get();
    frames(2, 0.05);
    EXPECT_EQ(area->loadTimes, 0) << "not active yet";

    map->EnableMapState();
    frames(2, 0.05);
    EXPECT_EQ(area->loadTimes, 1);
    player->setPosition(area->transform().position() + glm::vec3(0, 0, 30));
    frames(2, 0.05);
    player->setPosition(area->transform().position());
    frames(2, 0.05);
    EXPECT_EQ(area->loadTimes, 1);

    auto* portal = map->object()->findChild("PortalSouth/Trigger")->getComponent<VantorLikeGameMapElement_Portal>();
    ASSERT_TRUE(portal && portal->targetPos);
    eng::Contact c;
    c.object = player->m_go.get();
    portal->onTriggerEnter(c);
    EXPECT_LT(glm::distance(player->position(), portal->targetPos->transform().position()), 1e-3f);
    map->DisableEnableMapState();
    player->setPosition(glm::vec3(0.f));
    portal->onTriggerEnter(c);
    EXPECT_EQ(player->position(), glm::vec3(0.f)) << "an inactive portal moves nobody";

    size_t turrets = 0;
    for (const auto* list : {&manager->m_battle->m_sceneObjectList, &manager->m_battle->m_sceneObjectBuffer})
        for (auto& obj : *list)
            if (dynamic_cast<GameElement_Turret*>(obj.get())) ++turrets;
    EXPECT_EQ(turrets, 2u);
}
