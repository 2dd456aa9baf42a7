/*
 * Plays rooms of a run through their life: enter, clear, open the doors, pass, close. The tests
 * build a room with a number of doors, enter it with its own kind and the kinds it offers, then
 * drive it by dispatching events on the room's event group and advancing time with steps. Door 0
 * is the entrance and the higher indexes are exits, but only after entering, since entering may
 * reorder the list. Rewards show up in the player profile, in the recorded reward events or as
 * text on the display.
 */
#include "run/RoomFixture.h"
#include "combat/battle/BattleCamera.h"
#include "core/language/LanguageConfig.h"
#include "run/element/GameElement_TreasureBox.h"

#include <set>

namespace {
class RoomTest : public RoomFixture {
protected:
    // Treasure boxes in the battle, admitted or not.
    std::vector<GameElement_TreasureBox*> boxes() {
        // A fresh box can still sit in the buffer before it is admitted to the object list, so
        // both are searched. A box marked needRemove is left out, which makes an opened or
        // discarded box count as gone before the battle has dropped it.
        std::vector<GameElement_TreasureBox*> out;
        for (auto* list : {&manager->m_battle->m_sceneObjectList, &manager->m_battle->m_sceneObjectBuffer})
            for (auto& o : *list)
                if (auto* b = dynamic_cast<GameElement_TreasureBox*>(o))
                    if (b->curState != SceneObjectState::needRemove) out.push_back(b);
        return out;
    }
    void listenRewards() {
        // Keeps the kind carried by each reward event, in order of arrival. An event whose first
        // value is no RewardType adds nothing. The handler writes into this fixture, so call this
        // once per test, before any box is opened; a second call would record each event twice.
        manager->m_battleEventGroup.AddEvent(BattleEventType::OnRewardOpen, EventCallBack([this](EventInfos& infos) {
            if (const RewardType* t = GetInfo<RewardType>(infos, 0)) pages.push_back(*t);
        }));
    }
    std::vector<RewardType> pages;
};
} // namespace

TEST_F(RoomTest, ClearPutsABoxWhoseOpeningOpensTheDoorsAndPaysTheRoomsKind) {
    makePlayer({0.f, 0.f, 0.f});
    listenRewards();
    auto& profile = PlayerInfoManager::Instance().m_PlayerInfo;
    // What opening the box must change: an exact gain of jade, an inclusive range for soul stones
    // because that amount is drawn at random, and whether a reward event is expected.
    struct Case {
        RewardType kind;
        int jade, soulMin, soulMax;
        bool page;
    };
    const Case cases[] = {
        {RewardType::boss_reward, 1, 0, 0, false},
        {RewardType::resource_reward, 0, 20, 22, false}, // soulStoneRange 20..23: never 23
        {RewardType::buffReward02, 0, 0, 0, true},
        {RewardType::weapon_reward, 0, 0, 0, true},
        {RewardType::buffReward01, 0, 0, 0, true},
    };
    // The cases share one battle and one profile, so each has to clean up after itself: the
    // recorded pages are cleared here, currencies are compared as differences, and the room is
    // closed at the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        pages.clear();
        RougeLikeRoom* room = makeRoom("Room" + std::to_string(static_cast<int>(c.kind)), 3);
        // Three doors and two offered kinds: door 0 becomes the entrance and doors 1 and 2 the
        // exits that must stay shut until the box is opened.
        enter(room, c.kind, {RewardType::hp_reward, RewardType::resource_reward});
        ASSERT_TRUE(entered);
        EXPECT_TRUE(room->object()->activeSelf());
        EXPECT_TRUE(door(room, 0)->ifRuKou);
        // The room begins at its entrance, whichever of the three doors was made the entrance for
        // this use.
        EXPECT_EQ(room->beginPosition, door(room, 0)->transform().position());
        for (size_t i = 1; i < 3; ++i) {
            EXPECT_EQ(look(door(room, i)), "closed");
            EXPECT_FALSE(door(room, i)->ifPassEnable);
        }
        EXPECT_TRUE(boxes().empty());

        // The clear event carries the place where the box must appear. It is off the origin, so a
        // box left at a default position would fail the check below.
        room->m_eventGroup.Dispatch(RougeLikeRoomEvent::RoomClear, EventInfos{glm::vec3(3.f, 0.f, 4.f)});
        auto placed = boxes();
        ASSERT_EQ(placed.size(), 1u);
        GameElement_TreasureBox* box = placed.front();
        EXPECT_EQ(box->position(), glm::vec3(3.f, 0.f, 4.f));
        EXPECT_TRUE(box->m_go->activeSelf());
        // A step is 0.02 s, so this waits 0.8 s, longer than the 0.5 s between opening a box and
        // its effect. Doors that started their delay at the clear instead of at the box would be
        // open by now.
        steps(40);
        EXPECT_FALSE(door(room, 1)->ifPassEnable) << "the doors wait for the box";

        // Taken just before opening, since the profile still holds what the earlier cases paid.
        const int jade = profile.m_jade, soul = profile.m_soulStone;
        // Opening only starts the delay. After 20 steps (0.4 s) nothing may have changed; after 6
        // more (0.52 s in all) both the doors and the reward must be through.
        box->OnBoxOpen(box);
        steps(20); // 0.4 s
        EXPECT_FALSE(door(room, 1)->ifPassEnable);
        EXPECT_TRUE(pages.empty());
        steps(6); // past 0.5 s
        // An open door's look includes the name of its effect, so this also proves that each exit
        // shows its own effect and not just some open state.
        for (size_t i = 1; i < 3; ++i) EXPECT_EQ(look(door(room, i)), "open:" + door(room, i)->doorEffectWhenEnable->name());
        EXPECT_EQ(profile.m_jade - jade, c.jade);
        EXPECT_GE(profile.m_soulStone - soul, c.soulMin);
        EXPECT_LE(profile.m_soulStone - soul, c.soulMax);
        // Comparing the whole list also catches a reward event that is sent twice or with another
        // kind.
        if (c.page) EXPECT_EQ(pages, std::vector<RewardType>{c.kind});
        else EXPECT_TRUE(pages.empty());

        // Closing has to take away the opened box too, or the next case would find two boxes after
        // its clear.
        room->CloseRoom();
        EXPECT_TRUE(boxes().empty()) << "the box goes with the room";
    }
}

// Covers the kinds that need no clear to open their exits, then a room that is cleared twice. The
// first two rooms are closed before the next one is entered, so that boxes() only finds what the
// current room placed.
TEST_F(RoomTest, HealthAndStoreRoomsOpenAtOnceAndTwoClearsPayTwice) {
    makePlayer({0.f, 0.f, 0.f});
    listenRewards();
    RougeLikeRoom* hp = makeRoom("Hp", 2);
    // Moved away from the player and the origin, so the position check can tell that the box is
    // placed at the room itself.
    hp->object()->transform().setPosition({0.f, 0.f, 30.f});
    enter(hp, RewardType::hp_reward, {RewardType::buffReward03});
    // No RoomClear has been dispatched: entering alone opens the exit and puts the health box out.
    EXPECT_TRUE(door(hp, 1)->ifPassEnable);
    auto placed = boxes();
    ASSERT_EQ(placed.size(), 1u) << "the health box";
    EXPECT_EQ(placed.front()->position(), glm::vec3(0.f, 0.f, 30.f));
    EXPECT_TRUE(placed.front()->m_go->activeSelf());
    // The health box acts within the call. No steps run between opening it and the checks, so both
    // its removal mark and the text must be there at once, unlike the delayed boxes of the other
    // kinds.
    placed.front()->OnBoxOpen(placed.front());
    EXPECT_EQ(placed.front()->curState, SceneObjectState::needRemove) << "opened, it goes";
    // The display records floating text with the prefix "text:", and the expected words come from
    // the language table, so the check holds in whichever language is loaded.
    EXPECT_NE(std::find(hud->calls.begin(), hud->calls.end(), "text:" + LanguageConfig::instance().GetText("MaxHpUp")),
              hud->calls.end());
    hp->CloseRoom();

    RougeLikeRoom* store = makeRoom("Store", 2);
    enter(store, RewardType::store_reward, {RewardType::boss_reward});
    EXPECT_TRUE(door(store, 1)->ifPassEnable);
    // A store room opens its exit like a health room but places no box.
    EXPECT_TRUE(boxes().empty());
    store->CloseRoom();

    // Two groups in one room: two boxes, and each pays again.
    RougeLikeRoom* twice = makeRoom("Twice", 2);
    enter(twice, RewardType::buffReward04, {RewardType::hp_reward});
    twice->m_eventGroup.Dispatch(RougeLikeRoomEvent::RoomClear, EventInfos{glm::vec3(1.f, 0.f, 0.f)});
    twice->m_eventGroup.Dispatch(RougeLikeRoomEvent::RoomClear, EventInfos{glm::vec3(2.f, 0.f, 0.f)});
    placed = boxes();
    ASSERT_EQ(placed.size(), 2u);
    // Both boxes are opened before time moves, so their delays run side by side. The 30 steps make
    // 0.6 s, enough for both to pay.
    for (auto* b : placed) b->OnBoxOpen(b);
    steps(30);
    EXPECT_EQ(pages, (std::vector<RewardType>{RewardType::buffReward04, RewardType::buffReward04}));
}

TEST_F(RoomTest, DoorsTakeTheOfferedKindsInTurnAndOnlyTheFixedRoomsKeepTheirOrder) {
    makePlayer({0.f, 0.f, 0.f});
    RougeLikeRoom* first = makeRoom("First", 4);
    map->firstRoom = first;
    // The order as built, noted before entering because entering may rearrange the list. The
    // pointers are compared by identity with what door() returns afterwards.
    std::vector<RougeRoomElement_Pass*> order;
    for (auto& d : first->alleywayList) order.push_back(d.get());
    enter(first, RewardType::buffReward01, {RewardType::hp_reward, RewardType::resource_reward});
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(door(first, i), order[i]);
    // The exits go round the offered kinds, starting after the entrance: exit i takes entry (i -
    // 1) modulo 2, so exits 1, 2 and 3 get entries 0, 1 and 0.
    EXPECT_EQ(door(first, 1)->m_RewardType, RewardType::hp_reward);
    EXPECT_EQ(door(first, 2)->m_RewardType, RewardType::resource_reward);
    EXPECT_EQ(door(first, 3)->m_RewardType, RewardType::hp_reward) << "a third exit repeats the first kind";
    EXPECT_FALSE(door(first, 0)->elementEnable);
    EXPECT_TRUE(door(first, 3)->elementEnable);
    first->CloseRoom();

    // Another room draws its entrance anew at every use, and each use resets its doors.
    RougeLikeRoom* proto = makeRoom("Proto", 3);
    std::set<std::string> entrances;
    // With three doors and an even draw, the chance that some door is never the entrance in 30
    // visits is about 3 * (2/3)^30, or 1 in 60000.
    for (int visit = 0; visit < 30; ++visit) {
        enter(proto, RewardType::buffReward02, {RewardType::hp_reward, RewardType::resource_reward});
        // Index 0 is whichever door was drawn this time, so only the object's name tells the doors
        // apart.
        entrances.insert(door(proto, 0)->object()->name());
        EXPECT_TRUE(door(proto, 0)->ifRuKou);
        // The door now at index 1 may have been the entrance on an earlier visit. A flag left over
        // from that visit would show here.
        EXPECT_FALSE(door(proto, 1)->ifRuKou);
        EXPECT_FALSE(door(proto, 1)->ifPassEnable);
        EXPECT_TRUE(door(proto, 1)->elementEnable);
        proto->CloseRoom();
    }
    EXPECT_EQ(entrances.size(), 3u);
}

TEST_F(RoomTest, AnOpenExitPassesThePlayerOnceAndNobodyElse) {
    Avatar* player = makePlayer({0.f, 0.f, 0.f});
    Avatar* monster = addAvatar(manager, Camp::Enemy, {2.f, 0.f, 0.f}, "Monster").get();
    RougeLikeRoom* room = makeRoom("Room", 2);
    enter(room, RewardType::buffReward02, {RewardType::weapon_reward});
    std::vector<RewardType> passed;
    // The event carries the kind of the door that was passed, which is how the choice of the next
    // room reaches its listeners. The list is captured by reference and has to live as long as the
    // room can dispatch in this test.
    room->m_eventGroup.AddEvent(RougeLikeRoomEvent::RoomPassDoor, EventCallBack([&](EventInfos& infos) {
        if (const RewardType* t = GetInfo<RewardType>(infos, 0)) passed.push_back(*t);
    }));
    RougeRoomElement_Pass* exit = door(room, 1);
    exit->TryPass(player->agent()->object());
    EXPECT_TRUE(passed.empty()) << "still shut";
    // Dispatched directly, so the exits open without a clear, a box or a delay.
    room->m_eventGroup.Dispatch(RougeLikeRoomEvent::RoomOpenDoor);
    exit->TryPass(monster->agent()->object());
    // The room's own object stands for something that is not an avatar at all, where the monster
    // is an avatar of the wrong camp.
    exit->TryPass(room->object());
    EXPECT_TRUE(passed.empty()) << "a monster or a prop chooses nothing";
    exit->TryPass(player->agent()->object());
    // The first pass shuts the exit behind it, so a second contact by the player in the same frame
    // must not choose again.
    exit->TryPass(player->agent()->object());
    EXPECT_EQ(passed, std::vector<RewardType>{RewardType::weapon_reward});
    EXPECT_FALSE(exit->ifPassEnable);
    EXPECT_FALSE(exit->elementEnable);
    // RoomOpenDoor was sent to the whole room, yet the entrance must still refuse the player.
    door(room, 0)->TryPass(player->agent()->object());
    EXPECT_EQ(passed.size(), 1u) << "the entrance never opens";
}

// Walks doors through the looks they can have: "none", "closed" and "open:" with the effect's
// name. The look depends on whether the room is the map's first, its boss room or another one, on
// entrance or exit, and on whether the exits are open.
TEST_F(RoomTest, DoorStateTable) {
    makePlayer({0.f, 0.f, 0.f});
    auto sign = eng::Texture::builtin("white");
    map->doorSpriteList[RewardType::boss_reward] = sign;
    RougeLikeRoom* first = makeRoom("First", 2);
    RougeLikeRoom* boss = makeRoom("Boss", 2);
    RougeLikeRoom* other = makeRoom("Other", 2);
    boss->object()->addComponent<eng::MeshRenderer>(); // nothing to do with the doors
    // The marker is found by its name as a child of the door. It can be attached before entering
    // because the boss room keeps its door order, so door 1 is still the exit later.
    eng::Object::create("DoorEffect", door(boss, 1)->object());
    map->firstRoom = first;
    map->bossRoom = boss;

    enter(first, RewardType::buffReward01, {RewardType::boss_reward});
    EXPECT_EQ(look(door(first, 0)), "none") << "the first room's entrance";
    EXPECT_EQ(look(door(first, 1)), "closed");
    EXPECT_EQ(door(first, 1)->doorEffectWhenEnable->name(), "Vanish_Smoke") << "kind 9 of five looks: entry 4";
    // The sign shows the kind offered behind the exit, not the kind of the room the player stands
    // in.
    EXPECT_EQ(door(first, 1)->m_MeshRenderer->material()->getTexture("_MainTex"), sign);
    EXPECT_TRUE(door(first, 1)->m_MeshRenderer->object()->activeSelf());
    EXPECT_FALSE(door(first, 0)->m_MeshRenderer->object()->activeSelf()) << "no sign on an entrance";
    // Opening the room changes its exit only; the entrance keeps its look.
    first->m_eventGroup.Dispatch(RougeLikeRoomEvent::RoomOpenDoor);
    EXPECT_EQ(look(door(first, 1)), "open:Vanish_Smoke");
    EXPECT_EQ(look(door(first, 0)), "none");
    first->CloseRoom();
    EXPECT_EQ(look(door(first, 1)), "closed") << "a closed room's doors fall back to shut";
    EXPECT_FALSE(door(first, 1)->elementEnable);
    EXPECT_FALSE(door(first, 1)->m_MeshRenderer->object()->activeSelf());

    // A health room opens its exits on entering, so the exit already looks open here with no event
    // sent.
    enter(other, RewardType::hp_reward, {RewardType::buffReward02});
    EXPECT_EQ(look(door(other, 0)), "closed") << "another room's entrance";
    EXPECT_EQ(look(door(other, 1)), "open:splash_coin_air") << "kind 2: entry 3, open at once";
    other->CloseRoom();

    enter(boss, RewardType::boss_reward, {RewardType::buffReward01});
    eng::Object* marker = door(boss, 1)->object()->findChild("DoorEffect");
    EXPECT_EQ(look(door(boss, 1)), "none") << "the boss exit shows only its marker";
    // The marker must be hidden while the exit is shut, although a new object starts out active.
    // It takes over the part that the open effect plays on other doors.
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_FALSE(door(boss, 1)->m_MeshRenderer->object()->activeSelf()) << "no sign in the boss room";
    boss->m_eventGroup.Dispatch(RougeLikeRoomEvent::RoomOpenDoor);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(look(door(boss, 1)), "none");

    // Not an exit: nothing.
    RougeRoomElement_Pass* spare = door(other, 1);
    // Sets the flags by hand and refreshes the look alone. With both false the door is neither an
    // entrance nor in use, so it must show nothing, not even the closed look.
    spare->ifRuKou = false;
    spare->elementEnable = false;
    spare->SwitchDoorState();
    EXPECT_EQ(look(spare), "none");
}

// A room frames the camera while it is in play (its own height and distance, or the camera's
// own when it names none) and gives the camera its own back when it closes.
TEST_F(RoomTest, ARoomFramesTheCameraWhileInPlay) {
    // A camera that only notes the height and distance it is asked for; its other calls do
    // nothing.
    struct Framing final : BattleCamera {
        std::vector<glm::vec2> asked;
        void SetTouchRotate(bool) override {}
        void SetYAngle(float) override {}
        void SetFraming(float height, float distance) override { asked.emplace_back(height, distance); }
        void SmoothForces(eng::Object*, bool) override {}
    };
    // Static because the installed function captures nothing and so cannot reach a local. It
    // outlives the test, hence the clearing on the next line.
    static Framing camera;
    camera.asked.clear();
    // The installed camera is shared by the whole process, so the previous one is kept and put
    // back at the end.
    const auto before = BattleCamera::Installed();
    BattleCamera::Install([]() -> BattleCamera* { return &camera; });
    RougeLikeRoom* boss = makeRoom("Boss", 2);
    // Has to be set before entering, which is when the room passes its framing on.
    boss->cameraFraming = {9.f, 6.f};
    enter(boss, RewardType::buffReward01, {RewardType::boss_reward});
    ASSERT_FALSE(camera.asked.empty());
    EXPECT_EQ(camera.asked.back(), glm::vec2(9.f, 6.f));
    boss->CloseRoom();
    // A framing of zero stands for the camera's own height and distance.
    EXPECT_EQ(camera.asked.back(), glm::vec2(0.f)) << "the camera's own again";
    RougeLikeRoom* plain = makeRoom("Plain", 2);
    enter(plain, RewardType::buffReward01, {RewardType::boss_reward});
    EXPECT_EQ(camera.asked.back(), glm::vec2(0.f));
    BattleCamera::Install(before);
}
