#include "combat/agent/ColliderObjectAgent.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/resource/Resources.h"
#include "run/RunFixture.h"
#include "run/element/GameElement_TreasureBox.h"
#include "run/element/GameElement_TreasureBox_Config.h"
#include "run/room/RougeRoomElement_MonsterTrigger.h"
#include "support/SlowFrames.h"

namespace {
class TreasureBoxTest : public RunFixture {
protected:
    // A box of the shipped reward asset with these drops and effects, placed and activated
    // as a room does it.
    GameElement_TreasureBox* placeBox(std::vector<int> counts = {}, std::vector<std::string> effects = {}) {
        auto config = std::make_shared<GameElement_TreasureBox_Config>(
            *std::dynamic_pointer_cast<GameElement_TreasureBox_Config>(
                GameElementManager::Instance().GetElementWithType(GameElementType::reward, 0)));
        // Lists of its own: the copy must not change the shipped asset's.
        config->rewardList = std::make_shared<GameElement_TreasureBox::ItemList>();
        config->rewardBuffList = std::make_shared<GameElement_TreasureBox::EffectList>();
        config->rewardCount = std::make_shared<std::vector<int>>(std::move(counts));
        for (size_t i = 0; i < config->rewardCount->size(); ++i)
            config->rewardList->push_back(item("Drop" + std::to_string(i), 0));
        config->rewardForce = 2.5f;
        for (auto& e : effects) config->rewardBuffList->push_back(eng::Resources::load<EffectBaseConfig>(e));
        keep = config;
        GameElement_TreasureBox* made = nullptr;
        config->GetInstance([&](GameElementBase* e) {
            made = dynamic_cast<GameElement_TreasureBox*>(e);
            if (!made) return;
            made->OnBoxOpen = [this](GameElement_TreasureBox*) { ++opened; };
            made->m_go->transform().setPosition({4.f, 0.f, 2.f});
            made->OnElementAwake();
            made->m_go->setActive(true);
        });
        return made;
    }
    void touch(GameElement_TreasureBox* b, Avatar* who) {
        b->m_agent->m_eventGroup.Dispatch(CColliderGameEvent::CollisionStay, EventInfos{who->agent()});
    }
    std::shared_ptr<GameElement_TreasureBox_Config> keep;
    int opened = 0;
};
} // namespace

TEST_F(TreasureBoxTest, OpensOnlyAfterItsFadeAndOnlyForThePlayer) {
    Avatar* player = makePlayer({0.f, 0.f, 0.f});
    Avatar* monster = addAvatar(manager, Camp::Enemy, {8.f, 0.f, 0.f}, "Monster").get();
    GameElement_TreasureBox* b = placeBox();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_go->parent(), manager->object());
    ASSERT_TRUE(b->m_agent);
    frames(1);
    touch(b, player);
    frames(45, 0.02); // 0.9 s: the rim fade (treasureboxOpenDelay 1 s) is still running
    touch(b, player);
    EXPECT_FALSE(b->openEnable);
    EXPECT_EQ(opened, 0);
    frames(15, 0.02);
    EXPECT_TRUE(b->openEnable);
    touch(b, monster);
    EXPECT_EQ(opened, 0);
    touch(b, player); // leaning on the box when the fade ends opens it
    touch(b, player);
    b->ConfirmFunc();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(b->ifOpen);
    // The opening logic starts the lid's animation.
    auto* lid = b->m_go->getComponent<eng::AnimationPlayer>();
    ASSERT_TRUE(lid);
    EXPECT_TRUE(lid->enabled());
}

TEST_F(TreasureBoxTest, OpeningDropsEachCopyAndGivesTheEffects) {
    Avatar* player = makePlayer({0.f, 0.f, 0.f});
    GlobalValuePropertyConfig::config().treasureboxOpenDelay = 0.f;
    GameElement_TreasureBox* b = placeBox({2, 1}, {"BattleConfig/BuffEffect/Buff_MaxHpUp"});
    ASSERT_TRUE(b);
    frames(2);
    ASSERT_TRUE(b->openEnable); // no delay: open after a frame
    touch(b, player);
    ASSERT_EQ(drops.size(), 3u);
    EXPECT_EQ(drops[0].item, "Drop0");
    EXPECT_EQ(drops[1].item, "Drop0");
    EXPECT_EQ(drops[2].item, "Drop1");
    EXPECT_EQ(drops[0].pos, glm::vec3(4.f, 1.f, 2.f));
    EXPECT_FLOAT_EQ(drops[0].force, 2.5f);
    EXPECT_FLOAT_EQ(drops[0].size, 0.3f);
    ASSERT_EQ(player->effectQueue.size(), 1u);
    EXPECT_EQ(player->effectQueue.front()->configName, "Buff_MaxHpUp");
    EXPECT_EQ(opened, 1);
}

TEST_F(TreasureBoxTest, MissingCountsDropOneCopy) {
    Avatar* player = makePlayer({0.f, 0.f, 0.f});
    GlobalValuePropertyConfig::config().treasureboxOpenDelay = 0.f;
    GameElement_TreasureBox* b = placeBox({3});
    ASSERT_TRUE(b);
    b->rewardList->push_back(item("Extra", 0));
    frames(2);
    eng::LogCapture log;
    touch(b, player);
    EXPECT_EQ(drops.size(), 4u);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "treasure box has no count for reward->"));
}

// The box holds its configuration's lists themselves: a change to the asset's list is the box's.
TEST_F(TreasureBoxTest, TheBoxSharesItsConfigurationsLists) {
    makePlayer({0.f, 0.f, 0.f});
    GlobalValuePropertyConfig::config().treasureboxOpenDelay = 0.f;
    GameElement_TreasureBox* b = placeBox({1});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->rewardList, keep->rewardList);
    EXPECT_EQ(b->rewardBuffList, keep->rewardBuffList);
    EXPECT_EQ(b->rewardCount, keep->rewardCount);
    keep->rewardList->push_back(item("Late", 0));
    keep->rewardCount->push_back(2);
    frames(2);
    touch(b, BattleTool::Instance().MainAvatar.get());
    ASSERT_EQ(drops.size(), 3u);
    EXPECT_EQ(drops[2].item, "Late");
}

TEST_F(TreasureBoxTest, RimFadeStepsTowardsItsEnd) {
    bool over = false;
    eng::TaskHost& host = manager->tasks();
    // No renderer: the steps are timed only. 0.5 -> 0 over 1 s of real time in waits of 0.1 s,
    // then a frame.
    host.start(GameElement_TreasureBox::DoRimFade(0.5f, 0.f, 1.f, {}, [&over] { over = true; }));
    for (int i = 0; i < 60 && !over; ++i) frames(1, 0.025);
    EXPECT_TRUE(over);
    EXPECT_GE(eng::Time::realTime(), 1.0 - 1e-6);
    EXPECT_LE(eng::Time::realTime(), 1.0 + 0.1 + 0.025 + 1e-6);
    // Equal ends or no duration: over a frame later.
    for (auto [b, e, d] : {std::tuple{0.5f, 0.5f, 1.f}, std::tuple{0.5f, 0.f, 0.f}, std::tuple{0.f, 0.f, 0.f}}) {
        bool done = false;
        host.start(GameElement_TreasureBox::DoRimFade(b, e, d, {}, [&done] { done = true; }));
        EXPECT_FALSE(done);
        frames(1);
        EXPECT_TRUE(done);
    }
}

TEST_F(TreasureBoxTest, RimThresholdStepsEveryTenthOfASecond) {
    auto* renderer = eng::Object::create("lid")->addComponent<eng::MeshRenderer>();
    renderer->setSharedMaterial(eng::Material::load("Models/Materials/Weapon"));
    bool over = false;
    const double start = eng::Time::realTime();
    manager->tasks().start(GameElement_TreasureBox::DoRimFade(0.5f, 0.f, 1.f, {renderer}, [&over] { over = true; }));
    // Each value is the share of the second passed when it was set, from 0.5 down.
    std::vector<float> seen;
    for (int i = 0; i < 60 && !over; ++i) {
        float v = renderer->material()->getFloat("_RimThreshod");
        if (seen.empty() || std::abs(seen.back() - v) > 1e-4f) {
            seen.push_back(v);
            EXPECT_NEAR(v, 0.5f * (1.f - static_cast<float>(eng::Time::realTime() - start)), 0.5f * 0.025f + 1e-4f);
        }
        EXPECT_TRUE(renderer->material()->isKeywordEnabled("RIM_LIGHT"));
        frames(1, 0.025);
    }
    ASSERT_TRUE(over);
    ASSERT_GE(seen.size(), 9u);
    EXPECT_EQ(seen.front(), 0.5f);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LT(seen[i], seen[i - 1]) << i;
    EXPECT_FALSE(renderer->material()->isKeywordEnabled("RIM_LIGHT"));
    // The shared material is left as it was.
    EXPECT_FALSE(renderer->sharedMaterial()->isKeywordEnabled("RIM_LIGHT"));
}

// At five frames a second the box's open delay and the fade of a fallen monster hold in real
// time (counting 0.1 s or 0.05 s a wait, they took twice and four times as long).
TEST_F(TreasureBoxTest, TheDelaysOfARoomHoldTheirLengthAtFiveFramesASecond) {
    Avatar* monster = addAvatar(manager, Camp::Enemy, {8.f, 0.f, 0.f}, "Monster").get();
    auto* trigger = eng::Object::create("Trigger")->addComponent<RougeRoomElement_MonsterTrigger>();
    trigger->currentWaveMonsterCount = 2;
    const float delay = GlobalValuePropertyConfig::config().treasureboxOpenDelay;
    GameElement_TreasureBox* box = nullptr;
    testing_support::expectEachEndsWithinAFrame({
        {"the box's open delay, then a frame", delay + 0.2, [&] { box = placeBox(); }, [&] { return box && box->openEnable; }},
        {"a fallen monster's fade", 0.5,
         [&] {
             EventInfos dead{monster};
             trigger->OpenMonsterDead(dead);
         },
         [&] { return monster->curState == SceneObjectState::needRemove; }},
    });
}
