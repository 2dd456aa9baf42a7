#include "RunFlowFixture.h"

#include "core/resource/ResPackUtility.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/Texture.h"
#include "render/environment/PrefabLightmapData.h"
#include "run/room/RougeLikeRoom.h"
#include "run/room/RougeRoomElement_Pass.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
class MapLightmapTest : public ShippedMapFixture {
protected:
    static PrefabLightmapData* lightingOf(RougeLikeRoom* room) {
        return room ? room->object()->getComponentInChildren<PrefabLightmapData>(true) : nullptr;
    }
};
} // namespace

// Entering the woods reads the lightmap of the room shown and of no other (and the door pictures
// of the kinds its doors show, not all nine), and gives the shown room's ground its lightmap uvs
// before anything draws it. A room shown again keeps the map it read; once the map is gone and
// the packs are released at home, its maps are forgotten.
TEST_F(MapLightmapTest, OnlyTheRoomsShownReadTheirLightmapsOnceAndTheyGoWithTheMap) {
    RoguelikeMap* map = loadMap(1001);
    ASSERT_TRUE(map);
    RougeLikeRoom* first = map->currentRoom.get();
    ASSERT_TRUE(first);
    std::vector<RougeLikeRoom*> others;
    for (auto* list : {&map->mapProtoList, &map->mapReward, &map->mapStore})
        for (auto& r : *list)
            if (r && r.get() != first && lightingOf(r.get())) others.push_back(r.get());
    if (RougeLikeRoom* boss = map->bossRoom.get(); boss && lightingOf(boss)) others.push_back(boss);
    ASSERT_GE(others.size(), 5u);

    PrefabLightmapData* shown = lightingOf(first);
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->m_Lightmaps.size(), 1u);
    ASSERT_TRUE(shown->m_Lightmaps[0]) << "the first room's map is read at the entry";
    EXPECT_EQ(eng::RenderSettings::lightmaps.size(), 1u);
    eng::MeshRenderer* ground = shown->m_RendererInfo.at(0).renderer.get();
    ASSERT_TRUE(ground && ground->mesh());
    EXPECT_TRUE(ground->mesh()->hasUV1()) << "its lightmap uvs are made with the room, not at its first draw";
    for (RougeLikeRoom* room : others) {
        SCOPED_TRACE(room->object()->name());
        EXPECT_FALSE(lightingOf(room)->m_LightmapNames.empty()) << "the room names its map";
        EXPECT_TRUE(lightingOf(room)->m_Lightmaps.empty()) << "a room not shown reads no map";
    }
    // Nor are door pictures read for kinds that no door shows.
    std::vector<RewardType> kinds;
    for (auto& door : first->alleywayList)
        if (door) kinds.push_back(door->m_RewardType);
    ASSERT_FALSE(map->doorSpriteList.empty());
    for (auto& [kind, sprite] : map->doorSpriteList) {
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << static_cast<int>(kind);
        EXPECT_TRUE(sprite) << static_cast<int>(kind);
    }
    EXPECT_LT(map->doorSpriteList.size(), 9u);

    // The next room in play reads its own; the first, shown again, reads nothing anew.
    const std::weak_ptr<eng::Texture> firstMap = shown->m_Lightmaps[0];
    first->CloseRoom();
    RougeLikeRoom* next = others.front();
    enter(map, next);
    ASSERT_EQ(lightingOf(next)->m_Lightmaps.size(), 1u);
    const std::weak_ptr<eng::Texture> nextMap = lightingOf(next)->m_Lightmaps[0];
    EXPECT_FALSE(nextMap.expired());
    for (size_t i = 1; i < others.size(); ++i) EXPECT_TRUE(lightingOf(others[i])->m_Lightmaps.empty());
    next->CloseRoom();
    enter(map, first);
    EXPECT_EQ(shown->m_Lightmaps.at(0), firstMap.lock()) << "the same texture: not decoded again";
    first->CloseRoom();

    eng::Object::destroyImmediate(map->object());
    Utility::ResPackUtility::ReleaseAllAB();
    EXPECT_TRUE(firstMap.expired());
    EXPECT_TRUE(nextMap.expired());
}
