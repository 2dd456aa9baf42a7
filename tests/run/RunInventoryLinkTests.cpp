/*
 * Checks the item link with its real run inventory instead of recorders: a weapon dropped by the
 * reward system becomes a pickup in the battle, and confirming it adds an entry to the storehouse.
 */
#include "progression/inventory/StorehouseManager.h"
#include "progression/item/SItem_WeaponConfig.h"
#include "progression/reward/RewardSystem.h"
#include "run/RunFixture.h"
#include "run/interactive/InteractiveObject.h"

namespace {
class RunInventoryLinkTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // Must come after the base SetUp, which installs the recording handlers that this call
        // replaces.
        RunItemLink::InstallRunInventory();
    }
};
} // namespace

TEST_F(RunInventoryLinkTest, ADroppedWeaponLiesInTheWorldAndConfirmingPutsItInTheRunInventory) {
    makePlayer({0.f, 0.f, 0.f});
    auto config = std::make_shared<SItem_WeaponConfig>();
    config->setName("SItem_Weapon_Test");
    config->storehouseItemID = 30077;
    config->itemModelPath = "Weapon/Weapon_Test";
    config->baseAttackInLevel = {5};
    EXPECT_EQ(RunItemLink::ItemID(*config), 30077);
    EXPECT_EQ(RunItemLink::ModelPath(*config), "Weapon/Weapon_Test");

    eng::Object* dropped = RewardSystem::CreateInteractiveWeaponItem(config, {1.f, 0.f, 0.f}, eng::Object::create("blade"));
    ASSERT_TRUE(dropped);
    // The search below looks at the object list only, so one step is needed to admit the new
    // pickup from the buffer.
    steps(1);
    InteractiveObject* pickup = nullptr;
    for (SceneObject* o : manager->m_battle->m_sceneObjectList)
        if (auto* p = dynamic_cast<InteractiveObject*>(o)) pickup = p;
    ASSERT_TRUE(pickup);
    EXPECT_EQ(pickup->m_go.get(), dropped);

    auto& store = StorehouseManager::Instance();
    // Compared as a difference, because the storehouse is a shared instance that may already hold
    // weapons.
    const size_t before = store.itemsDic[ItemType::WeaponItem].size();
    pickup->ConfirmFunc();
    EXPECT_EQ(store.itemsDic[ItemType::WeaponItem].size(), before + 1);
}
