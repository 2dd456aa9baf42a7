#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/base/Time.h"
#include "engine/object/Object.h"
#include "support/EngineFixture.h"

#include <epoxy/gl.h>

namespace {
class AppTest : public testing_support::EngineFixture {};

class Counter : public eng::Component {
public:
    int n = 0;

protected:
    void update() override { ++n; }
};

class Clear : public eng::EngineSystem {
public:
    void render() override {
        glClearColor(0.f, 1.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};
} // namespace

TEST_F(AppTest, WindowOpensWithAGl45ContextAndRunsFrames) {
    eng::App app;
    eng::AppConfig cfg;
    cfg.hidden = true;
    cfg.width = 64;
    cfg.height = 48;
    ASSERT_TRUE(app.init(cfg));
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    EXPECT_GE(major * 10 + minor, 45);

    auto* c = eng::Object::create("C")->addComponent<Counter>();
    Clear clear;
    eng::Engine::addSystem(&clear);
    eng::Time::setTargetFrameRate(0);
    app.run(5);
    eng::Engine::removeSystem(&clear);
    EXPECT_EQ(c->n, 5);
    unsigned char px[4] = {};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[1], 255);
}
