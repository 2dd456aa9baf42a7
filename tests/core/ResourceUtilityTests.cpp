/*
 * Covers the small helpers around resources: hashing, path fixing, file copying, the asset items
 * that wrap a pack, and shader replacement on a renderer. The helper tests are plain calls with
 * known answers, and the file tests work in a temporary folder of their own. The asset item tests
 * add packs to the shared fixture and follow an item from its path, through the pack cache, to its
 * texture, template or sprites and back to release.
 */
#include "core/PackFixture.h"
#include "core/resource/FileUtility.h"
#include "core/resource/ImageAssetItem.h"
#include "core/resource/PathUtility.h"
#include "core/resource/SpriteAssetItem.h"
#include "core/resource/TypeConvertUtility.h"
#include "core/resource/UITemplateAssetItem.h"
#include "engine/base/Paths.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shader.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <string>

namespace fs = std::filesystem;
using namespace Utility;

namespace {
// Turns the text into bytes without a terminating zero, so the hash covers just the characters.
std::string md5(const std::string& s) { return TypeConvertUtility::ByteToHash(std::vector<uint8_t>(s.begin(), s.end())); }

// Makes missing parent folders first, since opening a stream does not create them.
void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A file that cannot be opened reads as empty text, so comparing with expected content also
// catches a missing file.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AssetItemTest : public testing_support::PackFixture {
protected:
    void SetUp() override {
        PackFixture::SetUp();
        // These packs join those of the base fixture and use other top folders: images, uiprefabs
        // and sprites. They must be written again to be on disk and in the manifest.
        packs["images/icon/sword.u"] = {{"Sword.png", eng::AssetKind::Texture, png(16, 8)}};
        packs["uiprefabs/ui_help.u"] = {{"UI_Help.tpl", eng::AssetKind::Template, R"({"name": "UI_Help"})"}};
        packs["sprites/icon.u"] = {{"Coin.png", eng::AssetKind::Texture, png(4, 4)}, {"Gem.png", eng::AssetKind::Texture, png(2, 6)}};
        writePacks();
    }
};
} // namespace

TEST(TypeConvertUtilityTest, Md5OfKnownVectors) {
    EXPECT_EQ(md5("a"), "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(md5("abcdefghijklmnopqrstuvwxyz"), "c3fcd3d76192e4007dfb496cca67e13b");
    EXPECT_EQ(md5("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
              "57edf4a22be3c955ac49da2e2107b67a");
    // The shared hasher starts afresh on every call.
    EXPECT_EQ(md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // No bytes: the empty text.
    EXPECT_EQ(md5(""), "");
    // A null pointer is caught before the count of 4 is used.
    EXPECT_EQ(TypeConvertUtility::ByteToHash(nullptr, 4), "");
}

TEST(PathUtilityTest, FixesSeparatorsAndConvertsAgainstTheDataFolder) {
    EXPECT_EQ(PathUtility::FixPath(R"(Assets\Icons\sword.png)"), "Assets/Icons/sword.png");
    EXPECT_EQ(PathUtility::FixPath("a/b"), "a/b");
    EXPECT_EQ(PathUtility::FixPath(""), "");
    const std::string root = PathUtility::FixPath(eng::Paths::dataFolder().string());
    const std::string full = PathUtility::GetFullPath(R"(Icons\sword.png)");
    // The data folder may or may not end in a slash, so the expected path is built to hold exactly
    // one between the two parts.
    EXPECT_EQ(full, (root.back() == '/' ? root : root + "/") + "Icons/sword.png");
    EXPECT_EQ(PathUtility::GetAssetPath(full), "Icons/sword.png");
    // A path outside the data folder cannot be made relative. It comes back whole, with its
    // separators fixed.
    EXPECT_EQ(PathUtility::GetAssetPath(R"(C:\elsewhere\x.png)"), "C:/elsewhere/x.png");
}

TEST(FileUtilityTest, CopiesATreeWithOverwriteLeavingOutTheExcepted) {
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path base = fs::temp_directory_path() / ("file-utility-" + std::to_string(::getpid()));
    fs::remove_all(base);
    write(base / "from/a.txt", "A");
    write(base / "from/sub/b.txt", "B");
    write(base / "from/sub/skip.meta", "M");
    // Already there with other text, so the copy has to overwrite it.
    write(base / "to/a.txt", "old");
    FileUtility::CopyFiles((base / "from").string(), (base / "to").string(), ".meta");
    EXPECT_EQ(read(base / "to/a.txt"), "A");
    EXPECT_EQ(read(base / "to/sub/b.txt"), "B");
    EXPECT_FALSE(fs::exists(base / "to/sub/skip.meta"));

    FileUtility::CopyFile((base / "from/a.txt").string(), (base / "deep/er/c.txt").string());
    EXPECT_EQ(read(base / "deep/er/c.txt"), "A");
    FileUtility::CreateDirectory((base / "made/here/file.txt").string());
    EXPECT_TRUE(fs::is_directory(base / "made/here"));
    FileUtility::CreateDirectory("");
    // A missing source is logged and copies nothing.
    eng::LogCapture log;
    FileUtility::CopyFiles((base / "missing").string(), (base / "to").string());
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "CopyFiles failed"));
    fs::remove_all(base);
}

TEST_F(AssetItemTest, ItemsLoadTheirPackThroughTheCacheAndReleaseIt) {
    ImageAssetItem image(ImageAssetItem::IconFolder, "Sword");
    // The item keeps the path in its written case, while the cache key below is lower case.
    EXPECT_EQ(image.m_fullPath, "Images/Icon/Sword.u");
    image.Load();
    ASSERT_TRUE(image.texture());
    EXPECT_EQ(image.texture()->imageSize(), glm::ivec2(16, 8));
    EXPECT_EQ(ResPackUtility::cacheResPackItemDic.at("images/icon/sword.u")->refCount, 1);
    // The item held the one reference, so giving it up takes the pack out of the cache as well.
    image.Destroy();
    EXPECT_FALSE(image.texture());
    EXPECT_FALSE(ResPackUtility::cacheResPackItemDic.count("images/icon/sword.u"));

    UITemplateAssetItem page("", "UI_Help");
    page.Load();
    ASSERT_TRUE(page.templateAsset());
    EXPECT_EQ((*page.templateAsset()->json())["name"], "UI_Help");

    SpriteAssetItem sprites(SpriteAssetItem::IconFolder);
    EXPECT_EQ(sprites.m_fullPath, "Sprites/Icon.u");
    sprites.Load();
    auto gem = sprites.GetSprite("Gem");
    ASSERT_TRUE(gem);
    // The rectangle spans the whole 2 x 6 picture and starts at zero.
    EXPECT_EQ(gem->rect, glm::vec4(0.f, 0.f, 2.f, 6.f));
    EXPECT_FALSE(sprites.GetSprite("Missing"));
    sprites.Destroy();
    EXPECT_FALSE(sprites.resPackItem);
}

TEST_F(AssetItemTest, ABackgroundLoadCallsBackOnceThePackIsIn) {
    ImageAssetItem image(ImageAssetItem::IconFolder, "Sword");
    int called = 0;
    image.LoadAsync([&](NormalAssetItem* item) {
        ++called;
        EXPECT_EQ(item, &image);
    });
    // Runs frames until the callback comes, with a limit of 10 so that a load that never ends
    // fails the test instead of hanging it.
    for (int i = 0; i < 10 && !called; ++i) frames(1);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(image.texture());
    {
        // An item gone before its load ends is not called back.
        ImageAssetItem gone(ImageAssetItem::BackgroundFolder, "Nothing");
        // The item dies at the closing brace with its load still pending. The counter outlives it,
        // so a late call would be seen as 2 below.
        gone.LoadAsync([&](NormalAssetItem*) { ++called; });
    }
    frames(5);
    EXPECT_EQ(called, 1);
}

TEST_F(AssetItemTest, ReplacingARenderersShadersKeepsEachMaterialsQueue) {
    eng::Object* go = eng::Object::create("Statue");
    auto* renderer = go->addComponent<eng::MeshRenderer>();
    auto a = std::make_shared<eng::Material>(eng::Shader::find("Lit"), "A");
    a->setRenderQueue(2100);
    auto b = std::make_shared<eng::Material>(eng::Shader::find("Unlit"), "B");
    // The empty slot in the middle checks that a missing material is skipped and that the one
    // after it is still handled.
    renderer->setSharedMaterials({a, nullptr, b});
    eng::LogCapture log;
    ResourcesManager::ReplaceRenderMaterialShader(renderer);
    EXPECT_TRUE(log.contains("ReplaceRenderMaterialShader->Statue"));
    EXPECT_EQ(a->shader()->name(), "Lit");
    // 2100 was set on the material itself and must survive the new shader. Material B never set a
    // queue, so it should read the same as its shader.
    EXPECT_EQ(a->renderQueue(), 2100);
    EXPECT_EQ(b->shader()->name(), "Unlit");
    EXPECT_EQ(b->renderQueue(), eng::Shader::find("Unlit")->renderQueue());
    // A null renderer must be accepted quietly.
    ResourcesManager::ReplaceRenderMaterialShader(nullptr);
}
