/*
 * Works out on fixed boxes how far a box must move to come clear of the display's parts, and how
 * much of it is hidden where it stands. Both calculations take the box, the parts and the window
 * size and are called directly, with no display set up. Coordinates grow rightward and upward from
 * the window's bottom left corner, so a negative y moves a box down.
 */
#include "ui/battle/ScreenClearance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ScreenClearance::Box;

// Where a box over the world goes on a 1000 x 600 window among the display's parts.
TEST(ScreenClearanceTest, ABoxMovesTowardTheMiddleFirstThenAcrossThenBoth) {
    const glm::vec2 window(1000.f, 600.f);
    const Box topBar{{0.f, 540.f}, {600.f, 600.f}};  // a panel along the top, left of the middle
    const Box column{{0.f, 0.f}, {100.f, 600.f}};    // a strip down the left edge
    const Box floor{{0.f, 0.f}, {1000.f, 60.f}};     // a strip along the bottom
    struct Case {
        std::string what;
        Box box;
        std::vector<Box> parts;
        glm::vec2 move;
    } cases[] = {
        {"clear: stays", {{300.f, 300.f}, {400.f, 340.f}}, {topBar}, {0.f, 0.f}},
        {"under the top panel: down, though up is nearer", {{300.f, 550.f}, {400.f, 590.f}}, {topBar}, {0.f, -50.f}},
        {"over the bottom strip: up", {{300.f, 40.f}, {400.f, 80.f}}, {floor}, {0.f, 20.f}},
        {"half off the top edge: into the window, then under the panel", {{300.f, 580.f}, {400.f, 620.f}}, {topBar}, {0.f, -80.f}},
        {"a full-height strip: across", {{50.f, 300.f}, {150.f, 340.f}}, {column}, {50.f, 0.f}},
        {"in the corner of a top row and the strip: both ways", {{50.f, 550.f}, {150.f, 590.f}},
         {column, Box{{0.f, 540.f}, {1000.f, 600.f}}}, {50.f, -50.f}},
        {"nowhere clear: only into the window", {{-20.f, 100.f}, {80.f, 140.f}}, {Box{{0.f, 0.f}, window}}, {20.f, 0.f}},
    };
    for (const Case& c : cases) {
        // Under the top panel, for example, the box reaches up to y 590 and the panel begins at
        // 540, so the move is 540 - 590 = -50.
        const glm::vec2 m = ScreenClearance::ClearingMove(c.box, c.parts, window);
        EXPECT_NEAR(m.x, c.move.x, 1e-3f) << c.what;
        EXPECT_NEAR(m.y, c.move.y, 1e-3f) << c.what;
    }
}

TEST(ScreenClearanceTest, TheCoveredAreaCountsWhatLiesOutsideTheWindowOrUnderAPart) {
    const glm::vec2 window(1000.f, 600.f);
    const std::vector<Box> parts{{{0.f, 500.f}, {200.f, 600.f}}};
    EXPECT_FLOAT_EQ(ScreenClearance::CoveredArea({{300.f, 300.f}, {400.f, 400.f}}, parts, window), 0.f);
    // The part hides the box up to x 200 and from y 500 upward: 200 - 150 by 550 - 500.
    EXPECT_FLOAT_EQ(ScreenClearance::CoveredArea({{150.f, 450.f}, {250.f, 550.f}}, parts, window), 50.f * 50.f);
    EXPECT_FLOAT_EQ(ScreenClearance::CoveredArea({{950.f, 300.f}, {1050.f, 400.f}}, parts, window), 50.f * 100.f);
    // Wholly outside, the box counts with its own full area, however far away it lies.
    EXPECT_FLOAT_EQ(ScreenClearance::CoveredArea({{2000.f, 300.f}, {2100.f, 400.f}}, parts, window), 100.f * 100.f);
}
