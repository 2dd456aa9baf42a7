/*
 * Drives the battle manager through fixed steps and events and checks what it reports back. Two
 * buses matter: the global one of BattleTool, which carries hits and damage, and the manager's own
 * m_battleEventGroup for the phases of a battle. Time is counted in battle frames of 0.02 s, which
 * stand still while the battle is locked. The remaining tests cover the making and replacing of
 * avatars, timed callbacks, the single confirm action and the shutdown, with a fake HUD recording
 * what reaches the screen.
 */
#include "combat/avatar/GameAvatarValueConfig.h"
#include "core/GameFixture.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/resource/Resources.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
struct FakeHud : BattleUIManager {
    // Keeps each value in order, so a test can read both the first and the latest state of the
    // bar.
    std::vector<float> hitBar;
    int clears = 0;
    std::string prompt;
    void SwitchGameButtonTips() override {}
    void DoWeaponSwitch() override {}
    void SetHitCountProcess(float f) override { hitBar.push_back(f); }
    void ClearUIEvent() override { ++clears; }
    void ResetConfirmButton(glm::vec3, const std::string& s) override { prompt = s; }
};

class BattleManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        manager = makeManager();
    }
    IEventGroup<AvatarBattleEventType>& bus() { return BattleTool::Instance().m_IEventGroup; }
    BattleManager* manager = nullptr;
};
} // namespace

TEST_F(BattleManagerTest, OneFixedStepIsOneBattleFrameInOrder) {
    std::vector<std::string> order;
    // A bare scene object that marks the moment at which the battle updates its objects.
    struct Stepper : SceneObject {
        std::vector<std::string>* order;
        void OnUpdate() override { order->push_back("step"); }
    };
    auto s = std::make_unique<Stepper>();
    s->order = &order;
    s->m_go = eng::Object::create("stepper");
    manager->AddSceneObject(std::move(s));
    ExternalInput::Instance().m_eventGroup.AddEvent(ExternalInput::IExternalInputEvent::OnUpdateFrameInput,
                                                    [&](EventInfos&) { order.push_back("input"); });
    bus().AddEvent(AvatarBattleEventType::BeforeBattleUpdate, [&](EventInfos&) { order.push_back("before.global"); });
    manager->m_battleEventGroup.AddEvent(BattleEventType::BeforeBattleUpdate, [&](EventInfos&) { order.push_back("before.battle"); });
    manager->m_battleEventGroup.AddEvent(BattleEventType::AfterBattleUpdate, [&](EventInfos&) { order.push_back("after"); });
    // A delay of 0 still waits for its place in the frame: after the objects' step and before the
    // closing event.
    manager->delayEventGroup.AddDelayEvent(0.f, [&](EventInfos&) { order.push_back("delayed"); });
    steps(1);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "before.global", "before.battle", "step", "delayed", "after"}));

    // Locked: the events still come, the step does not.
    order.clear();
    manager->m_battle->ifLocked = true;
    manager->delayEventGroup.AddDelayEvent(0.f, [&](EventInfos&) { order.push_back("delayed"); });
    steps(1);
    // The delayed call added while locked is held back too, as the battle's time does not move on.
    EXPECT_EQ(order, (std::vector<std::string>{"input", "before.global", "before.battle", "after"}));

    // A rendered frame polls the input once more after its fixed steps.
    order.clear();
    manager->m_battle->ifLocked = false;
    frames(1, 0.02);
    // The 0.02 s frame holds one fixed step, which gives one poll, and the frame adds the second.
    // Only the input entries are counted, as the held-back delayed call may now run as well.
    EXPECT_EQ(std::count(order.begin(), order.end(), "input"), 2);
}

TEST_F(BattleManagerTest, HitComboSurvivesExactlyTheResetTimeAndCountsDamage) {
    auto* hud = eng::Object::create("HUD")->addComponent<FakeHud>();
    // The fake does not register itself, so it is made the current HUD by hand.
    BattleUIManager::instance = hud;
    int resets = 0;
    bus().AddEvent(AvatarBattleEventType::avatarHitCountReset, [&](EventInfos&) { ++resets; });
    // Moves the battle off frame 0, so that lastHitFrame has a value that a fresh manager would
    // not show.
    steps(10);
    bus().Dispatch(AvatarBattleEventType::avatarHitOther);
    bus().Dispatch(AvatarBattleEventType::avatarHitOther);
    bus().Dispatch(AvatarBattleEventType::playerDoDamage, EventInfos{-120});
    bus().Dispatch(AvatarBattleEventType::playerDoDamage, EventInfos{30});
    bus().Dispatch(AvatarBattleEventType::playerDoDamage, EventInfos{std::string("bad")});
    EXPECT_EQ(manager->curHitCount, 2);
    // Damage is added up by size, whatever its sign: 120 + 30 = 150. The event that carries a
    // string is ignored.
    EXPECT_EQ(manager->hitComboTotalDamage, 150);
    EXPECT_EQ(manager->lastHitFrame, 10);

    steps(150); // frame 160: t = 3.0, not more than 3
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(manager->lastFrameHitCount, 2);
    // The bar shows the share of the reset time used up. One frame after the hit that is 1 / 150,
    // and after 150 frames it is 1.
    EXPECT_FLOAT_EQ(hud->hitBar.front(), 1.f / 150.f);
    EXPECT_FLOAT_EQ(hud->hitBar.back(), 1.f);
    manager->m_battle->ifLocked = true;
    // Far longer than the reset time, but a locked battle counts no frames, so the combo stays.
    steps(100);
    EXPECT_EQ(resets, 0);
    manager->m_battle->ifLocked = false;
    // With 151 frames since the hit, 3.02 s have passed, which is more than 3, and the combo is
    // reset.
    steps(1); // frame 161
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(manager->curHitCount, 0);
    EXPECT_EQ(manager->hitComboTotalDamage, 0);
    steps(1);
    EXPECT_EQ(manager->lastFrameHitCount, 0);
}

TEST_F(BattleManagerTest, SpecialPointsAreCappedAndReportedOnThePlayersBus) {
    // An avatar of the player camp becomes MainAvatar when it is added, and the points are
    // reported on its bus.
    auto player = addAvatar(manager, Camp::player, {});
    ASSERT_EQ(BattleTool::Instance().MainAvatar.get(), player.get());
    std::vector<std::string> events;
    player->m_eventGroup.AddEvent(AvatarBattleEventType::avatarSpFull, [&](EventInfos&) { events.push_back("full"); });
    player->m_eventGroup.AddEvent(AvatarBattleEventType::avatarSpConsume, [&](EventInfos&) { events.push_back("consume"); });
    manager->m_battleEventGroup.AddEvent(BattleEventType::OnPlayerSpChange, [&](EventInfos& i) {
        EXPECT_EQ(*GetInfo<Avatar*>(i, 0), player.get());
        // Reads the value back from the manager, which shows that it is stored before the event
        // goes out.
        events.push_back("change " + std::to_string(manager->playerSP()));
    });
    manager->SetPlayerSP(130);
    // The cap is 120, so 130 is cut down and the share comes out as 1.
    EXPECT_EQ(manager->playerSP(), 120);
    EXPECT_FLOAT_EQ(manager->SpPercent(), 1.f);
    manager->SetPlayerSP(50);
    // Drops what the two calls before have sent. Only the fall from 50 to 40 is compared, with the
    // player's event ahead of the battle's.
    events.clear();
    manager->SetPlayerSP(40);
    EXPECT_EQ(events, (std::vector<std::string>{"consume", "change 40"}));
    manager->SetPlayerSP(-5); // no lower bound
    EXPECT_EQ(manager->playerSP(), -5);
}

TEST_F(BattleManagerTest, AnUnknownAvatarIdGivesNoAvatar) {
    eng::LogCapture capture;
    bool called = false;
    // The callback runs within the call and gets null, so a caller has to test the pointer before
    // using it.
    manager->AddAvatar(1100, [&](Avatar* a) {
        called = true;
        EXPECT_EQ(a, nullptr);
    });
    EXPECT_TRUE(called);
    EXPECT_TRUE(capture.contains(eng::LogLevel::Error, "GameAvatarValueConfig donot have->1100"));
    steps(1);
    EXPECT_TRUE(battle(manager).m_avatarObjectList.empty());
}

// Without a row the callback hears at once; with one the model comes later, is shown to its
// own callback first, and the avatar is made of it.
TEST_F(BattleManagerTest, AnAvatarWhoseModelLoadsInTheBackgroundComesLater) {
    eng::LogCapture capture;
    bool none = false;
    // The model callback must stay silent here, as nothing is loaded for an id without a row.
    manager->AddAvatarAsync(1100, [](eng::Object*) { ADD_FAILURE() << "no model without a row"; },
                            [&](Avatar* a) { none = a == nullptr; });
    EXPECT_TRUE(none);
    EXPECT_TRUE(capture.contains(eng::LogLevel::Error, "GameAvatarValueConfig donot have->1100"));

    ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
    const int id = GlobalValuePropertyConfig::config().playerID;
    std::vector<std::string> order;
    eng::Ref<eng::Object> loaded;
    eng::Ref<Avatar> made;
    manager->AddAvatarAsync(id, [&](eng::Object* m) {
        order.push_back("model");
        loaded = m;
    }, [&](Avatar* a) {
        order.push_back(a ? "avatar" : "none");
        made = a;
    });
    EXPECT_TRUE(order.empty()) << "the model is loaded in the background";
    // Waits for an entry other than model, so a failed creation, logged as none, ends the wait too
    // and shows up in the comparison.
    ASSERT_TRUE(runUntil([&] { return !order.empty() && order.back() != "model"; }, 100));
    EXPECT_EQ(order, (std::vector<std::string>{"model", "avatar"}));
    ASSERT_TRUE(made && loaded);
    // The avatar takes over the loaded object itself and not a copy, so changes made in the model
    // callback stay in effect.
    EXPECT_EQ(made->m_go.get(), loaded.get());
    EXPECT_EQ(loaded->parent(), manager->object());
    EXPECT_EQ(BattleTool::Instance().MainAvatar.get(), made.get());
}

TEST_F(BattleManagerTest, CreatedAvatarsAreHandedBackBeforeAdmissionUnderTheManagerOnTheAvatarLayer) {
    auto made = std::make_unique<Avatar>();
    eng::Ref<Avatar> avatar(made.get());
    avatar->c_Name = "Grunt";
    avatar->isActive = true;
    eng::Object* model = eng::Object::create("model");
    // The model has to bring this component. The one named bare lacks it and gives a null avatar
    // with an error.
    model->addComponent<KernoAgentSpace::KernoAvatarAgent>();
    eng::Object* hand = eng::Object::create("hand", model);
    eng::Object* stowed = eng::Object::create("stowed", model);
    stowed->setActive(false);
    // The start value of -1 tells a callback that never came from one that saw an empty list.
    int admittedAtCallback = -1;
    manager->CreateAvatar(std::move(made), model, [&](Avatar* a) {
        EXPECT_EQ(a, avatar.get());
        admittedAtCallback = static_cast<int>(battle(manager).m_avatarObjectList.size());
    });
    EXPECT_EQ(admittedAtCallback, 0);
    EXPECT_EQ(model->parent(), manager->object());
    EXPECT_EQ(model->name(), "Grunt");
    EXPECT_EQ(model->layer(), BattleBase::layer_avatar);
    EXPECT_EQ(hand->layer(), BattleBase::layer_avatar);
    EXPECT_EQ(stowed->layer(), 0); // only active descendants
    EXPECT_EQ(avatar->agent()->m_avatar(), avatar.get());
    EXPECT_EQ(avatar->m_battle.get(), manager->m_battle.get());
    EXPECT_EQ(BattleTool::Instance().MainAvatar.get(), nullptr); // not of the player camp

    eng::LogCapture capture;
    // Starts out as a real avatar, so finding null afterwards proves that the callback was called.
    Avatar* got = avatar.get();
    manager->CreateAvatar(std::make_unique<Avatar>(), eng::Object::create("bare"), [&](Avatar* a) { got = a; });
    EXPECT_EQ(got, nullptr);
    EXPECT_TRUE(capture.contains(eng::LogLevel::Error, "KernoAvatarAgent"));
}

TEST_F(BattleManagerTest, SmoothCallsBackOncePerFrameUpToOne) {
    std::vector<float> seen;
    struct Prop : eng::Tracked {
        std::vector<float>* seen;
        void Fade(float f) { seen->push_back(f); }
    };
    auto prop = std::make_unique<Prop>();
    prop->seen = &seen;
    // Each battle frame adds 0.02 / 0.05 = 0.4, so the calls get 0.4, 0.8 and then 1.2 cut to 1.
    manager->SmoothDoSomething(0.05f, Delegate<float>(prop.get(), &Prop::Fade));
    manager->SmoothDoSomething(0.01f, Delegate<float>(prop.get(), &Prop::Fade)); // under a battle frame: nothing
    frames(1, 0.02);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0], 0.4f, 1e-5f);
    frames(3, 0.02);
    // Three more frames bring only two more calls: the run stops once it has reported 1.
    ASSERT_EQ(seen.size(), 3u) << "the share of the time passed, up to 1";
    EXPECT_NEAR(seen[1], 0.8f, 1e-5f);
    EXPECT_EQ(seen[2], 1.f);

    // A callback whose object is gone is not called.
    seen.clear();
    manager->SmoothDoSomething(0.1f, Delegate<float>(prop.get(), &Prop::Fade));
    frames(1);
    // Prop is tracked by the engine, so the delegate notices that its object is gone and the
    // remaining frames make no call.
    prop.reset();
    frames(5);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(BattleManagerTest, OneConfirmActionAtATimeWithdrawnOnlyByAnEqualOne) {
    // Two objects with the same method: actions are equal only if both object and method match,
    // which the refusals for other rely on.
    struct Store : eng::Tracked {
        int opened = 0;
        void Open() { ++opened; }
    } store, other;
    EXPECT_FALSE(manager->DisableInteractiveInterface(Action(&store, &Store::Open))); // nothing pending

    auto* hud = eng::Object::create("HUD")->addComponent<FakeHud>();
    BattleUIManager::instance = hud;
    eng::Object* button = eng::Object::create("Button");
    // Any component will do here. It only leads the manager to the button object it has to show
    // and hide.
    hud->interactiveButton = button->addComponent<FakeHud>();
    EXPECT_TRUE(manager->EnableInteractiveInterface(Action(&store, &Store::Open), {1, 0, 0}, "Open"));
    EXPECT_EQ(hud->prompt, "Open");
    // A second offer does not replace the first one and is not queued, so the caller has to look
    // at the result.
    EXPECT_FALSE(manager->EnableInteractiveInterface(Action(&other, &Store::Open), {}, "Other"));
    EXPECT_FALSE(manager->DisableInteractiveInterface(Action(&other, &Store::Open)));
    manager->ConfirmFunc(); // the button's click
    EXPECT_EQ(store.opened, 1);
    // The click has run the action without using it up, so it is still there to be withdrawn.
    // Withdrawing hides the button and empties ConfirmFunc.
    EXPECT_TRUE(manager->DisableInteractiveInterface(Action(&store, &Store::Open)));
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(manager->ConfirmFunc.alive());
}

TEST_F(BattleManagerTest, DisablingTheManagerEndsTheBattleAndStopsTheCombo) {
    auto* hud = eng::Object::create("HUD")->addComponent<FakeHud>();
    BattleUIManager::instance = hud;
    auto a = addAvatar(manager, Camp::Enemy, {});
    steps(1);
    int ends = 0;
    manager->m_battleEventGroup.AddEvent(BattleEventType::OnBattleEnd, [&](EventInfos&) { ++ends; });
    // Ends the battle within the call: the event is sent, the HUD cleared and the avatar list
    // emptied without another step. The hit dispatched afterwards finds no listener.
    manager->setEnabled(false);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(hud->clears, 1);
    EXPECT_TRUE(battle(manager).m_avatarObjectList.empty());
    bus().Dispatch(AvatarBattleEventType::avatarHitOther);
    EXPECT_EQ(manager->curHitCount, 0);
    // A reset brings both combo listeners back.
    manager->ReSetBattle();
    bus().Dispatch(AvatarBattleEventType::avatarHitOther);
    bus().Dispatch(AvatarBattleEventType::playerDoDamage, EventInfos{7});
    // Exactly 1, so the reset has not registered the hit listener twice.
    EXPECT_EQ(manager->curHitCount, 1);
    EXPECT_EQ(manager->hitComboTotalDamage, 7);
}

TEST_F(BattleManagerTest, PlayerRebuildRetiresTheOldPlayerAndCopesWithoutARow) {
    auto old = addAvatar(manager, Camp::player, {});
    steps(1);
    ASSERT_EQ(BattleTool::Instance().MainAvatar.get(), old.get());
    // Does not keep the avatar alive, so it can show in which step the old player is freed.
    eng::Ref<Avatar> oldLife = old;
    old.reset();
    bool called = false;
    // No row is loaded for the player, so the old one is retired although no new one can be made.
    // MainAvatar is then empty.
    BattleTool::Instance().RefreshPlayer({0, 0, 0}, [&](Avatar* a) {
        called = true;
        EXPECT_EQ(a, nullptr);
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(BattleTool::Instance().MainAvatar.get(), nullptr);
    ASSERT_TRUE(oldLife.alive());
    EXPECT_EQ(oldLife->curState, SceneObjectState::needRemove);
    EXPECT_FALSE(oldLife->isActive);
    // Removal is left to the battle step, so the retired avatar lives on, inactive, until this one
    // has run.
    steps(1);
    EXPECT_FALSE(oldLife.alive());
}

TEST_F(BattleManagerTest, AnEffectGivenToThePlayerStacksAndItsVisualFollowsLater) {
    auto config = eng::Resources::load<EffectBaseConfig>("BattleConfig/BlessingBuff/Buff01/Buff_LastStand");
    ASSERT_TRUE(config);
    manager->AddEffectToPlayer(config); // no player: nothing, and nothing later
    // At 0.6 s this is longer than the visual's delay, so a late start without a player would fall
    // into this time.
    steps(30);
    auto player = addAvatar(manager, Camp::player, {0, 0, 0}, "player");
    BattleTool::Instance().MainAvatar = player.get();
    auto visuals = [] {
        PoolBaseMono* pool = PoolBaseMono::Instance();
        // The pool may not exist before something is taken from it, which counts as no visuals.
        return pool ? std::count_if(pool->activeObjectList.begin(), pool->activeObjectList.end(),
                                    [](const auto& o) { return o && o->info == "PropertyUp"; })
                    : 0;
    };
    // Later counts are compared with this one, so visuals already showing do not matter.
    const auto before = visuals();
    manager->AddEffectToPlayer(config);
    // The same config again raises the level of the effect to 2.
    manager->AddEffectToPlayer(config);
    steps(2);
    EXPECT_EQ(player->GetAvaterEffectLevel(config->InstanceID()), 2);
    steps(17); // 0.38 s
    EXPECT_EQ(visuals(), before);
    // Brings the time to 0.42 s. The visual was not there at 0.38 s, so it comes between the two.
    steps(2);
    EXPECT_GT(visuals(), before);
}
