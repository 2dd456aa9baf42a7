#include "support/GfxFixture.h"


namespace testing_support {

void GfxFixture::SetUp() {
    // The window first: the engine's systems start on it.
    app = std::make_unique<eng::App>();
    eng::AppConfig cfg;
    cfg.hidden = true;
    cfg.width = kWidth;
    cfg.height = kHeight;
    ASSERT_TRUE(app->init(cfg));
    EngineFixture::SetUp();
}

void GfxFixture::TearDown() {
    // Components and GPU objects go while the context still lives.
    EngineFixture::TearDown();
    app.reset();
}

} // namespace testing_support
