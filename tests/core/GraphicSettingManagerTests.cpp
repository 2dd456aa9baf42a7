/*
 * Checks that GraphicSettingManager adapts the render scale to the measured frame rate and passes
 * switches on as game events. Frame times are fed in by hand through GameFrameAdapt, so the
 * results do not depend on the speed of the machine. The manager is a singleton and the scale
 * belongs to the renderer, so both are put into a known state around each test.
 */
#include "core/GameFixture.h"
#include "core/event/GameEventType.h"
#include "core/graphic/GraphicSettingManager.h"
#include "engine/base/Time.h"
#include "engine/gfx/Renderer.h"
#include "progression/profile/PlayerInfoManager.h"

#include <any>
#include <vector>

namespace {
class GraphicSettingManagerTest : public GameFixture {
protected:
    // Leftover frames or time from another test would shift where the first measuring window ends,
    // so the counters start from zero.
    void SetUp() override {
        GameFixture::SetUp();
        m().minRenderScale = 0.6f;
        m().frameAdaptState = true;
        m().frameTotal = 0;
        m().timeTotal = 0.f;
        eng::Renderer::setRenderScale(1.f);
    }
    void TearDown() override {
        eng::Renderer::setRenderScale(1.f);
        m().frameAdaptState = false;
        GameFixture::TearDown();
    }
    // One measuring window of `frames` frames over half a second.
    float window(int frames) {
        // The small extra time makes sure the sum passes half a second despite float rounding.
        // Thirty frames then come to about 59.996 per second, which must still count as 60 for the
        // step up.
        for (int i = 0; i < frames; ++i) m().GameFrameAdapt(0.5f / static_cast<float>(frames) + 1e-6f);
        return eng::Renderer::renderScale();
    }
    GraphicSettingManager& m() { return GraphicSettingManager::instance(); }
};

TEST_F(GraphicSettingManagerTest, TheScaleStepsByATenthPerWindowBetweenTheFloorAndFullScale) {
    eng::Renderer::setRenderScale(0.8f);
    EXPECT_NEAR(window(25), 0.7f, 1e-4f); // 50 per second
    EXPECT_NEAR(window(25), 0.6f, 1e-4f);
    // A third slow window changes nothing: the scale is already at the floor of 0.6 set in SetUp.
    EXPECT_NEAR(window(25), 0.6f, 1e-4f);
    EXPECT_NEAR(window(29), 0.6f, 1e-4f); // 58 per second: unchanged
    EXPECT_NEAR(window(30), 0.7f, 1e-4f); // 60 per second
    eng::Renderer::setRenderScale(1.f);
    // The same rate that raised 0.6 to 0.7 has no effect at full scale.
    EXPECT_NEAR(window(30), 1.f, 1e-4f);
}

TEST_F(GraphicSettingManagerTest, TheResolutionLevelMovesTheFloor) {
    eng::Renderer::setRenderScale(0.7f);
    // Level 0 leaves room for a step from 0.7 down to 0.6, while level 2 puts the floor at full
    // scale.
    m().SetGraphicItem(GraphicSettingItem::Resolution, 0);
    EXPECT_NEAR(window(25), 0.6f, 1e-4f);
    m().SetGraphicItem(GraphicSettingItem::Resolution, 2);
    EXPECT_NEAR(window(25), 1.f, 1e-4f); // raised to the floor whatever the rate
    EXPECT_EQ(m().GetGraphicItem(GraphicSettingItem::Resolution), 2);
}

TEST_F(GraphicSettingManagerTest, WhileAdaptationIsOffTheScaleAndCountersStay) {
    m().frameAdaptState = false;
    EXPECT_NEAR(window(10), 1.f, 1e-4f);
    // The counters must not run on while adaptation is off, or switching it back on would begin
    // with a window that is partly filled.
    EXPECT_EQ(m().frameTotal, 0);
    EXPECT_EQ(m().timeTotal, 0.f);
}

TEST_F(GraphicSettingManagerTest, BloomAndDepthOfFieldRaiseTheirEventsWithTheSwitch) {
    std::vector<std::pair<GameEventType, bool>> seen;
    auto& bus = BattleTool::Instance().m_GameEventGroup;
    for (GameEventType type : {GameEventType::ChangeGraphicSettingBloom, GameEventType::ChangeGraphicSettingDof})
        bus.AddEvent(type, [&seen, type](EventInfos& i) {
            // The payload's first item has to be a bool; had the level been sent as an int,
            // GetInfo would return null.
            const bool* on = GetInfo<bool>(i, 0);
            ASSERT_NE(on, nullptr);
            seen.push_back({type, *on});
        });
    // Any level above 0 counts as on: 0 sends false, while 2 and, for the depth of field, 1 send
    // true.
    m().SetGraphicItem(GraphicSettingItem::Bloom, 0);
    m().SetGraphicItem(GraphicSettingItem::Bloom, 2);
    m().SetGraphicItem(GraphicSettingItem::Dof, 1);
    const std::vector<std::pair<GameEventType, bool>> expected{{GameEventType::ChangeGraphicSettingBloom, false},
                                                               {GameEventType::ChangeGraphicSettingBloom, true},
                                                               {GameEventType::ChangeGraphicSettingDof, true}};
    EXPECT_EQ(seen, expected);
    // The level itself is kept, not just the on or off that was sent.
    EXPECT_EQ(m().GetGraphicItem(GraphicSettingItem::Bloom), 2);
}

TEST_F(GraphicSettingManagerTest, StartUpSetsTheFrameRateTargetForKeyboards) {
    m().RefreshGraphicSetting();
    EXPECT_EQ(eng::Time::targetFrameRate(), 120);
}
} // namespace
