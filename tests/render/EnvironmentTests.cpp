#include "core/GameFixture.h"
#include "core/resource/ResourcesManager.h"
#include "core/graphic/GraphicSettingManager.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/PostProcessVolume.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "render/environment/PrefabLightmapData.h"
#include "render/environment/RenderSettingsManager.h"
#include "render/environment/ScenePrefabEnvironmentSetting.h"

#include <algorithm>
#include <tuple>

using namespace eng;

namespace {
// Room templates with their own lightmaps, one renderer each, ambient and fog.
class EnvironmentTest : public GameFixture {
protected:
    static std::shared_ptr<Texture> map(const char* name) { return Texture::fromImage(Image(2, 2), name); }
    // An inactive template whose renderer sits at lightmap index `index` of its own maps.
    PrefabLightmapData* room(const char* name, std::vector<std::shared_ptr<Texture>> maps, int index, glm::vec4 ambient,
                             float fogDensity) {
        Object* o = Object::create(name);
        o->setActive(false);
        auto* r = Object::create("Floor", o)->addComponent<MeshRenderer>();
        auto* data = o->addComponent<PrefabLightmapData>();
        data->m_Lightmaps = std::move(maps);
        data->m_RendererInfo.push_back({r, index, glm::vec4(0.5f, 0.5f, 0.25f, 0.f)});
        data->m_AmbientColor = ambient;
        data->m_FogInfo.fogDensity = fogDensity;
        return data;
    }
    static MeshRenderer* floorOf(PrefabLightmapData* d) { return d->object()->child(0)->getComponent<MeshRenderer>(); }
    static std::vector<Texture*> engineMaps() {
        std::vector<Texture*> out;
        for (auto& l : RenderSettings::lightmaps) out.push_back(l.lightmapColor.get());
        return out;
    }
    const glm::vec4 red{1.f, 0.f, 0.f, 1.f}, blue{0.f, 0.f, 1.f, 1.f};
};
} // namespace

// The top template wins ambient and fog; popping it hands them back to the one below, drops its
// lightmaps and re-points the one below's renderers.
TEST_F(EnvironmentTest, PushTwoThenPopTheTop) {
    auto a0 = map("a0"), b0 = map("b0"), b1 = map("b1");
    PrefabLightmapData* a = room("A", {a0}, 0, red, 0.01f);
    PrefabLightmapData* b = room("B", {b0, b1}, 1, blue, 0.05f);
    a->object()->setActive(true);
    EXPECT_EQ(RenderSettings::ambientLight, red);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(floorOf(a)->lightmapIndex, 0);
    EXPECT_EQ(floorOf(a)->lightmapScaleOffset, glm::vec4(0.5f, 0.5f, 0.25f, 0.f));

    b->object()->setActive(true);
    EXPECT_EQ(RenderSettings::ambientLight, blue);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.05f);
    EXPECT_EQ(engineMaps(), (std::vector<Texture*>{a0.get(), b0.get(), b1.get()}));
    EXPECT_EQ(floorOf(b)->lightmapIndex, 2);
    EXPECT_EQ(RenderSettingsManager::Instance()->m_stack.size(), 2u);

    b->object()->setActive(false);
    EXPECT_EQ(RenderSettings::ambientLight, red);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.01f);
    EXPECT_EQ(engineMaps(), (std::vector<Texture*>{a0.get()}));
    EXPECT_EQ(floorOf(a)->lightmapIndex, 0);
    const auto& stack = RenderSettingsManager::Instance()->m_stack;
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack[0].get(), a);
}

// A template destroyed while still on the stack (pushed without being enabled, so its disable
// never pops it) is never used again: popping the one below it neither activates the dead one
// nor keeps its maps.
TEST_F(EnvironmentTest, ATemplateDestroyedOnTheStackIsDroppedNotUsed) {
    auto a0 = map("a0"), b0 = map("b0");
    PrefabLightmapData* a = room("A", {a0}, 0, red, 0.01f);
    PrefabLightmapData* b = room("B", {b0}, 0, blue, 0.05f);
    a->object()->setActive(true);
    RenderSettingsManager* manager = RenderSettingsManager::Instance();
    manager->PushPrefabLightmapData(b);
    EXPECT_EQ(RenderSettings::ambientLight, blue);
    Object::destroyImmediate(b->object());
    ASSERT_EQ(manager->m_stack.size(), 2u);
    EXPECT_FALSE(manager->m_stack[1]) << "a checked reference, not a dangling pointer";

    a->object()->setActive(false);
    EXPECT_TRUE(manager->m_stack.empty());
    EXPECT_TRUE(engineMaps().empty());
    EXPECT_TRUE(PrefabLightmapData::mLightMapDataList.empty());
}

// Popping the lower template keeps the top one winning and withdraws only the lower one's maps;
// the top's renderers follow their maps to their new places.
TEST_F(EnvironmentTest, PopTheLowerOne) {
    auto a0 = map("a0"), b0 = map("b0");
    PrefabLightmapData* a = room("A", {a0}, 0, red, 0.01f);
    PrefabLightmapData* b = room("B", {b0}, 0, blue, 0.05f);
    a->object()->setActive(true);
    b->object()->setActive(true);
    EXPECT_EQ(floorOf(b)->lightmapIndex, 1);
    a->object()->setActive(false);
    EXPECT_EQ(RenderSettings::ambientLight, blue);
    EXPECT_EQ(engineMaps(), (std::vector<Texture*>{b0.get()}));
    EXPECT_EQ(floorOf(b)->lightmapIndex, 0);
}

// Two templates sharing a lightmap get one entry for it; a template without renderer entries
// changes nothing, not even ambient or fog.
TEST_F(EnvironmentTest, SharedMapsOnceAndEmptyTemplatesChangeNothing) {
    auto shared = map("shared");
    PrefabLightmapData* a = room("A", {shared}, 0, red, 0.01f);
    PrefabLightmapData* b = room("B", {shared}, 0, blue, 0.05f);
    a->object()->setActive(true);
    b->object()->setActive(true);
    EXPECT_EQ(engineMaps(), (std::vector<Texture*>{shared.get()}));
    EXPECT_EQ(floorOf(b)->lightmapIndex, 0);

    PrefabLightmapData* empty = room("Empty", {map("e")}, 0, glm::vec4(0.f, 1.f, 0.f, 1.f), 0.5f);
    empty->m_RendererInfo.clear();
    empty->object()->setActive(true);
    EXPECT_EQ(RenderSettings::ambientLight, blue);
    EXPECT_EQ(engineMaps().size(), 1u);
}

// Directional maps switch the scene to combined-directional lightmaps; fewer of them than
// colour maps switch it back to non-directional and the keyword off.
TEST_F(EnvironmentTest, DirectionalMapsNeedOnePerColourMap) {
    PrefabLightmapData* a = room("A", {map("a0")}, 0, red, 0.01f);
    a->m_LightmapsDir = {map("a0dir")};
    a->object()->setActive(true);
    EXPECT_EQ(RenderSettings::lightmapsMode, LightmapsMode::CombinedDirectional);
    EXPECT_TRUE(ShaderGlobals::isKeywordEnabled("DIRLIGHTMAP_COMBINED"));
    EXPECT_TRUE(RenderSettings::lightmaps[0].lightmapDir);

    PrefabLightmapData* b = room("B", {map("b0"), map("b1")}, 0, blue, 0.01f);
    b->m_LightmapsDir = {map("b0dir")};
    b->object()->setActive(true);
    EXPECT_EQ(RenderSettings::lightmapsMode, LightmapsMode::NonDirectional);
    EXPECT_FALSE(ShaderGlobals::isKeywordEnabled("DIRLIGHTMAP_COMBINED"));
    EXPECT_FALSE(RenderSettings::lightmaps[1].lightmapDir);
}

// The scene settings switch their volume's bloom and depth of field with the stored levels
// when enabled, and with the settings page's changes after.
TEST_F(EnvironmentTest, SceneSettingsFollowTheGraphicsLevels) {
    Object::create("Main Camera")->addComponent<Camera>();
    GraphicSettingManager& settings = GraphicSettingManager::instance();
    settings.SetGraphicItem(GraphicSettingItem::Bloom, 1);
    settings.SetGraphicItem(GraphicSettingItem::Dof, 0);
    Object* scene = Object::create("Scene");
    scene->setActive(false);
    auto* env = scene->addComponent<ScenePrefabEnvironmentSetting>();
    env->renderShadows = false;
    env->m_FogInfo.fogColor = red;
    auto* volume = Object::create("Volume", scene)->addComponent<PostProcessVolume>();
    volume->profile.bloom = std::make_unique<BloomSettings>();
    volume->profile.depthOfField = std::make_unique<DepthOfFieldSettings>();
    volume->profile.depthOfField->active = true;
    scene->setActive(true);
    EXPECT_TRUE(volume->profile.bloom->active);
    EXPECT_FALSE(volume->profile.depthOfField->active);
    EXPECT_FLOAT_EQ(RenderSettings::shadowDistance, 34.f);
    EXPECT_FALSE(Camera::main()->renderShadows);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogColor, red);

    settings.SetGraphicItem(GraphicSettingItem::Bloom, 0);
    settings.SetGraphicItem(GraphicSettingItem::Dof, 2);
    EXPECT_FALSE(volume->profile.bloom->active);
    EXPECT_TRUE(volume->profile.depthOfField->active);
    scene->setActive(false);
    settings.SetGraphicItem(GraphicSettingItem::Bloom, 2);
    EXPECT_FALSE(volume->profile.bloom->active);
    // Levels of 2 stored in the profile read on at the next start, as the switch to them did.
    scene->setActive(true);
    EXPECT_TRUE(volume->profile.bloom->active);
    EXPECT_TRUE(volume->profile.depthOfField->active);
}

// Every room of the woods brings its own baked light, ambient and fog, and its ground's place
// in the map lies inside the map.
TEST_F(EnvironmentTest, EveryRoomOfTheWoodsBringsItsLightmapAmbientAndFog) {
    const char* rooms[] = {"Room_Gate", "Room_Cross", "Room_Hall", "Room_Ring", "Room_Spring", "Room_Store", "Room_Throne"};
    std::vector<glm::vec4> fogs;
    for (const char* name : rooms) {
        SCOPED_TRACE(name);
        Object* go = ResourcesManager::instance().LoadSceneTemplateSynchronous(std::string("DefaultMap/") + name);
        ASSERT_TRUE(go);
        auto* data = go->getComponentInChildren<PrefabLightmapData>(true);
        ASSERT_TRUE(data);
        ASSERT_EQ(data->m_Lightmaps.size(), 1u);
        ASSERT_TRUE(data->m_Lightmaps[0]) << "the baked map loads";
        ASSERT_EQ(data->m_RendererInfo.size(), 1u);
        MeshRenderer* ground = data->m_RendererInfo[0].renderer.get();
        ASSERT_TRUE(ground);
        // The ground's lightmap uvs (0 to 1) land inside the map.
        const glm::vec4 st = data->m_RendererInfo[0].lightmapOffsetScale;
        EXPECT_GT(st.x, 0.f);
        EXPECT_GT(st.y, 0.f);
        EXPECT_GE(st.z, 0.f);
        EXPECT_GE(st.w, 0.f);
        EXPECT_LE(st.x + st.z, 1.f);
        EXPECT_LE(st.y + st.w, 1.f);
        EXPECT_TRUE(data->m_FogInfo.fogEnable);
        EXPECT_LT(data->m_FogInfo.fogStartDistance, data->m_FogInfo.fogEndDistance);
        fogs.push_back(data->m_FogInfo.fogColor);

        // Entering the room applies them; leaving it takes them away again.
        go->setActive(false);
        RenderSettings::reset();
        go->setActive(true);
        EXPECT_EQ(RenderSettings::ambientLight, data->m_AmbientColor);
        EXPECT_EQ(RenderSettings::fogColor, data->m_FogInfo.fogColor);
        ASSERT_GE(ground->lightmapIndex, 0);
        EXPECT_EQ(RenderSettings::lightmaps[static_cast<size_t>(ground->lightmapIndex)].lightmapColor, data->m_Lightmaps[0]);
        Object::destroyImmediate(go);
        EXPECT_TRUE(RenderSettings::lightmaps.empty());
    }
    std::sort(fogs.begin(), fogs.end(), [](auto& a, auto& b) { return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b); });
    EXPECT_EQ(std::unique(fogs.begin(), fogs.end()) - fogs.begin(), 7) << "each room its own fog";
}

// The sea rooms with their own environment apply it on entry, also the meadow, which has no
// lightmap (an empty renderer list would apply nothing, leaving the last room's fog).
TEST_F(EnvironmentTest, TheSeaRoomsBringTheirOwnAmbientAndFog) {
    for (const char* name : {"Room_SeaMeadow", "Room_SeaLagoon"}) {
        SCOPED_TRACE(name);
        Object* go = ResourcesManager::instance().LoadSceneTemplateSynchronous(std::string("DefaultMap/") + name);
        ASSERT_TRUE(go);
        auto* data = go->getComponentInChildren<PrefabLightmapData>(true);
        ASSERT_TRUE(data);
        go->setActive(false);
        RenderSettings::reset();
        RenderSettings::fogColor = {0.12f, 0.1f, 0.09f, 1.f};  // the room before
        go->setActive(true);
        EXPECT_TRUE(RenderSettings::fog);
        EXPECT_EQ(RenderSettings::fogColor, data->m_FogInfo.fogColor);
        EXPECT_EQ(RenderSettings::ambientLight, data->m_AmbientColor);
        Object::destroyImmediate(go);
    }
}
