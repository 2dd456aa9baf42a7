/*
 * Checks props that react to hits and a disc that lays out weapons, by calling their entry points
 * directly and reading the state they leave. The prop tests build a config asset, take the prop
 * from its GetInstance callback, hit it with BeHitted and read the attacker's effect queue, the
 * materials and curState. The disc tests fill the weapon list first, because the disc's objects
 * are made from it, then create the disc and look at those objects. Delayed results, such as a
 * removal, show once steps has advanced the battle.
 */
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/framework/ProcessData.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shader.h"
#include "run/RunFixture.h"
#include "run/element/GameElementSpawnPoint.h"
#include "run/element/GameElement_HitToTrigger.h"
#include "run/element/GameElement_HitToTrigger_Config.h"
#include "run/element/GameElement_WeaponWheelDisc.h"
#include "run/element/GameElement_WeaponWheelDisc_Config.h"
#include "run/interactive/InteractiveObject.h"

#include <set>

namespace {
// An effect asset whose effects are told apart by the asset's name.
class NamedEffectConfig : public EffectBaseConfig {
public:
    std::unique_ptr<eng::Tracked> GetTargetInstance(int) override { return MakeInstance<EffectBase>(); }
};

// The name given here comes back as configName on the queued effect, so queued can tell which of
// the prop's two lists an effect came from.
std::shared_ptr<EffectBaseConfig> effect(const std::string& name) {
    auto c = std::make_shared<NamedEffectConfig>();
    c->setName(name);
    return c;
}

class PropTest : public RunFixture {
protected:
    // Returns a prop already placed and enabled. made is read right after GetInstance, so this
    // relies on the callback having run by then; otherwise the result is null.
    GameElement_HitToTrigger* prop(int triggerTimes, glm::vec3 at = {0.f, 0.f, 2.f}) {
        config = std::make_shared<GameElement_HitToTrigger_Config>();
        config->setName("TestCrate");
        config->modePath = "Crate";
        config->triggerTimes = triggerTimes;
        config->ifTriggerOverDistroy = true;
        config->everyTriggerDoEffect = {effect("Every")};
        config->lastTriggerDoEffect = {effect("Last")};
        config->beatBackSpeed = 2.f;
        config->toughnessDispel = 4;
        config->stiffLevel = StiffLevel::L1;
        GameElement_HitToTrigger* made = nullptr;
        config->GetInstance([&](GameElementBase* e) {
            made = dynamic_cast<GameElement_HitToTrigger*>(e);
            // The position is set before the enable, so that OnElementEnable finds the prop where
            // the test wants it.
            made->m_go->transform().setPosition(at);
            made->OnElementEnable();
        });
        return made;
    }
    // The names of the effect assets queued on the avatar, in order.
    static std::vector<std::string> queued(const Avatar& a) {
        std::vector<std::string> out;
        for (const auto& e : a.effectQueue) out.push_back(e->configName);
        return out;
    }
    // Each call of prop replaces this asset; the fixture keeps the latest one alive for the rest
    // of the test.
    std::shared_ptr<GameElement_HitToTrigger_Config> config;
};

class DiscTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // Set after the base SetUp, so nothing done there can replace these handlers. Those that
        // capture this are valid only while the fixture lives.
        RunItemLink::handlers().modelPath = [](const eng::ConfigAsset&) { return std::string("Crate"); };
        // Hands out a copy of the list as it stands at the call, so a test has to fill weapons
        // before it calls disc.
        RunItemLink::handlers().weaponList = [this] { return weapons; };
        RunItemLink::handlers().ifUnlocked = [](int id) { return id % 2 == 0; };
        RunItemLink::handlers().removeItem = [this](const RunItemLink::Item& i) { removed.push_back(i->name()); };
    }
    // Unlike prop, this leaves the disc as GetInstance made it and does not enable it.
    GameElement_WeaponWheelDisc* disc() {
        config = std::make_shared<GameElement_WeaponWheelDisc_Config>();
        config->setName("TestDisc");
        config->modePath = "WeaponDisc";
        GameElement_WeaponWheelDisc* made = nullptr;
        config->GetInstance([&](GameElementBase* e) { made = dynamic_cast<GameElement_WeaponWheelDisc*>(e); });
        return made;
    }
    std::vector<RunItemLink::Item> weapons;
    std::vector<std::string> removed;
    std::shared_ptr<GameElement_WeaponWheelDisc_Config> config;
};
} // namespace

TEST_F(PropTest, HitsBeforeTheLastGiveOneListTheLastGivesTheOtherAndDissolvesTheProp) {
    struct Case {
        int triggerTimes;
        std::vector<std::vector<std::string>> perHit; // what each hit queues on the attacker
        bool dissolves;
    };
    // With triggerTimes 3, hits one and two queue "Every", hit three queues "Last" and a fourth
    // queues nothing. With 1, the first hit is already the last, so "Every" never shows.
    const std::vector<Case> cases{
        {3, {{"Every"}, {"Every"}, {"Last"}, {}}, true},
        {0, {{}, {}, {}, {}}, false}, // the asset's default: nothing ever happens
        {1, {{"Last"}, {}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.triggerTimes);
        Avatar* player = makePlayer({0.f, 0.f, 0.f});
        steps(1);
        GameElement_HitToTrigger* p = prop(c.triggerTimes);
        ASSERT_TRUE(p);
        for (size_t hit = 0; hit < c.perHit.size(); ++hit) {
            // Emptied before each hit, so the comparison sees what this hit queued and not the sum
            // of all hits so far.
            player->effectQueue.clear();
            p->BeHitted(player);
            EXPECT_EQ(queued(*player), c.perHit[hit]) << "hit " << hit + 1;
        }
        bool fading = false;
        p->ForeachMats([&](eng::Material& m) { fading = fading || m.isKeywordEnabled("_CLIP_FADE"); });
        EXPECT_EQ(fading, c.dissolves);
        steps(49);
        EXPECT_EQ(p->curState, SceneObjectState::active);
        // The battle destroys a removed prop within its step.
        eng::Ref<SceneObject> held;
        // A Ref can tell that its object was destroyed, while the raw p would dangle. It is taken
        // while the prop still stands in the battle's list, before the steps that may remove it.
        for (SceneObject* o : manager->m_battle->m_sceneObjectList)
            if (o == p) held = o;
        ASSERT_TRUE(held);
        steps(3); // one second of battle time after the last hit
        if (c.dissolves) EXPECT_FALSE(held.alive()); // marked for removal and gone
        else EXPECT_EQ(p->curState, SceneObjectState::active);
        // The case with triggerTimes 0 leaves its prop standing, so it is removed by hand before
        // the next case starts.
        if (held) p->curState = SceneObjectState::needRemove;
        steps(1);
    }
}

TEST_F(PropTest, EffectsActOnTheAttackerAndPushItFromTheProp) {
    Avatar* player = makePlayer({0.f, 0.f, 0.f});
    steps(1);
    GameElement_HitToTrigger* p = prop(2, {0.f, 0.f, 3.f});
    p->BeHitted(player);
    // The first of two hits, so one "Every" effect is expected. The assert also guards the front
    // call below, which needs a queue that is not empty.
    ASSERT_EQ(player->effectQueue.size(), 1u);
    const ProcessData& data = *player->effectQueue.front()->m_processData;
    // The attacker is entered as caster of the effect that strikes it; the prop itself does not
    // appear as the caster.
    EXPECT_EQ(data.m_baseCaster(), player);
    EXPECT_EQ(data.TryGetData<Avatar*>(EffectProcessData::EffectCaster), player);
    EXPECT_EQ(data.TryGetData<int>(EffectProcessData::EnemybehaviorToughnessDispel), 4);
    EXPECT_EQ(data.TryGetData<StiffLevel>(EffectProcessData::rootBehaviorStiffLevel), StiffLevel::L1);
    const glm::vec3 push = data.TryGetData<glm::vec3>(EffectProcessData::beatbackVelocity);
    // Player and prop differ in z only, so the whole beatBackSpeed of 2 shows in z and x stays 0.
    EXPECT_NEAR(push.z, 2.f, 1e-5f);
    EXPECT_NEAR(push.x, 0.f, 1e-5f);
}

TEST_F(PropTest, AHitByAnythingButAnAvatarQueuesNothing) {
    Avatar* player = makePlayer({0.f, 0.f, 0.f});
    steps(1);
    GameElement_HitToTrigger* p = prop(2);
    SceneObject stone;
    p->BeHitted(&stone);
    p->BeHitted(nullptr);
    // The counter goes up with every hit, whoever deals it: the stone and the null attacker use up
    // both of the prop's two triggers although neither queues an effect.
    EXPECT_EQ(p->curTriggerTimes, 2);
    EXPECT_FALSE(p->lastAva);
    EXPECT_TRUE(player->effectQueue.empty());
}

TEST_F(PropTest, EachPropWobblesItsOwnMaterialsOncePerHit) {
    makePlayer({0.f, 0.f, 0.f});
    steps(1);
    // Two renderers sharing one material.
    auto shared = std::make_shared<eng::Material>(eng::Shader::find("Weapon"), "Shared");
    // Builds a prop without a config, straight from an object tree with two renderers.
    auto makeProp = [&](const char* name) {
        eng::Object* go = eng::Object::create(name);
        for (const char* part : {"A", "B"}) {
            eng::Object* child = eng::Object::create(part);
            child->setParent(go);
            child->addComponent<eng::MeshRenderer>()->setSharedMaterial(shared);
        }
        auto p = std::make_unique<GameElement_HitToTrigger>();
        // The object has to be set before AddSceneObject, because the material list is expected to
        // be filled as soon as that call returns.
        p->m_go = go;
        return manager->AddSceneObject(std::move(p));
    };
    auto first = makeProp("First");
    auto second = makeProp("Second");
    // Two renderers with the same material give one entry, not two, so a hit does not treat the
    // same material twice.
    ASSERT_EQ(first->m_matList.size(), 1u);
    ASSERT_EQ(second->m_matList.size(), 1u);
    // Each prop works on its own copy. If the copies were shared, a hit on one prop would make the
    // other wobble, and a change to the source material would reach every user of it.
    EXPECT_NE(first->m_matList[0], second->m_matList[0]);
    EXPECT_NE(first->m_matList[0], shared);
    for (auto* r : first->m_go->getComponentsInChildren<eng::MeshRenderer>(true))
        EXPECT_EQ(r->sharedMaterial(), first->m_matList[0]);

    // A null attacker is enough to start the wobble, which does not depend on effects being
    // queued.
    first->BeHitted(nullptr);
    EXPECT_TRUE(first->m_matList[0]->isKeywordEnabled("VERTEX_MOTION"));
    EXPECT_FALSE(second->m_matList[0]->isKeywordEnabled("VERTEX_MOTION"));
    EXPECT_FALSE(shared->isKeywordEnabled("VERTEX_MOTION"));
    steps(14); // 0.25 s of battle time later the wobble stops
    EXPECT_FALSE(first->m_matList[0]->isKeywordEnabled("VERTEX_MOTION"));
}

TEST_F(PropTest, ASpawnPointMakesItsPropWhileEnabled) {
    makePlayer({0.f, 0.f, 0.f});
    steps(1);
    eng::Object* room = eng::Object::create("Room");
    eng::Object* spot = eng::Object::create("Spot");
    spot->setParent(room);
    spot->transform().setPosition({2.f, 0.f, 5.f});
    auto* point = spot->addComponent<GameElementSpawnPoint>();
    point->m_config = GameElementManager::Instance().GetElementWithType(GameElementType::HitToTrigger, 0);
    ASSERT_TRUE(point->m_config);
    // The component was added before it had a config. Switching the parent room off and on gives
    // it a fresh enable with the config in place.
    room->setActive(false);
    room->setActive(true);
    auto* made = dynamic_cast<GameElement_HitToTrigger*>(point->m_element.get());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->curState, SceneObjectState::active);
    EXPECT_EQ(made->position(), glm::vec3(2.f, 0.f, 5.f));
    // The prop hangs under the manager's object and not under the room, so switching the room off
    // does not hide it by itself; the spawn point has to mark it for removal.
    EXPECT_EQ(made->m_go->parent(), manager->object());
    room->setActive(false);
    EXPECT_EQ(made->curState, SceneObjectState::needRemove);
}

TEST_F(DiscTest, TheGridHoldsNineteenSpotsFromMinusFour) {
    const auto spots = GameElement_WeaponWheelDisc::GridSpots(5.f, 1.f);
    ASSERT_EQ(spots.size(), 19u);
    EXPECT_NEAR(spots[0].x, -4.f, 1e-5f);
    EXPECT_NEAR(spots[0].z, 0.f, 1e-5f);
    std::set<std::pair<int, int>> distinct;
    for (const auto& p : spots) {
        EXPECT_LT(glm::length(p), 5.f);
        // Rounded to hundredths, so that float noise cannot make one spot count as two: -4 becomes
        // -400.
        distinct.insert({static_cast<int>(std::lround(p.x * 100)), static_cast<int>(std::lround(p.z * 100))});
    }
    EXPECT_EQ(distinct.size(), 19u);
    // A unit of zero gives no spots at all, so a caller that takes an index modulo the count must
    // expect zero.
    EXPECT_TRUE(GameElement_WeaponWheelDisc::GridSpots(5.f, 0.f).empty());
}

TEST_F(DiscTest, EveryWeaponLiesOnTheGridAndWeaponsShareSpotsWhenTheyOutnumberThem) {
    // The player starts far out, so that the offer checked below comes from the later move onto
    // weapon 3.
    makePlayer({30.f, 0.f, 0.f});
    steps(1);
    for (int k = 0; k < 21; ++k) weapons.push_back(item("W" + std::to_string(k), k));
    GameElement_WeaponWheelDisc* d = disc();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->m_go->activeSelf());
    EXPECT_EQ(d->curState, SceneObjectState::disable); // until its owner enables it
    ASSERT_EQ(d->m_InteractiveObject.size(), 21u);
    const auto spots = GameElement_WeaponWheelDisc::GridSpots(d->circleRange, d->unitRange);
    for (size_t k = 0; k < 21; ++k) {
        eng::Object* go = d->m_InteractiveObject[k]->m_go.get();
        ASSERT_TRUE(go);
        EXPECT_EQ(go->parent(), d->m_go.get());
        // Spots are handed out in turn and start over: with 19 spots, weapon 19 lies on spot 0 and
        // weapon 20 on spot 1.
        EXPECT_EQ(go->transform().localPosition(), spots[k % spots.size()]) << k;
    }
    // The rim shows the unlocked ones (even ids here).
    auto rimOn = [](InteractiveObject& o) {
        bool on = false;
        o.ForeachMat([&](eng::Material& m) { on = on || m.isKeywordEnabled("RIM_LIGHT"); });
        return on;
    };
    // The ifUnlocked handler answers true for id 0, whose rim is off, and false for id 1, whose
    // rim is on.
    EXPECT_FALSE(rimOn(*d->m_InteractiveObject[0]));
    EXPECT_TRUE(rimOn(*d->m_InteractiveObject[1]));

    // A grid weapon cannot be taken: its card comes without a confirm, and a confirm takes nothing.
    d->m_InteractiveObject[3]->ConfirmFunc();
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(d->m_InteractiveObject[3]->curState, SceneObjectState::active);
    moveTo(BattleTool::Instance().MainAvatar.get(), d->m_InteractiveObject[3]->position());
    steps(2);
    ASSERT_FALSE(hud->calls.empty());
    EXPECT_EQ(hud->calls.back(), "offer:W3");
    EXPECT_FALSE(hud->offered);

    d->OnDisable();
    for (auto& o : d->m_InteractiveObject) EXPECT_EQ(o->curState, SceneObjectState::needRemove);
}

TEST_F(DiscTest, TheExchangePutsTheWeaponTakenBeforeBackOnTheRing) {
    makePlayer({30.f, 0.f, 0.f});
    steps(1);
    for (int k = 0; k < 4; ++k) weapons.push_back(item("W" + std::to_string(k), k));
    GameElement_WeaponWheelDisc* d = disc();
    ASSERT_TRUE(d);
    auto& grid = d->m_InteractiveObject;
    // Nothing was taken before, so the first exchange only remembers W2: no object is added and no
    // item is removed.
    d->OnInteractiveObjectOver(grid[2].get());
    EXPECT_EQ(d->lastItem, weapons[2]);
    EXPECT_EQ(grid.size(), 4u);
    EXPECT_TRUE(removed.empty());

    // Now W2 is the weapon taken before: it is removed from the player's items and comes back as a
    // fifth object at the end of the list.
    d->OnInteractiveObjectOver(grid[1].get());
    EXPECT_EQ(d->lastItem, weapons[1]);
    EXPECT_EQ(removed, std::vector<std::string>{"W2"});
    ASSERT_EQ(grid.size(), 5u);
    // Refers to the object and not to its slot in the list, so it survives the list growing when
    // the confirm below runs another exchange.
    InteractiveObject& back = *grid.back();
    EXPECT_EQ(back.reward, weapons[2]);
    // Here theta comes to pi and r to about 1.53, so the weapon is expected near x = -1.53, z = 0.
    const float pi = 3.1415925f, r = 1.2f * 4.f / pi, theta = 2.f * 2.f * pi / 4.f;
    const glm::vec3 at = back.m_go->transform().localPosition();
    EXPECT_NEAR(at.x, r * std::cos(theta), 1e-4f);
    EXPECT_NEAR(at.y, d->weaponHigh, 1e-5f);
    EXPECT_NEAR(at.z, r * std::sin(theta), 1e-4f);
    // The object the exchange made can be taken, and runs the exchange again.
    EXPECT_FALSE(back.onObjectConfirm);
    // The exchange hangs on the hook that runs before the confirm: confirming W2 adds it and sends
    // W1 back.
    ASSERT_TRUE(back.beforeInteractiveObjectConfirm);
    back.ConfirmFunc();
    EXPECT_EQ(added, std::vector<std::string>{"W2"});
    EXPECT_EQ(d->lastItem, weapons[2]);
    EXPECT_EQ(removed, (std::vector<std::string>{"W2", "W1"}));
}
