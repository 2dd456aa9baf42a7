/*
 * Plays the prop yard scene frame by frame with its launcher, a turret and five props. Both tests
 * dispatch AskGameStart, wait for the main avatar and then let frames run until hits have had
 * their effect. The first calls BeHitted itself, while the second sends attack input and lets the
 * swings find the crate. A broken prop shows as a count that falls from five to four.
 */
#include "combat/avatar/AvatarProperty.h"
#include "core/GameFixture.h"
#include "engine/object/Template.h"
#include "run/element/GameElement_HitToTrigger.h"
#include "run/element/GameElement_Turret.h"
#include "run/interactive/RunItemLink.h"
#include "run/launcher/BattleSceneLauncher.h"

#include <vector>

namespace {
// The prop yard as the game opens it: a turret and breakable props around the player.
class PropYardTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The inventory handlers are in place before the scene is created, so that nothing in it
        // runs without them.
        RunItemLink::InstallRunInventory();
        eng::Object* start = eng::Templates::instantiate("Scenes/PropYardStart");
        ASSERT_NE(start, nullptr);
        launcher = start->getComponent<BattleSceneLauncher>();
        ASSERT_NE(launcher, nullptr);
    }
    template <typename T>
    std::vector<T*> elements() const {
        std::vector<T*> out;
        // Looks through the buffer as well as the list, so an object still waiting in the buffer
        // is counted too.
        for (auto* list : {&launcher->m_manager->m_battle->m_sceneObjectList, &launcher->m_manager->m_battle->m_sceneObjectBuffer})
            for (auto& o : *list)
                if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
        return out;
    }
    BattleSceneLauncher* launcher = nullptr;
};
} // namespace

TEST_F(PropYardTest, TheTurretsShotsHitThePlayerAndAPropBreaksUnderItsHits) {
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskGameStart);
    for (int i = 0; i < 50 && !BattleTool::Instance().MainAvatar; ++i) frames(1, 0.02);
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    ASSERT_NE(player, nullptr);
    frames(2, 0.02);

    ASSERT_EQ(elements<GameElement_Turret>().size(), 1u);
    auto props = elements<GameElement_HitToTrigger>();
    ASSERT_EQ(props.size(), 5u);

    // The player stands in the turret's range: within a few seconds a shot has struck it.
    const float hp = player->m_property->m_HP();
    // Stops at the first change of health, or after 400 frames of 0.02, which is 8 seconds.
    for (int i = 0; i < 400 && player->m_property->m_HP() == hp; ++i) frames(1, 0.02);
    EXPECT_LT(player->m_property->m_HP(), hp);

    GameElement_HitToTrigger* crate = props.front();
    const int hits = crate->triggerTimes;
    for (int i = 0; i < hits; ++i) crate->BeHitted(player);
    // 60 frames make 1.2 seconds, enough for the broken prop to dissolve and leave the lists.
    frames(60, 0.02);
    EXPECT_EQ(elements<GameElement_HitToTrigger>().size(), 4u);
}

TEST_F(PropYardTest, ThePlayersSwordBreaksTheCrateBeforeIt) {
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskGameStart);
    for (int i = 0; i < 50 && !BattleTool::Instance().MainAvatar; ++i) frames(1, 0.02);
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    ASSERT_NE(player, nullptr);
    frames(40, 0.02);
    GameElement_HitToTrigger* crate = nullptr;
    // The yard holds several props, so the crate is picked by its place, with 0.1 of tolerance.
    for (auto* p : elements<GameElement_HitToTrigger>())
        if (glm::distance(p->position(), glm::vec3(1.5f, 0.f, -3.1f)) < 0.1f) crate = p;
    ASSERT_NE(crate, nullptr);
    ExternalInput::Instance().enable = true;
    for (int swing = 0; swing < 3; ++swing) {
        ExternalInput::Instance().AddExternalInput(InputInstruct::attack_a);
        // 96 frames at 120 a second give each swing 0.8 seconds, and in that time it must count
        // exactly once.
        frames(96, 1.0 / 120.0); // as a window draws
        EXPECT_EQ(crate->curTriggerTimes, swing + 1) << "swing " << swing + 1;
    }
    frames(60, 0.02);
    EXPECT_EQ(elements<GameElement_HitToTrigger>().size(), 4u);
}
