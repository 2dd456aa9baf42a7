#pragma once
#include "engine/app/App.h"
#include "support/EngineFixture.h"

#include <memory>

namespace testing_support {

// The GL driver unloads itself when the window goes; its own leaks then show up at exit with
// no name to suppress them by. Keeping it loaded (call it once a window is open) lets the
// sanitizer name, and skip, them.
void keepGlDriverLoaded();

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
