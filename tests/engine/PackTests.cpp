/*
 * Checks pack files from both ends: packs are written with PackWriter or put together byte by
 * byte, opened from disk or from memory, and then asked for assets, dependencies and folders.
 * sample() gives a good pack, while packWith() and indexWith() build containers whose index can be
 * wrong although the hash fits, so a refusal comes from the defect being tested. Bad input is
 * expected to give an empty result, and several tests also check what reached the log. Background
 * requests are polled, and need a frame to pass between asking and reading the result.
 */
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Pack.h"
#include "engine/resource/PackFolders.h"
#include "engine/resource/PackManifest.h"
#include "engine/resource/PackWriter.h"
#include "support/EngineFixture.h"

#include <fstream>

using namespace eng;
namespace fs = std::filesystem;

namespace {
class PackTest : public testing_support::EngineFixture {
protected:
    // The data folder override is static state that outlives a test object. Clearing it here also
    // covers a test that stopped at a failed ASSERT; otherwise later tests would look for packs
    // under this test's folder.
    void TearDown() override {
        PackFolders::setDataFolder(std::nullopt);
        EngineFixture::TearDown();
    }
    fs::path file(const std::string& name) { return writableDir / name; }
};

// The start of a PNG: signature and IHDR of a w x h image.
std::string pngHeader(uint32_t w, uint32_t h) {
    // The length is given because the literal holds zero bytes, and a plain C string would end at
    // the first one. The 16 bytes are the 8 of the signature, 4 for the chunk length (13) and 4
    // for the chunk type.
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores numbers with the high byte first, so 64 becomes 00 00 00 40.
    for (uint32_t v : {w, h})
        for (int i = 3; i >= 0; --i) s.push_back(char((v >> (8 * i)) & 0xff));
    // Bit depth 8, colour type 6 and three zero method bytes complete the 13 bytes of the IHDR. No
    // checksum or pixel data follows, so the result serves for reading the size but cannot be
    // decoded.
    return s + std::string("\x08\x06\0\0\0", 5);
}

PackWriter sample() {
    PackWriter w;
    w.add("Slime.tpl", AssetKind::Template, R"({"name": "Slime", "children": [{"name": "Eye"}]})");
    w.add("door.png", AssetKind::Texture, pngHeader(64, 32));
    w.add("notes.txt", AssetKind::Text, "hello");
    return w;
}

// A pack file with the index given as text and the right hash unless one is given.
std::string packWith(const std::string& index, const std::string& data) {
    // Writes the low n bytes of v with the low byte first, so put(out, 1, 4) appends 01 00 00 00.
    auto put = [](std::string& s, uint64_t v, int n) {
        for (int i = 0; i < n; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
    };
    // The header takes 16 bytes: the four letters, the version in bytes 4 to 7 and the index
    // length in bytes 8 to 15. The index follows, then the data. The damage tests patch bytes 4
    // and 15 by these positions.
    std::string out = "KPAK";
    put(out, 1, 4);
    put(out, index.size(), 8);
    return out + index + data;
}
// The hash covers the data alone and is computed with PackFormat itself. An entry with a bad
// offset or name therefore still comes with a matching hash, and the refusal must come from
// checking the entry.
std::string indexWith(const std::string& assets, const std::string& data) {
    return R"({"hash": ")" + PackFormat::hashText(PackFormat::hash(data)) + R"(", "assets": )" + assets + "}";
}
} // namespace

TEST_F(PackTest, AssetsOfEachKindByNameWithoutCase) {
    ASSERT_TRUE(sample().write(file("a.u")));
    auto pack = Pack::open(file("a.u"));
    ASSERT_TRUE(pack && pack->isOpen());
    ASSERT_EQ(pack->entries().size(), 3u);

    // Asks in another case than the one written; the asset still reports the spelling it was added
    // with.
    auto slime = pack->loadAsset("slime.TPL", AssetKind::Template);
    ASSERT_TRUE(slime && slime->json());
    EXPECT_EQ((*slime->json())["name"], "Slime");
    EXPECT_EQ(slime->name(), "Slime.tpl");
    EXPECT_EQ(slime->pack(), pack);
    // Compares pointers, not contents: a second request must give back the same asset object.
    EXPECT_EQ(pack->loadAsset("Slime.tpl", AssetKind::Template), slime) << "loaded once";

    auto door = pack->loadAsset("door.png", AssetKind::Texture);
    ASSERT_TRUE(door && door->bytes());
    EXPECT_EQ(door->imageSize(), glm::ivec2(64, 32));
    EXPECT_EQ(*pack->loadAsset("notes.txt", AssetKind::Text)->bytes(), "hello");

    EXPECT_FALSE(pack->loadAsset("Slime.tpl", AssetKind::Texture)) << "another kind";
    EXPECT_FALSE(pack->loadAsset("Nobody.tpl", AssetKind::Template));
    LogCapture log;
    EXPECT_FALSE(Pack::open(file("missing.u")));
    EXPECT_TRUE(log.entries().empty()) << "a missing file is not an error of the pack";
}

// JPEG puts the height before the width: bytes 13 and 14 are 00 18 (24) and bytes 15 and 16 are 00
// 28 (40). The reader has to step over the APP0 segment by its length of 4 to reach them. The cut
// copy keeps bytes 0 to 13 and so ends in the middle of the height.
TEST_F(PackTest, JpegSizeFromItsFrameHeader) {
    // SOI, an APP0 segment, then SOF0 of 40 x 24.
    std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x0B\x08\x00\x18\x00\x28\x01\x01\x11\x00", 21);
    PackWriter w;
    w.add("a.jpg", AssetKind::Texture, jpeg);
    w.add("cut.jpg", AssetKind::Texture, jpeg.substr(0, 14));
    auto pack = Pack::fromBytes(w.bytes(), "jpeg");
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->loadAsset("a.jpg", AssetKind::Texture)->imageSize(), glm::ivec2(40, 24));
    // The asset itself still loads; only its size is unknown.
    EXPECT_FALSE(pack->loadAsset("cut.jpg", AssetKind::Texture)->imageSize());
}

TEST_F(PackTest, DamagedPacksAreRefusedAndLogged) {
    const std::string good = sample().bytes();
    // Six bytes of data set the limits for the entries below: offset 7 is outside even with size
    // 0, and offset 2 with size 5 ends at 7.
    const std::string data = "abcdef";
    auto entry = [](const std::string& fields) { return "[{" + fields + "}]"; };
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    // Changes the last data byte without changing any length, so only the hash can tell.
    flipped.back() ^= 0x5a;
    std::string badVersion = good;
    // Byte 4 is the low byte of the version, which turns 1 into 2.
    badVersion[4] = 2;
    std::string hugeIndex = good;
    // Byte 15 is the highest byte of the index length, so the length becomes far larger than the
    // file.
    hugeIndex[15] = 0x7f;
    // In the wrapping case 18446744073709551615 + 2 is 1 in 64-bit arithmetic, so comparing only
    // the sum with the data size would let it through. The last case holds two names that differ
    // only in case, which count as the same asset.
    const Case cases[] = {
        {"empty", ""},
        {"header cut", good.substr(0, 10)},
        {"index cut", good.substr(0, 40)},
        {"data cut", good.substr(0, good.size() - 3)},
        {"data changed", flipped},
        {"not a pack", "PK\x03\x04" + good.substr(4)},
        {"version", badVersion},
        {"index length", hugeIndex},
        {"index garbage", packWith("{not json", data)},
        {"index not an object", packWith("[1, 2]", data)},
        {"no hash", packWith(R"({"assets": []})", data)},
        {"no assets", packWith(R"({"hash": ")" + PackFormat::hashText(PackFormat::hash(data)) + "\"}", data)},
        {"offset past end", packWith(indexWith(entry(R"("name": "a.txt", "kind": "text", "offset": 7, "size": 0)"), data), data)},
        {"size past end", packWith(indexWith(entry(R"("name": "a.txt", "kind": "text", "offset": 2, "size": 5)"), data), data)},
        {"offset wraps", packWith(indexWith(entry(R"("name": "a.txt", "kind": "text", "offset": 18446744073709551615, "size": 2)"), data), data)},
        {"negative size", packWith(indexWith(entry(R"("name": "a.txt", "kind": "text", "offset": 0, "size": -1)"), data), data)},
        {"size not whole", packWith(indexWith(entry(R"("name": "a.txt", "kind": "text", "offset": 0, "size": 1.5)"), data), data)},
        {"name climbs", packWith(indexWith(entry(R"("name": "../a.txt", "kind": "text", "offset": 0, "size": 1)"), data), data)},
        {"empty name", packWith(indexWith(entry(R"("name": "", "kind": "text", "offset": 0, "size": 1)"), data), data)},
        {"unknown kind", packWith(indexWith(entry(R"("name": "a.bin", "kind": "blob", "offset": 0, "size": 1)"), data), data)},
        {"listed twice", packWith(indexWith(R"([{"name": "A.txt", "kind": "text", "offset": 0, "size": 1},
                                                {"name": "a.TXT", "kind": "text", "offset": 1, "size": 1}])", data), data)},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case keeps the error of an earlier case from satisfying this
        // one.
        LogCapture log;
        EXPECT_FALSE(Pack::fromBytes(c.bytes, "bad.u")) << c.what;
        EXPECT_TRUE(log.contains(LogLevel::Error, "pack bad.u is damaged")) << c.what;
    }
    // The counterpart that must open: offset 2 plus size 4 ends exactly at byte 6. It also shows
    // that the helpers make valid packs, so the refusals above are due to the changed fields.
    EXPECT_TRUE(Pack::fromBytes(packWith(indexWith(entry(R"("name": "a.txt", "kind": "text", "offset": 2, "size": 4)"), data), data), "ok"));
}

TEST_F(PackTest, ATemplateThatIsNotJsonAnswersNothing) {
    PackWriter w;
    w.add("Bad.tpl", AssetKind::Template, "{\"name\": ");
    // Opening does not parse templates, so the pack opens and the broken JSON shows up only when
    // the asset is loaded.
    auto pack = Pack::fromBytes(w.bytes(), "bad-template.u");
    ASSERT_TRUE(pack);
    LogCapture log;
    EXPECT_FALSE(pack->loadAsset("Bad.tpl", AssetKind::Template));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Bad.tpl"));
}

TEST_F(PackTest, BackgroundRequestsCompleteInALaterFrame) {
    ASSERT_TRUE(sample().write(file("a.u")));
    auto opening = Pack::openInBackground(file("a.u"));
    auto missing = Pack::openInBackground(file("missing.u"));
    // A request must not complete in the frame that made it, so callers can rely on seeing it
    // pending first.
    EXPECT_FALSE(opening->done());
    frames(1);
    ASSERT_TRUE(opening->done() && missing->done());
    ASSERT_TRUE(opening->result());
    // A missing file still completes its request, with an empty result, so a caller that waits for
    // done() does not wait forever.
    EXPECT_FALSE(missing->result());

    auto loading = opening->result()->loadAssetInBackground("Slime.tpl", AssetKind::Template);
    EXPECT_FALSE(loading->done());
    frames(1);
    ASSERT_TRUE(loading->done() && loading->result());
    EXPECT_EQ(loading->result()->name(), "Slime.tpl");
}

TEST_F(PackTest, ClosingKeepsOrReleasesWhatWasLoaded) {
    auto keep = Pack::fromBytes(sample().bytes(), "keep.u");
    auto release = Pack::fromBytes(sample().bytes(), "release.u");
    auto kept = keep->loadAsset("Slime.tpl", AssetKind::Template);
    auto released = release->loadAsset("Slime.tpl", AssetKind::Template);
    // Takes a share of the parsed content, not of the asset, to check below that releasing the
    // asset does not pull the content away from its holder.
    auto heldJson = released->json();

    // With false the loaded assets keep their content, with true they give it up. Either way the
    // pack is closed, and then refuses even an asset it had already loaded.
    keep->close(false);
    release->close(true);
    EXPECT_FALSE(keep->isOpen());
    EXPECT_FALSE(keep->loadAsset("Slime.tpl", AssetKind::Template));
    ASSERT_TRUE(kept->json());
    EXPECT_EQ((*kept->json())["name"], "Slime");
    EXPECT_TRUE(released->released());
    EXPECT_FALSE(released->json());
    EXPECT_EQ((*heldJson)["name"], "Slime") << "a holder of the content keeps it";
}

TEST_F(PackTest, UnloadUnusedForgetsAssetsNobodyHolds) {
    auto pack = Pack::fromBytes(sample().bytes(), "unused.u");
    auto held = pack->loadAsset("Slime.tpl", AssetKind::Template);
    // Only a weak pointer is kept, so after this statement the pack's own reference is what holds
    // the asset.
    std::weak_ptr<PackAsset> dropped = pack->loadAsset("notes.txt", AssetKind::Text);
    EXPECT_FALSE(dropped.expired()) << "the pack keeps what it loaded";
    Pack::unloadUnused();
    EXPECT_TRUE(dropped.expired());
    // The held asset must survive as the same object; a reload would give a second copy beside the
    // one in use.
    EXPECT_EQ(pack->loadAsset("Slime.tpl", AssetKind::Template), held);
}

TEST_F(PackTest, ManifestListsEveryDependencyDeepestFirst) {
    std::string error;
    // Packs are listed after what they need: m.u comes after t.u and u.u. Both a.u and m.u name
    // t.u, yet it appears once in the answer.
    auto w = PackWriter::manifest({{"avatar_root/a.u", {"material_root/m.u", "texture_root/t.u"}},
                                   {"material_root/m.u", {"texture_root/t.u", "texture_root/u.u"}},
                                   {"texture_root/t.u", {}},
                                   {"texture_root/u.u", {}}},
                                  error);
    ASSERT_TRUE(w) << error;
    auto pack = Pack::fromBytes(w->bytes(), "PackManifest");
    ASSERT_TRUE(pack);
    auto m = PackManifest::fromPack(*pack);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->dependencies("avatar_root/a.u"),
              (std::vector<std::string>{"texture_root/t.u", "texture_root/u.u", "material_root/m.u"}));
    EXPECT_TRUE(m->dependencies("texture_root/t.u").empty());
    EXPECT_TRUE(m->dependencies("nothing.u").empty());
    EXPECT_EQ(m->packs().size(), 4u);

    // Two packs that need each other have no deepest-first order, so the writer gives no manifest
    // and explains why in error.
    EXPECT_FALSE(PackWriter::manifest({{"a.u", {"b.u"}}, {"b.u", {"a.u"}}}, error));
    EXPECT_NE(error.find("cycle"), std::string::npos);
    EXPECT_FALSE(PackWriter::manifest({{"a.u", {"c.u"}}}, error));
    EXPECT_NE(error.find("unknown pack c.u"), std::string::npos);
}

TEST_F(PackTest, ManifestSkipsBadEntries) {
    LogCapture log;
    auto m = PackManifest::fromJson(
        nlohmann::json::parse(R"({"packs": {"A/B.u": ["a/b.u", "../x.u", 3, "C.u"], "../up.u": [], "d.u": "e.u"}})"), "m");
    ASSERT_TRUE(m);
    // Names are folded to lower case, so A/B.u answers to a/b.u and C.u comes back as c.u. Here
    // c.u has no entry of its own, which the reader accepts although PackWriter::manifest refuses
    // it.
    EXPECT_EQ(m->dependencies("a/b.u"), std::vector<std::string>{"c.u"});
    EXPECT_FALSE(m->contains("../up.u"));
    EXPECT_FALSE(m->contains("d.u"));
    EXPECT_EQ(log.count("manifest m:"), 4u);
    EXPECT_FALSE(PackManifest::fromJson(nlohmann::json::array(), "m"));
}

TEST_F(PackTest, FoldersAndTheBuildsOwnPacks) {
    EXPECT_EQ(PackFolders::writableFolder(), Paths::writableFolder() / "packs");
    // Development builds find the packs the build made from assets/packs/.
    auto built = Pack::open(PackFolders::dataFolder() / PackFormat::manifestName);
    ASSERT_TRUE(built) << PackFolders::dataFolder();
    EXPECT_TRUE(PackManifest::fromPack(*built));

    // The override takes effect at once and replaces the build's folder until TearDown clears it.
    PackFolders::setDataFolder(writableDir / "shipped");
    EXPECT_EQ(PackFolders::dataFolder(), writableDir / "shipped");
}

TEST_F(PackTest, NestedTemplatesFromAResolverStayAliveWhileBuilt) {
    struct Grip : Component {
        std::string hand;
        void load(const nlohmann::json& f, TemplateContext&) override { hand = f.value("hand", ""); }
    };
    // A static local registers the type once per process, even if the test is repeated.
    static bool registered = ComponentRegistry::add<Grip>("TestGrip");
    (void)registered;
    useDataFolder();
    writeResource("Shared/Cap.tpl", R"({"name": "Cap"})");
    nlohmann::json node = {{"name", "Knight"}, {"children", {{{"template", "Sword"}}, {{"template", "Shared/Cap"}}}}};
    int asked = 0;
    // Answers a fresh description that nothing else holds.
    TemplateResolver resolver = [&](std::string_view name) -> std::shared_ptr<const nlohmann::json> {
        ++asked;
        // Null means the resolver does not know the name. Shared/Cap then comes from the resource
        // file written above.
        if (name != "Sword") return nullptr;
        // The returned pointer is the only owner of this JSON. The code that builds the child must
        // hold it until the components have loaded, or it would read freed memory.
        return std::make_shared<const nlohmann::json>(
            nlohmann::json{{"name", "Sword"}, {"components", {{{"type", "TestGrip"}, {"hand", "right"}}}}});
    };
    Object* o = Templates::instantiateNode(node, nullptr, true, "Knight", resolver);
    ASSERT_TRUE(o);
    // One question for each of the two child templates, and none for the root node, which is
    // passed in directly.
    EXPECT_EQ(asked, 2);
    ASSERT_TRUE(o->findChild("Sword") && o->findChild("Cap"));
    EXPECT_EQ(o->findChild("Sword")->getComponent<Grip>()->hand, "right");
}
