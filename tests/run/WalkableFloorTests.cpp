#include "engine/object/Object.h"
#include "engine/physics/BoxCollider.h"
#include "run/space/WalkableFloor.h"
#include "support/EngineFixture.h"

namespace {
class WalkableFloorTest : public testing_support::EngineFixture {
protected:
    // A solid box with its base on the ground plane (or a floor slab below it).
    static void box(glm::vec3 centre, glm::vec3 size, bool trigger = false) {
        eng::Object* o = eng::Object::create("Box");
        o->transform().setPosition(centre);
        auto* c = o->addComponent<eng::BoxCollider>();
        c->setSize(size);
        c->setTrigger(trigger);
    }
    // A 12 x 12 floor with walls round it; inside, the corner x > 3, z > 3 is walled off, the
    // corner x < -3, z > 3 is closed by a grille 6 cm thick, and a low step and a waist-high
    // block stand on the open floor; a doorway trigger stands in the open.
    void SetUp() override {
        EngineFixture::SetUp();
        box({0.f, -0.5f, 0.f}, {12.f, 1.f, 12.f});
        for (float s : {-1.f, 1.f}) {
            box({6.1f * s, 2.f, 0.f}, {0.5f, 4.f, 12.7f});
            box({0.f, 2.f, 6.1f * s}, {12.7f, 4.f, 0.5f});
        }
        box({3.f, 2.f, 4.5f}, {0.4f, 4.f, 3.f});
        box({4.5f, 2.f, 3.f}, {3.f, 4.f, 0.4f});
        box({-3.f, 1.5f, 4.5f}, {0.06f, 3.f, 3.f});
        box({-4.5f, 1.5f, 3.f}, {3.f, 3.f, 0.06f});
        box({-4.f, 0.15f, -4.f}, {1.f, 0.3f, 1.f});
        box({4.f, 0.4f, -4.f}, {1.f, 0.8f, 1.f});
        box({0.f, 1.f, -2.f}, {2.f, 2.f, 1.f}, true);
    }
};
} // namespace

// The floor spreads from the seed over what can be walked: not into walled-off corners (thick
// walls or a thin grille), not onto a waist-high block or off the floor, but over a low step
// and through triggers.
TEST_F(WalkableFloorTest, TheFloorIsWhatCanBeWalkedToFromTheSeed) {
    const WalkableFloor floor = WalkableFloor::Survey({0.f, 0.f, 0.f});
    ASSERT_FALSE(floor.empty());
    struct Case {
        const char* what;
        glm::vec3 at;
        bool reached;
    } cases[] = {
        {"the seed", {0.f, 0.f, 0.f}, true},
        {"open floor", {-5.f, 0.f, -1.f}, true},
        {"the corner behind the wall", {4.6f, 0.f, 4.6f}, false},
        {"the corner behind the grille", {-4.6f, 0.f, 4.6f}, false},
        {"on the low step", {-4.f, 0.f, -4.f}, true},
        {"on the waist-high block", {4.f, 0.f, -4.f}, false},
        {"inside the doorway trigger", {0.f, 0.f, -2.f}, true},
        {"inside the outer wall", {6.1f, 0.f, 0.f}, false},
        {"off the floor", {9.f, 0.f, 0.f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(floor.Contains(c.at), c.reached) << c.what;

    EXPECT_EQ(floor.Clearance({-5.5f, 0.f, 0.f}), 0.f) << "beside the outer wall";
    EXPECT_GE(floor.Clearance({0.f, 0.f, 1.f}), 1.f) << "in the open";
    EXPECT_LT(floor.Clearance({9.f, 0.f, 0.f}), 0.f) << "off the floor";

    // The reached spot nearest to the walled-off corner, with room around it.
    auto spot = floor.Nearest({4.6f, 0.f, 4.6f}, 0.5f);
    ASSERT_TRUE(spot);
    EXPECT_TRUE(floor.Contains(*spot));
    EXPECT_GE(floor.Clearance(*spot), 0.5f);
    EXPECT_LT(glm::distance(*spot, glm::vec3(4.6f, 0.f, 4.6f)), 3.f);
    EXPECT_NEAR(spot->y, 0.f, 1e-3f) << "at ground height";
    EXPECT_FALSE(floor.Nearest({0.f, 0.f, 0.f}, 50.f)) << "no spot that clear";
}

TEST_F(WalkableFloorTest, NoGroundUnderTheSeedIsNoFloor) {
    EXPECT_TRUE(WalkableFloor::Survey({30.f, 0.f, 30.f}).empty());
    const WalkableFloor small = WalkableFloor::Survey({0.f, 0.f, 0.f}, {.maxRadius = 1.f});
    EXPECT_TRUE(small.Contains({0.5f, 0.f, 0.5f}));
    EXPECT_FALSE(small.Contains({-3.f, 0.f, 0.f})) << "beyond the survey's reach";
}

// A slit narrower than a body (a post beside a grille) joins two floors for a thin ray only: with
// a body's width the floor beyond it is not reached, while a body-wide doorway still is.
TEST_F(WalkableFloorTest, AWayNarrowerThanTheBodyIsNoWay) {
    // Apart from the walled floor: a 12 x 6 slab at x = 40 cut across at x = 40 by a wall with
    // a 0.45 m slit at z -1.725 .. -1.275 and a 1.2 m doorway at z 1.0 .. 2.2.
    box({40.f, -0.5f, 0.f}, {12.f, 1.f, 6.f});
    box({40.f, 2.f, -2.4f}, {0.5f, 4.f, 1.35f});
    box({40.f, 2.f, -0.1375f}, {0.5f, 4.f, 2.275f});
    box({40.f, 2.f, 2.6f}, {0.5f, 4.f, 0.8f});
    const WalkableFloor::Settings body{.maxRadius = 10.f, .halfWidth = 0.35f};
    EXPECT_TRUE(WalkableFloor::Survey({37.f, 0.f, -1.5f}, body).Contains({43.f, 0.f, -1.5f})) << "through the doorway";
    box({40.f, 2.f, 1.6f}, {0.5f, 4.f, 1.2f}); // the doorway walled up: the slit is left
    EXPECT_TRUE(WalkableFloor::Survey({37.f, 0.f, -1.5f}, {.maxRadius = 10.f}).Contains({43.f, 0.f, -1.5f}))
        << "a thin ray passes the slit";
    const WalkableFloor slitOnly = WalkableFloor::Survey({37.f, 0.f, -1.5f}, body);
    EXPECT_TRUE(slitOnly.Contains({38.f, 0.f, 0.f}));
    EXPECT_FALSE(slitOnly.Contains({43.f, 0.f, -1.5f})) << "no body passes the slit";
}
