#include "engine/app/Engine.h"
#include "engine/debug/DebugLines.h"
#include "support/EngineFixture.h"

#include <vector>

using namespace eng;

namespace {
class DebugLinesTest : public testing_support::EngineFixture {};

// Stands in for the renderer: sees the lines when drawing.
struct Drawer : EngineSystem {
    size_t seen = 0;
    void render() override { seen = DebugLines::lines().size(); }
};
} // namespace

TEST_F(DebugLinesTest, LinesLiveForOneFrameAndPassesRunBeforeDrawing) {
    DebugLines::clear();
    Drawer drawer;
    Engine::addSystem(&drawer);
    int runs = 0;
    int pass = DebugLines::addPass([&] {
        ++runs;
        DebugLines::add(glm::vec3(0), glm::vec3(1), glm::vec4(1));
    });
    DebugLines::add(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec4(0, 1, 0, 1));
    frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(drawer.seen, 2u);
    EXPECT_TRUE(DebugLines::lines().empty());
    frames(1);
    EXPECT_EQ(drawer.seen, 1u);

    // A pass may remove itself and others while the passes run.
    int other = 0;
    int second = DebugLines::addPass([&] { ++other; });
    DebugLines::removePass(pass);
    int self = 0;
    self = DebugLines::addPass([&] {
        DebugLines::removePass(self);
        DebugLines::removePass(second);
    });
    frames(1);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(other, 1); // added before the remover, so it ran this frame
    frames(1);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(drawer.seen, 0u);
    Engine::removeSystem(&drawer);
}
