/*
 * Checks the keyed store that carries hit values and object references along with an effect. Each
 * test writes entries with TryAddData, whose last argument decides whether an existing entry is
 * replaced, and reads them back by type. A read through an out parameter returns whether it
 * succeeded and overwrites the variable with the type's default when it did not.
 */
#include "core/GameFixture.h"
#include "effects/framework/ProcessData.h"
#include "engine/base/Log.h"

#include <variant>

namespace {
using K = EffectProcessData;

class ProcessDataTest : public GameFixture {
protected:
    // The test framework builds a new fixture for each test, so every test starts with its own
    // store.
    ProcessData data;
};
} // namespace

TEST_F(ProcessDataTest, AddsAbsentKeysAndReplacesOnlyWhenToldTo) {
    data.TryAddData(K::EnemybehaviorToughnessDispel, 5, true);
    data.TryAddData(K::EnemybehaviorToughnessDispel, 8, false);
    EXPECT_EQ(data.TryGetData<int>(K::EnemybehaviorToughnessDispel), 5);
    data.TryAddData(K::EnemybehaviorToughnessDispel, 9, true);
    EXPECT_EQ(data.TryGetData<int>(K::EnemybehaviorToughnessDispel), 9);
    data.TryAddData(K::processLevel, 2, false); // absent: added either way
    EXPECT_EQ(data.TryGetData<int>(K::processLevel), 2);

    // Starts non-zero so the zero afterwards proves that the failed read wrote to it.
    glm::vec3 v(1.f);
    EXPECT_FALSE(data.TryGetData(K::beatbackVelocity, v));
    EXPECT_EQ(v, glm::vec3(0.f)); // the type's default when absent
    data.TryAddData(K::beatbackVelocity, glm::vec3(0, 0, -3), true);
    EXPECT_TRUE(data.TryGetData(K::beatbackVelocity, v));
    EXPECT_EQ(v, glm::vec3(0, 0, -3));
    // A monostate carries no value; the key's presence alone is the information.
    data.TryAddData(K::ifShake, std::monostate{}, true);
    EXPECT_TRUE(data.HasData(K::ifShake));
}

TEST_F(ProcessDataTest, AStaggerLevelReadsAsItsNumberAndAnotherTypeIsAnErrorWithTheDefault) {
    data.TryAddData(K::rootBehaviorStiffLevel, StiffLevel::L3, true);
    EXPECT_EQ(data.TryGetData<StiffLevel>(K::rootBehaviorStiffLevel), StiffLevel::L3);
    EXPECT_EQ(data.TryGetData<int>(K::rootBehaviorStiffLevel), 3);
    data.TryAddData(K::rootBehaviorStiffLevel, 2, true); // as magic-ball tokens copy it
    EXPECT_EQ(data.TryGetData<StiffLevel>(K::rootBehaviorStiffLevel), StiffLevel::L2);

    // Must be listening before the mismatched read below, which logs the error.
    eng::LogCapture log;
    glm::vec3 v(7.f);
    EXPECT_FALSE(data.TryGetData(K::rootBehaviorStiffLevel, v));
    EXPECT_EQ(v, glm::vec3(0.f));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "ProcessData->数据类型错误:3"));
    EXPECT_EQ(data.TryGetData<int>(K::rootBehaviorStiffLevel), 2); // the entry is untouched
}

TEST_F(ProcessDataTest, AvatarsAndNodesAreHeldWeaklyAndClearingKeepsTheBaseCaster) {
    auto* manager = makeManager();
    auto attacker = addAvatar(manager, Camp::player, {}, "Attacker");
    // Not added to the battle, so this pointer is the sole owner and resetting it destroys the
    // avatar.
    auto target = std::make_shared<Avatar>();
    eng::Object* node = eng::Object::create("FairyShot");
    data.m_baseCaster(attacker.get());
    data.TryAddData(K::EffectCaster, attacker.get(), true);
    data.TryAddData(K::magicBallTarget, target.get(), true);
    EXPECT_EQ(data.TryGetData<Avatar*>(K::EffectCaster), attacker.get());

    eng::Object* gotNode = nullptr;
    // The key held an avatar until now; replacing may also change the stored type.
    data.TryAddData(K::EffectCaster, node, true);
    EXPECT_TRUE(data.TryGetData(K::EffectCaster, gotNode));
    EXPECT_EQ(gotNode, node);

    target.reset(); // gone: reads as absent
    Avatar* got = attacker.get();
    EXPECT_FALSE(data.TryGetData(K::magicBallTarget, got));
    EXPECT_EQ(got, nullptr);

    // The base caster is kept apart from the processData map, so emptying the map leaves it.
    data.ClearData();
    EXPECT_TRUE(data.processData.empty());
    EXPECT_EQ(data.m_baseCaster(), attacker.get());
}
