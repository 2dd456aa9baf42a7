#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/object/Object.h"
#include "engine/resource/Resources.h"
#include "support/GfxFixture.h"
#include "world/voxel/VolumChunkEditor.h"
#include "world/voxel/VolumChunkRender.h"

#include <filesystem>

using namespace eng;

namespace {
using VoxelEditorTest = testing_support::GfxFixture;
}

// A chunk saved under a name loads back in place of the shipped one; names that are paths are
// refused, and a damaged saved file falls back to the shipped chunk.
TEST_F(VoxelEditorTest, SaveLoadAndFallback) {
    auto shipped = VolumChunkEditor::loadChunk("VolumAsset_");
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->totalCount(), 192);

    shipped->SetVolumState(shipped->cellIndex(2, 3, 3));
    ASSERT_TRUE(VolumChunkEditor::saveChunk(*shipped, "VolumAsset_"));
    auto saved = VolumChunkEditor::loadChunk("VolumAsset_");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ChunkInfo, shipped->ChunkInfo);
    // The shipped asset itself was not edited.
    auto fresh = Resources::load<VolumChunk>("Tools/VolumMapEditor/VolumAsset_");
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh->ChunkInfo, shipped->ChunkInfo);

    LogCapture log;
    EXPECT_FALSE(VolumChunkEditor::saveChunk(*shipped, "../escape"));
    EXPECT_FALSE(std::filesystem::exists(writableDir / "Tools" / "escape.json"));
    EXPECT_FALSE(VolumChunkEditor::loadChunk("../escape"));
    EXPECT_FALSE(VolumChunkEditor::loadChunk("NoSuchChunk"));

    ASSERT_TRUE(writeFileAtomic(VolumChunkEditor::savePath("VolumAsset_"), "{ not json"));
    auto fallback = VolumChunkEditor::loadChunk("VolumAsset_");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->ChunkInfo, fresh->ChunkInfo);
    EXPECT_TRUE(log.contains(LogLevel::Error, "voxel chunk VolumAsset_"));
}

// Opening the editor makes a preview of the chunk with its builder; a new name starts an
// 8 x 8 chunk of one empty layer.
TEST_F(VoxelEditorTest, OpenMakesAPreviewOfTheChunk) {
    VolumChunkEditor& e = VolumChunkEditor::instance();
    VolumChunkRender* r = e.open("VolumAsset_", {1.f, 0.f, 2.f});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ifInitOver);
    EXPECT_TRUE(r->m_PrefabMaker);
    EXPECT_FALSE(r->readVisibleVolums().empty());
    EXPECT_EQ(e.current(), r);

    VolumChunkRender* same = e.open("Another", {0.f, 0.f, 0.f});
    EXPECT_EQ(same, r);
    ASSERT_TRUE(r->m_VolumChunk);
    EXPECT_EQ(r->m_VolumChunk->totalCount(), 64);
    EXPECT_TRUE(r->readVisibleVolums().empty());

    VolumChunkEditor::resize(*r->m_VolumChunk, 0, 12);
    EXPECT_EQ(r->m_VolumChunk->width, 1);
    EXPECT_EQ(r->m_VolumChunk->totalCount(), 12);
}

// Saved chunks sized past the editor's own limit are refused with one log line before any cell
// is made (the counts do not overflow on the way), and one nested past the checked reader's
// limit is damaged like any broken file.
TEST_F(VoxelEditorTest, OversizedAndDeepSavedChunksAreRefused) {
    std::string layers = "[0";
    for (int i = 1; i < 1000000; ++i) layers += ",0";
    layers += "]";
    struct Case {
        std::string stored;
        std::string line;
    } cases[] = {
        {R"({"width": 46341, "height": 46341, "ChunkHorizontalInfo": [0]})", "46341 x 46341 cells in 1 layers"},
        {R"({"width": 20000, "height": 20000, "ChunkHorizontalInfo": [0, 1, 2]})", "20000 x 20000 cells in 3 layers"},
        {R"({"width": 2147483647, "height": 1, "ChunkHorizontalInfo": [0]})", "2147483647 x 1 cells in 1 layers"},
        {R"({"width": 8, "height": -3, "ChunkHorizontalInfo": [0]})", "8 x -3 cells in 1 layers"},
        {R"({"width": 8, "height": 8, "ChunkHorizontalInfo": )" + layers + "}", "8 x 8 cells in 1000000 layers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(writeFileAtomic(VolumChunkEditor::savePath("Big"), c.stored));
        LogCapture log;
        auto chunk = VolumChunkEditor::loadChunk("Big");
        ASSERT_TRUE(chunk);
        EXPECT_EQ(chunk->totalCount(), 0);
        EXPECT_TRUE(chunk->ChunkInfo.empty());
        EXPECT_TRUE(log.contains(LogLevel::Error, "VolumChunk Big: " + c.line + " is outside 0 to 256 each; the chunk is emptied"));
        EXPECT_EQ(log.entries().size(), 1u);
    }
    // At the limit it loads.
    ASSERT_TRUE(writeFileAtomic(VolumChunkEditor::savePath("Big"), R"({"width": 256, "height": 256, "ChunkHorizontalInfo": [0]})"));
    auto full = VolumChunkEditor::loadChunk("Big");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->totalCount(), 65536);

    const std::string deep = R"({"width": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    ASSERT_TRUE(writeFileAtomic(VolumChunkEditor::savePath("VolumAsset_"), deep));
    LogCapture log;
    auto fallback = VolumChunkEditor::loadChunk("VolumAsset_");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->totalCount(), 192);
    EXPECT_TRUE(log.contains(LogLevel::Error, "voxel chunk VolumAsset_ at"));
    EXPECT_EQ(log.entries().size(), 1u);

    // Sizes set in code past int's range stop at its end instead of overflowing.
    VolumChunk huge;
    huge.width = huge.height = 65536;
    huge.ChunkHorizontalInfo = {0, 1};
    EXPECT_EQ(huge.horizontalCount(), INT_MAX);
    EXPECT_EQ(huge.totalCount(), INT_MAX);
    EXPECT_EQ(huge.cellIndex(1, 0, 0), INT_MAX);
}
