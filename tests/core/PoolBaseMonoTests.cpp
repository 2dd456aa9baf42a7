/*
 * Checks how pooled visuals are loaded, aged, returned and reused. A request yields an entry that
 * points at a scene object; the entry sits in activeObjectList until its time runs out or its
 * ifOver flag is set, and then the object goes inactive into unActiveObjectDic under its name. The
 * next request for that name takes the object from there in a new entry. PoolTest drives this with
 * a small Hit01 pack and fixed steps, while ShippedVisualsTest runs through the game's real effect
 * table.
 */
#include "PackFixture.h"

#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/input/ExternalInput.h"
#include "core/pool/PoolBaseMono.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Object.h"
#include "engine/object/Scene.h"
#include "support/BattleSetup.h"

#include <glm/gtc/matrix_transform.hpp>

using namespace eng;

namespace {
// "Hit01" in effect_root/hits.u: a root with an active part (itself holding an active part)
// and an inactive part.
class PoolTest : public testing_support::PackFixture {
protected:
    void SetUp() override {
        PackFixture::SetUp();
        // Replaces the plain Hit01 of the base fixture. The base SetUp has already written its
        // packs, so they must be written again for this version to reach the disk.
        packs["effect_root/hits.u"] = {{"Hit01.tpl", AssetKind::Template, R"({
            "name": "Hit01",
            "components": [{"type": "ParticleSystem", "bursts": [{"time": 0, "count": 3}]}],
            "children": [
                {"name": "Spark", "children": [{"name": "Core"}]},
                {"name": "Smoke", "active": false}
            ]})"}};
        writePacks();
        // Stands in for the effect table: the name Hit01 leads to Hits/Hit01, that is, asset
        // Hit01.tpl in effect_root/hits.u. Other names return false, which the fail-object test
        // relies on.
        ResourcesManager::instance().SetEffectPathLookup([](const std::string& name, std::string& sub) {
            if (name != "Hit01") return false;
            sub = "Hits/Hit01";
            return true;
        });
    }

    PoolBaseMono& pool() { return *PoolBaseMono::Instance(); }
    // A duration of 0 makes the visual open-ended. The placing callback puts it at (1, 0, 2),
    // which the first test reads back.
    std::shared_ptr<DynamicPoolObject> take(const std::string& name, float duration, float scale = 1.f,
                                            PoolBaseMono::ObjectCallback update = nullptr) {
        return pool().AddDynamicPoolObjectCommon(
            name, duration, scale, [](Object* go) { go->transform().setPosition({1.f, 0.f, 2.f}); }, update);
    }
    // Without a part name this reads the root. A named part must exist, as the result of the
    // search is used unchecked.
    static glm::vec3 scaleOf(Object* go, const char* part = nullptr) {
        return (part ? go->findDescendant(part) : go)->transform().localScale();
    }
    // Uses find rather than operator[], which would add an empty list to the pool's own map. A
    // name that was never returned counts as 0.
    size_t freeCount(const std::string& name) {
        auto it = pool().unActiveObjectDic.find(name);
        return it == pool().unActiveObjectDic.end() ? 0 : it->second.size();
    }
};
} // namespace

TEST_F(PoolTest, TheKeptPoolObjectHoldsTheVisualsAcrossASceneLoad) {
    auto e = take("Hit01", 0.5f);
    Object* go = e->effGO.get();
    ASSERT_TRUE(go);
    EXPECT_EQ(go->name(), "Hit01");
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform().position(), glm::vec3(1.f, 0.f, 2.f));
    Object* holder = pool().object();
    EXPECT_EQ(holder->name(), "_PoolBaseMono_");
    EXPECT_EQ(holder->parent(), nullptr);
    EXPECT_EQ(go->parent(), holder);

    // The holder must outlive the scenes, since the pooled visuals are its children and would go
    // with it.
    Scene::current().unloadAll();
    EXPECT_EQ(PoolBaseMono::Instance()->object(), holder);
    EXPECT_TRUE(e->effGO.alive());
}

TEST_F(PoolTest, VisualsAgeByBattleSecondsWhileTheBattleIsLockedAndAreReusedLastInFirstOut) {
    BattleManager* manager = testing_support::makeManager();
    // The lock stops the battle from counting frames. Visuals must still age, so their clock
    // cannot depend on currentFrame.
    manager->m_battle->ifLocked = true;
    const int frameBefore = BattleTool::Instance().currentFrame;

    auto first = take("Hit01", 0.5f), second = take("Hit01", 0.5f);
    // Keeps handles to the two objects apart from their entries, because the entries are finished
    // with once the time is up.
    Ref<Object> a = first->effGO, b = second->effGO;
    ASSERT_NE(a.get(), b.get());
    // 0.02 s steps summed in float reach 0.50000006 on the 25th step.
    steps(24);
    // 24 steps make about 0.48 s, still short of the 0.5 s asked for.
    EXPECT_EQ(pool().activeObjectList.size(), 2u);
    EXPECT_TRUE(a->activeSelf() && b->activeSelf());
    steps(1);
    EXPECT_TRUE(pool().activeObjectList.empty());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(freeCount("Hit01"), 2u);
    // A finished entry has its clock put back to zero, although a reuse gets a new entry anyway.
    EXPECT_EQ(first->currentTime, 0.f);
    EXPECT_EQ(BattleTool::Instance().currentFrame, frameBefore) << "the locked battle counted no frame";

    // The object returned last comes out first, active again, in a new entry.
    auto third = take("Hit01", 0.5f);
    // Both ended on the same step and went onto the free list as a, then b, so b is taken from the
    // end and a stays as the one free object.
    EXPECT_EQ(third->effGO.get(), b.get());
    EXPECT_NE(third.get(), second.get());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(freeCount("Hit01"), 1u);
    EXPECT_EQ(third->currentTime, 0.f);
    EXPECT_FALSE(third->ifOver);
}

TEST_F(PoolTest, AnOpenEndedVisualLivesUntilItsOverFlagAndRunsItsUpdateMeanwhile) {
    int updates = 0;
    Object* seen = nullptr;
    auto e = take("Hit01", 0.f, 1.f, [&](Object* go) {
        ++updates;
        seen = go;
    });
    // 100 steps are 2 s of battle time, four times what the timed visuals above get, and the
    // update callback runs once per step.
    steps(100);
    EXPECT_EQ(pool().activeObjectList.size(), 1u);
    EXPECT_EQ(updates, 100);
    EXPECT_EQ(seen, e->effGO.get());

    // Setting the flag takes effect on the next step. That step returns the object without another
    // update, so the count stays at 100.
    e->ifOver = true;
    steps(1);
    EXPECT_TRUE(pool().activeObjectList.empty());
    EXPECT_FALSE(e->effGO->activeSelf());
    steps(3);
    EXPECT_EQ(updates, 100);
}

TEST_F(PoolTest, AReusedVisualTakesTheScaleOfItsNewRequest) {
    auto e = take("Hit01", 0.f, 2.f);
    Object* go = e->effGO.get();
    // The null entry stands for the root. Scale is set on the root and on its active descendants
    // separately, so Core has a local scale of 2 inside parents that are also scaled by 2.
    for (const char* part : {(const char*)nullptr, "Spark", "Core"}) EXPECT_EQ(scaleOf(go, part), glm::vec3(2.f));
    EXPECT_EQ(scaleOf(go, "Smoke"), glm::vec3(1.f)) << "an inactive part keeps its scale";
    EXPECT_FLOAT_EQ(go->getComponent<ParticleSystem>()->scaleFactor(), 2.f);

    e->ifOver = true;
    steps(1);
    auto again = take("Hit01", 0.f, 3.f);
    ASSERT_EQ(again->effGO.get(), go);
    // The new scale replaces the old one instead of multiplying it: 3, not 2 * 3 = 6.
    for (const char* part : {(const char*)nullptr, "Spark", "Core"}) EXPECT_EQ(scaleOf(go, part), glm::vec3(3.f));
    EXPECT_EQ(scaleOf(go, "Smoke"), glm::vec3(1.f));

    // Zero or below: the negated value on the object alone.
    again->ifOver = true;
    steps(1);
    // A request for -2 gives the root a scale of 2. Spark keeps the 3 left by the request before,
    // which shows that the parts are not touched on this path.
    take("Hit01", 0.f, -2.f);
    EXPECT_EQ(scaleOf(go), glm::vec3(2.f));
    EXPECT_EQ(scaleOf(go, "Spark"), glm::vec3(3.f));
}

// An unknown name must still give callers a usable object. The failure is logged at the first
// request, and the empty object is then pooled under the requested name, not under its Fail_ name.
TEST_F(PoolTest, ANameWithoutAVisualGivesAnEmptyFailObjectThatPoolsLikeAnyOther) {
    LogCapture log;
    auto e = take("NoSuchEffect", 0.1f);
    Object* go = e->effGO.get();
    ASSERT_TRUE(go);
    EXPECT_EQ(go->name(), "Fail_NoSuchEffect");
    EXPECT_EQ(go->componentCount(), 0u);
    EXPECT_EQ(go->childCount(), 0u);
    EXPECT_TRUE(log.contains(LogLevel::Info, "未找到特效对应的路径->NoSuchEffect"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "未能成功加载：NoSuchEffect"));
    // Six steps are 0.12 s, one step more than 0.1 s needs on paper, so float rounding cannot
    // matter.
    steps(6);
    EXPECT_EQ(freeCount("NoSuchEffect"), 1u);
    log.clear();
    EXPECT_EQ(take("NoSuchEffect", 0.1f)->effGO.get(), go);
    EXPECT_TRUE(log.entries().empty()) << "a reuse loads nothing";
}

TEST_F(PoolTest, ClearDestroysLiveAndFreeObjectsAndTheNextRequestLoadsAnew) {
    // One object stays in use and one is returned, so that Clear meets both of its containers
    // filled.
    auto live = take("Hit01", 0.f), freed = take("Hit01", 0.f);
    Ref<Object> liveObject = live->effGO, freeObject = freed->effGO;
    freed->ifOver = true;
    steps(1);
    ASSERT_EQ(freeCount("Hit01"), 1u);

    pool().Clear();
    EXPECT_TRUE(pool().activeObjectList.empty());
    EXPECT_TRUE(pool().unActiveObjectDic.empty());
    // Destruction is completed by a frame, so the handles are checked after one has run.
    frames(1);
    EXPECT_FALSE(liveObject.alive());
    EXPECT_FALSE(freeObject.alive());

    auto next = take("Hit01", 0.f);
    ASSERT_TRUE(next->effGO.alive());
    EXPECT_EQ(next->effGO->name(), "Hit01");
}

TEST_F(PoolTest, AFreeObjectDestroyedMeanwhileIsReplacedByAFreshLoad) {
    auto e = take("Hit01", 0.f);
    Ref<Object> first = e->effGO;
    e->ifOver = true;
    steps(1);
    // No frame runs between this and the next request. The pool has to notice the destroyed object
    // by itself and must not hand it out.
    Object::destroy(first.get());
    auto next = take("Hit01", 0.f);
    ASSERT_TRUE(next->effGO.alive());
    EXPECT_NE(next->effGO.get(), first.get());
    EXPECT_EQ(freeCount("Hit01"), 0u);
    // A live object destroyed by someone else is dropped when its entry ends.
    Object::destroy(next->effGO.get());
    frames(1);
    // Ending an entry whose object is already gone must not put a dead object on the free list,
    // hence the count of 0 below.
    next->ifOver = true;
    steps(1);
    EXPECT_TRUE(pool().activeObjectList.empty());
    EXPECT_EQ(freeCount("Hit01"), 0u);
}

TEST_F(PoolTest, RelativePlacementAndEmptyObjects) {
    // A target turned a quarter to the right and tilted forward: the visual copies its rotation,
    // rises by offset.y from the target's height and moves along its forward and right.
    Object* target = Object::create("Target");
    target->transform().setPosition({1.f, 2.f, 3.f});
    target->transform().setEulerAngles({20.f, 90.f, 0.f});
    // Worked through: height is 2 + 1 = 3, whatever the tilt. With the target facing +x and tilted
    // by 20 degrees, x is about 1 + 2 * cos(20) = 2.88, which is why 2.7 serves as the lower bound
    // below.
    auto e = pool().AddDynamicPoolObject(target, {0.5f, 1.f, 2.f}, "Hit01", 1.f, 1.f);
    const Transform& tt = target->transform();
    const glm::vec3 flat = tt.position() + tt.forward() * 2.f + tt.right() * 0.5f;
    const glm::vec3 p = e->effGO->transform().position();
    EXPECT_NEAR(p.x, flat.x, 1e-4f);
    EXPECT_NEAR(p.y, 3.f, 1e-4f);
    EXPECT_NEAR(p.z, flat.z, 1e-4f);
    EXPECT_GT(p.x, 2.7f) << "ahead is +x after the turn";
    // A dot product of 1 between two unit quaternions means the same rotation.
    EXPECT_NEAR(glm::dot(e->effGO->transform().rotation(), tt.rotation()), 1.f, 1e-4f);

    // An empty object under its own name, never scaled, reused like a loaded one.
    LogCapture log;
    // Asks for a scale of 3 on purpose; the object must stay at 1.
    auto anchor = pool().AddDynamicPoolObjectEmpty("MagicBall_2DRangeHitToken_empty", 0.1f, 3.f, [](Object*) {});
    EXPECT_EQ(anchor->effGO->name(), "MagicBall_2DRangeHitToken_empty");
    EXPECT_EQ(anchor->effGO->transform().localScale(), glm::vec3(1.f));
    EXPECT_TRUE(log.entries().empty());
    Object* made = anchor->effGO.get();
    steps(6);
    EXPECT_EQ(pool().AddDynamicPoolObjectEmpty("MagicBall_2DRangeHitToken_empty", 0.1f, 1.f, [](Object*) {})->effGO.get(),
              made);
}

namespace {
// The game's own visuals: the effect-path table and the packs built from assets/packs.
class ShippedVisualsTest : public testing_support::EngineFixture {};
} // namespace

// Guards the shipped data: a table row whose pack, template or emitter is missing shows up here by
// name. The names listed first must be in the table, so an empty table cannot pass through the
// loop unnoticed.
TEST_F(ShippedVisualsTest, EveryRowOfTheEffectTableGivesAVisualThatEmits) {
    auto& table = ResourcesManager::instance().m_EffectPathDatabase().runtimeDatabase;
    for (const char* name : {"TeShuChuChang", "PropertyUp", "Tips_attack", "splash_coin_air", "HitInvincibleEffect",
                             "Hit_Light", "Hit_Heavy", "Hit_Critical"})
        EXPECT_TRUE(table.count(name)) << name;
    LogCapture log;
    for (const auto& [name, path] : table) {
        auto e = PoolBaseMono::Instance()->AddDynamicPoolObjectCommon(name, 2.f, 0.4f, [](Object*) {});
        Object* go = e->effGO.get();
        ASSERT_TRUE(go) << name;
        EXPECT_EQ(go->name(), name);
        auto emitters = go->getComponentsInChildren<ParticleSystem>();
        EXPECT_FALSE(emitters.empty()) << name;
        // Gives the emitters a few frames to start. Particles are summed over the whole visual, so
        // a single emitter may still be empty.
        frames(6);
        size_t alive = 0;
        for (auto* p : emitters) {
            alive += p->particles().size();
            EXPECT_FLOAT_EQ(p->scaleFactor(), 0.4f) << name << " " << p->object()->name();
        }
        EXPECT_GT(alive, 0u) << name;
    }
    // Checked last, so it covers the loads of all rows. A row that fell back to a fail object
    // would have logged an error.
    for (const auto& entry : log.entries()) EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
}
