/*
 * Gives each test a hidden app with the renderer installed, then takes everything down in reverse,
 * the app last.
 */
#include "GfxFixture.h"

#include "engine/gfx/Material.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/gfx/Texture.h"

namespace testing_support {

void GfxFixture::SetUp() {
    EngineFixture::SetUp();
    app = std::make_unique<eng::App>();
    eng::AppConfig cfg;
    cfg.hidden = true;
    cfg.width = kWidth;
    cfg.height = kHeight;
    // A failed ASSERT returns from here, so the renderer is installed only on an initialised app.
    ASSERT_TRUE(app->init(cfg));
    eng::Renderer::install();
    eng::Renderer::setRenderScale(1.f);
}

void GfxFixture::TearDown() {
    eng::Engine::reset();  // components go while the context still lives
    eng::Renderer::uninstall();
    // These caches are static and would otherwise carry over into the next test.
    eng::Material::clearCache();
    eng::Shader::clearCache();
    eng::Texture::clearCache();
    eng::ShaderGlobals::clear();
    app.reset();
    EngineFixture::TearDown();
}

} // namespace testing_support
