/*
 * Checks the area that opens and closes around a fight, the confinement it causes and the placing
 * of the player. An opening or closing changes the range and centre of an area object step by step
 * over rendered frames, and virtualAreaInfo carries the result as centre in xyz and range in w.
 * The battle step reads that value to pull combatants back, unless virtualAreaRestrictEnable is
 * off. Placement runs on its own timeline of delay, fade-in and release of the input, which the
 * tests follow in frames of 0.02 s.
 */
#include "combat/avatar/GameAvatarValueConfig.h"
#include "AvatarPacks.h"
#include "core/GameFixture.h"
#include "core/audio/AudioManager.h"
#include "core/pool/PoolBaseMono.h"
#include "engine/audio/Audio.h"
#include "progression/profile/PlayerInfoManager.h"
#include "render/area/VirtualArea_PostProcess.h"
#include "render/area/VirtualArea_PostProcessManager.h"
#include "render/postprocess/CustomPostProcessPass.h"
#include "ui/page/UIManager.h"

#include <cmath>
#include <string>
#include <vector>

namespace {
struct FakePages : UIManager {
    std::vector<std::string> calls;
    void OpenSettingPage(bool, int) override {}
    void ClosePage(const std::string& name) override { calls.push_back("close:" + name); }
    void SetLoadingPageProcess(int percent) override { calls.push_back("loading:" + std::to_string(percent)); }

protected:
    // Registers on creation, so the page calls of an area process land in calls.
    void awake() override { Register(); }
};

class BattleAreaTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        manager = makeManager();
        pages = eng::Object::create("UIRoot")->addComponent<FakePages>();
    }
    VirtualArea_PostProcessManager& areas() { return VirtualArea_PostProcessManager::Instance(); }
    // Null until an opening finds no arena and makes the manager's own area.
    VirtualArea* own() { return manager->m_VirtualArea_PostProcess.get(); }
    // The area's full-screen pass is switched on.
    static bool effectOn() { return CustomPostProcessPass::cPostProcessStateDic["VirtualAreaPostProcess"]; }
    // Runs rendered frames of dt until the area process is over, recording the area after each.
    template <typename Fn>
    int runProcess(bool& over, Fn&& each, double dt = 0.05) {
        int n = 0;
        // over is set by the process during a frame. The limit turns a process that never ends
        // into a failed check in the caller and not an endless loop.
        for (; !over && n < 1000; ++n) {
            frames(1, dt);
            each();
        }
        return n;
    }

    BattleManager* manager = nullptr;
    FakePages* pages = nullptr;
};
} // namespace

TEST_F(BattleAreaTest, OpeningWithoutAnArenaGrowsTheOwnAreaIn40StepsThenSwitchesItOff) {
    const glm::vec3 entrance(3, 0, -2);
    bool over = false;
    manager->DoVirtualAreaProcessOpen(entrance, Action([&] { over = true; }), false);
    ASSERT_NE(own(), nullptr);
    // Off while the area grows, since the small early ranges would otherwise drag combatants
    // towards the entrance. It is on again once the process is over.
    EXPECT_FALSE(manager->virtualAreaRestrictEnable);
    EXPECT_TRUE(own()->isActiveAndEnabled());
    EXPECT_EQ(areas().Peek(), own());
    EXPECT_TRUE(effectOn());
    EXPECT_EQ(manager->virtualAreaInfo, glm::vec4(entrance, -10.f));

    std::vector<float> ranges{own()->range};
    runProcess(over, [&] {
        // Frames that leave the range unchanged are skipped, so the list counts steps and not
        // frames. This needs frames short enough to hold one step at most.
        if (ranges.empty() || ranges.back() != own()->range) ranges.push_back(own()->range);
    });
    ASSERT_TRUE(over);
    ASSERT_EQ(ranges.size(), 41u); // the start and 40 steps of 0.875
    // The range runs from -10 to 25, a span of 35, and 35 / 40 = 0.875, so the first step ends at
    // -9.125.
    EXPECT_FLOAT_EQ(ranges[1], -9.125f);
    EXPECT_NEAR(ranges.back(), 25.f, 1e-3f);
    EXPECT_EQ(pages->calls, (std::vector<std::string>{"loading:100"}));
    // The own area always closes itself: nothing is registered, nothing is confined.
    EXPECT_FALSE(own()->enabled());
    EXPECT_FALSE(areas().IfProcessRunning());
    EXPECT_FALSE(effectOn());
    // A w of -1 stands for no area, and the battle step then confines nobody.
    EXPECT_EQ(manager->virtualAreaInfo, glm::vec4(0, 0, 0, -1));
    EXPECT_TRUE(manager->virtualAreaRestrictEnable);

    // Closing: the guide page goes, the area shrinks from 25 to -10 and switches off again.
    over = false;
    pages->calls.clear();
    manager->DoVirtualAreaProcessClose(entrance, Action([&] { over = true; }));
    EXPECT_FLOAT_EQ(own()->range, 25.f);
    runProcess(over, [] {});
    EXPECT_EQ(pages->calls, (std::vector<std::string>{"close:UI_Guide", "loading:100"}));
    EXPECT_NEAR(own()->range, -10.f, 1e-3f);
    EXPECT_FALSE(own()->enabled());
}

TEST_F(BattleAreaTest, OverAnArenaTheCentreMovesHalfwayEachStepAndLandsOnIt) {
    eng::Object* arena = eng::Object::create("Arena");
    arena->transform().setPosition({8, 0, 0});
    // The arena's own position and range are the goal of the opening, which first sets them to the
    // entrance and -10.
    arena->addComponent<VirtualArea_PostProcess>()->range = 12.f;
    auto* area = arena->getComponent<VirtualArea_PostProcess>();
    bool over = false;
    manager->DoVirtualAreaProcessOpen({0, 0, 0}, Action([&] { over = true; }), false);
    EXPECT_EQ(own(), nullptr); // the arena is used, the own area is not made
    EXPECT_EQ(area->Pos(), glm::vec3(0.f));
    EXPECT_FLOAT_EQ(area->range, -10.f);

    std::vector<float> xs{area->Pos().x};
    runProcess(over, [&] {
        if (xs.empty() || xs.back() != area->Pos().x) xs.push_back(area->Pos().x);
    });
    ASSERT_GE(xs.size(), 8u);
    // The centre goes 0, 4, 6, 7, 7.5, 7.75, 7.875, 7.9375 and then 8. At 7.875 the gap of 0.125
    // is still too wide, at 7.9375 it is 0.0625 and the next step snaps.
    EXPECT_FLOAT_EQ(xs[1], 4.f);
    EXPECT_FLOAT_EQ(xs[2], 6.f);
    EXPECT_FLOAT_EQ(xs[3], 7.f);
    EXPECT_LT(8.f - xs[xs.size() - 2], 0.1f); // the last halfway point is within 0.1 ...
    EXPECT_EQ(xs.back(), 8.f);                 // ... and the next step lands exactly
    EXPECT_NEAR(area->range, 12.f, 1e-3f);
    EXPECT_TRUE(area->enabled()); // stays registered: it confines the combatants
    EXPECT_EQ(manager->virtualAreaInfo.w, area->range);
    EXPECT_EQ(glm::vec3(manager->virtualAreaInfo), glm::vec3(8, 0, 0));
}

TEST_F(BattleAreaTest, CombatantsOutsideArePulledBackOntoTheSphereButAlliesStay) {
    auto enemy = addAvatar(manager, Camp::Enemy, {18, 24, 0}); // 30 from the centre, height included
    auto player = addAvatar(manager, Camp::player, {0, 0, 10});
    auto ally = addAvatar(manager, Camp::APC, {30, 0, 0});
    manager->virtualAreaInfo = glm::vec4(0, 0, 0, 25);
    manager->virtualAreaRestrictEnable = false;
    steps(1);
    EXPECT_EQ(enemy->position(), glm::vec3(18, 24, 0)); // the pull-back is off

    manager->virtualAreaRestrictEnable = true;
    steps(1);
    // The position is scaled by 25 / 30 about the centre, which turns (18, 24, 0) into (15, 20,
    // 0).
    EXPECT_NEAR(enemy->position().x, 15.f, 1e-4f);
    EXPECT_NEAR(enemy->position().y, 20.f, 1e-4f);
    EXPECT_EQ(player->position(), glm::vec3(0, 0, 10)); // inside
    EXPECT_EQ(ally->position(), glm::vec3(30, 0, 0));

    manager->virtualAreaInfo.w = -1.f;
    enemy->setPosition({100, 0, 0});
    steps(1);
    EXPECT_EQ(enemy->position(), glm::vec3(100, 0, 0)); // no area, no confinement
}

TEST_F(BattleAreaTest, PlacementMovesThePlayerThenFadesItInWithInputAndBodyHeld) {
    int cameraEvents = 0;
    BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::RefreshMainCamera,
                                                  [&](EventInfos&) { ++cameraEvents; });
    bool placed = false;
    // The callback is dropped as well, so a caller cannot count on it when there is no player.
    manager->RefreshPlayerPos({1, 0, 1}, true, "", 0.f, Action([&] { placed = true; }));
    EXPECT_EQ(cameraEvents, 0); // no player: nothing at all
    EXPECT_FALSE(placed);

    auto player = addAvatar(manager, Camp::player, {});
    auto& input = ExternalInput::Instance();
    input.enable = true;
    ASSERT_TRUE(startSound());
    // A clip listed in the audio manager's dictionary serves as the sign that it was asked for.
    auto portalPlayed = [] { return AudioManager::Instance()->audioCilpDic.count("Room/portal_big") == 1; };
    manager->RefreshPlayerPos({4, 0, -3}, true, "Room/portal_big", 90.f, Action([&] { placed = true; }));
    // The move happens within the call. The turn is checked after a frame, and the rest follows
    // later.
    EXPECT_EQ(player->position(), glm::vec3(4, 0, -3));
    EXPECT_EQ(cameraEvents, 1);
    EXPECT_FALSE(input.enable);
    EXPECT_TRUE(player->agent()->physicsLocked());
    frames(1, 0.02);
    EXPECT_TRUE(PoolBaseMono::Instance()->activeObjectList.empty()); // the show-up visual waits 0.4 s
    EXPECT_NEAR(player->forward().x, 1.f, 1e-5f); // yaw 90 faces +x
    EXPECT_NEAR(player->forward().z, 0.f, 1e-5f);

    // playerShowUpEffectInfo: z = 0.5 s before the fade-in, w = 0.4 s of fading.
    frames(20, 0.02);
    EXPECT_FALSE(placed);
    EXPECT_FALSE(portalPlayed());
    ASSERT_EQ(PoolBaseMono::Instance()->activeObjectList.size(), 1u);
    EXPECT_EQ(PoolBaseMono::Instance()->activeObjectList[0]->transform()->position(), glm::vec3(4, 0.3f, -3));
    // This makes 26 frames or 0.52 s, just past the 0.5 s of waiting, so the fade-in has begun.
    frames(5, 0.02);
    EXPECT_TRUE(placed);
    EXPECT_TRUE(portalPlayed()); // with the fade-in
    EXPECT_FALSE(input.enable); // the fade holds the input
    // The fade ends at about 0.9 s. After these frames 0.82 s have passed and the input is still
    // held, after the next ten 1.02 s and it is free.
    frames(15, 0.02);
    EXPECT_FALSE(input.enable);
    frames(10, 0.02);
    EXPECT_TRUE(input.enable);
    EXPECT_FALSE(player->agent()->physicsLocked());
}

TEST_F(BattleAreaTest, ThePlayerRebuildMakesThePlayerFromItsRowAndPlacesIt) {
    useDataFolder();
    writeResource("Avatars/Hero.json", R"({"type": "AvatarConfig", "ObjectCamp": 1})");
    // The packs go into a folder next to the writable one, named after it so that the two belong
    // together.
    AvatarPacks packs(writableDir.parent_path() / (writableDir.filename().string() + "-packs"));
    packs.write("Heroes", {{"Hero", R"({"components": [{"type": "KernoAvatarAgent", "m_config": "Avatars/Hero"}]})"}});
    GameAvatarValueConfig::instance().ParseTable(
        "header\r\n1100,Hero,Heroes/Hero,200,20,0,5,0,5,0,60,100,35,450,1,0.15,15,15,15,10,2\r\n");
    std::vector<Avatar*> made;
    BattleTool::Instance().RefreshPlayer({2, 0, 5}, [&](Avatar* a) { made.push_back(a); });
    // The second rebuild finds a player in place and has to retire it before the new one takes
    // over.
    BattleTool::Instance().RefreshPlayer({2, 0, 5}, [&](Avatar* a) { made.push_back(a); });
    // The table is a shared instance. Left in place, row 1100 would break tests in the same
    // process that expect this id to be unknown.
    GameAvatarValueConfig::instance().avatarPropertyConfigDic.clear();
    ASSERT_EQ(made.size(), 2u);
    ASSERT_NE(made[1], nullptr);
    EXPECT_EQ(BattleTool::Instance().MainAvatar.get(), made[1]);
    // The old player is only marked here, so its pointer is still good. The step at the end takes
    // it off the list.
    EXPECT_EQ(made[0]->curState, SceneObjectState::needRemove);
    EXPECT_EQ(made[1]->ObjectCamp(), Camp::player);
    EXPECT_EQ(made[1]->m_property->MaxHp, 200); // the player's row is not scaled
    EXPECT_EQ(made[1]->position(), glm::vec3(2, 0, 5));
    EXPECT_FALSE(ExternalInput::Instance().enable); // being faded in
    steps(1);
    EXPECT_EQ(battle(manager).m_avatarObjectList.size(), 1u);
}
