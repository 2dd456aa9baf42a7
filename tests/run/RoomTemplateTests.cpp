/*
 * Checks the shipped room templates against what play needs of them. Some tests load a template
 * and inspect its doors, monster areas and boss spots, and the wall test reads the room and model
 * JSON without loading any room. The spring and the lagoon are also run for some frames, to watch
 * the healing and the water. A test that loads a room destroys it at its end, so that rooms do not
 * pile up in the scene.
 */
#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "core/resource/ResourcesManager.h"
#include "engine/app/SystemInfo.h"
#include "engine/base/Paths.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "run/RunFixture.h"
#include "run/map/RougeLikeMapConfig.h"
#include "run/room/RougeLikeRoom.h"
#include "run/room/RougeRoomElement_BossGroup.h"
#include "run/room/RougeRoomElement_Effect.h"
#include "run/room/RougeRoomElement_MonsterGroup.h"
#include "run/room/RougeRoomElement_Pass.h"
#include "world/water/DynamicWater.h"
#include "world/water/DynamicWaterTarget.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace {
class RoomTemplateTest : public RunFixture {};

// Compares on the ground plane only and ignores height. The size is the full extent, so with a
// width of 4 a point 2 from the centre is still inside, as the edge counts.
bool inside(glm::vec3 p, glm::vec3 centre, glm::vec3 size) {
    return std::abs(p.x - centre.x) <= size.x / 2 && std::abs(p.z - centre.z) <= size.z / 2;
}
} // namespace

// Every shipped room can be entered and left: an entrance and two exits with signs, and a
// battle room's fight inside its walls.
TEST_F(RoomTemplateTest, ShippedRoomsHaveTheirDoorsAndFights) {
    const char* battleRooms[] = {"Room_Gate", "Room_Cross", "Room_Hall", "Room_Ring", "Room_BlockArena"};
    const char* quietRooms[] = {"Room_Spring", "Room_Store"};
    // An ASSERT inside the lambda leaves only that call, so one broken room does not keep the
    // others from being checked.
    auto check = [](const char* name, bool fight) {
        SCOPED_TRACE(name);
        eng::Object* go = ResourcesManager::instance().LoadSceneTemplateSynchronous(std::string("DefaultMap/") + name);
        ASSERT_TRUE(go);
        auto* room = go->getComponent<RougeLikeRoom>();
        ASSERT_TRUE(room);
        EXPECT_GE(room->alleywayList.size(), 3u);
        for (auto& d : room->alleywayList) {
            ASSERT_TRUE(d);
            EXPECT_TRUE(d->m_MeshRenderer) << d->object()->name();
        }
        auto groups = go->getComponentsInChildren<RougeRoomElement_MonsterGroup>(true);
        EXPECT_EQ(groups.size(), fight ? 1u : 0u);
        for (auto* g : groups) {
            EXPECT_GT(g->m_bounds.size.x, 4.f);
            // The area's bounds are relative to its group, so the group's position is added to
            // compare them with the door's world position.
            for (auto& d : room->alleywayList)
                EXPECT_FALSE(inside(d->transform().position(), g->transform().position() + g->m_bounds.center, g->m_bounds.size))
                    << "monsters come clear of the doors";
        }
        eng::Object::destroyImmediate(go);
    };
    for (const char* n : battleRooms) check(n, true);
    for (const char* n : quietRooms) check(n, false);
}

TEST_F(RoomTemplateTest, TheBossRoomHasSpotsForEveryWaveOfEveryMap) {
    eng::Object* go = ResourcesManager::instance().LoadSceneTemplateSynchronous("DefaultMap/Room_Throne");
    ASSERT_TRUE(go);
    auto* boss = go->getComponentInChildren<RougeRoomElement_BossGroup>(true);
    ASSERT_TRUE(boss);
    auto* room = go->getComponent<RougeLikeRoom>();
    ASSERT_TRUE(room);
    EXPECT_GE(room->alleywayList.size(), 3u);
    for (size_t i = 0; i < room->alleywayList.size(); ++i)
        EXPECT_TRUE(room->alleywayList[i]->object()->findChild("DoorEffect")) << "every door may become the exit";
    auto& table = RougeLikeMapConfig::instance();
    // Text that cannot be loaded becomes an empty string, and the assertion on the filled table
    // then reports it instead of the loops below passing over nothing.
    table.ReadTable(eng::Resources::loadText(RougeLikeMapConfig::TablePath).value_or(""));
    ASSERT_FALSE(table.mapConfigDic.empty());
    // One set of spots serves every map, so the largest single wave decides, not the sum: waves of
    // 2, 5 and 3 monsters need five spots.
    size_t largest = 0;
    for (auto& [id, row] : table.mapConfigDic)
        for (auto& wave : RougeLikeMapConfig::ParseBossRoomMonster(row.bossRoomMonsterIDList)) largest = std::max(largest, wave.size());
    EXPECT_GE(boss->runtimeMonsterPos.size(), largest);
    eng::Object::destroyImmediate(go);
}

// A room's wall stops what meets it at the height it is drawn: no invisible rim above a low wall
// for bolts and shots to strike.
TEST(RoomWalls, WallCollidersStandAsHighAsTheWallsDrawn) {
    const auto data = eng::Paths::dataFolder();
    // An unreadable file is recorded as a failure and read as an empty object, so the scan goes on
    // with the other rooms.
    auto readJson = [](const std::filesystem::path& p) {
        auto text = eng::readFile(p);
        EXPECT_TRUE(text) << p;
        return nlohmann::json::parse(text ? *text : std::string("{}"));
    };
    int walls = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data / "packs/scene_root/DefaultMap")) {
        const nlohmann::json room = readJson(entry.path());
        for (const auto& floor : room.value("children", nlohmann::json::array())) {
            if (floor.value("name", "") != "Floor") continue;
            std::string model;
            for (const auto& c : floor.value("components", nlohmann::json::array()))
                if (c.value("type", "") == "Model") model = c.value("model", "");
            // A floor without a model has no drawn walls to compare with.
            if (model.empty()) continue;
            const nlohmann::json shapes = readJson(data / "resources" / (model + ".model"))["root"].value("shapes", nlohmann::json::array());
            for (const auto& wall : floor.value("children", nlohmann::json::array())) {
                // True unless the name begins with "Wall": rfind from position 0 can match only at
                // the start.
                if (wall.value("name", "").rfind("Wall", 0) != 0) continue;
                const auto at = wall.value("position", std::vector<float>{0, 0, 0});
                for (const auto& c : wall.value("components", nlohmann::json::array())) {
                    if (c.value("type", "") != "BoxCollider") continue;
                    const auto size = c.value("size", std::vector<float>{1, 1, 1});
                    for (const auto& shape : shapes) {
                        const auto off = shape.value("offset", std::vector<float>{0, 0, 0});
                        const auto ss = shape.value("size", std::vector<float>{0, 0, 0});
                        // Pairs a collider with its drawn shape by footprint: position and size
                        // must agree in x and z. Height is left out on purpose, since a mismatch
                        // there has to reach the checks below and not be skipped as another wall.
                        if (std::abs(off[0] - at[0]) > 1e-3f || std::abs(off[2] - at[2]) > 1e-3f ||
                            std::abs(ss[0] - size[0]) > 1e-3f || std::abs(ss[2] - size[2]) > 1e-3f)
                            continue;
                        ++walls;
                        // Positions are centres, so half the height is added for the top and taken
                        // away for the bottom. A wall at height 0.6 and 1.2 tall runs from 0 to
                        // 1.2.
                        EXPECT_NEAR(at[1] + size[1] / 2, off[1] + ss[1] / 2, 1e-3f)
                            << entry.path().filename() << " " << wall.value("name", "");
                        EXPECT_NEAR(at[1] - size[1] / 2, off[1] - ss[1] / 2, 1e-3f)
                            << entry.path().filename() << " " << wall.value("name", "");
                    }
                }
            }
        }
    }
    // Without this the test would pass if renamed nodes or changed footprints left no pair to
    // compare.
    EXPECT_GE(walls, 4) << "the rooms with drawn walls are found";
}

// The spring room's fountain heals the player who stands by it, once a visit.
TEST_F(RoomTemplateTest, TheSpringHealsThePlayerByItsFountainOnceAVisit) {
    eng::Object* go = ResourcesManager::instance().LoadSceneTemplateSynchronous("DefaultMap/Room_Spring");
    ASSERT_TRUE(go);
    auto* zone = go->getComponentInChildren<RougeRoomElement_Effect>(true);
    ASSERT_TRUE(zone);
    ASSERT_FALSE(zone->buffList.empty());
    const glm::vec3 fountain = zone->transform().position();
    Avatar* player = makePlayer(fountain + glm::vec3(2.2f, 0.f, 0.f));
    AvatarProperty& p = *player->m_property;
    // Takes enough health that the cap cannot hide part of the healing: from a full 1000, the
    // player drops to 400 and should come back to 650.
    p.ChangeHp(-0.6f * static_cast<float>(p.MaxHp));
    const float hurt = p.Hp;
    steps(10);
    EXPECT_NEAR(p.Hp, hurt + 0.25f * static_cast<float>(p.MaxHp), 1.f);
    const float healed = p.Hp;
    // The player has not moved, so a second healing within these frames would show as a change.
    steps(50);
    EXPECT_FLOAT_EQ(p.Hp, healed) << "once a visit";
    eng::Object::destroyImmediate(go);
}

// The lagoon's shallow water follows the player only as far as its sheet stays inside the
// room's walls: with the player at the floor's corners, edges and middle, as the sea map places
// the room, the sheet lies on the floor within the walls' inner faces.
TEST_F(RoomTemplateTest, TheLagoonsWaterStaysInsideItsWalls) {
    // Set before the room loads, so that the result does not hang on the memory of the machine
    // running the test.
    eng::SystemInfo::setSystemMemorySizeForTests(8192);
    eng::Object* go = ResourcesManager::instance().LoadSceneTemplateSynchronous("DefaultMap/Room_SeaLagoon");
    ASSERT_TRUE(go);
    // Kept off while it is moved and the target is set, so the water is switched on with both
    // already in place.
    go->setActive(false);
    go->transform().setPosition({280.f, 0.f, 0.f});
    // Only the water is under test, so the room's own component stays out of it.
    if (auto* room = go->getComponent<RougeLikeRoom>()) room->setEnabled(false);
    eng::Object* target = eng::Object::create("Target");
    DynamicWaterTarget::Instance().targetTrans = target;
    go->setActive(true);
    auto* water = go->getComponentInChildren<DynamicWater>();
    // The sheet's movement is what the test is about, so it goes no further without the shader
    // that the water holds for shifting.
    ASSERT_TRUE(water && water->shiftCopyCS);
    eng::Object* floorObject = go->findChild("Floor");
    ASSERT_TRUE(floorObject);
    auto* floor = floorObject->getComponent<eng::BoxCollider>();
    ASSERT_TRUE(floor);
    // Taken through the transform, so the shift of 280 is included. The half size stays in the
    // floor's own units, which match the world's as long as the floor is unscaled and unturned.
    const glm::vec3 centre = floorObject->transform().transformPoint(floor->center());
    const glm::vec3 half = floor->size() * 0.5f;
    // Five steps each way give 25 positions. With a half width of 10 the player stands at -9.6,
    // -4.8, 0, 4.8 and 9.6 from the centre.
    for (float fx : {-1.f, -0.5f, 0.f, 0.5f, 1.f})
        for (float fz : {-1.f, -0.5f, 0.f, 0.5f, 1.f}) {
            // Where the player's body still fits, against the walls.
            const glm::vec3 at = centre + glm::vec3(fx * (half.x - 0.4f), 0.f, fz * (half.z - 0.4f));
            SCOPED_TRACE(testing::Message() << "player at " << at.x << ", " << at.z);
            target->transform().setPosition(at);
            // The water needs a frame to follow the target before its bounds are read.
            frames(1, 0.05);
            const eng::Bounds sheet = water->object()->getComponent<eng::MeshRenderer>()->worldBounds();
            EXPECT_GE(sheet.min.x, centre.x - half.x - 1e-3f);
            EXPECT_LE(sheet.max.x, centre.x + half.x + 1e-3f);
            EXPECT_GE(sheet.min.z, centre.z - half.z - 1e-3f);
            EXPECT_LE(sheet.max.z, centre.z + half.z + 1e-3f);
            // Staying within the walls is not enough: a sheet that never moved could do that, so
            // it must also cover the player.
            EXPECT_TRUE(at.x >= sheet.min.x && at.x <= sheet.max.x && at.z >= sheet.min.z && at.z <= sheet.max.z)
                << "the player stands in the water";
        }
    // The target is held by a shared instance that outlives this test, so it is let go here.
    DynamicWaterTarget::Instance().targetTrans.reset();
    eng::Object::destroyImmediate(go);
}
