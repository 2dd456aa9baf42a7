/*
 * Loads the nine reward and buff pictures named by the catalogue through the synchronous sprite
 * loader and checks that they measure 256 by 256. The fixture empties the pack state and the
 * catalogue before and after a test, so that one test's state does not reach the next.
 */
#include "core/resource/ResPackUtility.h"
#include "core/resource/ResourcesManager.h"
#include "engine/gfx/Image.h"
#include "progression/reward/RewardSystem.h"
#include "support/EngineFixture.h"

#include <string>

namespace {
class DoorPictureTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Utility::ResPackUtility::Reset();
        RewardSystem::Clear();
    }
    void TearDown() override {
        RewardSystem::Clear();
        Utility::ResPackUtility::Reset();
        EngineFixture::TearDown();
    }
};
} // namespace

TEST_F(DoorPictureTest, EveryDoorPictureOfTheShippedCatalogueLoadsFromItsOwnPack) {
    const RewardSystem& rewards = RewardSystem::Instance();
    const std::string paths[] = {rewards.hpRewardTexPath,    rewards.resourcesRewardTexPath, rewards.storeRewardTexPath,
                                 rewards.weaponRewardTexPath, rewards.bossRewardTexPath,      rewards.buff1TexPath,
                                 rewards.buff2TexPath,        rewards.buff3TexPath,           rewards.buff4TexPath};
    for (const std::string& path : paths) {
        ASSERT_FALSE(path.empty());
        auto sprite = ResourcesManager::instance().LoadSpriteSynchronous(path, ".png");
        // An assertion rather than an expectation, because the size check below dereferences the
        // sprite.
        ASSERT_TRUE(sprite) << path;
        EXPECT_EQ(sprite->rect, glm::vec4(0, 0, 256, 256)) << path;
    }
}
