#include "support/GfxFixture.h"

#include "engine/gfx/Material.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/gfx/Texture.h"

#include <dlfcn.h>
#include <fstream>
#include <string>

namespace testing_support {
void keepGlDriverLoaded() {
    static bool done = false;
    if (done) return;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        auto slash = line.find('/');
        if (slash == std::string::npos || line.find("_dri.so") == std::string::npos) continue;
        done = dlopen(line.substr(slash).c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
        return;
    }
}

void GfxFixture::SetUp() {
    EngineFixture::SetUp();
    app = std::make_unique<eng::App>();
    eng::AppConfig cfg;
    cfg.hidden = true;
    cfg.width = kWidth;
    cfg.height = kHeight;
    ASSERT_TRUE(app->init(cfg));
    keepGlDriverLoaded();
    eng::Renderer::install();
    eng::Renderer::setRenderScale(1.f);
}

void GfxFixture::TearDown() {
    eng::Engine::reset();  // components go while the context still lives
    eng::Renderer::uninstall();
    eng::Material::clearCache();
    eng::Shader::clearCache();
    eng::Texture::clearCache();
    eng::ShaderGlobals::clear();
    app.reset();
    EngineFixture::TearDown();
}

} // namespace testing_support
