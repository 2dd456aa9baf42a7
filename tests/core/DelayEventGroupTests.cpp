#include "core/GameFixture.h"

#include <memory>
#include <vector>

namespace {
class DelayEventGroupTest : public GameFixture {
public:
    void SetUp() override {
        GameFixture::SetUp();
        manager = makeManager();
    }
    // Adds a callback that records the battle frame it fires in.
    void addAt(float delay) {
        manager->delayEventGroup.AddDelayEvent(delay, [this](EventInfos& infos) {
            EXPECT_TRUE(infos.empty());
            fired.push_back(frame());
        });
    }
    BattleManager* manager = nullptr;
    std::vector<int> fired;
};
} // namespace

TEST_F(DelayEventGroupTest, FiresOnceAtTheFirstFrameStrictlyPastItsDelay) {
    steps(3);
    addAt(0.f); // added after frame 3's step: fires in frame 4
    steps(1);
    EXPECT_EQ(fired, (std::vector<int>{4}));

    steps(96); // frame 100
    fired.clear();
    addAt(0.1f); // 0.02 x 5 is not more than 0.1: frame 106
    steps(10);
    EXPECT_EQ(fired, (std::vector<int>{106}));
}

TEST_F(DelayEventGroupTest, CallbacksAddedDuringAStepJoinTheNextStep) {
    // Added during the battle step of frame 1 by an admitted object's update.
    struct Adder : SceneObject {
        DelayEventGroupTest* t;
        void OnUpdate() override {
            SceneObject::OnUpdate();
            if (currentFrame == 1) t->addAt(0.f);
        }
    };
    auto adder = std::make_unique<Adder>();
    adder->t = this;
    adder->m_go = eng::Object::create("adder");
    manager->AddSceneObject(std::move(adder));
    // A delayed callback adding another one with delay 0.
    manager->delayEventGroup.AddDelayEvent(0.f, [this](EventInfos&) { addAt(0.f); });
    steps(1); // frame 1: the adder is admitted and updated (adds); the first callback fires (adds)
    EXPECT_TRUE(fired.empty());
    steps(1); // frame 2: both fire
    EXPECT_EQ(fired, (std::vector<int>{2, 2}));
    steps(3);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(DelayEventGroupTest, LockedBattleHoldsTimersWhichSurviveAReset) {
    addAt(0.05f); // due at the third unlocked frame
    steps(1);
    manager->m_battle->ifLocked = true;
    steps(50);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(frame(), 1);
    manager->ReSetBattle(); // unlocks; pending callbacks stay
    steps(2);
    EXPECT_EQ(fired, (std::vector<int>{3}));
}

TEST_F(DelayEventGroupTest, CallbackOfAGoneOwnerIsSkippedAndDropped) {
    struct Owner : eng::Tracked {
        int calls = 0;
        void On(EventInfos&) { ++calls; }
    };
    auto owner = std::make_unique<Owner>();
    manager->delayEventGroup.AddDelayEvent(0.f, EventCallBack(owner.get(), &Owner::On));
    auto kept = std::make_unique<Owner>();
    manager->delayEventGroup.AddDelayEvent(0.f, EventCallBack(kept.get(), &Owner::On));
    owner.reset();
    steps(1);
    EXPECT_EQ(kept->calls, 1);
    EXPECT_EQ(manager->delayEventGroup.pendingCount(), 0u);
}
