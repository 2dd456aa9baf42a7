#include "engine/app/HeapTrim.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "support/EngineFixture.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace eng;

namespace {
// Resident anonymous memory of this process in kB (-1 where /proc is not there).
long rssAnonKb() {
    std::ifstream in("/proc/self/status");
    std::string key;
    long value = -1;
    while (in >> key) {
        if (key == "RssAnon:") {
            in >> value;
            return value;
        }
        in.ignore(1 << 12, '\n');
    }
    return -1;
}

class Marker : public Component {};

using HeapTrimTest = testing_support::EngineFixture;
} // namespace

// Memory freed between live blocks stays resident until the trim hands it back.
TEST(HeapTrimRelease, FreedPiecesBetweenLiveBlocksGoBack) {
    if (rssAnonKb() < 0) GTEST_SKIP() << "no /proc";
    constexpr size_t kBlock = 32 << 10, kBlocks = 2048;  // 64 MiB in heap-sized blocks
    std::vector<std::unique_ptr<char[]>> blocks;
    for (size_t i = 0; i < kBlocks; ++i) {
        blocks.emplace_back(new char[kBlock]);
        std::fill_n(blocks.back().get(), kBlock, static_cast<char>(i));
    }
    // Every 16th block stays, so the heap's top cannot shrink on its own.
    for (size_t i = 0; i < kBlocks; ++i)
        if (i % 16 != 0) blocks[i].reset();
    const long before = rssAnonKb();
    if (!HeapTrim::releaseFreed()) GTEST_SKIP() << "no trim on this platform";
    const long after = rssAnonKb();
    EXPECT_GT(before - after, 32 << 10) << "before " << before << " kB, after " << after << " kB";
}

// A trim comes in the frame the scene gained or lost many components since the last one, and
// another once it has been quiet for a while; the few components that come and go in play
// bring none.
TEST_F(HeapTrimTest, TrimsAfterARoomComesOrGoes) {
    HeapTrim& trim = HeapTrim::instance();
    const int start = trim.trims();
    const int settle = HeapTrim::kSettleFrames;
    Object* room = Object::create("Room");
    for (size_t i = 0; i < HeapTrim::kComponentSwing - 1; ++i) Object::create("Part", room)->addComponent<Marker>();
    frames(settle + 1);
    EXPECT_EQ(trim.trims(), start) << "fewer components than the swing";
    Object::create("Last", room)->addComponent<Marker>();
    frames(1);
    EXPECT_EQ(trim.trims(), start + 1) << "the room came";
    frames(settle - 1);
    EXPECT_EQ(trim.trims(), start + 1) << "still settling";
    frames(1);
    EXPECT_EQ(trim.trims(), start + 2) << "settled";
    frames(settle + 1);
    EXPECT_EQ(trim.trims(), start + 2) << "nothing changed";
    Object::destroy(room);
    frames(settle + 1);
    EXPECT_EQ(trim.trims(), start + 4) << "the room went";
}
