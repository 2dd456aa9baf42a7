/*
 * Tests the resource manager from request to finished object. A path such as Monsters/Slime is
 * joined to its group's root folder to find a pack, and its last part names the asset inside.
 * Avatars take one step more: the first synchronous load leaves an inactive copy in
 * avatarTemplatePoolDic, and later loads clone that copy without going to the packs. The tests
 * follow this route for the resource groups, for failures, nested templates and sprites, and for
 * loads that finish on a later frame.
 */
#include "PackFixture.h"

#include "core/battle/BattleContext.h"
#include "core/resource/ResPackPathConfig.h"

#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/task/Task.h"

#include <functional>

using namespace eng;
using Utility::ResPackUtility;
namespace fs = std::filesystem;

namespace {
class ResourcesManagerTest : public testing_support::PackFixture {
protected:
    static ResourcesManager& rm() { return ResourcesManager::instance(); }
    // Called by the tests that need an effect to load. The fixture installs no table by itself,
    // and the failure test depends on that.
    void useEffectTable() {
        rm().SetEffectPathLookup([](const std::string& name, std::string& sub) {
            if (name != "Hit01") return false;
            sub = "Hits/Hit01";
            return true;
        });
    }
};

// Adds nothing to Component; a test needs some component to own and run its background tasks.
class Host : public Component {};

// Carries a field so that a test sees the fields of nested pack templates being read.
class Grip : public Component {
public:
    std::string hand;
    // A missing field gives an empty hand, so reading "right" later proves that the template's
    // value arrived.
    void load(const nlohmann::json& f, TemplateContext&) override { hand = f.value("hand", ""); }
};
ENG_REGISTER_COMPONENT(Grip, "TestPackGrip");

// Lists direct children in order, which also lets the tests check that nested templates keep their
// places.
std::vector<std::string> childNames(Object* o) {
    std::vector<std::string> out;
    for (size_t i = 0; i < o->childCount(); ++i) out.push_back(o->child(i)->name());
    return out;
}
} // namespace

TEST_F(ResourcesManagerTest, EachGroupFindsItsPackAndAsset) {
    useEffectTable();
    struct Case {
        const char* what;
        std::function<Object*()> load;
        const char* pack;
        const char* name;
    };
    // The loads are held as functions so that they run one by one in the loop. UI_Setting shows
    // the case without a folder: the same word names both the pack ui_setting.u and the asset
    // UI_Setting.tpl.
    const Case cases[] = {
        {"avatar", [&] { return rm().LoadAvatarTemplateSynchronous("Monsters/Slime"); }, "avatar_root/monsters.u", "Slime"},
        {"effect", [&] { return rm().LoadEffectTemplateSynchronous("Hit01"); }, "effect_root/hits.u", "Hit01"},
        {"scene", [&] { return rm().LoadSceneTemplateSynchronous("DefaultMap/PlayerRoom"); }, "scene_root/defaultmap.u", "PlayerRoom"},
        {"item", [&] { return rm().LoadCommonItemTemplateSynchronous("Items/Chest"); }, "commonitem_root/items/chest.u", "Chest"},
        {"page", [&] { return rm().LoadUITemplateSynchronous("UI_Setting"); }, "uiprefab_root/ui_setting.u", "UI_Setting"},
    };
    for (const auto& c : cases) {
        Object* o = c.load();
        ASSERT_TRUE(o) << c.what;
        EXPECT_EQ(o->name(), c.name) << c.what;
        EXPECT_TRUE(o->activeSelf()) << c.what;
        EXPECT_TRUE(cached(c.pack)) << c.what;
    }

    auto texture = rm().LoadTexture2DSynchronous("Icon/Sword", ".png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->name(), "Sword.png");
    EXPECT_TRUE(cached("texture_root/icon/sword.u"));
    // Textures are shared, unlike templates, where a load makes an object in the scene.
    EXPECT_EQ(rm().LoadTexture2DSynchronous("Icon/Sword", ".png"), texture) << "the texture itself, not a copy";
}

TEST_F(ResourcesManagerTest, FailedLoadsReportThroughTheSwitchableChannel) {
    LogCapture log;
    EXPECT_FALSE(rm().LoadAvatarTemplateSynchronous("Nobody/Ghost"));
    // The message keeps the case of the request, Nobody.u, although cache keys are lower case.
    EXPECT_TRUE(log.contains(LogLevel::Error, "load ab fail->avatar_root/Nobody.u"));
    // Here the pack exists and the asset does not, which is reported by a different message that
    // names pack, file and asset.
    EXPECT_FALSE(rm().LoadAvatarTemplateSynchronous("Monsters/Ghost"));
    EXPECT_TRUE(log.contains(LogLevel::Error,
                             "load asset fail->abPath->fileName->assetName:avatar_root/Monsters.u->Ghost->Ghost.tpl"));
    EXPECT_FALSE(rm().LoadTexture2DSynchronous("Icon/Sword", ".jpg"));
    EXPECT_TRUE(log.contains("texture_root/Icon/Sword.u->Sword->Sword.jpg"));
    EXPECT_FALSE(rm().LoadEffectTemplateSynchronous("Hit01")) << "no effect table yet";
    EXPECT_TRUE(log.contains(LogLevel::Info, "未找到特效对应的路径->Hit01"));

    // With the switch off, the same kinds of failure still return null but must log nothing. The
    // log is cleared first so that the messages above do not count.
    ResPackDebug::instance().debugEnable = false;
    log.clear();
    EXPECT_FALSE(rm().LoadAvatarTemplateSynchronous("Nobody/Ghost"));
    EXPECT_FALSE(rm().LoadUITemplateSynchronous("UI_Missing"));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(ResourcesManagerTest, AvatarTemplatesComeFromTheirCachedCopyOnceLoaded) {
    Object* first = rm().LoadAvatarTemplateSynchronous("Monsters/Goblin");
    ASSERT_TRUE(first);
    EXPECT_EQ(childNames(first), (std::vector<std::string>{"Club", "Hit01"}));
    ASSERT_EQ(rm().avatarTemplatePoolDic.count("Monsters/Goblin"), 1u);
    // The map holds the copy, not the instance given to the caller, so a caller may change or
    // destroy its own object without spoiling later loads.
    Object* copy = rm().avatarTemplatePoolDic["Monsters/Goblin"].copy.get();
    ASSERT_TRUE(copy);
    // The copy is kept inactive, so it takes no part in the scene.
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_NE(copy, first);
    EXPECT_EQ(refs("avatar_root/monsters.u"), 1);
    EXPECT_EQ(refs("effect_root/hits.u"), 1) << "the nested template came from its own pack";

    // Packs released and gone from disk: the cached copy still makes instances.
    ResPackUtility::ReleaseAllAB();
    fs::remove_all(packDir / "avatar_root");
    fs::remove_all(packDir / "effect_root");
    Object* second = rm().LoadAvatarTemplateSynchronous("Monsters/Goblin");
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->name(), "Goblin");
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(childNames(second), (std::vector<std::string>{"Club", "Hit01"}));
    EXPECT_TRUE(ResPackUtility::cacheResPackItemDic.empty()) << "the pack cache was not asked";

    // A destroyed copy is dropped and the packs are asked again.
    Object::destroy(copy);
    frames(1);
    LogCapture log;
    EXPECT_FALSE(rm().LoadAvatarTemplateSynchronous("Monsters/Goblin"));
    EXPECT_TRUE(log.contains("load ab fail->avatar_root/Monsters.u"));
    EXPECT_EQ(rm().avatarTemplatePoolDic.count("Monsters/Goblin"), 0u);
}

namespace {
// A battle context that counts what it is asked to destroy.
struct CountingContext : BattleContext {
    // Records the objects in the order of the requests. The pointers are for counting and may be
    // dead after the next frame.
    std::vector<Object*> destroyed;
    IEventGroup<GameEventType> bus;
    int32_t GlobalBattleFrame() const override { return 0; }
    bool IfKeyBoard() const override { return true; }
    IEventGroup<GameEventType>& GameEventGroup() override { return bus; }
    void DestroyBattleObject(Object* go) override {
        destroyed.push_back(go);
        // Really destroys the object, since the test goes on to check that the copy is gone.
        Object::destroy(go);
    }
};
// The installed function captures nothing, so it reaches the test's local context through this
// pointer.
CountingContext* s_context = nullptr;
} // namespace

TEST_F(ResourcesManagerTest, ClearAvatarPoolDestroysTheCopiesThroughTheBattle) {
    ASSERT_TRUE(rm().LoadAvatarTemplateSynchronous("Monsters/Goblin"));
    ASSERT_TRUE(rm().LoadAvatarTemplateSynchronous("Monsters/Slime"));
    // A handle rather than a raw pointer, so that the end of the copy can be seen after the map
    // has been emptied.
    Ref<Object> goblinCopy = rm().avatarTemplatePoolDic["Monsters/Goblin"].copy;
    CountingContext context;
    s_context = &context;
    // The former context function is put back right after the call. Otherwise later code would be
    // handed the null left in s_context.
    const auto installed = BattleContext::Installed();
    BattleContext::Install([] { return static_cast<BattleContext*>(s_context); });
    rm().ClearAvatarPool();
    BattleContext::Install(installed);
    s_context = nullptr;
    EXPECT_TRUE(rm().avatarTemplatePoolDic.empty());
    // Two avatars were loaded, so two copies are destroyed; the two instances given out are not
    // part of it.
    EXPECT_EQ(context.destroyed.size(), 2u);
    frames(1);
    EXPECT_FALSE(goblinCopy);
}

TEST_F(ResourcesManagerTest, ThePackPathAssetIsLoadedOnceWithItsSourceFolders) {
    const Utility::ResPackPathConfig& paths = rm().m_ResPackPathConfig();
    // The same address on the second call shows that the asset is kept and not loaded again.
    EXPECT_EQ(&paths, &rm().m_ResPackPathConfig());
    EXPECT_EQ(paths.name(), "ResPackPathConfig");
    EXPECT_FALSE(paths.path_Source_AvatarRoot.empty());
    EXPECT_STREQ(Utility::ResPackPathConfig::path_AB_UITemplateRoot, "uiprefab_root");
}

// Three kinds of reference are resolved in one template: a bare name in the same pack, a path
// under another pack root, and a path found in no pack and so read from Resources. Child order
// must follow the template.
TEST_F(ResourcesManagerTest, NestedTemplatesResolveFromPacksThenFromResources) {
    useDataFolder();
    writeResource("Shared/Banner.tpl", R"({"name": "Banner"})");
    packs["avatar_root/monsters.u"] = {
        {"Captain.tpl", AssetKind::Template,
         R"({"name": "Captain", "children": [{"template": "Sword", "name": "RightSword"},
                                             {"template": "uiprefab_root/UI_Setting"},
                                             {"template": "Shared/Banner"}]})"},
        {"Sword.tpl", AssetKind::Template, R"({"name": "Sword", "components": [{"type": "TestPackGrip", "hand": "right"}]})"}};
    writePacks();

    Object* captain = rm().LoadAvatarTemplateSynchronous("Monsters/Captain");
    ASSERT_TRUE(captain);
    EXPECT_EQ(childNames(captain), (std::vector<std::string>{"RightSword", "UI_Setting", "Banner"}));
    ASSERT_TRUE(captain->findChild("RightSword")->getComponent<Grip>());
    EXPECT_EQ(captain->findChild("RightSword")->getComponent<Grip>()->hand, "right");

    // With the pack cache emptied, the second load must come from the kept copy. The field of the
    // nested component has to survive that cloning too.
    ResPackUtility::ReleaseAllAB();
    Object* again = rm().LoadAvatarTemplateSynchronous("Monsters/Captain");
    ASSERT_TRUE(again);
    EXPECT_EQ(childNames(again), (std::vector<std::string>{"RightSword", "UI_Setting", "Banner"}));
    EXPECT_EQ(again->findChild("RightSword")->getComponent<Grip>()->hand, "right");
    EXPECT_TRUE(ResPackUtility::cacheResPackItemDic.empty());
}

TEST_F(ResourcesManagerTest, SpriteCoversTheWholeTexture) {
    auto sprite = rm().LoadSpriteSynchronous("Icon/Sword", ".png");
    ASSERT_TRUE(sprite);
    // Left and bottom are 0, and the size is that of the texture, 64 x 32.
    EXPECT_EQ(sprite->rect, glm::vec4(0, 0, 64, 32));
    EXPECT_EQ(sprite->pivot, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->texture->name(), "Sword.png");
    // Three ways to get no sprite: no such pack, no such asset in an existing pack, and an asset
    // that cannot be read as a picture.
    EXPECT_FALSE(rm().LoadSpriteSynchronous("Icon/Shield", ".png"));
    EXPECT_FALSE(rm().LoadSpriteSynchronous("Icon/Sword", ".jpg"));
    // Icon/Broken is looked up in its own pack, texture_root/icon/broken.u. The Broken.png that
    // the fixture puts into sword.u would not be found by that path.
    packs["texture_root/icon/broken.u"] = {{"Broken.png", AssetKind::Texture, "not a picture"}};
    writePacks();
    EXPECT_FALSE(rm().LoadSpriteSynchronous("Icon/Broken", ".png"));
}

TEST_F(ResourcesManagerTest, BackgroundLoadsDeliverATemplateOrAnInstanceLater) {
    // The loads are tasks and move on with the frames of the component that runs them.
    auto* host = Object::create("Host")->addComponent<Host>();
    std::shared_ptr<PackAsset> tpl;
    bool tplDone = false;
    Object* avatar = nullptr;
    bool avatarDone = false, missingDone = false;
    // Starts as a real object on purpose. A failed load has to deliver null, and a pointer that
    // was null from the start could not show that.
    std::shared_ptr<PackAsset> missing = std::make_shared<PackAsset>("x", AssetKind::Template, "x", std::weak_ptr<Pack>());
    host->tasks().start(rm().LoadAssetGroupASynchronous("Monsters/Goblin", "avatar_root", [&](std::shared_ptr<PackAsset> t) {
        tpl = std::move(t);
        tplDone = true;
    }));
    host->tasks().start(rm().LoadAvatarTemplateASynchronous("Monsters/Slime", [&](Object* o) {
        avatar = o;
        avatarDone = true;
    }));
    host->tasks().start(rm().LoadAssetGroupASynchronous("Nobody/Ghost", "avatar_root", [&](std::shared_ptr<PackAsset> t) {
        missing = std::move(t);
        missingDone = true;
    }));
    // Starting a task must not call back at once; the results belong to a later frame.
    EXPECT_FALSE(tplDone || avatarDone || missingDone);
    // Waits for all three, for at most 20 frames, so that a lost callback ends in a failure and
    // not in an endless loop.
    for (int i = 0; i < 20 && !(tplDone && avatarDone && missingDone); ++i) frames(1);
    ASSERT_TRUE(tplDone && avatarDone && missingDone);
    ASSERT_TRUE(tpl);
    EXPECT_EQ(tpl->name(), "Goblin.tpl");
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->name(), "Slime");
    EXPECT_FALSE(missing);
    EXPECT_TRUE(rm().avatarTemplatePoolDic.empty()) << "background avatar loads leave the cache alone";
}
