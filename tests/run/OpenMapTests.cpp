/*
 * Follows the open map from the stored record to the elements at work in it. The setting holds
 * JSON, the archive reads the map's name from it, and the launcher loads that template or falls
 * back to firstMapPath; the map that registers becomes currentMap. The tests write the setting,
 * reset the archive so that it reads the new value, load, and then check the map and the log. The
 * last ones cover a flow that ends without a map and the areas, portals and turrets of a loaded
 * one.
 */
#include "RunFlowFixture.h"

#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/battle/BattleTool.h"
#include "engine/base/Log.h"
#include "engine/physics/Contact.h"
#include "engine/resource/PackFolders.h"
#include "engine/resource/PackWriter.h"
#include "engine/settings/Settings.h"
#include "run/element/GameElement_Turret.h"
#include "run/openmap/VantorLikeGameLauncher.h"
#include "run/openmap/VantorLikeGameMap.h"
#include "run/openmap/VantorLikeGamePlayerArchive.h"

namespace {
// Adds a launcher and a way to run its load to the end. The avatar values are loaded for each test
// because the maps hold monsters and turrets.
class OpenMapTest : public RunFlowFixture {
protected:
    void SetUp() override {
        RunFlowFixture::SetUp();
        GameAvatarValueConfig::instance().LoadTable();
    }
    // The launcher's LoadMap run to its end; the path of the map it loaded.
    std::string loadMap(VantorLikeGameLauncher* l) {
        // The task sets done through a reference to this local, so the load is run to its end here
        // before the function returns. The result is the map object's name, such as "VantorMap01",
        // and it is empty when no map is current.
        bool done = false;
        l->tasks().start(l->LoadMap([&] { done = true; }));
        EXPECT_TRUE(runUntil([&] { return done; }, 20));
        VantorLikeGameMap* map = VantorLikeGameMap::currentMap.get();
        return map ? map->object()->name() : std::string();
    }
    // A launcher on its own, without the flow component, so a load happens only when a test asks
    // for it.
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
        // What GetCurrentMapPath must return: true only when the record holds a name that is not
        // empty.
        bool named;
        // Broken text is logged, while a missing or empty setting and a sound record with an empty
        // name are ordinary cases and stay quiet.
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
        // stored may be null, and a null pointer must not reach the trace as text.
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        if (c.stored) eng::Settings::set(VantorLikeGamePlayerArchive::SettingKey, c.stored);
        else eng::Settings::remove(VantorLikeGamePlayerArchive::SettingKey);
        // The archive keeps its record, so a changed setting shows only in a new instance.
        VantorLikeGamePlayerArchive::ResetInstance();
        // Starts before Instance(), since the message about a broken record comes while the record
        // is read.
        eng::LogCapture log;
        auto& archive = VantorLikeGamePlayerArchive::Instance();
        std::string path;
        EXPECT_EQ(archive.GetCurrentMapPath(path), c.named);
        EXPECT_EQ(log.contains("is not a map record"), c.logged);
        if (c.named) {
            // The list and the position are checked only for the record that names a map.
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
        // One line for the refused record, not one for each of its 100000 levels.
        EXPECT_EQ(log.entries().size(), 1u);
    }

    eng::Settings::set(VantorLikeGamePlayerArchive::SettingKey, "{broken");
    VantorLikeGamePlayerArchive::ResetInstance();
    VantorLikeGameLauncher* l = makeOpenLauncher();
    EXPECT_EQ(loadMap(l), "VantorMap01");
    VantorLikeGameMap* map = VantorLikeGameMap::currentMap.get();
    ASSERT_TRUE(map);
    // The count also shows that the elements have registered by the time the load reports done.
    EXPECT_EQ(map->m_Element.size(), 6u) << "two areas, two portals, two turrets";
    // Loading again replaces the map.
    eng::Ref<VantorLikeGameMap> first(map);
    EXPECT_EQ(loadMap(l), "VantorMap01");
    EXPECT_FALSE(first);
}

// A stored record naming anything but a map of the maps' folder loads firstMapPath, logged, and
// no load waits past its bound.
TEST_F(OpenMapTest, AStoredMapThatIsNoMapOfTheFolderGivesWayToTheFirstMap) {
    const struct Case {
        // A string and not a plain literal, because the last case builds its name of 5000 letters
        // at run time.
        std::string name;
        const char* logged;
    } cases[] = {
        {"OpenMap/Missing", "VantorLikeGameLauncher: no map template \"OpenMap/Missing\""},
        {"OpenMap/OpenMapStart", "VantorLikeGameLauncher: the template \"OpenMap/OpenMapStart\" is not a map"},
        {"Lowpoly/Avatar_Player", "the stored map \"Lowpoly/Avatar_Player\" is not a name in the maps' folder \"OpenMap\""},
        {"../../../etc/passwd", "the stored map \"../../../etc/passwd\" is not a name in the maps' folder"},
        {"OpenMap/../OpenMap/VantorMap01", "the stored map \"OpenMap/../OpenMap/VantorMap01\" is not a name"},
        {"OpenMap//VantorMap01", "is not a name in the maps' folder"},
        {"OpenMap/" + std::string(5000, 'A'), "the stored map \"OpenMap/AAAA"},
    };
    // One launcher serves the whole list, so each case also loads over the map the case before it
    // left.
    VantorLikeGameLauncher* l = makeOpenLauncher();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 40));
        // Building the record with the JSON library escapes the name, so the record itself is
        // sound and only the name is at issue.
        eng::Settings::set(VantorLikeGamePlayerArchive::SettingKey,
                           nlohmann::json{{"curMapName", c.name}}.dump());
        VantorLikeGamePlayerArchive::ResetInstance();
        eng::LogCapture log;
        // The name must be a plain one below "OpenMap/". A path with ".." or an empty piece is
        // refused even where it would lead to VantorMap01 itself, and the first map is loaded
        // instead.
        EXPECT_EQ(loadMap(l), "VantorMap01");
        EXPECT_TRUE(log.contains(eng::LogLevel::Error, c.logged));
        // That template exists and is created before it turns out to hold no map, so it has to be
        // destroyed again.
        EXPECT_FALSE(eng::Object::find("OpenMapStart")) << "nothing of a template that is not a map is left";
        // Keeps the message short even for the name of 5000 letters.
        for (const auto& e : log.entries()) EXPECT_LT(e.text.size(), 400u) << "a short excerpt of the name";
    }
}

// A map template whose map never registers is taken away after the content wait; with no map
// at all the open map's flow goes back home rather than keep the loading page.
TEST_F(OpenMapTest, AMapThatNeverRegistersIsTakenAwayAndNoMapLeadsHome) {
    // A pack with one template whose map component sits on an inactive child. It can be loaded,
    // but its map does not register, which leaves the launcher waiting.
    eng::PackWriter pack;
    pack.add("Sleeping.tpl", eng::AssetKind::Template,
             R"({"name": "Sleeping", "children": [{"name": "Map", "active": false,
                 "components": [{"type": "VantorLikeGameMap"}]}]})");
    ASSERT_TRUE(pack.write(eng::PackFolders::writableFolder() / "scene_root/openmap.u"));
    eng::Settings::set(VantorLikeGamePlayerArchive::SettingKey, R"({"curMapName": "OpenMap/Sleeping"})");
    VantorLikeGamePlayerArchive::ResetInstance();

    eng::Object* start = eng::Object::create("OpenMapStart");
    // Inactive while it is put together: the flow must not start before firstMapPath is set and
    // the listener is in place.
    start->setActive(false);
    auto* l = start->addComponent<VantorLikeGameLauncher>();
    // The fallback does not exist either, so the launcher runs out of maps.
    l->firstMapPath = "OpenMap/Nothing";
    start->addComponent<VantorLikeGameFlow>();
    bool home = false;
    auto* listener = eng::Object::create("Listener");
    // The flow asks for the way home through this game event, so catching it is the proof that it
    // gave up.
    BattleTool::Instance().m_GameEventGroup.AddEvent(
        GameEventType::AskEnterPlayerRoom, EventCallBack::Bind(listener, "home", [&home](EventInfos&) { home = true; }));
    eng::LogCapture log;
    start->setActive(true);
    frames(3);
    EXPECT_TRUE(eng::Object::find("Sleeping")) << "waiting for its map";
    // Frames of one second each, two more than the wait, so the 30 s pass in 32 frames.
    frames(static_cast<int>(GameLauncher::contentWaitSeconds) + 2, 1.0);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error,
                             "the open map \"OpenMap/Sleeping\" did not arrive within 30 s; it is taken away"));
    EXPECT_FALSE(eng::Object::find("Sleeping"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "VantorLikeGameLauncher: no map template \"OpenMap/Nothing\""));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "VantorLikeGameLauncher: no open map could be loaded"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "VantorLikeGameFlow: there is no map to play; back home"));
    frames(2);
    EXPECT_TRUE(home);
    // The start object with its launcher and flow goes too, not only the map.
    EXPECT_FALSE(eng::Object::find("OpenMapStart"));
}

TEST_F(OpenMapTest, TheMapsElementsWorkWhileActive) {
    BattleManager* manager = makeManager();
    VantorLikeGameLauncher* l = makeOpenLauncher();
    loadMap(l);
    VantorLikeGameMap* map = VantorLikeGameMap::currentMap.get();
    ASSERT_TRUE(map);
    auto area = map->object()->findChild("CampWest")->getComponent<VantorLikeGameMapElement_BattleArea>();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->monsterConfigList.size(), 2u);
    // The player stands 5 away from the area, near enough to set it off; what holds it back at
    // first is that the map is not enabled.
    auto player = addAvatar(manager, Camp::player, area->transform().position() + glm::vec3(0, 0, 5), "Player");
    BattleTool::Instance().MainAvatar = player.get();
    frames(2, 0.05);
    EXPECT_EQ(area->loadTimes, 0) << "not active yet";

    map->EnableMapState();
    frames(2, 0.05);
    // Enabling the map is enough: the player has not moved since the check before.
    EXPECT_EQ(area->loadTimes, 1);
    // Goes 30 away and comes back to the centre. The count stays at 1, so an area brings its
    // monsters once and not on each visit.
    player->setPosition(area->transform().position() + glm::vec3(0, 0, 30));
    frames(2, 0.05);
    player->setPosition(area->transform().position());
    frames(2, 0.05);
    EXPECT_EQ(area->loadTimes, 1);

    auto* portal = map->object()->findChild("PortalSouth/Trigger")->getComponent<VantorLikeGameMapElement_Portal>();
    ASSERT_TRUE(portal && portal->targetPos);
    // A contact made by hand that carries only the player's object, passed straight to the portal
    // in place of a physics step.
    eng::Contact c;
    c.object = player->m_go.get();
    portal->onTriggerEnter(c);
    EXPECT_LT(glm::distance(player->position(), portal->targetPos->transform().position()), 1e-3f);
    map->DisableEnableMapState();
    // Put at the origin, away from the target, so that a jump would show. Nothing moves the player
    // afterwards, so the position can be compared exactly.
    player->setPosition(glm::vec3(0.f));
    portal->onTriggerEnter(c);
    EXPECT_EQ(player->position(), glm::vec3(0.f)) << "an inactive portal moves nobody";

    size_t turrets = 0;
    // Turrets are battle objects and may lie in the list or still in the buffer, so both are
    // counted.
    for (const auto* list : {&manager->m_battle->m_sceneObjectList, &manager->m_battle->m_sceneObjectBuffer})
        for (auto& obj : *list)
            if (dynamic_cast<GameElement_Turret*>(obj)) ++turrets;
    EXPECT_EQ(turrets, 2u);
}
