/*
 * Runs effects through a real battle, frame by frame, and checks their life cycle from creation
 * out of an asset to their end. asset() builds the settings, apply() makes an effect from them and
 * queues it, and step() runs one frame and returns the events ProbeEffect logged in it. A queued
 * effect starts no earlier than its avatar's next update, so tests step before they look at
 * started state. The event list and the hooks are static, so the fixture resets them around each
 * test.
 */
#include "ProbeEffect.h"
#include "core/GameFixture.h"
#include "engine/base/Log.h"
#include "engine/resource/Resources.h"
#include "support/KeepsEndedEffects.h"
#include "support/StateBit.h"

#include <memory>
#include <string>
#include <vector>

namespace {
using Events = std::vector<std::string>;

using testing_support::bit;

class EffectTest : public GameFixture {
protected:
    // The probe is reset before the battle exists, so nothing left by an earlier test mixes in.
    // The step gives the carrier a frame in the battle before anything is queued on it.
    void SetUp() override {
        GameFixture::SetUp();
        ProbeEffect::Reset();
        manager = makeManager();
        carrier = addAvatar(manager, Camp::Enemy, {}, "Carrier");
        steps(1);
    }
    // Hooks capture locals of the test body by reference, and those are gone by now, so the probe
    // is reset before the battle is taken down.
    void TearDown() override {
        ProbeEffect::Reset();
        GameFixture::TearDown();
    }
    // A probe asset without time limit; it keeps its ended effects for the test to read.
    static std::shared_ptr<ProbeEffectConfig> asset(const std::string& name) {
        auto a = std::make_shared<testing_support::KeepsEndedEffects<ProbeEffectConfig>>();
        a->setName("BattleConfig/Test/" + name);
        // Zero means no limit. It has to be set, since the class default of 0.03 s would end the
        // effect at its second update (2 x 0.02 s).
        a->Duration = 0.f;
        return a;
    }
    // As every creator applies an effect: made from the asset, process data for the attacker, queued.
    static EffectBase* apply(EffectBaseConfig& a, Avatar& on, Avatar* attacker = nullptr) {
        auto e = a.GetEffectInstance();
        e->IniteProcessData(attacker);
        // Taken before the move, because e is given up to the avatar on the next line. The pointer
        // owns nothing; it stays readable after the end because the asset keeps ended effects.
        EffectBase* applied = e.get();
        on.AddEffect(std::move(e));
        return applied;
    }
    // One battle frame with the event list emptied first.
    Events step() {
        ProbeEffect::events.clear();
        steps(1);
        return ProbeEffect::events;
    }

    BattleManager* manager = nullptr;
    eng::Ref<Avatar> carrier;
};
} // namespace

// The values differ from the class defaults, for example 1.5 against 0.03 for Duration, so a field
// left out of the copying fails its check. b shares the name of a but is a separate asset, which
// tells identity by asset from identity by name.
TEST_F(EffectTest, AnEffectCopiesItsAssetAndEachGetsItsOwnRecord) {
    auto a = asset("Burn");
    a->effectKey = "Fire";
    a->Duration = 1.5f;
    a->itemImagePath = "Icon/Burn";
    a->effectsPath = "BurnFx";
    a->effectDuration = 3.f;
    a->effectRotationState = RotationState::zeroLocal;
    a->effectsPosOffset = {1, 2, 3};
    a->effectsRotationOffset = {0, 90, 0};
    a->effectsTemplateScale = {2, 5, 5};
    a->ifFloowAvatar = true;
    a->linkEffectList = {asset("Ash")};
    a->effectStateList = {avatarState::baTi};
    a->maxAddLevel = 4;
    auto b = asset("Burn");

    auto e1 = a->GetEffectInstance();
    auto e2 = a->GetEffectInstance();
    ASSERT_TRUE(e1 && e2);
    EXPECT_EQ(e1->effectKey, "Fire");
    EXPECT_FLOAT_EQ(e1->duration, 1.5f);
    EXPECT_EQ(e1->itemImagePath, "Icon/Burn");
    EXPECT_EQ(e1->effectsPath, "BurnFx");
    EXPECT_FLOAT_EQ(e1->effectDuration, 3.f);
    EXPECT_EQ(e1->effectRotationState, RotationState::zeroLocal);
    EXPECT_EQ(e1->effectsPosOffset, glm::vec3(1, 2, 3));
    EXPECT_EQ(e1->effectsRotationOffset, glm::vec3(0, 90, 0));
    EXPECT_EQ(e1->effectsTemplateScale, glm::vec3(2, 5, 5));
    EXPECT_TRUE(e1->ifFloowAvatar);
    EXPECT_EQ(e1->linkEffectList, a->linkEffectList);
    EXPECT_EQ(e1->effectStateList, a->effectStateList);
    EXPECT_EQ(e1->maxAddLevel, 4);
    EXPECT_EQ(e1->configName, "Burn");
    EXPECT_EQ(e1->config, a);
    EXPECT_EQ(e1->currentLevel, 1);
    EXPECT_EQ(e1->stateMask, 0u); // built at start
    // One identity per asset, whatever its name.
    EXPECT_EQ(e1->instanceID, e2->instanceID);
    EXPECT_NE(e1->instanceID, b->GetEffectInstance()->instanceID);
    EXPECT_NE(e1->instanceID, 0);
    EXPECT_NE(e1->m_processData, nullptr);
    EXPECT_NE(e1->m_processData, e2->m_processData);
    // The base asset makes no effect.
    EffectBaseConfig plain;
    EXPECT_EQ(plain.GetEffectInstance(), nullptr);
}

// Burn sets the fields under test, while Ash gives nothing but its type, so the second half reads
// the class defaults.
TEST_F(EffectTest, TheLoaderReadsEveryFieldAndKeepsTheDefaultsOfMissingOnes) {
    useDataFolder();
    writeResource("BattleConfig/Test/Ash.json", R"({"type": "ProbeEffectConfig"})");
    // The chain list takes two forms: a path, which resolves to the shared asset, and an object
    // written in place with its own name. Enum values are numbers: rotation 2 reads as
    // backToTarget, states 32 and 2 as baTi and invincible.
    writeResource("BattleConfig/Test/Burn.json", R"({
        "type": "ProbeEffectConfig", "effectKey": "Fire", "desc": "BurnDesc", "Duration": 4,
        "itemImagePath": "Icon/Burn", "effectsPath": "BurnFx", "effectDuration": 1.5,
        "effectRotationState": 2, "effectsPosOffset": [0, 1, 0], "effectsRotationOffset": [0, 0, 45],
        "effectsTemplateScale": [3, 1, 1], "ifFloowAvatar": true,
        "linkEffectList": ["BattleConfig/Test/Ash", {"type": "ProbeEffectConfig", "name": "Smoke", "Duration": 0}],
        "effectStateList": [32, 2], "maxAddLevel": 5})");
    auto burn = eng::Resources::load<EffectBaseConfig>("BattleConfig/Test/Burn");
    auto ash = eng::Resources::load<EffectBaseConfig>("BattleConfig/Test/Ash");
    ASSERT_TRUE(burn && ash);
    EXPECT_EQ(burn->effectKey, "Fire");
    EXPECT_EQ(burn->desc, "BurnDesc");
    EXPECT_FLOAT_EQ(burn->Duration, 4.f);
    EXPECT_EQ(burn->itemImagePath, "Icon/Burn");
    EXPECT_EQ(burn->effectsPath, "BurnFx");
    EXPECT_FLOAT_EQ(burn->effectDuration, 1.5f);
    EXPECT_EQ(burn->effectRotationState, RotationState::backToTarget);
    EXPECT_EQ(burn->effectsPosOffset, glm::vec3(0, 1, 0));
    EXPECT_EQ(burn->effectsRotationOffset, glm::vec3(0, 0, 45));
    EXPECT_EQ(burn->effectsTemplateScale, glm::vec3(3, 1, 1));
    EXPECT_TRUE(burn->ifFloowAvatar);
    ASSERT_EQ(burn->linkEffectList.size(), 2u);
    EXPECT_EQ(burn->linkEffectList[0], ash); // by name: the one shared asset
    EXPECT_EQ(burn->linkEffectList[1]->ConfigName(), "Smoke");
    EXPECT_EQ(burn->effectStateList, (std::vector<avatarState>{avatarState::baTi, avatarState::invincible}));
    EXPECT_EQ(burn->maxAddLevel, 5);
    EXPECT_EQ(burn->ConfigName(), "Burn");

    EXPECT_EQ(ash->effectKey, "");
    EXPECT_EQ(ash->desc, "Default");
    EXPECT_FLOAT_EQ(ash->Duration, 0.03f);
    EXPECT_EQ(ash->itemImagePath, "Icon/Default");
    EXPECT_EQ(ash->effectsPath, "");
    EXPECT_FLOAT_EQ(ash->effectDuration, 2.f);
    EXPECT_EQ(ash->effectRotationState, RotationState::Config);
    EXPECT_EQ(ash->effectsTemplateScale, glm::vec3(1.f));
    EXPECT_FALSE(ash->ifFloowAvatar);
    EXPECT_TRUE(ash->linkEffectList.empty());
    EXPECT_TRUE(ash->effectStateList.empty());
    EXPECT_EQ(ash->maxAddLevel, 1);
}

// The frame that starts an effect doesn't update it, so currentFrame is 0 there. Two updates reach
// 0.04 s, still below 0.05; the third reaches 0.06, and the end follows in that same frame.
TEST_F(EffectTest, AQueuedEffectStartsAtTheNextUpdateHoldsItsStatesAndEndsByItsDuration) {
    auto a = asset("Guard");
    a->Duration = 0.05f; // 2 frames are 0.04 s, 3 frames 0.06 s
    a->effectStateList = {avatarState::baTi, avatarState::invincible};
    auto e = apply(*a, *carrier);
    EXPECT_TRUE(carrier->effectBuffer.empty()); // nothing at once
    EXPECT_EQ(step(), (Events{"start:Guard"}));
    EXPECT_EQ(e->caster.get(), carrier.get());
    EXPECT_EQ(e->startFrame, frame());
    EXPECT_EQ(e->currentFrame, 0);
    EXPECT_EQ(e->stateMask, bit(avatarState::baTi) | bit(avatarState::invincible));
    EXPECT_EQ(carrier->stateMask, e->stateMask);
    EXPECT_EQ(step(), (Events{"update:Guard"}));
    EXPECT_EQ(step(), (Events{"update:Guard"}));
    EXPECT_EQ(step(), (Events{"update:Guard", "end:Guard"}));
    EXPECT_EQ(e->currentFrame, 3);
    EXPECT_TRUE(carrier->effectBuffer.empty());
    EXPECT_EQ(carrier->stateMask, 0u);
}

// RemoveEffect is a request: the effect stays in the buffer until the next frame, gets one more
// update there and then ends. The 200 frames show that a Duration of 0 isn't taken as expired.
TEST_F(EffectTest, WithoutATimeLimitOnlyTheEndRequestEndsAnEffectAndItsUpdateStillRuns) {
    auto e = apply(*asset("Aura"), *carrier);
    steps(200);
    ASSERT_EQ(carrier->effectBuffer.size(), 1u);
    carrier->RemoveEffect(e);
    EXPECT_EQ(step(), (Events{"update:Aura", "end:Aura"}));
    EXPECT_TRUE(carrier->effectBuffer.empty());
}

// Within one update the running effects come first and the queue after them. In the second frame
// First updates and ends, which puts Chained behind Queued, and then both start in that order.
TEST_F(EffectTest, AnEffectQueuedByAStartWaitsAndOneChainedByAnEndStartsInTheSameUpdate) {
    auto chained = asset("Chained");
    auto queued = asset("Queued");
    auto first = asset("First");
    first->Duration = 0.01f; // over at its first update
    first->linkEffectList = {chained};
    ProbeEffect::onStart["First"] = [&](ProbeEffect& self) { apply(*queued, *self.caster.get()); };
    apply(*first, *carrier);
    EXPECT_EQ(step(), (Events{"start:First"}));
    // Queued joined the queue during the first update, Chained when First ended in this one.
    EXPECT_EQ(step(), (Events{"update:First", "end:First", "start:Queued", "start:Chained"}));
    EXPECT_EQ(step(), (Events{"update:Queued", "update:Chained"}));
}

// One link passes per frame: A starts in the first, ends in the second as B starts and writes 3,
// and B ends in the third as C starts and reads it.
TEST_F(EffectTest, AChainSharesOneRecordSoALaterLinkSeesWhatAnEarlierOneWrote) {
    auto attacker = addAvatar(manager, Camp::player, {}, "Attacker");
    steps(1);
    auto c = asset("C"), b = asset("B"), a = asset("A");
    for (auto* x : {a.get(), b.get()}) x->Duration = 0.01f;
    a->linkEffectList = {b};
    b->linkEffectList = {c};
    std::vector<std::shared_ptr<ProcessData>> records;
    int seenByC = 0;
    ProbeEffect::onStart["B"] = [&](ProbeEffect& self) {
        records.push_back(self.m_processData);
        self.m_processData->TryAddData(EffectProcessData::processLevel, 3, true);
    };
    ProbeEffect::onStart["C"] = [&](ProbeEffect& self) {
        records.push_back(self.m_processData);
        seenByC = self.m_processData->TryGetData<int>(EffectProcessData::processLevel);
    };
    auto first = apply(*a, *carrier, attacker.get());
    // Written before any frame has run and found again at the end: chained starts neither clear
    // the record nor change its base caster.
    first->m_processData->TryAddData(EffectProcessData::EnemybehaviorToughnessDispel, 7, true);
    steps(3);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], first->m_processData); // the same record, not a copy
    EXPECT_EQ(records[1], first->m_processData);
    EXPECT_EQ(seenByC, 3);
    EXPECT_EQ(first->m_processData->m_baseCaster(), attacker.get());
    EXPECT_EQ(first->m_processData->TryGetData<int>(EffectProcessData::EnemybehaviorToughnessDispel), 7);
}

// Swing starts in the first frame and queues both hits at its first update, in the second. The
// later avatar has its turn after the attacker and starts Hit in that frame; the earlier one has
// already had its turn, so its Hit waits for the third.
TEST_F(EffectTest, AnEffectQueuedOnALaterAvatarStartsInTheSameFrameOnAnEarlierOneInTheNext) {
    // The battle updates avatars in the order they were admitted: earlier, attacker, later.
    auto earlier = addAvatar(manager, Camp::Enemy, {}, "Earlier");
    auto attacker = addAvatar(manager, Camp::player, {}, "Attacker");
    auto later = addAvatar(manager, Camp::Enemy, {}, "Later");
    steps(1);
    auto hit = asset("Hit");
    auto swing = asset("Swing");
    EffectBase *onEarlier = nullptr, *onLater = nullptr;
    int swingFrame = -1;
    ProbeEffect::onUpdate["Swing"] = [&](ProbeEffect& self) {
        // Swing has no time limit and is updated again in the third frame; the guard keeps it from
        // queueing more hits and overwriting swingFrame.
        if (onEarlier) return;
        swingFrame = frame();
        onEarlier = apply(*hit, *earlier, self.caster.get());
        onLater = apply(*hit, *later, self.caster.get());
    };
    apply(*swing, *attacker);
    steps(3);
    ASSERT_TRUE(onEarlier && onLater);
    EXPECT_EQ(onLater->startFrame, swingFrame);
    EXPECT_EQ(onEarlier->startFrame, swingFrame + 1);
}

// With a maximum of 3, four applications give the levels 1, 2, 3 and 3. At the maximum the older
// instance is still replaced, so the fourth application logs level 3 once more.
TEST_F(EffectTest, ReapplyingAnAssetRaisesTheLevelUpToItsMaximumAndEndsTheOlderInstance) {
    auto a = asset("Rage");
    a->maxAddLevel = 3;
    eng::LogCapture log;
    std::vector<EffectBase*> made;
    for (int i = 0; i < 4; ++i) {
        made.push_back(apply(*a, *carrier));
        steps(1);
        EXPECT_EQ(made.back()->currentLevel, std::min(i + 1, 3)) << i;
        // The newest runs; the one it replaced runs alongside for this frame and is marked.
        ASSERT_EQ(carrier->effectBuffer.size(), i == 0 ? 1u : 2u) << i;
        EXPECT_EQ(carrier->effectBuffer.back(), made.back());
        if (i > 0) {
            EXPECT_TRUE(made[i - 1]->ifEffEnd);
        }
        EXPECT_FALSE(made.back()->ifEffEnd);
    }
    steps(1);
    EXPECT_EQ(carrier->effectBuffer, (std::vector<EffectBase*>{made.back()}));
    EXPECT_EQ(log.count("BUFF叠加:"), 3u);
    const std::string id = std::to_string(made[0]->instanceID);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "BUFF叠加:" + id + "-->2"));
    EXPECT_EQ(log.count("BUFF叠加:" + id + "-->3"), 2u);
    EXPECT_EQ(carrier->GetAvaterEffectLevel(made[0]->instanceID), 3);
    // The kinds grow their values with the level.
    EXPECT_FLOAT_EQ(made.back()->LevelValueFactor(0.5f), 2.f);
    // Both values fit 1 + 0.5 x (level - 1): 2 at level 3, and 1 for the first instance, which
    // kept its own level when it was replaced.
    EXPECT_FLOAT_EQ(made[0]->LevelValueFactor(0.5f), 1.f);
}

// The cases show that replacing needs a shared key that isn't empty and a newer maxAddLevel above
// 0. Unlike stacking, it leaves the newer effect at level 1.
TEST_F(EffectTest, ADifferentAssetWithTheSameNonEmptyKeyReplacesTheOlderOne) {
    struct Case {
        std::string oldKey, newKey;
        int newMaxAddLevel;
        bool replaced;
    };
    const std::vector<Case> cases = {
        {"Shield", "Shield", 1, true},
        {"Shield", "Shield", 0, false}, // a newer effect that neither stacks nor replaces
        {"", "", 1, false},
        {"Shield", "Ward", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oldKey + "/" + c.newKey + "/" + std::to_string(c.newMaxAddLevel));
        auto oldAsset = asset("Old"), newAsset = asset("New");
        oldAsset->effectKey = c.oldKey;
        newAsset->effectKey = c.newKey;
        newAsset->maxAddLevel = c.newMaxAddLevel;
        [[maybe_unused]] auto older = apply(*oldAsset, *carrier);
        steps(1);
        eng::LogCapture log;
        auto newer = apply(*newAsset, *carrier);
        steps(2);
        EXPECT_EQ(carrier->effectBuffer.size(), c.replaced ? 1u : 2u);
        EXPECT_EQ(carrier->effectBuffer.back(), newer);
        EXPECT_EQ(newer->currentLevel, 1);
        EXPECT_EQ(log.contains(eng::LogLevel::Info, "BUFF顶替->原BUFF:Old/现BUFF:New"), c.replaced);
        // RemoveEffect leaves the buffer itself alone until the next update, so it can be called
        // while walking it. The step then empties the buffer for the next case.
        for (auto& e : carrier->effectBuffer) carrier->RemoveEffect(e);
        steps(1);
    }
}

TEST_F(EffectTest, AnEndedEffectObjectQueuedAgainStartsAnewAndKeepsItsLevelAndStates) {
    for (int maxAddLevel : {1, 0}) {
        SCOPED_TRACE(maxAddLevel);
        auto a = asset("Blade");
        a->maxAddLevel = maxAddLevel;
        a->effectStateList = {avatarState::baTi};
        auto kept = a->GetEffectInstance(); // kept by the test, lent to the carrier as a weapon's
        EffectBase* e = kept.get();
        carrier->LendEffect(e);
        steps(1);
        e->currentLevel = 2;
        carrier->RemoveEffect(e); // as a weapon that is put away
        steps(1);
        ASSERT_TRUE(carrier->effectBuffer.empty());
        EXPECT_TRUE(e->ifEffEnd);

        carrier->LendEffect(e); // taken up again
        steps(1);
        EXPECT_FALSE(e->ifEffEnd);
        EXPECT_EQ(e->startFrame, frame());
        EXPECT_EQ(e->currentLevel, 2);
        EXPECT_EQ(carrier->stateMask, bit(avatarState::baTi));
        // Had the old end request survived the restart, the effect would be gone after these
        // frames.
        steps(2);
        EXPECT_EQ(carrier->effectBuffer.size(), 1u); // still running
        // kept dies at the end of this pass and the carrier has just a borrowed pointer, so the
        // effect must leave the buffer first.
        carrier->RemoveEffect(e);
        steps(1);
    }
}

TEST_F(EffectTest, ProcessDataHelpersShareClearAndQueueOnTheBaseCaster) {
    auto attacker = addAvatar(manager, Camp::player, {}, "Attacker");
    steps(1);
    auto a = asset("Mark");
    auto mine = a->GetEffectInstance();
    auto other = a->GetEffectInstance();
    other->IniteProcessData(attacker.get());
    other->m_processData->TryAddData(EffectProcessData::processLevel, 2, true);

    mine->SetProcessData(other.get());
    EXPECT_EQ(mine->m_processData, other->m_processData);
    // The record is cleared in place, not exchanged for a new one, so other loses its level and
    // gets the new base caster too. Initialising an effect that shares a record therefore affects
    // its partners.
    mine->IniteProcessData(carrier.get()); // empties the shared record
    EXPECT_FALSE(other->m_processData->HasData(EffectProcessData::processLevel));
    EXPECT_EQ(other->m_processData->m_baseCaster(), carrier.get());

    // On the base caster; without one, on the carrier.
    auto toAttacker = a->GetEffectInstance();
    toAttacker->IniteProcessData(attacker.get());
    // The start normally sets caster, but these effects never start here, so it is filled in by
    // hand.
    toAttacker->caster = carrier.get();
    const EffectBase* onAttacker = toAttacker.get();
    EffectBase::AddToBaseCaster(std::move(toAttacker));
    auto toCarrier = a->GetEffectInstance();
    toCarrier->caster = carrier.get();
    const EffectBase* onCarrier = toCarrier.get();
    EffectBase::AddToBaseCaster(std::move(toCarrier));
    ASSERT_EQ(attacker->effectQueue.size(), 1u);
    EXPECT_EQ(attacker->effectQueue.front(), onAttacker);
    ASSERT_EQ(carrier->effectQueue.size(), 1u);
    EXPECT_EQ(carrier->effectQueue.front(), onCarrier);
}
