/*
 * Checks what the capture components write and when: file names, the delay of a screenshot, the
 * size of a saved render target, and the layer-by-layer copy into a texture array. Captures go to
 * the fixture's private writable folder, which pngs reads back, so a count of files there covers
 * the running test alone.
 */
#include "support/GfxFixture.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "tools/capture/CaptureScreenHelper.h"
#include "tools/capture/Test_RTCopy.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;

class CaptureScreenHelperTest : public testing_support::GfxFixture {
protected:
    // Directory order is not fixed, so the tests check that there is one file before using
    // files[0].
    std::vector<fs::path> pngs() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(writableDir))
            if (e.path().extension() == ".png") out.push_back(e.path());
        return out;
    }
};
} // namespace

// std::tm counts years from 1900 and months from 0, so month 4 is May and prints as 05.
TEST(CaptureFileName, IsPrefixAndZeroPaddedLocalTime) {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 4;
    t.tm_mday = 1;
    t.tm_hour = 13;
    t.tm_min = 7;
    t.tm_sec = 9;
    EXPECT_EQ(CaptureScreenHelper::FileName("screenshot_", t), "screenshot_2024-05-01-13-07-09.png");
    EXPECT_EQ(CaptureScreenHelper::FileName("rendertexture_", t), "rendertexture_2024-05-01-13-07-09.png");
}

TEST_F(CaptureScreenHelperTest, EnablingWithoutRenderTargetWritesNothing) {
    eng::LogCapture log;
    eng::Object::create("Capture")->addComponent<CaptureScreenHelper>();
    frames(3);
    EXPECT_TRUE(pngs().empty());
    EXPECT_FALSE(log.contains("saved to"));
}

TEST_F(CaptureScreenHelperTest, ScreenshotIsAnRgbPngOfTheWindowInTheWritableFolder) {
    eng::LogCapture log;
    auto* helper = eng::Object::create("Capture")->addComponent<CaptureScreenHelper>();
    helper->CaptureScreenshot();
    frames(1);
    EXPECT_TRUE(pngs().empty()) << "written only after the frame is drawn";
    frames(1);
    const auto files = pngs();
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    // rfind from position 0 can match at the start alone, so 0 means the name has the prefix.
    EXPECT_EQ(name.rfind("screenshot_", 0), 0u) << name;
    EXPECT_EQ(name.size(), std::string("screenshot_2024-05-01-13-07-09.png").size()) << name;
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Screenshot saved to: " + files[0].string()));
    const auto bytes = eng::readFile(files[0]);
    ASSERT_TRUE(bytes);
    ASSERT_GT(bytes->size(), 26u);
    // Offset 25 follows the 8-byte signature, 8 bytes of chunk length and type, 4 each for width
    // and height, and 1 for bit depth.
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[25]), 2u) << "PNG colour type RGB";
    auto img = eng::Image::decode(*bytes);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), kWidth);
    EXPECT_EQ(img->height(), kHeight);
}

TEST_F(CaptureScreenHelperTest, RenderTargetIsSavedWithItsSize) {
    eng::LogCapture log;
    auto* go = eng::Object::create("Capture");
    // Held inactive until the target is set, because the capture starts on enabling.
    go->setActive(false);
    auto* helper = go->addComponent<CaptureScreenHelper>();
    // 24 x 16 differs from the window's 160 x 120, so the saved size tells which picture was
    // taken.
    helper->currentRenderTexture = std::make_shared<eng::RenderTarget>(24, 16);
    go->setActive(true);
    frames(2);
    const auto files = pngs();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string().rfind("rendertexture_", 0), 0u);
    EXPECT_TRUE(log.contains("RenderTexture saved to: " + files[0].string()));
    auto img = eng::Image::decode(*eng::readFile(files[0]));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), 24);
    EXPECT_EQ(img->height(), 16);
}

TEST_F(CaptureScreenHelperTest, RtCopyFillsOneLayerPerFrameUntilTheArrayIsFullAndStartsOverWhenEnabled) {
    eng::Object* go = eng::Object::create("RTCopy");
    auto* copy = go->addComponent<Test_RTCopy>();
    copy->width = 16;
    copy->pageCount = 12;
    copy->mat_blend = eng::Material::load("Material/Test/RTCopyBlend");
    copy->mat_target = eng::Material::load("Material/Test/RTCopyTarget");
    ASSERT_TRUE(copy->mat_blend && copy->mat_target);
    // addComponent ran on an active object, before the fields were set; the toggle makes the
    // component start again with them.
    go->setActive(false);
    go->setActive(true);  // enabled again with the materials in place
    auto first = copy->pageArray;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->layers(), 12);
    frames(5);
    EXPECT_EQ(copy->index, 5);
    // Tiles are a tenth wide, ten to a row: tile 4 starts at 4 * 0.1 = 0.4 in row 0.
    EXPECT_EQ(copy->mat_blend->getVector("blendST"), glm::vec4(0.4f, 0.f, 0.1f, 0.f));  // the last tile drawn
    frames(20);
    // 25 frames have run by now, but the index stops at the 12 layers.
    EXPECT_EQ(copy->index, 12);
    // Tile 11 is column 1 of row 1, hence 0.1 and 0.1.
    EXPECT_EQ(copy->mat_blend->getVector("blendST"), glm::vec4(0.1f, 0.1f, 0.1f, 0.f));  // tile 11
    EXPECT_EQ(copy->mat_target->getTexture("pageArray"), first);

    // A plain texture of another size does not fit a layer.
    eng::Texture other(8, 8, eng::TextureFormat::RGBA8);
    EXPECT_FALSE(first->copyToLayer(other, 0));
    EXPECT_FALSE(first->copyToLayer(*copy->tempTex2D->colorTexture(), 12));
    EXPECT_TRUE(first->copyToLayer(*copy->tempTex2D->colorTexture(), 11));

    go->setActive(false);
    go->setActive(true);
    EXPECT_EQ(copy->index, 0);
    // first still holds the old array, so a new one cannot have the same address.
    EXPECT_NE(copy->pageArray, first);
}

// Sizes from the template are held: a layer size or a layer count out of range, or an array past
// 256 MiB, is logged and the defaults (96 layers of 128 x 128) are made instead.
TEST_F(CaptureScreenHelperTest, RtCopySizesFromTheTemplateAreHeld) {
    // fields goes into the component's JSON, line is the warning it must give, and layers the
    // count that results. In the first case pageCount 4 is valid and kept while the width falls
    // back; in the last both numbers are in range but their product is too large, so both fall
    // back.
    struct Case {
        const char* fields;
        const char* line;
        int layers;
    } cases[] = {
        {R"("width": 100000, "pageCount": 4)", "field width has the wrong kind (outside 1 to 4096; 128 is used)", 4},
        {R"("width": 0)", "field width has the wrong kind (outside 1 to 4096; 128 is used)", 96},
        {R"("pageCount": -5)", "field pageCount has the wrong kind (outside 1 to 2048; 96 is used)", 96},
        {R"("width": 4096, "pageCount": 2048)", "field pageCount has the wrong kind (2048 layers of 4096 x 4096 are more than", 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        eng::LogCapture log;
        eng::Object* o = eng::Templates::instantiateNode(
            nlohmann::json::parse(std::string(R"({"name": "Copy", "components": [{"type": "Test_RTCopy", )") + c.fields + "}]}"),
            nullptr, true, "Copy");
        ASSERT_TRUE(o);
        auto* copy = o->getComponent<Test_RTCopy>();
        ASSERT_TRUE(copy && copy->pageArray);
        EXPECT_TRUE(log.contains(eng::LogLevel::Warning, std::string("Copy: ") + c.line));
        EXPECT_EQ(log.count("Copy: field"), 1u);
        EXPECT_EQ(copy->pageArray->layers(), c.layers);
        EXPECT_EQ(copy->pageArray->width(), 128);
        eng::Object::destroyImmediate(o);
    }
}
