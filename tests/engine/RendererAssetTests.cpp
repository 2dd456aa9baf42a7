/*
 * Checks that a renderer asset read from JSON adds its usable feature entries behind the
 * renderer's existing ones and reports the rest as warnings. A small feature registered under a
 * type name stands in for a real one and keeps what it was given, so the test can look into the
 * renderer's list afterwards and see which fields arrived and in what order it was set up.
 */
#include "engine/base/Log.h"
#include "engine/gfx/RenderFeature.h"
#include "engine/gfx/RenderPass.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/resource/Resources.h"
#include "support/GfxFixture.h"

#include <nlohmann/json.hpp>

using namespace eng;

namespace {
// Remembers the fields it was given and whether it was created after them.
class FieldFeature : public RenderFeature {
public:
    // Zero means load has not run: the entries below give it 3 or, through the default, -1, so a
    // nonzero value seen in create proves the order.
    int strength = 0;
    bool createdAfterLoad = false;
    void load(const nlohmann::json& f) override { strength = f.value("strength", -1); }
    void create() override { createdAfterLoad = strength != 0; }
    void addPasses(RenderContext&, std::vector<RenderPass*>&) override {}
};
ENG_REGISTER_RENDER_FEATURE(FieldFeature, "FieldFeature");

class RendererAssetTest : public testing_support::GfxFixture {};
} // namespace

TEST_F(RendererAssetTest, ListedFeaturesFollowTheEnginesOwnInOrderAndBadEntriesAreSkipped) {
    useDataFolder();
    writeResource("Render/Test.json", R"({"type": "RendererAsset", "features": [
        {"type": "FieldFeature", "name": "First", "strength": 3},
        {"type": "NoSuchFeature", "name": "Lost"},
        {"name": "NoType"},
        {"type": "FieldFeature", "active": false}
    ]})");
    Renderer& r = *Renderer::instance();
    // Counted before the asset is added, so the new features are found at builtIn and builtIn + 1
    // however many the engine brings itself.
    const size_t builtIn = r.features().size();
    LogCapture log;
    auto asset = Resources::load<RendererAsset>("Render/Test");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->addTo(r), 2);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "unknown render feature type NoSuchFeature"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "a feature without a type is skipped"));

    ASSERT_EQ(r.features().size(), builtIn + 2);
    auto* first = dynamic_cast<FieldFeature*>(r.features()[builtIn].get());
    auto* second = dynamic_cast<FieldFeature*>(r.features()[builtIn + 1].get());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name, "First");
    EXPECT_TRUE(first->active);
    EXPECT_EQ(first->strength, 3);
    EXPECT_TRUE(first->createdAfterLoad);
    EXPECT_EQ(second->name, "FieldFeature"); // named after its type
    EXPECT_FALSE(second->active);
    // The last entry has no strength field, so load ran and took its default.
    EXPECT_EQ(second->strength, -1);
}
