#include "behaviour/clip/HitJudgeBehaviorClip.h"
#include "behaviour/clip/LinkBehaviorClip.h"
#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/weapon/WeaponHandle.h"
#include "core/GameFixture.h"
#include "core/resource/ResourcesManager.h"
#include "effects/damage/DamageEffectConfig.h"
#include "effects/stiff/StiffEffectConfig.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"

#include <string>
#include <vector>

namespace {
// The shipped attacks on the training ground's floor, each played by its own avatar against a
// still target standing in front of it.
class AttackContentTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
        BattleTool::Instance().globalAIEnable = false;
        manager = makeManager();
        ASSERT_NE(eng::Templates::instantiate("Scenes/TrainingGround"), nullptr);
    }
    void TearDown() override {
        GameFixture::TearDown();
        GameAvatarValueConfig::instance().avatarPropertyConfigDic.clear();
    }
    // Hits the target takes while the owner plays the behaviour once.
    int hitsOf(int ownerID, const std::string& behaviourName, const std::string& weapon, float distance) {
        Avatar* owner = nullptr;
        manager->AddAvatar(ownerID, [&](Avatar* a) { owner = a; });
        if (!owner) return -1;
        owner->setPosition({0.f, 0.f, 0.f});
        if (!weapon.empty()) owner->agent()->SwitchWeapon(ResourcesManager::instance().LoadCommonItemTemplateSynchronous(weapon));
        auto target = addAvatar(manager, owner->ifPlayer() ? Camp::Enemy : Camp::player, {0.f, 0.f, distance}, "target");
        int hits = 0;
        target->m_eventGroup.AddEvent(AvatarBattleEventType::avatarBeHitted, EventCallBack([&](EventInfos&) { ++hits; }));
        frames(2, 0.02);

        auto config = eng::Resources::load<BattleBehaviorConfig>("BattleConfig/Behavior/" + behaviourName);
        if (!config) return -1;
        // Each hit window queues a damage and a stagger.
        for (const auto& w : *config->behaviorTimelineClipList)
            for (const auto& c : w.clipConfigList)
                if (auto hit = std::dynamic_pointer_cast<HitJudgeBehaviorClip>(c)) {
                    EXPECT_EQ(hit->effToTarget.size(), 2u) << behaviourName;
                    if (hit->effToTarget.size() != 2u) continue;
                    EXPECT_NE(std::dynamic_pointer_cast<DamageEffectConfig>(hit->effToTarget[0]), nullptr) << behaviourName;
                    EXPECT_NE(std::dynamic_pointer_cast<StiffEffectConfig>(hit->effToTarget[1]), nullptr) << behaviourName;
                }
        auto b = config->Instantiate<BattleBehavior>(0);
        EventInfos infos{owner};
        b->OnBehaviorInitialize(infos);
        owner->DoInterruptBehavior(std::move(b), {}, 0.f);
        for (int i = 0; i < static_cast<int>(config->totalTime / 0.02f) + 5; ++i) frames(1, 0.02);
        return hits;
    }

    BattleManager* manager = nullptr;
};
} // namespace

// Each weapon hit window is timed to its swing, its weapon reaches a target at arm's length and it
// queues the damage and stagger of its strength.
TEST_F(AttackContentTest, EveryWeaponAttackStrikesATargetStandingInFrontOfItsAvatar) {
    struct Case {
        int owner;
        const char* behaviour;
        const char* weapon;
        float distance;
    };
    const Case cases[] = {
        {1100, "Player/Player_LightAttack1", "Weapon/Weapon_30001", 1.2f},
        {1100, "Player/Player_LightAttack2", "Weapon/Weapon_30001", 1.2f},
        {1100, "Player/Player_LightAttack3", "Weapon/Weapon_30001", 1.2f},
        {1100, "Player/Player_HeavyAttack", "Weapon/Weapon_30001", 1.2f},
        {1100, "Player/Player_GreatswordAttack1", "Weapon/Weapon_Greatsword", 1.8f},
        {1100, "Player/Player_GreatswordAttack2", "Weapon/Weapon_Greatsword", 1.8f},
        {1100, "Player/Player_GreatswordHeavy", "Weapon/Weapon_Greatsword", 1.8f},
        {2001, "GoblinBrute/GoblinBrute_Chop", "", 1.5f},
        {2002, "GoblinSkirmisher/GoblinSkirmisher_Stab", "", 1.2f},
        {2002, "GoblinSkirmisher/GoblinSkirmisher_Flurry", "", 1.2f},
        {2002, "GoblinSkirmisher/GoblinSkirmisher_Lunge", "", 1.2f},
        {2003, "GoblinShaman/GoblinShaman_StaffSwing", "", 1.2f},
        {3001, "HornedWarlord/HornedWarlord_Overhead", "", 2.5f}, // a lunging blow
    };
    for (const Case& c : cases) {
        EXPECT_GE(hitsOf(c.owner, c.behaviour, c.weapon, c.distance), 1) << c.behaviour;
        // A fresh battle for the next one.
        TearDown();
        SetUp();
    }
}

// The greatsword's first swing links on to its second swing and to its heavy, like the sword's.
TEST_F(AttackContentTest, TheGreatswordChainLinksToItsSecondSwingAndItsHeavy) {
    auto first = eng::Resources::load<BattleBehaviorConfig>("BattleConfig/Behavior/Player/Player_GreatswordAttack1");
    ASSERT_NE(first, nullptr);
    std::vector<std::string> links;
    for (const auto& w : *first->behaviorTimelineClipList)
        for (const auto& c : w.clipConfigList)
            if (auto link = std::dynamic_pointer_cast<LinkBehaviorClip>(c))
                links.push_back(link->linkBehavior ? link->linkBehavior->name() : "none");
    EXPECT_EQ(links, (std::vector<std::string>{"BattleConfig/Behavior/Player/Player_GreatswordAttack2",
                                               "BattleConfig/Behavior/Player/Player_GreatswordHeavy"}));
}
