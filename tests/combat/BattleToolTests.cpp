/*
 * Checks the shared battle helpers: the frame clock, state labels and masks, shuffling, the screen
 * mask, the mass kill and the player's body lock. Pure functions are tested without a fixture,
 * while the rest need the game set up and often a battle manager. BattleTool is a single shared
 * instance, so tests reach its clock, event bus and main avatar directly. Config and prop agents
 * are also covered, with a template written by the test.
 */
#include "behaviour/clip/BattleBehaviorState.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/scene/SceneObjectAgent_Animation.h"
#include "combat/scene/SceneObjectConfig.h"
#include "core/GameFixture.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"

#include <algorithm>
#include <numeric>

namespace {
class BattleToolTest : public GameFixture {};
} // namespace

TEST_F(BattleToolTest, ClocksCountGlobalFramesEvenWhenTheObjectSkipsUpdates) {
    BattleManager* manager = makeManager();
    steps(4);
    SceneObject o;
    o.OnStart();
    EXPECT_EQ(o.startFrame, 4);
    EXPECT_EQ(o.currentDuration(), 0.f);
    steps(5);
    EXPECT_EQ(o.currentFrame, 0); // never updated
    // The duration is the global frame minus the start frame, (9 - 4) x 0.02 = 0.1 s. The object's
    // own counter plays no part, so an object that is never updated still ages.
    EXPECT_EQ(o.currentDuration(), BattleBase::battleSyetemFrameRate * 5.f);
    EXPECT_EQ(BattleBase::battleSyetemFrameRate, 0.02f);
    EXPECT_EQ(BattleTool::Instance().currentFrame, manager->m_battle->currentFrame);
}

TEST(BattleTool, StateLabelsFollowTheBitOrder) {
    EXPECT_TRUE(BattleTool::GetStateList(0).empty());
    // 0x21 sets bits 0 and 5, which gives two labels, lowest bit first. No bits give an empty
    // list.
    EXPECT_EQ(BattleTool::GetStateList(0x21), (std::vector<std::string>{"unAction---无法行动", "baTi---霸体"}));
    EXPECT_EQ(BattleTool::GetStateList(0x100).front(), "derateDamage---处于减伤状态");
}

TEST(BattleTool, ShuffleKeepsTheEntriesAndDrawsNothingForOne) {
    BattleTool::rng.seed(3);
    std::vector<int> one{42};
    BattleTool::Shuffle(one);
    // A second generator with the same seed shows whether the shuffle used a number: one hidden
    // draw would put the two sequences out of step.
    eng::Random fresh(3);
    EXPECT_EQ(BattleTool::rng.range(1000000), fresh.range(1000000)); // no number was drawn
    std::vector<int> many(20);
    std::iota(many.begin(), many.end(), 0);
    auto shuffled = many;
    BattleTool::Shuffle(shuffled);
    // A shuffle may return the original order, but the seed above fixes the draws, so this can't
    // fail by chance.
    EXPECT_NE(shuffled, many);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, many);
}

TEST_F(BattleToolTest, SceneObjectConfigGivesItsCampAndPropsPlayTheirClip) {
    SceneObjectConfig cfg;
    cfg.ObjectCamp = Camp::APC;
    SceneObject o;
    cfg.ApplyConfigData(&o);
    EXPECT_EQ(o.ObjectCamp(), Camp::APC);
    EXPECT_EQ(cfg.GetTargetInstance(0), nullptr);

    useDataFolder();
    // The reference names the child Lid and the component type on it, so the box's agent gets its
    // m_animator from another object of the same template.
    writeResource("Box.tpl", R"({"name": "Box", "components": [
        {"type": "SceneObjectAgent_Animation", "m_animator": {"$ref": "Lid", "$component": "SceneObjectAgent"}}],
        "children": [{"name": "Lid", "components": [{"type": "SceneObjectAgent"}]}]})");
    eng::Object* box = eng::Templates::instantiate("Box");
    ASSERT_NE(box, nullptr);
    auto* agent = box->getComponent<SceneObjectAgent_Animation>();
    ASSERT_NE(agent, nullptr);
    ASSERT_TRUE(agent->m_animator);
    // Switched off first, so that the check below can only pass if ExecuteLogic switched it on.
    agent->m_animator->setEnabled(false);
    agent->ExecuteLogic();
    EXPECT_TRUE(agent->m_animator->enabled());
}

// The full-screen mask is the page "ScreenMask", loaded once, shown only at exactly 1.
TEST_F(BattleToolTest, TheScreenMaskShowsOnlyAtOne) {
    BattleTool& tool = BattleTool::Instance();
    tool.ChangeGameScreenMask(1.f);
    ASSERT_TRUE(tool.screenMask);
    // Kept so that the end of the test can tell a reused page from one loaded again.
    eng::Object* mask = tool.screenMask.get();
    EXPECT_TRUE(mask->activeSelf());
    // The 2 shows that the value is compared for equality: going above 1 hides the mask too.
    for (float f : {0.99f, 0.f, 2.f}) {
        tool.ChangeGameScreenMask(f);
        EXPECT_FALSE(mask->activeSelf()) << f;
    }
    tool.ChangeGameScreenMask(1.f);
    EXPECT_EQ(tool.screenMask.get(), mask) << "loaded once";
    EXPECT_TRUE(mask->activeSelf());
}

// Every admitted avatar off the player's camp, inactive ones too, drops to 0 hit points with no
// event; the player's camp and avatars still waiting for admission keep theirs.
TEST_F(BattleToolTest, KillAllEmptiesEveryAdmittedAvatarOffThePlayersCampWithoutEvents) {
    BattleManager* manager = makeManager();
    auto player = addAvatar(manager, Camp::player, {0, 0, 0}, "Player");
    auto enemy = addAvatar(manager, Camp::Enemy, {3, 0, 0}, "Enemy");
    auto ally = addAvatar(manager, Camp::APC, {-3, 0, 0}, "Ally");
    auto idle = addAvatar(manager, Camp::Enemy, {0, 0, 3}, "Idle");
    steps(1);
    // Made inactive only after the step admitted it. The avatar added next gets no step, so it is
    // still in the buffer when KillAll runs.
    idle->isActive = false;
    auto waiting = addAvatar(manager, Camp::Enemy, {0, 0, -3}, "Waiting");
    for (Avatar* a : {player.get(), enemy.get(), ally.get(), idle.get(), waiting.get()}) a->m_property->Hp = 40.f;
    int events = 0;
    // Held in a variable because the same callback is registered for three events and must be
    // given again to remove it.
    auto count = EventCallBack([&events](EventInfos&) { ++events; });
    auto& bus = BattleTool::Instance().m_IEventGroup;
    for (auto e : {AvatarBattleEventType::hpChange, AvatarBattleEventType::killOther, AvatarBattleEventType::playerDoDamage})
        bus.AddEvent(e, count);

    BattleTool::Instance().KillAll();
    EXPECT_EQ(events, 0);
    EXPECT_FLOAT_EQ(player->m_property->Hp, 40.f);
    EXPECT_FLOAT_EQ(enemy->m_property->Hp, 0.f);
    EXPECT_FLOAT_EQ(ally->m_property->Hp, 0.f);
    EXPECT_FLOAT_EQ(idle->m_property->Hp, 0.f);
    EXPECT_FLOAT_EQ(waiting->m_property->Hp, 40.f);
    // The callback refers to the local counter, so it has to leave the shared bus before the test
    // returns.
    for (auto e : {AvatarBattleEventType::hpChange, AvatarBattleEventType::killOther, AvatarBattleEventType::playerDoDamage})
        bus.RemoveEvent(e, count);
}

TEST_F(BattleToolTest, ThePlayersBodyLocksAndUnlocks) {
    BattleTool& tool = BattleTool::Instance();
    tool.SetMainAvatarPhysicState(true); // no player: nothing
    BattleManager* manager = makeManager();
    auto player = addAvatar(manager, Camp::player, {0, 0, 0}, "Player");
    steps(1);
    // The avatar of the player's camp is the main avatar by now, without the test setting it. The
    // lock calls below act on whichever avatar that is.
    ASSERT_EQ(tool.MainAvatar.get(), player.get());
    tool.SetMainAvatarPhysicState(true);
    EXPECT_TRUE(player->agent()->physicsLocked());
    tool.SetMainAvatarPhysicState(false);
    EXPECT_FALSE(player->agent()->physicsLocked());
}

TEST(BattleTool, TheInstructMaskIsTheStatesOred) {
    EXPECT_EQ(BattleTool::ComputeInputInstructMask({}), 0u);
    EXPECT_EQ(BattleTool::ComputeInputInstructMask({BattleBehaviorState::moveable}), 2u);
    // The repeated bati changes nothing, because the bits are ORed and not added: 1 | 8 | 64 = 73.
    EXPECT_EQ(BattleTool::ComputeInputInstructMask({BattleBehaviorState::rotationable, BattleBehaviorState::bati,
                                                    BattleBehaviorState::noDamage, BattleBehaviorState::bati}),
              1u | 8u | 64u);
}
