#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/RigidBody.h"
#include "engine/resource/Resources.h"
#include "run/RunFixture.h"
#include "run/interactive/InteractiveEffectItem.h"
#include "run/interactive/InteractiveEffectItemConfig.h"
#include "run/interactive/InteractiveObject.h"

#include <algorithm>
#include <cmath>

namespace {
class InteractiveObjectTest : public RunFixture {
protected:
    eng::Ref<InteractiveObject> weaponAt(glm::vec3 pos, std::function<bool()> condition = nullptr) {
        eng::Object* go = eng::Object::create("weapon");
        go->transform().setPosition(pos);
        return InteractiveObject::CreatInteractiveObject(item("Sword", 30002), 2.f, std::move(condition), go);
    }
    eng::Ref<InteractiveEffectItem> pickUpAt(glm::vec3 pos) {
        auto item = std::make_unique<InteractiveEffectItem>();
        item->m_go = eng::Object::create("pick-up");
        item->m_go->transform().setPosition(pos);
        item->c_Name = "pick-up";
        return manager->AddSceneObject(std::move(item));
    }
    int count(const std::string& call) const { return static_cast<int>(std::count(hud->calls.begin(), hud->calls.end(), call)); }
};
} // namespace

TEST_F(InteractiveObjectTest, OffersTheItemEachTimeThePlayerComesInRange) {
    Avatar* player = makePlayer({10.f, 0.f, 0.f});
    auto weapon = weaponAt({0.f, 0.f, 0.f});
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->c_Name, "InteractiveObject_Sword");
    steps(3);
    EXPECT_TRUE(hud->calls.empty());
    moveTo(player, {1.5f, 0.f, 0.f});
    steps(3);
    moveTo(player, {5.f, 0.f, 0.f});
    steps(2);
    moveTo(player, {0.f, 0.f, 2.f}); // the range's edge counts
    steps(2);
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"offer:Sword", "close", "offer:Sword"}));
}

// The card of an item its condition refuses comes without the means to take it (a button that
// would only close the card); one it allows comes with the item's confirm.
TEST_F(InteractiveObjectTest, AnItemItsConditionRefusesIsShownWithoutAConfirm) {
    Avatar* player = makePlayer({10.f, 0.f, 0.f});
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "allowed" : "refused");
        hud->calls.clear();
        hud->offered = {};
        auto weapon = weaponAt({0.f, 0.f, 0.f}, [allowed] { return allowed; });
        moveTo(player, {1.f, 0.f, 0.f});
        steps(2);
        EXPECT_EQ(hud->calls, std::vector<std::string>{"offer:Sword"});
        EXPECT_EQ(static_cast<bool>(hud->offered), allowed);
        weapon->curState = SceneObjectState::needRemove;
        moveTo(player, {10.f, 0.f, 0.f});
        steps(2);
    }
}

// Two items whose ranges meet share the one popup, which shows the one the player came into last:
// leaving the one shown before does not close it, whichever way the player walks; leaving the one
// shown closes it.
TEST_F(InteractiveObjectTest, OfTwoItemsTheCardShowsTheOneComeIntoLast) {
    Avatar* player = makePlayer({10.f, 0.f, 0.f});
    eng::Object* a = eng::Object::create("a");
    eng::Object* b = eng::Object::create("b");
    b->transform().setPosition({1.5f, 0.f, 0.f});
    InteractiveObject::CreatInteractiveObject(item("Axe", 1), 1.f, nullptr, a);
    InteractiveObject::CreatInteractiveObject(item("Bow", 2), 1.f, nullptr, b);
    // What the card shows after the calls so far: the last offer, or nothing after a close.
    auto shown = [this] {
        std::string card;
        for (const std::string& c : hud->calls) card = c == "close" ? "" : c.substr(6);
        return card;
    };
    // Ranges: the axe's [-1, 1], the bow's [0.5, 2.5].
    const std::pair<float, const char*> walk[] = {{1.5f, "Bow"}, {0.3f, "Axe"}, {1.2f, "Bow"},
                                                  {0.75f, "Axe"}, {-0.5f, "Axe"}, {5.f, ""}};
    for (const auto& [x, card] : walk) {
        moveTo(player, {x, 0.f, 0.f});
        steps(2);
        EXPECT_EQ(shown(), card) << "at " << x;
    }
}

TEST_F(InteractiveObjectTest, ConfirmTakesTheItemOnceWhenAllowed) {
    makePlayer({0.f, 0.f, 0.f});
    bool allowed = false;
    int over = 0;
    eng::Object* blade = eng::Object::create("blade");
    blade->addComponent<eng::MeshRenderer>()->setSharedMaterial(eng::Material::load("Models/Materials/Weapon"));
    blade->transform().setPosition({0.5f, 0.f, 0.f});
    eng::Ref<InteractiveObject> weapon =
        InteractiveObject::CreatInteractiveObject(item("Sword", 30002), 2.f, [&allowed] { return allowed; }, blade);
    ASSERT_EQ(weapon->matList.size(), 1u);
    eng::Material* rim = weapon->matList[0]->material();
    EXPECT_TRUE(rim->isKeywordEnabled("RIM_LIGHT"));
    EXPECT_FLOAT_EQ(rim->getFloat("_RimThreshod"), 0.5f);
    weapon->OnInteractiveObjectOver = [&over](InteractiveObject*) { ++over; };
    steps(2);
    EXPECT_FALSE(hud->offered); // refused now: its card cannot take it

    weapon->ConfirmFunc(); // refused: stays, nothing taken, the rim stays off
    steps(1);
    EXPECT_FALSE(rim->isKeywordEnabled("RIM_LIGHT"));
    EXPECT_EQ(rim->getVector("_RimColor"), InteractiveObject::inRangeColor);
    EXPECT_TRUE(added.empty());
    EXPECT_NE(weapon->curState, SceneObjectState::needRemove);
    EXPECT_TRUE(weapon->m_go);

    allowed = true;
    weapon->ConfirmFunc();
    weapon->ConfirmFunc(); // a second confirm in the same step takes nothing more
    EXPECT_EQ(added, (std::vector<std::string>{"Sword"}));
    EXPECT_EQ(over, 1);
    EXPECT_EQ(weapon->curState, SceneObjectState::needRemove);
    EXPECT_TRUE(PlayerInfoManager::Instance().m_PlayerInfo.IfItemUnLocked(30002));
    steps(1);
    frames(1);
    EXPECT_FALSE(weapon.alive()); // taken: the battle destroyed it
}

TEST_F(InteractiveObjectTest, ReplacedTakingStepAndRoomChange) {
    makePlayer({0.f, 0.f, 0.f});
    auto weapon = weaponAt({0.5f, 0.f, 0.f});
    int replaced = 0;
    weapon->onObjectConfirm = [&replaced](InteractiveObject*) { ++replaced; };
    steps(2);
    weapon->ConfirmFunc();
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(added.empty());
    EXPECT_NE(weapon->curState, SceneObjectState::needRemove);
    weapon->onObjectConfirm = nullptr;

    manager->m_battleEventGroup.Dispatch(BattleEventType::OnBattleRoomChange);
    EXPECT_EQ(weapon->curState, SceneObjectState::needRemove);
    steps(1);
    EXPECT_EQ(count("close"), 1); // the popup does not keep offering a removed item
}

TEST_F(InteractiveObjectTest, WithoutTheInventoryTheItemIsNotLost) {
    RunItemLink::handlers() = {};
    makePlayer({0.f, 0.f, 0.f});
    eng::LogCapture log;
    EXPECT_EQ(InteractiveObject::CreatInteractiveObject(item("Axe", 1), 2.f, nullptr, nullptr), nullptr);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "run inventory missing->Axe"));
    EXPECT_FALSE(RunItemLink::AddItem(item("Axe", 1)));
}

TEST_F(InteractiveObjectTest, PickUpWaitsItsDelayThenGivesEffectsTextAndCallback) {
    Avatar* player = makePlayer({0.f, 0.f, 0.f});
    auto heal = eng::Resources::load<EffectBaseConfig>("BattleConfig/BuffEffect/Heal_Small");
    ASSERT_TRUE(heal);
    auto pick = pickUpAt({0.3f, 0.f, 0.f}); // on the player's feet
    pick->effectList.push_back(heal->GetEffectInstance());
    pick->descInfo = "+5";
    pick->runtimeInfo = {5};
    int paid = 0;
    pick->OnInteractiveCallBack = [&paid](EventInfos& infos) {
        if (auto* v = GetInfo<int>(infos, 0)) paid += *v;
    };
    // workDelay 1 s is 50 battle frames of its own, counted from the step that admits it.
    steps(49);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(player->effectQueue.empty());
    steps(1);
    EXPECT_EQ(paid, 5);
    EXPECT_EQ(player->effectQueue.size(), 1u);
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"text:+5"}));
    steps(3);
    EXPECT_EQ(paid, 5); // once
    EXPECT_FALSE(pick.alive()); // taken: the battle destroyed it
}

// A pick-up is taken within getRange of the player's feet, measured straight (not a ground-plane
// reach with as much again above or below): just inside and just outside along the ground, across
// it, and up and across together.
TEST_F(InteractiveObjectTest, APickUpIsTakenWithinItsRangeMeasuredStraight) {
    Avatar* player = makePlayer({0.f, 0.f, 0.f});
    struct Case {
        glm::vec3 offset; // pick-up from the player's feet
        bool taken;
    };
    const Case cases[] = {
        {{0.99f, 0.f, 0.f}, true},   {{1.01f, 0.f, 0.f}, false},  {{0.7f, 0.f, 0.7f}, true},
        {{0.72f, 0.f, 0.72f}, false}, {{0.7f, 0.7f, 0.f}, true},  {{0.72f, 0.72f, 0.f}, false},
        {{0.f, -0.99f, 0.f}, true},  {{0.f, 1.01f, 0.f}, false},  {{0.f, -0.05f, 0.f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset.x) + ", " + std::to_string(c.offset.y) + ", " + std::to_string(c.offset.z));
        auto pick = pickUpAt(player->position() + c.offset);
        pick->workDelay = 0.f;
        int got = 0;
        pick->OnInteractiveCallBack = [&got](EventInfos&) { ++got; };
        steps(3);
        EXPECT_EQ(got, c.taken ? 1 : 0);
        if (pick.alive()) pick->curState = SceneObjectState::needRemove;
        steps(1);
    }
}

TEST_F(InteractiveObjectTest, PickUpFliesToThePlayerAndGoesAtARoomChange) {
    Avatar* player = makePlayer({0.f, 0.f, 0.f});
    auto far = pickUpAt({6.f, 0.f, 8.f});
    far->ifFlyToPlayer = true;
    auto* body = far->m_go->addComponent<eng::RigidBody>();
    body->setUseGravity(false);
    far->workDelay = 0.f;
    steps(2);
    glm::vec3 v = body->velocity();
    EXPECT_NEAR(glm::length(v), GlobalValuePropertyConfig::config().itemDropFlySpeed, 0.5f);
    EXPECT_LT(v.x, 0.f);
    EXPECT_LT(v.z, 0.f);

    // Right on the player: no direction, no NaN, taken at once.
    auto onTop = pickUpAt(player->position());
    onTop->ifFlyToPlayer = true;
    onTop->workDelay = 0.f;
    auto* still = onTop->m_go->addComponent<eng::RigidBody>();
    still->setUseGravity(false);
    steps(2);
    EXPECT_FALSE(std::isnan(still->velocity().x));
    EXPECT_FALSE(onTop.alive()); // taken and removed

    manager->m_battleEventGroup.Dispatch(BattleEventType::OnBattleRoomChange);
    EXPECT_EQ(far->curState, SceneObjectState::needRemove);
}

TEST_F(InteractiveObjectTest, ShippedPickUpsPopUpWithTheirEffects) {
    makePlayer({20.f, 0.f, 0.f});
    struct Case {
        const char* asset;
        InteractiveItemType type;
        size_t effects;
    };
    for (const Case& c : {Case{"BattleConfig/InteractiveItem/Pickup_HpPackage", InteractiveItemType::hpPackage, 1},
                          Case{"BattleConfig/InteractiveItem/Pickup_GoldCoin", InteractiveItemType::goldCoin, 0},
                          Case{"BattleConfig/InteractiveItem/Pickup_SoulStone", InteractiveItemType::soulStone, 0},
                          Case{"BattleConfig/InteractiveItem/Pickup_Jade", InteractiveItemType::Jade, 0}}) {
        SCOPED_TRACE(c.asset);
        auto config = eng::Resources::load<InteractiveEffectItemConfig>(c.asset);
        ASSERT_TRUE(config);
        EXPECT_EQ(config->m_type, c.type);
        auto pick = config->GetItemInstance();
        ASSERT_TRUE(pick);
        const std::string own = std::string(c.asset).substr(std::string(c.asset).rfind('/') + 1);
        EXPECT_EQ(pick->m_go->name(), own);
        EXPECT_EQ(pick->c_Name.rfind(own + "_", 0), 0u) << pick->c_Name;
        EXPECT_EQ(pick->effectList.size(), c.effects);
        EXPECT_EQ(pick->m_go->parent(), manager->object());
        auto* body = pick->m_go->getComponent<eng::RigidBody>();
        ASSERT_TRUE(body);
        EXPECT_FLOAT_EQ(body->velocity().y, GlobalValuePropertyConfig::config().itemDropSpeed);
        EXPECT_LE(std::abs(body->velocity().x), 0.2f);
    }
}
