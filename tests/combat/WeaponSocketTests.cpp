#include "AgentFixture.h"
#include "combat/weapon/MeleeWeaponTrail.h"
#include "combat/weapon/Weapon.h"
#include "combat/weapon/WeaponHandle.h"
#include "core/resource/ResourcesManager.h"

#include <algorithm>

namespace {
class WeaponSocketTest : public AgentFixture {
protected:
    static eng::Object* sword() { return ResourcesManager::instance().LoadCommonItemTemplateSynchronous("Weapon/Weapon_30001"); }
    static bool holds(const std::vector<eng::Material*>& list, eng::Material* m) {
        return std::find(list.begin(), list.end(), m) != list.end();
    }
};
} // namespace

// The player's model carries its hand socket; a switched-in weapon goes into the hand, joins
// the avatar's materials and becomes the socket's weapon, reset with its trail off.
TEST_F(WeaponSocketTest, ASwitchedInWeaponSitsInTheHandAndJoinsTheAvatarsMaterials) {
    Avatar* p = player();
    ASSERT_NE(p, nullptr);
    auto* agent = p->agent();
    WeaponHandle* handle = agent->weaponHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->object()->name(), "WeaponHand");
    EXPECT_EQ(handle->weapon(), nullptr);

    eng::Object* model = sword();
    ASSERT_NE(model, nullptr);
    agent->SwitchWeapon(model);
    Weapon* w = handle->weapon();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->object(), model);
    EXPECT_EQ(model->parent(), handle->object());
    EXPECT_EQ(w->hitPointList.size(), 2u);
    ASSERT_NE(w->GetWeaponMat(), nullptr);
    EXPECT_TRUE(holds(materialsOf(*agent), w->GetWeaponMat()));
    auto* trail = model->getComponent<MeleeWeaponTrail>();
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->enabled());
    EXPECT_FALSE(trail->Emit());
}

// Target 1 puts the player's weapon on its back pivot and melts it in there; target 0 takes it
// back into the hand whole. Asking for where it already is changes nothing.
TEST_F(WeaponSocketTest, ThePlayersWeaponMovesBetweenHandAndBackAndMeltsInAtTheBack) {
    Avatar* p = player();
    auto* agent = p->agent();
    agent->SwitchWeapon(sword());
    Weapon* w = agent->weaponHandle()->weapon();
    eng::Material* m = w->GetWeaponMat();
    eng::Object* go = w->object();
    go->transform().setLocalPosition({0.1f, 0.2f, 0.3f});

    p->SetWeaponFadeState(0.1f, 1.f);
    EXPECT_FALSE(p->ifWeaponInHand);
    EXPECT_EQ(go->parent(), agent->backPivot.get());
    EXPECT_EQ(go->transform().localPosition(), glm::vec3(0.f));
    EXPECT_FLOAT_EQ(m->getFloat("_MeltThreshod"), 1.f);
    EXPECT_FALSE(w->ifFadeOver);
    frames(10);
    EXPECT_NEAR(m->getFloat("_MeltThreshod"), 0.9f, 1e-4f);
    p->SetWeaponFadeState(0.1f, 1.f);
    EXPECT_NEAR(m->getFloat("_MeltThreshod"), 0.9f, 1e-4f) << "already at the back";

    p->SetWeaponFadeState(0.f, 0.f);
    EXPECT_TRUE(p->ifWeaponInHand);
    EXPECT_EQ(go->parent(), agent->weaponHandle()->object());
    EXPECT_EQ(m->getFloat("_MeltThreshod"), 0.f);
}

TEST_F(WeaponSocketTest, OnlyThePlayerPutsItsWeaponAwayAndAnAgentWithoutSocketTakesNoWeapon) {
    Avatar* brute = spawn(2001);
    ASSERT_NE(brute, nullptr);
    Weapon* cleaver = brute->agent()->weaponHandle()->weapon();
    ASSERT_NE(cleaver, nullptr) << "the brute's cleaver is part of its model";
    eng::Object* hand = cleaver->object()->parent();
    brute->SetWeaponFadeState(0.1f, 1.f);
    EXPECT_TRUE(brute->ifWeaponInHand);
    EXPECT_EQ(cleaver->object()->parent(), hand);
    // Its attack warning flashes the cleaver's rim.
    brute->ShowAvatarAttackTips(0.8f);
    EXPECT_TRUE(cleaver->GetWeaponMat()->isKeywordEnabled("RIM_LIGHT"));

    Avatar* d = dummy();
    ASSERT_EQ(d->agent()->weaponHandle(), nullptr);
    eng::Object* model = sword();
    d->agent()->SwitchWeapon(model);
    EXPECT_EQ(model->parent(), nullptr);
    EXPECT_EQ(model->getComponent<Weapon>()->m_handle.get(), nullptr);
    d->agent()->SetItemInHand(model);
    EXPECT_FALSE(model->activeSelf()) << "hidden without a hand socket";
}

// The rebuild arms the player with the default weapon, resting on its back.
TEST_F(WeaponSocketTest, TheRebuiltPlayerHoldsTheDefaultWeaponOnItsBack) {
    Avatar* p = nullptr;
    BattleTool::Instance().RefreshPlayer({0.f, 0.f, 0.f}, [&](Avatar* a) { p = a; });
    ASSERT_NE(p, nullptr);
    Weapon* w = p->agent()->weaponHandle()->weapon();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->object()->name(), "Weapon_30001");
    EXPECT_EQ(w->object()->layer(), BattleBase::layer_avatar);
    EXPECT_FALSE(p->ifWeaponInHand);
    EXPECT_EQ(w->object()->parent(), p->agent()->backPivot.get());
}
