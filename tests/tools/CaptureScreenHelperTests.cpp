#include "support/GfxFixture.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/Object.h"
#include "tools/capture/CaptureScreenHelper.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;

class CaptureScreenHelperTest : public testing_support::GfxFixture {
protected:
    std::vector<fs::path> pngs() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(writableDir))
            if (e.path().extension() == ".png") out.push_back(e.path());
        return out;
    }
};
} // namespace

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
    EXPECT_EQ(name.rfind("screenshot_", 0), 0u) << name;
    EXPECT_EQ(name.size(), std::string("screenshot_2024-05-01-13-07-09.png").size()) << name;
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Screenshot saved to: " + files[0].string()));
    const auto bytes = eng::readFile(files[0]);
    ASSERT_TRUE(bytes);
    ASSERT_GT(bytes->size(), 26u);
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[25]), 2u) << "PNG colour type RGB";
    auto img = eng::Image::decode(*bytes);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), kWidth);
    EXPECT_EQ(img->height(), kHeight);
}

TEST_F(CaptureScreenHelperTest, RenderTargetIsSavedWithItsSize) {
    eng::LogCapture log;
    auto* go = eng::Object::create("Capture");
    go->setActive(false);
    auto* helper = go->addComponent<CaptureScreenHelper>();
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
