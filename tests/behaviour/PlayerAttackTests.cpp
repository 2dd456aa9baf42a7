#include "behaviour/clip/HitJudgeBehaviorClip.h"
#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/config/AvatarConfig.h"
#include "combat/weapon/Weapon.h"
#include "combat/weapon/WeaponHandle.h"
#include "core/GameFixture.h"
#include "core/pool/DynamicPoolObject.h"
#include "core/pool/PoolBaseMono.h"
#include "engine/anim/Animator.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
// The training ground as the game starts it, with the dummy standing in front of the player.
class PlayerAttackTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
        manager = makeManager();
        ASSERT_NE(eng::Templates::instantiate("Scenes/TrainingGround"), nullptr);
        manager->AddAvatar(GlobalValuePropertyConfig::config().playerRoomNpcID, [&](Avatar* a) { dummy = a; });
        BattleTool::Instance().RefreshPlayer({0.f, 0.f, 2.f}, [&](Avatar* a) { player = a; });
        ASSERT_TRUE(player && dummy);
        for (int i = 0; i < 200 && !ExternalInput::Instance().enable; ++i) frames(1, 0.02); // the fade-in
        ASSERT_TRUE(ExternalInput::Instance().enable);
        dummy->setPosition(player->position() + player->forward() * 1.2f);
        frames(5, 0.02);
    }
    void TearDown() override {
        GameFixture::TearDown();
        GameAvatarValueConfig::instance().avatarPropertyConfigDic.clear();
    }
    // The key bound to "LightAttack", pressed for one frame; the attack wakes in that battle
    // frame and starts in the next.
    void lightAttack() {
        eng::Input::injectKey(eng::Key::LeftArrow, true);
        frames(1, 0.02);
        eng::Input::injectKey(eng::Key::LeftArrow, false);
        frames(1, 0.02);
    }

    BattleManager* manager = nullptr;
    Avatar* player = nullptr;
    Avatar* dummy = nullptr;
};
} // namespace

// The first light attack takes the sword from the back into the hand, sweeps the dummy once,
// tells it on both buses, stops the player's swing for a moment, and the shipped damage asset
// hurts the dummy with its pooled hit visual.
TEST_F(PlayerAttackTest, ThePlayersLightAttackHitsTheDummyWithHitStop) {
    Weapon* sword = player->agent()->weaponHandle()->weapon();
    ASSERT_NE(sword, nullptr);
    EXPECT_FALSE(player->ifWeaponInHand) << "resting on the back";

    std::vector<Avatar*> hitBy;
    std::vector<std::pair<Avatar*, Avatar*>> told;
    dummy->m_eventGroup.AddEvent(AvatarBattleEventType::avatarBeHitted, EventCallBack([&](EventInfos& i) {
        Avatar* const* a = GetInfo<Avatar*>(i, 0);
        hitBy.push_back(a ? *a : nullptr);
    }));
    BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::avatarHitOther, EventCallBack([&](EventInfos& i) {
        Avatar* const* a = GetInfo<Avatar*>(i, 0);
        Avatar* const* b = GetInfo<Avatar*>(i, 1);
        told.emplace_back(a ? *a : nullptr, b ? *b : nullptr);
    }));

    const float fullHp = dummy->m_property->Hp;
    lightAttack();
    EXPECT_EQ(player->GetCurBehaviorName(), "Player_LightAttack1");
    EXPECT_TRUE(player->ifWeaponInHand);
    float slowest = 1.f;
    bool hitVisual = false;
    for (int i = 0; i < 30; ++i) {
        frames(1, 0.02);
        slowest = std::min(slowest, player->agent()->animator()->speed());
        if (PoolBaseMono* pool = PoolBaseMono::Instance())
            for (const auto& o : pool->activeObjectList) hitVisual = hitVisual || o->info == "Hit_Light";
    }
    EXPECT_EQ(hitBy, std::vector<Avatar*>{player});
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], std::make_pair(player, dummy));
    EXPECT_LT(slowest, 0.5f) << "hit-stop";
    EXPECT_EQ(manager->curHitCount, 1);
    EXPECT_LT(dummy->m_property->Hp, fullHp) << "the light damage asset was queued and ran";
    EXPECT_TRUE(hitVisual) << "its pooled hit visual showed";
}

// Every shipped avatar whose behaviours sweep a weapon holds one with a hit loop.
TEST_F(PlayerAttackTest, EveryShippedAvatarWithAWeaponHitClipHoldsAWeaponWithAHitLoop) {
    int armedAvatars = 0;
    for (const auto& [id, row] : GameAvatarValueConfig::instance().avatarPropertyConfigDic) {
        Avatar* made = nullptr;
        manager->AddAvatar(id, [&](Avatar* a) { made = a; });
        ASSERT_NE(made, nullptr) << id;
        std::vector<BattleBehavior*> list = made->m_BaseBehaviorList;
        bool sweeps = false;
        for (const auto& b : list)
            for (const auto& w : *b->behaviorTimelineClipList)
                for (const auto& c : w.clipConfigList) sweeps = sweeps || std::dynamic_pointer_cast<HitJudgeBehaviorClip>(c);
        if (!sweeps) continue;
        ++armedAvatars;
        WeaponHandle* handle = made->agent()->weaponHandle();
        ASSERT_NE(handle, nullptr) << id;
        if (id == GlobalValuePropertyConfig::config().playerID) continue; // armed by the rebuild, above
        Weapon* w = handle->weapon();
        ASSERT_NE(w, nullptr) << id;
        EXPECT_GE(w->hitPointList.size(), 2u) << id;
        EXPECT_NE(w->GetWeaponMat(), nullptr) << id;
    }
    EXPECT_EQ(armedAvatars, 5);
}
