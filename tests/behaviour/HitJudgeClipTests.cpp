#include "BehaviourFixture.h"
#include "behaviour/clip/HitJudgeBehaviorClip.h"
#include "behaviour/clip/IHitJudgeProp.h"
#include "combat/weapon/Weapon.h"
#include "combat/weapon/WeaponHandle.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/framework/ProcessData.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
// A breakable prop that counts its hits.
class CountingProp : public SceneObject, public IHitJudgeProp {
public:
    std::vector<SceneObject*> hitters;
    float range = 1.f;
    void BeHitted(SceneObject* caster) override { hitters.push_back(caster); }
    float itemRange() const override { return range; }
};

// Avatars holding a straight blade at hand height, from 0.3 m to 1.5 m in front of them (+z),
// and a recorder of the hit events.
class HitJudgeClipTest : public BehaviourFixture {
protected:
    eng::Ref<Avatar> armed(Camp camp, glm::vec3 pos, const std::string& name) {
        auto a = avatar(camp, pos, name);
        auto* agent = a->agent();
        eng::Object* hand = eng::Object::create("WeaponHand", agent->object());
        hand->transform().setLocalPosition({0.f, 1.f, 0.f});
        agent->m_WeaponHandle = hand->addComponent<WeaponHandle>();
        eng::Object* blade = eng::Object::create("Blade");
        Weapon* w = blade->addComponent<Weapon>();
        for (float z : {0.3f, 1.5f}) {
            eng::Object* p = eng::Object::create("HitPoint", blade);
            p->transform().setLocalPosition({0.f, 0.f, z});
            w->hitPointList.emplace_back(p);
        }
        agent->SwitchWeapon(blade);
        return a;
    }
    std::shared_ptr<HitJudgeBehaviorClip> clip() {
        auto c = std::make_shared<HitJudgeBehaviorClip>();
        c->setName("Test/Hit");
        return c;
    }
    // Starts a behaviour holding the clip in a window of the given frames from its first one.
    BattleBehavior* attack(Avatar& owner, std::shared_ptr<HitJudgeBehaviorClip> c, int windowFrames = 10) {
        auto b = behaviour(1.f, {window(0.f, 0.02f * static_cast<float>(windowFrames) + 0.001f, {std::move(c)})});
        EventInfos infos{&owner};
        b->OnBehaviorInitialize(infos);
        owner.DoInterruptBehavior(b, {}, 0.f);
        return b;
    }
    // Records "<frame>:<target>" for every avatarBeHitted on the avatar, with the attacker.
    void listen(Avatar& target) {
        target.m_eventGroup.AddEvent(AvatarBattleEventType::avatarBeHitted, EventCallBack([this, &target](EventInfos& infos) {
            hits.push_back(std::to_string(frame()) + ":" + target.c_Name);
            Avatar* const* by = GetInfo<Avatar*>(infos, 0);
            attackers.push_back(by ? *by : nullptr);
            payloadSizes.push_back(infos.size());
        }));
    }

    // An effect asset that keeps what it makes until the test ends.
    std::shared_ptr<KeptEffectConfig> kept() {
        auto c = std::make_shared<KeptEffectConfig>();
        keptConfigs.push_back(c);
        return c;
    }
    void TearDown() override {
        // An effect holds its configuration: break the cycle.
        for (const auto& c : keptConfigs) c->made.clear();
        BehaviourFixture::TearDown();
    }

    std::vector<std::string> hits;
    std::vector<Avatar*> attackers;
    std::vector<size_t> payloadSizes;
    std::vector<std::shared_ptr<KeptEffectConfig>> keptConfigs;
};
} // namespace

// The sweep finds the avatar on the blade once in a window however long the blade stays on it,
// and never the one out of reach; a new window hits it again.
TEST_F(HitJudgeClipTest, TheBladeHitsTheAvatarInItsArcOncePerWindowAndMissesTheOneOutside) {
    auto owner = armed(Camp::player, {0.f, 0.f, 0.f}, "owner");
    auto inside = avatar(Camp::Enemy, {0.f, 0.f, 1.f}, "inside");
    auto outside = avatar(Camp::Enemy, {3.f, 0.f, 0.f}, "outside");
    listen(*inside);
    listen(*outside);
    auto damage = kept();
    auto c = clip();
    c->effToTarget = {damage};
    const int start = frame();
    attack(*owner, c);
    steps(15);
    EXPECT_EQ(hits, (std::vector<std::string>{std::to_string(start + 1) + ":inside"}));
    ASSERT_EQ(damage->made.size(), 1u);
    EXPECT_EQ(damage->made[0]->caster.get(), inside.get()) << "queued on the target and started";

    attack(*owner, c);
    steps(15);
    EXPECT_EQ(hits.size(), 2u);
}

// A first hit always counts; a repeat needs a frame in which the clip has hit nobody before it.
TEST_F(HitJudgeClipTest, TheRepeatRuleCountsFirstHitsTogetherAndRepeatsOnePerFrame) {
    struct Case {
        int maxOneHitCount;
        std::vector<std::string> hits; // by frame of the behaviour
    };
    const Case cases[] = {
        {1, {"1:a", "1:b"}},
        {2, {"1:a", "1:b", "2:a", "3:b"}},
        {3, {"1:a", "1:b", "2:a", "3:a", "4:b", "5:b"}},
    };
    for (const Case& k : cases) {
        BehaviourFixture::TearDown();
        BehaviourFixture::SetUp();
        hits.clear();
        auto owner = armed(Camp::player, {0.f, 0.f, 0.f}, "owner");
        auto a = avatar(Camp::Enemy, {0.f, 0.f, 0.8f}, "a");
        auto b = avatar(Camp::Enemy, {0.f, 0.f, 1.2f}, "b");
        listen(*a);
        listen(*b);
        auto c = clip();
        c->maxOneHitCount = k.maxOneHitCount;
        const int start = frame();
        attack(*owner, c);
        steps(12);
        std::vector<std::string> byBehaviourFrame;
        for (const std::string& h : hits) {
            const auto colon = h.find(':');
            byBehaviourFrame.push_back(std::to_string(std::stoi(h.substr(0, colon)) - start) + h.substr(colon));
        }
        EXPECT_EQ(byBehaviourFrame, k.hits) << k.maxOneHitCount;
    }
}

// A clip hits the camps its owner is hostile to: an ally's blow never lands on the player or on
// another ally, a monster's lands on everyone but the monsters.
TEST_F(HitJudgeClipTest, OnlyTheCampsTheOwnerIsHostileToAreHit) {
    struct Case {
        Camp owner, target;
        bool hit;
    };
    const Case cases[] = {
        {Camp::player, Camp::Enemy, true}, {Camp::player, Camp::APC, false}, {Camp::player, Camp::none, false},
        {Camp::player, Camp::player, false}, {Camp::APC, Camp::player, false}, {Camp::APC, Camp::Enemy, true},
        {Camp::Enemy, Camp::Enemy, false}, {Camp::Enemy, Camp::player, true}, {Camp::Enemy, Camp::APC, true},
        {Camp::none, Camp::none, true},
    };
    for (const Case& k : cases) {
        BehaviourFixture::TearDown();
        BehaviourFixture::SetUp();
        hits.clear();
        auto owner = armed(k.owner, {0.f, 0.f, 0.f}, "owner");
        auto target = avatar(k.target, {0.f, 0.f, 1.f}, "target");
        listen(*target);
        attack(*owner, clip());
        steps(5);
        EXPECT_EQ(hits.size(), k.hit ? 1u : 0u) << static_cast<int>(k.owner) << " on " << static_cast<int>(k.target);
    }
}

// The player's hit is told on the global bus and on its own; a monster's on its own only. The
// target hears [attacker]; the window's opening and closing are told on the owner's bus.
TEST_F(HitJudgeClipTest, HitEventsCarryTheirPayloadsOnBothBusesForThePlayerAndOnOneForAMonster) {
    struct Case {
        Camp owner, target;
        size_t globalHitOther;
    };
    for (Case k : {Case{Camp::player, Camp::Enemy, 1}, Case{Camp::Enemy, Camp::player, 0}}) {
        BehaviourFixture::TearDown();
        BehaviourFixture::SetUp();
        hits.clear();
        attackers.clear();
        payloadSizes.clear();
        auto owner = armed(k.owner, {0.f, 0.f, 0.f}, "owner");
        auto target = avatar(k.target, {0.f, 0.f, 1.f}, "target");
        listen(*target);
        std::vector<std::pair<Avatar*, Avatar*>> global, own;
        auto pairOf = [](EventInfos& infos) {
            Avatar* const* a = GetInfo<Avatar*>(infos, 0);
            Avatar* const* b = GetInfo<Avatar*>(infos, 1);
            return std::make_pair(a ? *a : nullptr, b ? *b : nullptr);
        };
        BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::avatarHitOther,
                                                      EventCallBack([&](EventInfos& i) { global.push_back(pairOf(i)); }));
        owner->m_eventGroup.AddEvent(AvatarBattleEventType::avatarHitOther, EventCallBack([&](EventInfos& i) { own.push_back(pairOf(i)); }));
        std::vector<float> begins;
        std::vector<const void*> ends;
        owner->m_eventGroup.AddEvent(AvatarBattleEventType::NearHitJudgeBegin, EventCallBack([&](EventInfos& i) {
            const float* d = GetInfo<float>(i, 0);
            begins.push_back(d ? *d : -1.f);
        }));
        owner->m_eventGroup.AddEvent(AvatarBattleEventType::NearHitJudgeEnd, EventCallBack([&](EventInfos& i) {
            HitJudgeBehaviorClip* const* c = GetInfo<HitJudgeBehaviorClip*>(i, 0);
            ends.push_back(c ? *c : nullptr);
        }));
        auto c = clip();
        attack(*owner, c, 4);
        steps(8);

        const std::pair<Avatar*, Avatar*> hit{owner.get(), target.get()};
        EXPECT_EQ(global.size(), k.globalHitOther);
        if (!global.empty()) {
            EXPECT_EQ(global[0], hit);
        }
        ASSERT_EQ(own.size(), 1u);
        EXPECT_EQ(own[0], hit);
        EXPECT_EQ(attackers, std::vector<Avatar*>{owner.get()});
        EXPECT_EQ(payloadSizes, std::vector<size_t>{1u}) << "a melee hit carries the attacker alone";
        ASSERT_EQ(begins.size(), 1u);
        EXPECT_NEAR(begins[0], 0.081f, 1e-6f);
        EXPECT_EQ(ends, std::vector<const void*>{c.get()});
    }
}

// The target's effects carry the hit's facts: the attacker as base caster and EffectCaster,
// the stagger level, the toughness damage and the beat-back toward the attacker, zero when the
// two stand on one spot. The owner gets its own effects, with the stagger level, once per hit.
TEST_F(HitJudgeClipTest, TheEffectsCarryTheHitsFactsAndABeatBackOfZeroWhenThePositionsCoincide) {
    struct Case {
        glm::vec3 targetPos;
        glm::vec3 beatBack;
    };
    for (Case k : {Case{{0.f, 0.f, 1.f}, {0.f, 0.f, -2.f}}, Case{{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}}}) {
        BehaviourFixture::TearDown();
        BehaviourFixture::SetUp();
        auto owner = armed(Camp::player, {0.f, 0.f, 0.f}, "owner");
        auto target = avatar(Camp::Enemy, k.targetPos, "target");
        auto other = avatar(Camp::Enemy, {0.2f, 0.f, 1.4f}, "other");
        auto toTarget = kept();
        auto toSelf = kept();
        auto c = clip();
        c->effToTarget = {toTarget};
        c->effToSelf = {toSelf};
        c->beatBackSpeed = 2.f;
        c->toughnessDispel = 7;
        c->stiffLevel = StiffLevel::L3;
        attack(*owner, c);
        steps(3);

        ASSERT_EQ(toTarget->made.size(), 2u);
        EffectBase* onTarget = nullptr;
        for (const auto& e : toTarget->made)
            if (e->caster.get() == target.get()) onTarget = e;
        ASSERT_NE(onTarget, nullptr);
        const ProcessData& data = *onTarget->m_processData;
        EXPECT_EQ(data.m_baseCaster(), owner.get());
        EXPECT_EQ(data.TryGetData<Avatar*>(EffectProcessData::EffectCaster), owner.get());
        EXPECT_EQ(data.TryGetData<StiffLevel>(EffectProcessData::rootBehaviorStiffLevel), StiffLevel::L3);
        EXPECT_EQ(data.TryGetData<int>(EffectProcessData::EnemybehaviorToughnessDispel), 7);
        const glm::vec3 v = data.TryGetData<glm::vec3>(EffectProcessData::beatbackVelocity);
        EXPECT_NEAR(glm::distance(v, k.beatBack), 0.f, 1e-5f);

        ASSERT_EQ(toSelf->made.size(), 2u) << "one for each avatar hit";
        for (const auto& e : toSelf->made) {
            EXPECT_EQ(e->caster.get(), owner.get());
            EXPECT_EQ(e->m_processData->m_baseCaster(), owner.get());
            EXPECT_EQ(e->m_processData->TryGetData<StiffLevel>(EffectProcessData::rootBehaviorStiffLevel), StiffLevel::L3);
            EXPECT_FALSE(e->m_processData->HasData(EffectProcessData::beatbackVelocity));
        }
    }
}

// A breakable prop in the sweep takes one hit per window whatever maxOneHitCount says, with the
// owner as hitter; props of other kinds and props out of reach take none.
TEST_F(HitJudgeClipTest, ABreakablePropTakesOneHitPerWindow) {
    auto owner = armed(Camp::player, {0.f, 0.f, 0.f}, "owner");
    auto place = [&](auto prop, glm::vec3 pos) {
        eng::Object* go = eng::Object::create("Prop");
        go->transform().setPosition(pos);
        prop->m_go = go;
        return manager->AddSceneObject(std::move(prop));
    };
    auto near = place(std::make_unique<CountingProp>(), {0.f, 0.f, 1.f});
    auto far = place(std::make_unique<CountingProp>(), {0.f, 0.f, 4.f});
    far->range = 0.5f;
    struct Plain : SceneObject {
        int hitCount = 0;
        void BeHitted(SceneObject*) override { ++hitCount; }
    };
    auto plain = place(std::make_unique<Plain>(), {0.f, 0.f, 1.f});
    auto c = clip();
    c->maxOneHitCount = 5;
    attack(*owner, c);
    steps(12);
    EXPECT_EQ(near->hitters, std::vector<SceneObject*>{owner.get()});
    EXPECT_TRUE(far->hitters.empty());
    EXPECT_EQ(plain->hitCount, 0);
    attack(*owner, c);
    steps(12);
    EXPECT_EQ(near->hitters.size(), 2u);
}

// Each hit slows the owner's animation to hitFrameScale for hitFrameDuration battle seconds; a
// hit-stop of no length is never felt.
TEST_F(HitJudgeClipTest, HitStopSlowsTheOwnersAnimationForItsDuration) {
    struct Case {
        float duration;
        int slowedFrames;
    };
    for (Case k : {Case{0.09f, 4}, Case{0.f, 0}}) {
        BehaviourFixture::TearDown();
        BehaviourFixture::SetUp();
        auto owner = armed(Camp::player, {0.f, 0.f, 0.f}, "owner");
        auto target = avatar(Camp::Enemy, {0.f, 0.f, 1.f}, "target");
        auto c = clip();
        c->hitFrameScale = 0.2f;
        c->hitFrameDuration = k.duration;
        attack(*owner, c);
        int slowed = 0;
        for (int i = 0; i < 15; ++i) {
            steps(1);
            if (owner->agent()->clipScale() < 1.f) {
                EXPECT_FLOAT_EQ(owner->agent()->clipScale(), 0.2f);
                ++slowed;
            }
        }
        EXPECT_EQ(slowed, k.slowedFrames) << k.duration;
    }
}

TEST_F(HitJudgeClipTest, AnOwnerWithoutWeaponHandleHitsNothingAndSaysSo) {
    auto owner = avatar(Camp::player, {0.f, 0.f, 0.f}, "owner");
    auto target = avatar(Camp::Enemy, {0.f, 0.f, 1.f}, "target");
    listen(*target);
    eng::LogCapture log;
    attack(*owner, clip(), 2);
    steps(4);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(log.count("模型未配置WeaponHandle，无法使用HitJudgeBehaviorClip"), 2u) << "once per avatar tested per frame";
}

// One clip asset used by two avatars at once: each window sweeps its own owner's weapon and
// keeps its own hits.
TEST_F(HitJudgeClipTest, TwoAvatarsRunningOneClipAssetEachHitWithTheirOwnWeapon) {
    auto first = armed(Camp::Enemy, {0.f, 0.f, 0.f}, "first");
    auto second = armed(Camp::Enemy, {10.f, 0.f, 0.f}, "second");
    auto nearFirst = avatar(Camp::player, {0.f, 0.f, 1.f}, "nearFirst");
    auto nearSecond = avatar(Camp::APC, {10.f, 0.f, 1.f}, "nearSecond");
    listen(*nearFirst);
    listen(*nearSecond);
    auto c = clip();
    attack(*first, c);
    attack(*second, c);
    steps(12);
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_EQ(attackers, (std::vector<Avatar*>{first.get(), second.get()}));
}
