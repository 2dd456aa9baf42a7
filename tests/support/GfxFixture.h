#pragma once
#include "engine/app/App.h"
#include "support/EngineFixture.h"

#include <memory>

namespace testing_support {

// An engine fixture with a hidden window (a GL 4.5 context) and the renderer started (the UI
// too when asked).
class GfxFixture : public EngineFixture {
protected:
    explicit GfxFixture(eng::EngineParts parts = {.sound = false, .drawing = true, .ui = false}) : EngineFixture(parts) {}
    void SetUp() override;
    void TearDown() override;
    // The window's size in pixels.
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    std::unique_ptr<eng::App> app;
};

} // namespace testing_support
