/*
 * Checks how a ValueBuffer boils its live entries down to a lowest and a highest value, with 1 on
 * a side that no entry moves. Each test sets the battle frame, adds entries with a duration and
 * perhaps a predicate, then reads the pair at later frames.
 */
#include "combat/battle/BattleTool.h"
#include "core/GameFixture.h"
#include "combat/avatar/ValueBuffer.h"

#include <utility>

namespace {
using Extremes = std::pair<float, float>;

class ValueBufferTest : public GameFixture {
protected:
    // The buffer is read once per battle frame; the frame counter is what ages its entries.
    Extremes at(int frame) {
        BattleTool::Instance().currentFrame = frame;
        return buffer.OnUpdate();
    }
    ValueBuffer buffer;
};

TEST_F(ValueBufferTest, TheLowestAndHighestLiveValuesCountAndExpiredOnesDrop) {
    BattleTool::Instance().currentFrame = 100;
    buffer.AddValue(0.1f, 0.1f); // a hit-stop: 5 × 0.02f falls short of 0.1f, so six frames
    buffer.AddValue(1.5f, 1.f);  // a speed-up
    EXPECT_EQ(at(101), Extremes(0.1f, 1.5f));
    EXPECT_EQ(at(105), Extremes(0.1f, 1.5f));
    EXPECT_EQ(at(106), Extremes(1.f, 1.5f));
    EXPECT_EQ(buffer.valueBuffer.size(), 1u);
    // One second is 50 frames of 0.02 s, so an entry added at frame 100 is gone by 150.
    EXPECT_EQ(at(150), Extremes(1.f, 1.f));
    EXPECT_TRUE(buffer.valueBuffer.empty());
}

TEST_F(ValueBufferTest, AZeroLengthEntryNeverCountsAndAPredicateEndsAnEntryEarly) {
    BattleTool::Instance().currentFrame = 10;
    buffer.AddValue(0.2f, 0.f);
    bool over = false;
    buffer.AddValue(2.f, 9999.f, [&] { return over; });
    EXPECT_EQ(at(10), Extremes(1.f, 2.f));
    EXPECT_EQ(at(11), Extremes(1.f, 2.f));
    over = true;
    EXPECT_EQ(at(12), Extremes(1.f, 1.f));
    EXPECT_TRUE(buffer.valueBuffer.empty());
}

TEST_F(ValueBufferTest, APredicateThatAddsAnEntryKeepsTheNewOneForTheNextUpdate) {
    BattleTool::Instance().currentFrame = 0;
    // The predicate runs inside OnUpdate and adds to the buffer being walked, which must neither
    // lose the 3 nor count it yet.
    buffer.AddValue(0.5f, 1.f, [&] {
        buffer.AddValue(3.f, 1.f);
        return true;
    });
    EXPECT_EQ(at(1), Extremes(1.f, 1.f));
    ASSERT_EQ(buffer.valueBuffer.size(), 1u);
    EXPECT_EQ(at(2), Extremes(1.f, 3.f));
}
} // namespace
