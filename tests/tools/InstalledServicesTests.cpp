/*
 * Asks each service interface through its static Installed() whether an implementation is
 * registered, then calls Instance() on four of them to tell registered apart from already made. A
 * second test follows one call, PlayerFollowers::FollowPlayer(), to its two receivers: a focus
 * light in the scene and the water's target. That target sits in a singleton shared by the whole
 * process, so the test that sets it also clears it.
 */
#include "behaviour/clip/SlashLight.h"
#include "combat/battle/BattleCamera.h"
#include "combat/battle/BattleSceneRoots.h"
#include "combat/battle/FairyCompanion.h"
#include "combat/battle/PlayerFollowers.h"
#include "combat/battle/PlayerProgress.h"
#include "core/battle/BattleContext.h"
#include "core/display/BattleDisplay.h"
#include "core/display/GamePages.h"
#include "core/graphic/PointLightObstruction.h"
#include "core/settings/PlayerSettings.h"
#include "effects/buff/BuffBar.h"
#include "engine/object/Object.h"
#include "render/light/AutoForcusLight.h"
#include "run/element/StorePages.h"
#include "support/EngineFixture.h"
#include "ui/story/StoryPortrait.h"
#include "world/water/DynamicWater.h"
#include "world/water/DynamicWaterTarget.h"

#include <string>
#include <utility>
#include <vector>

namespace {
class InstalledServicesTest : public testing_support::EngineFixture {};
} // namespace

// Every service a lower folder declares is installed by the folder that implements it, so the
// game never silently runs without one.
TEST_F(InstalledServicesTest, EveryServiceIsInstalledByItsImplementingFolder) {
    // Each result is paired with its name so that a failure says which service is absent. The list
    // is kept by hand: a service without a row here is not checked.
    const std::vector<std::pair<std::string, bool>> services = {
        {"BattleContext", BattleContext::Installed() != nullptr},
        {"BattleDisplay", BattleDisplay::Installed() != nullptr},
        {"GamePages", GamePages::Installed() != nullptr},
        {"PlayerSettings", PlayerSettings::Installed() != nullptr},
        {"PlayerProgress", PlayerProgress::Installed() != nullptr},
        {"FairyCompanion", FairyCompanion::Installed() != nullptr},
        {"BattleSceneRoots", BattleSceneRoots::Installed() != nullptr},
        {"BattleCamera", BattleCamera::Installed() != nullptr},
        {"SlashLight", SlashLight::Installed() != nullptr},
        {"BuffBar", BuffBar::Installed() != nullptr},
        {"StoryPortrait", StoryPortrait::Installed() != nullptr},
        {"StorePages", StorePages::Installed() != nullptr},
        {"PointLightObstruction", PointLightObstruction::Installed() != nullptr},
    };
    // EXPECT rather than ASSERT, so one run reports every absent service instead of stopping at
    // the first.
    for (const auto& [name, installed] : services) EXPECT_TRUE(installed) << name;
    // The ones that always exist answer at once; the display, pages and camera only once made.
    EXPECT_NE(BattleContext::Instance(), nullptr);
    EXPECT_NE(PlayerSettings::Instance(), nullptr);
    // These two passed the Installed() check above and still answer null, as nothing in this test
    // makes a display or pages. A null Instance() is therefore no sign that the installation
    // failed.
    EXPECT_EQ(BattleDisplay::Instance(), nullptr);
    EXPECT_EQ(GamePages::Instance(), nullptr);
}

// The rebuilt player's object reaches the focus light and the water.
TEST_F(InstalledServicesTest, ThePlayersFollowersTakeItsObject) {
    auto* light = eng::Object::create("FocusLight")->addComponent<AutoForcusLight>();
    eng::Object* player = eng::Object::create("Player");
    PlayerFollowers::FollowPlayer(player);
    EXPECT_EQ(light->target.get(), player);
    EXPECT_EQ(DynamicWaterTarget::Instance().targetTrans.get(), player);
    // The singleton outlives this test, so without the reset its target would still refer to this
    // test's player when later tests run.
    DynamicWaterTarget::Instance().targetTrans.reset();
}
