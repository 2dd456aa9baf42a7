#pragma once
#include "engine/app/App.h"
#include "support/EngineFixture.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace eng {
class Camera;
class Object;
} // namespace eng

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
    // A camera 6 before the origin looking at it along +z, clearing to `clear`, and a sun
    // shining the same way from above.
    static eng::Camera* cameraBeforeOrigin(const glm::vec4& clear);
    // A box of white vertices drawn with the material of that name.
    static eng::Object* whiteBox(const glm::vec3& size, const std::string& material, const glm::vec3& at = glm::vec3(0.f));
    std::unique_ptr<eng::App> app;
};

} // namespace testing_support
