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
    EXPECT_FALSE(r->visibleVolums().empty());
    EXPECT_EQ(e.current(), r);

    VolumChunkRender* same = e.open("Another", {0.f, 0.f, 0.f});
    EXPECT_EQ(same, r);
    ASSERT_TRUE(r->m_VolumChunk);
    EXPECT_EQ(r->m_VolumChunk->totalCount(), 64);
    EXPECT_TRUE(r->visibleVolums().empty());

    VolumChunkEditor::resize(*r->m_VolumChunk, 0, 12);
    EXPECT_EQ(r->m_VolumChunk->width, 1);
    EXPECT_EQ(r->m_VolumChunk->totalCount(), 12);
}
