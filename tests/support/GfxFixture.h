#pragma once
#include "engine/app/App.h"
#include "support/EngineFixture.h"

#include <memory>

namespace testing_support {

// An engine fixture with a hidden window (a GL 4.5 context) and the renderer installed.
class GfxFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // The window's size in pixels.
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    std::unique_ptr<eng::App> app;
};

} // namespace testing_support
