#include "engine/app/HeapTrim.h"
#include "support/EngineFixture.h"

#include <algorithm>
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

// 64 MiB in heap-sized blocks, freed but for every 16th, so the heap's top cannot shrink on
// its own: what a room leaves behind.
class Fragments {
public:
    explicit Fragments(bool freeNow = true) {
        for (size_t i = 0; i < kBlocks; ++i) {
            m_blocks.emplace_back(new char[kBlock]);
            std::fill_n(m_blocks.back().get(), kBlock, static_cast<char>(i));
        }
        if (freeNow) freeMost();
    }
    void freeMost() {
        for (size_t i = 0; i < kBlocks; ++i)
            if (i % 16 != 0) m_blocks[i].reset();
    }

private:
    static constexpr size_t kBlock = 32 << 10, kBlocks = 2048;
    std::vector<std::unique_ptr<char[]>> m_blocks;
};

using HeapTrimTest = testing_support::EngineFixture;
} // namespace

// Memory freed between live blocks stays resident until the trim hands it back.
TEST(HeapTrimRelease, FreedPiecesBetweenLiveBlocksGoBack) {
    if (rssAnonKb() < 0) GTEST_SKIP() << "no /proc";
    Fragments left;
    const long before = rssAnonKb();
    if (!HeapTrim::releaseFreed()) GTEST_SKIP() << "no trim on this platform";
    const long after = rssAnonKb();
    EXPECT_GT(before - after, 32 << 10) << "before " << before << " kB, after " << after << " kB";
}

// The frames check once a second of real time and trim only when enough was freed since.
TEST_F(HeapTrimTest, FramesTrimOnceEnoughWasFreed) {
    if (rssAnonKb() < 0 || !HeapTrim::releaseFreed()) GTEST_SKIP() << "no trim on this platform";
    HeapTrim& trim = HeapTrim::instance();
    trim.reset();  // what earlier tests freed is gone with the trim above
    const int start = trim.trims();
    Fragments left;
    const long before = rssAnonKb();
    frames(2, 0.25);
    EXPECT_EQ(trim.trims(), start) << "within the second";
    frames(3, 0.25);
    EXPECT_EQ(trim.trims(), start + 1);
    EXPECT_GT(before - rssAnonKb(), 32 << 10);
    frames(8, 0.25);
    EXPECT_EQ(trim.trims(), start + 1) << "nothing new was freed";
}

// A map left frees what it held without the process growing: the freed bytes bring the trim.
TEST_F(HeapTrimTest, FramesTrimWhenTheHeapsFreedBytesGrowWithoutGrowth) {
    if (rssAnonKb() < 0 || !HeapTrim::releaseFreed()) GTEST_SKIP() << "no trim on this platform";
    HeapTrim& trim = HeapTrim::instance();
    Fragments held(false);
    trim.reset();  // the mark is taken with the blocks live
    const int start = trim.trims();
    frames(5, 0.25);
    EXPECT_EQ(trim.trims(), start) << "nothing was freed";
    held.freeMost();
    const long before = rssAnonKb();
    frames(5, 0.25);
    EXPECT_EQ(trim.trims(), start + 1);
    EXPECT_GT(before - rssAnonKb(), 32 << 10);
}
