/*
 * Checks the cache of resource packs: reference counts along dependencies, loads at once and in
 * the background, release, and the refusal of damaged files. The fixture writes small packs to a
 * shipped folder, and tests add copies to the writable folder, which is looked at first for
 * everything but the manifest. Requests go through ResPackUtility, or through ResourcesManager
 * when a built template is wanted. Cache and request lists are static state, so a test that
 * changes files on disk calls Reset() before loading again, or it would be answered from the old
 * entries.
 */
#include "PackFixture.h"

#include "core/resource/StartProblem.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "engine/task/Task.h"
#include "engine/ui/Text.h"

#include <fstream>

using namespace eng;
using Utility::ResPackItem;
using Utility::ResPackUtility;
namespace fs = std::filesystem;

namespace {
class PackCacheTest : public testing_support::PackFixture {};

// An empty component is enough to own tasks, and destroying its object ends them, which one test
// below relies on.
class PackHost : public Component {};
PackHost* host(const char* name = "Host") { return Object::create(name)->addComponent<PackHost>(); }

// Background loads record which request was answered, in order, and with what.
struct Answers {
    // The stored pointers keep old entries alive after the cache drops them, so a later check that
    // two entries differ cannot be fooled by a reused address.
    std::vector<std::pair<std::string, std::shared_ptr<ResPackItem>>> got;
    ResPackUtility::Callback as(std::string who) {
        // The callback points back to this Answers, which must therefore stay in place until the
        // last request is answered.
        return [this, who](std::shared_ptr<ResPackItem> e) { got.emplace_back(who, std::move(e)); };
    }
};
} // namespace

TEST_F(PackCacheTest, DependencyChainIsOpenedOnceCountedAndReleasedTogether) {
    auto first = ResPackUtility::Load("avatar_root/monsters.u", "Goblin", true);
    // The path is lowered before it becomes the cache key, so both spellings meet in one entry and
    // the second call only raises the count.
    auto second = ResPackUtility::Load("Avatar_Root/Monsters.U", "slime", true);
    ASSERT_TRUE(first && first->resPack);
    EXPECT_EQ(first, second) << "mixed case is the same entry";
    EXPECT_EQ(first->fileName, "goblin");
    EXPECT_TRUE(first->isHasDependence);
    EXPECT_EQ(first->pathName, (packDir / "avatar_root/monsters.u").string());
    // Each Load counts once for the pack and once for every pack down its chain, so two calls
    // leave 2 on all three.
    EXPECT_EQ(refs("avatar_root/monsters.u"), 2);
    EXPECT_EQ(refs("material_root/common.u"), 2);
    EXPECT_EQ(refs("texture_root/shared.u"), 2);
    EXPECT_FALSE(cached("texture_root/shared.u")->isHasDependence);
    ASSERT_TRUE(cached("texture_root/shared.u")->resPack);

    auto goblin = first->LoadAsset("Goblin.tpl", AssetKind::Template);
    auto stone = cached("texture_root/shared.u")->LoadAsset("stone.png", AssetKind::Texture);
    Object* instance = ResourcesManager::instance().Instantiate(goblin);
    ASSERT_TRUE(goblin && stone && instance);

    ResPackUtility::ReleaseAllAB();
    EXPECT_TRUE(ResPackUtility::cacheResPackItemDic.empty());
    // The test still holds the entry, so it can see that its pack was closed although the cache
    // has let go of it.
    EXPECT_FALSE(first->resPack->isOpen());
    EXPECT_FALSE(goblin->released()) << "released packs keep what was loaded from them";
    EXPECT_TRUE(stone->bytes());
    EXPECT_EQ(instance->name(), "Goblin");

    auto again = ResPackUtility::Load("avatar_root/monsters.u", "goblin", true);
    ASSERT_TRUE(again && again->resPack);
    // The old entry is still held by first, so a different pointer proves a fresh entry, and its
    // count starts again at 1.
    EXPECT_NE(again, first);
    EXPECT_EQ(refs("avatar_root/monsters.u"), 1);
    EXPECT_EQ(refs("texture_root/shared.u"), 1);
}

TEST_F(PackCacheTest, LoadWithoutDependenciesCountsOnlyThePack) {
    ResPackUtility::Load("avatar_root/monsters.u", "goblin", false);
    EXPECT_EQ(refs("avatar_root/monsters.u"), 1);
    // With the last argument false the dependencies are neither opened nor entered in the cache.
    EXPECT_FALSE(cached("material_root/common.u"));
}

TEST_F(PackCacheTest, MissingPackGetsAnEntryWithoutAPack) {
    auto e = ResPackUtility::Load("avatar_root/nobody.u", "x", true);
    // A missing file still yields an entry, with a null pack and a count of 1. Callers must
    // therefore check resPack, not just the entry; LoadAsset on such an entry returns null.
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->resPack);
    EXPECT_FALSE(e->LoadAsset(AssetKind::Template));
    EXPECT_EQ(refs("avatar_root/nobody.u"), 1);
    // The path is given even though no such file exists: without a writable copy the answer is the
    // shipped folder.
    EXPECT_EQ(ResPackUtility::GetAssetPath("avatar_root/nobody.u"), packDir / "avatar_root/nobody.u");

    LogCapture log;
    // A path that climbs with ".." is refused with an empty result, whether the dots stand at the
    // start or in the middle.
    EXPECT_TRUE(ResPackUtility::GetAssetPath("../outside.u").empty());
    EXPECT_FALSE(ResPackUtility::Load("avatar_root/../../secret.u", "x", true)->resPack);
    EXPECT_TRUE(log.contains(LogLevel::Error, "bad pack path->"));
}

TEST_F(PackCacheTest, DamagedPackIsRefusedAndReportedAsAFailedLoad) {
    std::string good;
    {
        // The intact bytes are read before the loop overwrites the file, and the inner block
        // closes the stream before that happens.
        std::ifstream in(packDir / "avatar_root/monsters.u", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // An index whose asset lies past the end of the data (hash and lengths right).
    std::string data = R"({"name": "Goblin"})";
    // The data is 18 bytes long, so an asset at offset 4 with size 18 would end at 22, four bytes
    // past the end. The hash is right, which leaves the range check as the only one that can
    // refuse it.
    std::string index = R"({"hash": ")" + PackFormat::hashText(PackFormat::hash(data)) +
                        R"(", "assets": [{"name": "Goblin.tpl", "kind": "template", "offset": 4, "size": 18}]})";
    std::string badOffset = "KPAK";
    // Writes a number lowest byte first: 0x0102 in 4 bytes becomes 02 01 00 00.
    auto put = [&](uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) badOffset.push_back(char((v >> (8 * i)) & 0xff));
    };
    // The header is 16 bytes: the 4-letter mark, a 4-byte version and an 8-byte index length.
    // Index and data follow.
    put(PackFormat::version, 4);
    put(index.size(), 8);
    badOffset += index + data;
    std::string badIndex = good;
    // Byte 20 lies just past the 16-byte header, inside the index.
    badIndex[20] = '#';
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"bad offsets", badOffset},
        {"bad index", badIndex},
    };
    for (const auto& [what, bytes] : cases) {
        // Without this the entry cached by the previous case would answer and the new bytes would
        // not be read.
        ResPackUtility::Reset();
        std::ofstream(packDir / "avatar_root/monsters.u", std::ios::binary | std::ios::trunc) << bytes;
        LogCapture log;
        EXPECT_FALSE(ResourcesManager::instance().LoadAvatarTemplateSynchronous("Monsters/Goblin")) << what;
        EXPECT_TRUE(log.contains(LogLevel::Error, "is damaged and was refused")) << what;
        EXPECT_TRUE(log.contains(LogLevel::Error, "load ab fail->avatar_root/Monsters.u")) << what;
        // The refused pack leaves an entry without a pack, just as a missing file does.
        ASSERT_TRUE(cached("avatar_root/monsters.u")) << what;
        EXPECT_FALSE(cached("avatar_root/monsters.u")->resPack) << what;
    }
}

TEST_F(PackCacheTest, WritableFolderCopyReplacesTheShippedPackButNotTheManifest) {
    writePack(PackFolders::writableFolder() / "avatar_root/monsters.u",
              {{"Goblin.tpl", AssetKind::Template, R"({"name": "PatchedGoblin"})"}});
    // A manifest in the writable folder is never read.
    writePack(PackFolders::writableFolder() / "PackManifest", {{"PackManifest", AssetKind::Manifest, R"({"packs": {}})"}});

    EXPECT_EQ(ResPackUtility::GetAssetPath("avatar_root/monsters.u"), PackFolders::writableFolder() / "avatar_root/monsters.u");
    Object* goblin = ResourcesManager::instance().LoadAvatarTemplateSynchronous("Monsters/Goblin");
    ASSERT_TRUE(goblin);
    EXPECT_EQ(goblin->name(), "PatchedGoblin");
    // The writable manifest lists no packs at all; had it been used, the shared texture pack would
    // not have been opened.
    EXPECT_EQ(refs("texture_root/shared.u"), 1) << "dependencies still come from the shipped manifest";
    EXPECT_EQ(cached("texture_root/shared.u")->pathName, (packDir / "texture_root/shared.u").string());
}

TEST_F(PackCacheTest, WithoutAManifestNothingLoads) {
    fs::remove(packDir / "PackManifest");
    // A manifest in the writable folder does not stand in for the lost one, so the load must still
    // fail.
    writePack(PackFolders::writableFolder() / "PackManifest", {{"PackManifest", AssetKind::Manifest, R"({"packs": {}})"}});
    LogCapture log;
    // Here the result itself is null, unlike a missing pack, which gets an entry.
    EXPECT_FALSE(ResPackUtility::Load("avatar_root/monsters.u", "goblin", true));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Get Mainfest Error"));

    // A background request is answered at once with nothing, never left waiting.
    Answers answers;
    host()->tasks().start(ResPackUtility::LoadAsync("avatar_root/monsters.u", "goblin", answers.as("a"), true));
    // No frame has passed: the answer comes inside start(). A caller that waits for its callback
    // gets null and can go on.
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_FALSE(answers.got[0].second);

    writePacks(); // the manifest is tried again on the next use
    EXPECT_TRUE(ResPackUtility::Load("avatar_root/monsters.u", "goblin", true));
}

TEST_F(PackCacheTest, BackgroundRequestsForOnePackShareOneLoad) {
    Answers answers;
    LogCapture log;
    auto* h = host();
    // Three requests join in the same frame, one spelled in other case and one without a callback.
    // A fourth joins a frame later while the load is still running.
    h->tasks().start(ResPackUtility::LoadAsync("avatar_root/monsters.u", "goblin", answers.as("first"), true));
    h->tasks().start(ResPackUtility::LoadAsync("AVATAR_ROOT/monsters.u", "slime", answers.as("second"), true));
    h->tasks().start(ResPackUtility::LoadAsync("avatar_root/monsters.u", "club", nullptr, true));
    frames(1);
    h->tasks().start(ResPackUtility::LoadAsync("avatar_root/monsters.u", "club", answers.as("third"), true));
    EXPECT_TRUE(answers.got.empty()) << "nothing completes in the frame it was asked";
    // The request without a callback waits in the list too, hence 4 here but only three answers
    // below.
    EXPECT_EQ(ResPackUtility::requestDic["avatar_root/monsters.u"].size(), 4u);

    // The wait is bounded, so a load that never completes fails the test instead of hanging it.
    for (int i = 0; i < 10 && answers.got.size() < 3; ++i) frames(1);
    ASSERT_EQ(answers.got.size(), 3u);
    EXPECT_EQ(answers.got[0].first, "first");
    EXPECT_EQ(answers.got[1].first, "second");
    EXPECT_EQ(answers.got[2].first, "third");
    ASSERT_TRUE(answers.got[0].second && answers.got[0].second->resPack);
    EXPECT_EQ(answers.got[1].second, answers.got[0].second);
    EXPECT_EQ(answers.got[2].second, answers.got[0].second);
    // The entry keeps the file name of the request that started the load; the later ones only
    // receive the entry.
    EXPECT_EQ(answers.got[0].second->fileName, "goblin");
    EXPECT_EQ(log.count("Load AB Async Begin---avatar_root/monsters.u->goblin"), 1u);
    EXPECT_EQ(log.count("Load AB Async Over---avatar_root/monsters.u->goblin"), 1u);
    // However many requests waited, the background load counts one reference. Load at once
    // differs: there each call adds one.
    EXPECT_EQ(refs("avatar_root/monsters.u"), 1);
    EXPECT_EQ(refs("material_root/common.u"), 1);
    EXPECT_EQ(refs("texture_root/shared.u"), 1);
    EXPECT_TRUE(ResPackUtility::requestDic.empty());
    // The answers are given before the waiting tasks have ended; one more frame lets them finish.
    frames(1);
    EXPECT_EQ(h->tasks().count(), 0u);

    // A cached pack is answered at once, without a new reference.
    h->tasks().start(ResPackUtility::LoadAsync("avatar_root/monsters.u", "goblin", answers.as("cached"), true));
    ASSERT_EQ(answers.got.size(), 4u);
    EXPECT_EQ(answers.got[3].second, answers.got[0].second);
    EXPECT_EQ(refs("avatar_root/monsters.u"), 1);

    // After a release the next request loads the pack again.
    ResPackUtility::ReleaseAllAB();
    h->tasks().start(ResPackUtility::LoadAsync("avatar_root/monsters.u", "goblin", answers.as("after release"), true));
    for (int i = 0; i < 10 && answers.got.size() < 5; ++i) frames(1);
    ASSERT_EQ(answers.got.size(), 5u);
    ASSERT_TRUE(answers.got[4].second && answers.got[4].second->resPack);
    // The first entry is still held in got, so this compares two live entries.
    EXPECT_NE(answers.got[4].second, answers.got[0].second);
    EXPECT_EQ(log.count("Load AB Async Begin---avatar_root/monsters.u->goblin"), 2u);
}

TEST_F(PackCacheTest, ARequestWhoseTaskIsGoneIsPassedOverAndTheOthersAreServed) {
    Answers answers;
    auto* starter = host("Starter");
    starter->tasks().start(ResPackUtility::LoadAsync("avatar_root/monsters.u", "goblin", answers.as("starter"), true));
    host("Joiner")->tasks().start(ResPackUtility::LoadAsync("avatar_root/monsters.u", "goblin", answers.as("joiner"), true));
    // The starter goes before any frame has passed, so the load must be carried through for the
    // joiner. The starter's callback must not run, as its owner no longer exists.
    Object::destroyImmediate(starter->object());
    for (int i = 0; i < 10 && answers.got.empty(); ++i) frames(1);
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].first, "joiner");
    EXPECT_TRUE(ResPackUtility::requestDic.empty());
}

TEST_F(PackCacheTest, ALoadAtOnceWhileABackgroundLoadIsInFlightSharesOneEntry) {
    Answers answers;
    host()->tasks().start(ResPackUtility::LoadAsync("avatar_root/monsters.u", "goblin", answers.as("a"), true));
    frames(1);
    // This load finishes at once while the background one is under way. The background load has to
    // adopt the entry it finds instead of putting a second one in its place.
    auto now = ResPackUtility::Load("avatar_root/monsters.u", "goblin", true);
    for (int i = 0; i < 10 && answers.got.empty(); ++i) frames(1);
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].second, now);
    // One reference comes from Load and one from the background request, and both are counted down
    // the chain.
    EXPECT_EQ(refs("avatar_root/monsters.u"), 2);
    EXPECT_EQ(refs("texture_root/shared.u"), 2);
}

TEST_F(PackCacheTest, DeleteDropsOneReferenceAndClosesAtZero) {
    ResPackUtility::Load("avatar_root/monsters.u", "goblin", true);
    // Two loads bring the count to 2, so the first Delete below only lowers it and the second one
    // closes the pack.
    auto e = ResPackUtility::Load("avatar_root/monsters.u", "goblin", true);
    auto goblin = e->LoadAsset("Goblin.tpl", AssetKind::Template);

    LogCapture log;
    ResPackUtility::Delete("avatar_root/Monsters.u");
    EXPECT_EQ(refs("avatar_root/monsters.u"), 1);
    // Delete walks the same chain as Load, so the dependencies drop together with the pack.
    EXPECT_EQ(refs("texture_root/shared.u"), 1);
    EXPECT_FALSE(log.contains("kyv---ABDelete---"));

    ResPackUtility::Delete("avatar_root/monsters.u");
    EXPECT_TRUE(ResPackUtility::cacheResPackItemDic.empty());
    EXPECT_TRUE(log.contains("kyv---ABDelete---" + (packDir / "avatar_root/monsters.u").string()));
    EXPECT_TRUE(log.contains("kyv---ABDelete---" + (packDir / "texture_root/shared.u").string()));
    // Closing by count also releases the loaded assets, whereas ReleaseAllAB leaves them usable.
    // Whoever calls Delete must be done with what was loaded from the pack.
    EXPECT_TRUE(goblin->released()) << "closed with its assets";

    log.clear();
    // Deleting a pack that is no longer cached, or never was, does nothing and logs nothing, so
    // the count cannot fall below zero.
    ResPackUtility::Delete("avatar_root/monsters.u");
    ResPackUtility::Delete("nothing.u");
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(PackCacheTest, ARefusedWritableCopyFallsBackToTheShippedPack) {
    // The writable copy is damaged (cut short); the shipped pack is intact.
    std::string good;
    {
        std::ifstream in(packDir / "avatar_root/monsters.u", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Half of the monsters pack is written under both names, so the pack asked for and one of its
    // dependencies are each refused.
    for (const char* pack : {"avatar_root/monsters.u", "texture_root/shared.u"}) {
        // An output stream creates the file but not its folders.
        fs::create_directories((PackFolders::writableFolder() / pack).parent_path());
        std::ofstream(PackFolders::writableFolder() / pack, std::ios::binary) << good.substr(0, good.size() / 2);
    }
    LogCapture log;
    Object* goblin = ResourcesManager::instance().LoadAvatarTemplateSynchronous("Monsters/Goblin");
    ASSERT_TRUE(goblin);
    EXPECT_EQ(goblin->name(), "Goblin");
    // The entry records the path really used, so the fallback shows here as well as in the log.
    EXPECT_EQ(cached("avatar_root/monsters.u")->pathName, (packDir / "avatar_root/monsters.u").string());
    ASSERT_TRUE(cached("texture_root/shared.u")->resPack) << "a dependency falls back too";
    EXPECT_TRUE(log.contains(LogLevel::Error, "pack " + (PackFolders::writableFolder() / "avatar_root/monsters.u").string() +
                                                  " is damaged and was refused"));
    EXPECT_TRUE(log.contains(LogLevel::Error,
                             "the copy of avatar_root/monsters.u in the writable folder was refused; the shipped pack is used"));

    // The background load takes the same way.
    ResPackUtility::Reset();
    Answers answers;
    host()->tasks().start(ResPackUtility::LoadAsync("avatar_root/monsters.u", "goblin", answers.as("a"), true));
    for (int i = 0; i < 20 && answers.got.empty(); ++i) frames(1);
    ASSERT_EQ(answers.got.size(), 1u);
    ASSERT_TRUE(answers.got[0].second && answers.got[0].second->resPack);
    EXPECT_EQ(answers.got[0].second->pathName, (packDir / "avatar_root/monsters.u").string());
    ASSERT_TRUE(cached("texture_root/shared.u")->resPack);
}

// A writable copy that opens but refuses one template (as it is read, as it is built, or by the
// caller's check) gives way to the shipped template; the copy's other templates stay in use.
TEST_F(PackCacheTest, ATemplateTheWritableCopyRefusesGivesWayToTheShippedOne) {
    // The root and 70 nested children make 71 levels, above the limit of 64. Each "[{" opened in
    // the first loop is closed by a "}]" in the second.
    std::string deepNodes = R"({"name": "Goblin")";
    for (int i = 0; i < 70; ++i) deepNodes += R"(, "children": [{"name": "L")";
    for (int i = 0; i < 70; ++i) deepNodes += "}]";
    deepNodes += "}";
    // 25000 empty children exceed the limit of 20000 nodes while staying only two levels deep, so
    // the node count alone refuses them.
    std::string wide = R"({"name": "Goblin", "children": [)";
    for (int i = 0; i < 25000; ++i) wide += std::string(i ? "," : "") + "{}";
    wide += "]}";
    // The 300 nested arrays are refused while the text is read, so the log speaks of JSON and not
    // of template levels.
    const std::string deepJson =
        R"({"name": "Goblin", "x": )" + std::string(300, '[') + std::string(300, ']') + "}";
    // The cases cover each stage that can refuse: reading the text, building the nodes and the
    // caller's check. "wrong kinds" does get built, but without a club, so only the check turns it
    // down.
    const struct Case {
        const char* what;
        std::string goblin; // none: the copy has no Goblin
        const char* logged;
    } cases[] = {
        {"self-nesting", R"({"name": "Goblin", "children": [{"template": "Goblin"}]})", "template Goblin.tpl was refused"},
        {"70 levels", deepNodes, "nested more than 64 levels deep"},
        {"25 000 children", wide, "more than 20000 nodes"},
        {"not JSON", "{\"name\": \"Goblin\", ", "asset Goblin.tpl is not a JSON object"},
        {"nested 300 levels", deepJson, "asset Goblin.tpl is not a JSON object"},
        {"wrong kinds", R"({"name": 7, "children": {"template": "Club"}, "components": "all"})", "no club"},
        {"missing", "", "the writable folder's avatar_root/monsters.u: Goblin.tpl is missing; the shipped one is used"},
    };
    // The caller's check: a goblin holds its club.
    const ResourcesManager::AvatarCheck holdsClub = [](Object& o) -> std::string {
        // A check accepts with an empty text and refuses with a reason, which is also what gets
        // logged.
        return o.findChild("Club") ? "" : "no club";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResPackUtility::Reset();
        // Built templates are kept apart from the packs, so both stores are emptied for each case
        // to read the copy anew.
        ResourcesManager::instance().ClearAvatarPool();
        // The slime is fine in every copy; it shows later that one refused template does not
        // discard the whole pack.
        std::vector<Asset> copy = {{"Slime.tpl", AssetKind::Template, R"({"name": "PatchedSlime"})"}};
        if (!c.goblin.empty()) copy.push_back({"Goblin.tpl", AssetKind::Template, c.goblin});
        writePack(PackFolders::writableFolder() / "avatar_root/monsters.u", copy);
        LogCapture log;
        std::string why;
        Object* goblin = ResourcesManager::instance().LoadAvatarTemplateSynchronous("Monsters/Goblin", holdsClub, &why);
        ASSERT_TRUE(goblin) << why;
        EXPECT_EQ(goblin->name(), "Goblin");
        EXPECT_TRUE(goblin->findChild("Club"));
        EXPECT_TRUE(log.contains(LogLevel::Error, c.logged));
        // A template that is absent logs "is missing" instead, which the check on c.logged has
        // already covered.
        if (!c.goblin.empty()) {
            EXPECT_TRUE(log.contains(LogLevel::Error,
                                     "the writable folder's avatar_root/monsters.u: Goblin.tpl was refused; the shipped one is used"));
        }
        // Cached as the shipped one; the copy's other templates are still the copy's.
        EXPECT_EQ(ResourcesManager::instance().LoadAvatarTemplateSynchronous("Monsters/Goblin", holdsClub)->name(), "Goblin");
        EXPECT_EQ(ResourcesManager::instance().LoadAvatarTemplateSynchronous("Monsters/Slime")->name(), "PatchedSlime");
    }

    // Other groups take the same way, at once and in the background.
    ResPackUtility::Reset();
    writePack(PackFolders::writableFolder() / "scene_root/defaultmap.u",
              {{"PlayerRoom.tpl", AssetKind::Template, R"({"name": "PlayerRoom", "children": [{"template": "PlayerRoom"}]})"}});
    Object* room = ResourcesManager::instance().LoadSceneTemplateSynchronous("DefaultMap/PlayerRoom");
    ASSERT_TRUE(room);
    // The copy's room contains itself; a room without children is the shipped one.
    EXPECT_EQ(room->childCount(), 0u);
    writePack(PackFolders::writableFolder() / "avatar_root/monsters.u", {{"Goblin.tpl", AssetKind::Template, "[1"}});
    ResPackUtility::Reset();
    Object* later = nullptr;
    host()->tasks().start(ResourcesManager::instance().LoadAvatarTemplateASynchronous(
        "Monsters/Goblin", [&later](Object* o) { later = o; }));
    // The callback sets later, and the wait ends on it or after 20 frames.
    for (int i = 0; i < 20 && !later; ++i) frames(1);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->name(), "Goblin");

    // The shipped template refused as well: nothing, and why says so.
    ResPackUtility::Reset();
    ResourcesManager::instance().ClearAvatarPool();
    std::string why;
    // The check turns down both the copy's goblin and the shipped one, so the result is null and
    // why carries the reason it gave.
    EXPECT_FALSE(ResourcesManager::instance().LoadAvatarTemplateSynchronous(
        "Monsters/Goblin", [](Object&) -> std::string { return "never good"; }, &why));
    EXPECT_EQ(why, "never good");
    // With an empty check only reading can fail, so why names the template that neither folder
    // has.
    EXPECT_FALSE(ResourcesManager::instance().LoadAvatarTemplateSynchronous("Monsters/Nobody", {}, &why));
    EXPECT_EQ(why, "its template Monsters/Nobody cannot be read");
}

TEST_F(PackCacheTest, ADamagedManifestOrMainPageIsAStartProblemShownWithoutPacks) {
    // Nothing wrong: no problem.
    packs["uiprefab_root/ui_mainpage.u"] = {{"UI_MainPage.tpl", AssetKind::Template, R"({"name": "UI_MainPage"})"}};
    writePacks();
    EXPECT_EQ(StartProblem(), "");

    ResPackUtility::Reset();
    // The mark at the start is right and the rest is not, so the pack is refused for its content
    // and not as a foreign file.
    std::ofstream(packDir / "uiprefab_root/ui_mainpage.u", std::ios::binary | std::ios::trunc) << "KPAK broken";
    EXPECT_EQ(StartProblem(), "the main page's pack cannot be read");

    ResPackUtility::Reset();
    // The main page's pack is still broken from the step above, yet the manifest is the problem
    // reported, so it is looked at first.
    std::ofstream(packDir / "PackManifest", std::ios::binary | std::ios::trunc) << "not a pack";
    LogCapture log;
    const std::string problem = StartProblem();
    EXPECT_EQ(problem, "the pack manifest cannot be read");

    // The screen is built while the manifest is unreadable, so nothing in it may come from a pack.
    Object* screen = BuildStartProblemScreen(problem);
    ASSERT_TRUE(screen);
    auto* text = screen->findChild("Message")->getComponent<ui::Text>();
    ASSERT_TRUE(text && text->font()) << "the engine's own font, no pack";
    EXPECT_NE(text->text().find("The game cannot start: the pack manifest cannot be read."), std::string::npos);
    EXPECT_TRUE(log.contains(LogLevel::Error, "the game cannot start: the pack manifest cannot be read"));
}

// The release of all packs also forgets the loaded images nothing holds any more (a map's
// lightmaps once the map is gone); the ones in use stay, and a forgotten one loads again.
TEST_F(PackCacheTest, ReleasingAllPacksForgetsTheImagesNothingHolds) {
    useDataFolder();
    fs::create_directories(Paths::resourceFolder() / "Lightmaps");
    for (const char* name : {"Lightmaps/Kept.png", "Lightmaps/Gone.png"})
        ASSERT_TRUE(Image(4, 2, glm::u8vec4(200, 100, 50, 255)).writePng(Paths::resourceFolder() / name));
    std::shared_ptr<Texture> kept = Texture::load("Lightmaps/Kept");
    // The pointer returned by load() dies at the end of this statement and a weak pointer keeps
    // nothing alive, so only the cache still holds the image.
    std::weak_ptr<Texture> gone = Texture::load("Lightmaps/Gone");
    ASSERT_TRUE(kept);
    ASSERT_FALSE(gone.expired()) << "the cache holds it";
    ResPackUtility::ReleaseAllAB();
    EXPECT_TRUE(gone.expired());
    // An image in use stays in the cache, so loading it again returns the same object and not a
    // second copy.
    EXPECT_EQ(Texture::load("Lightmaps/Kept"), kept);
    std::shared_ptr<Texture> again = Texture::load("Lightmaps/Gone");
    ASSERT_TRUE(again);
    // The width matches the 4 by 2 image written above, so the forgotten one was read from its
    // file again.
    EXPECT_EQ(again->width(), 4);
}
