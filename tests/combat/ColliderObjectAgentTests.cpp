/*
 * Moves an avatar or a ball against box colliders and checks which events a ColliderObjectAgent
 * raises. A zone is built first, its listeners are registered through the callback given to
 * RefreshAgent, and running frames then lets physics raise events into the shared log. An entry is
 * the event number, the avatar's name and, for a collision, the word contact, so the tests can
 * count exact strings. The agent's event group holds the listeners, and a refresh empties it
 * before registering again.
 */
#include "AgentFixture.h"
#include "combat/agent/ColliderObjectAgent.h"
#include "engine/physics/Contact.h"
#include "engine/physics/SphereCollider.h"

#include <string>

using KernoAgentSpace::KernoAvatarAgent;

namespace {
class ColliderObjectAgentTest : public AgentFixture {
protected:
    // A box at pos carrying a collider agent whose every event is written down.
    ColliderObjectAgent* zone(glm::vec3 pos, glm::vec3 size, bool trigger) {
        eng::Object* o = eng::Object::create(trigger ? "Zone" : "Wall");
        o->transform().setPosition(pos);
        auto* box = o->addComponent<eng::BoxCollider>();
        box->setSize(size);
        box->setTrigger(trigger);
        auto* agent = o->addComponent<ColliderObjectAgent>();
        // The callback runs inside RefreshAgent, so the listeners are in place when this helper
        // returns.
        agent->RefreshAgent([this, agent] { listen(agent); });
        return agent;
    }
    void listen(ColliderObjectAgent* agent) {
        // The bound must cover the event values in use: the tests see 0 enter, 1 exit and 2 stay
        // for triggers, 3 enter, 4 exit and 5 stay for collisions. A value above 5 would go
        // unlogged.
        for (int e = 0; e <= 5; ++e) {
            auto type = static_cast<CColliderGameEvent>(e);
            agent->m_eventGroup.AddEvent(type, EventCallBack([this, e](EventInfos& infos) {
                // Slot 0 carries the avatar agent and slot 1 the contact. A lookup that finds
                // nothing gives null, which shows as " ?" or as a missing " contact".
                KernoAvatarAgent* const* who = GetInfo<KernoAvatarAgent*>(infos, 0);
                const eng::Contact* contact = GetInfo<eng::Contact>(infos, 1);
                log.push_back(std::to_string(e) + (who ? " " + (*who)->object()->name() : " ?") +
                              (contact ? " contact" : "") + (infos.size() > 2 ? " extra" : ""));
                // Copied by value so that a test can still read it after the event has ended.
                if (contact) lastContact = *contact;
            }));
        }
    }
    int count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

    std::vector<std::string> log;
    eng::Contact lastContact;
};
} // namespace

TEST_F(ColliderObjectAgentTest, TriggerContactsWithAnAvatarArriveAsEventsWithItsAgent) {
    floor();
    Avatar* player = this->player();
    ASSERT_NE(player, nullptr);
    const std::string name = player->m_go->name();
    zone({4.f, 1.f, 0.f}, {2.f, 2.f, 2.f}, true);
    frames(5, 0.02);
    EXPECT_TRUE(log.empty());

    player->setPosition({4.f, 0.f, 0.f});
    // Three frames inside split into one enter and two stays; the enter frame raises no stay of
    // its own.
    frames(3, 0.02);
    EXPECT_EQ(count("0 " + name), 1) << "enter once";
    EXPECT_EQ(count("2 " + name), 2) << "then stay";
    player->setPosition({-4.f, 0.f, 0.f});
    frames(3, 0.02);
    EXPECT_EQ(count("1 " + name), 1) << "exit once";
    // 1 enter + 2 stays + 1 exit make 4, so no other entry slipped in.
    EXPECT_EQ(log.size(), 4u);

    // Something that is no avatar goes through unnoticed.
    eng::Object* ball = eng::Object::create("Ball");
    ball->transform().setPosition({4.f, 3.f, 0.f});
    ball->addComponent<eng::SphereCollider>()->setRadius(0.2f);
    ball->addComponent<eng::RigidBody>();
    // 60 frames of 0.02 s give 1.2 s, enough to fall from 3 to the floor.
    frames(60, 0.02);
    EXPECT_LT(ball->transform().position().y, 0.5f) << "fell through the zone onto the floor";
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(ColliderObjectAgentTest, CollisionsCarryTheAgentAndTheContact) {
    floor();
    Avatar* player = this->player();
    ASSERT_NE(player, nullptr);
    const std::string name = player->m_go->name();
    zone({2.f, 1.f, 0.f}, {0.4f, 2.f, 4.f}, false);
    frames(5, 0.02);
    player->agent()->Move(glm::vec3(1.f, 0.f, 0.f), 3.f);
    // 40 frames at speed 3 would cover 2.4 if nothing stood in the way.
    frames(40, 0.02);
    EXPECT_EQ(count("3 " + name + " contact"), 1);
    // Only a lower bound, because the number of stays depends on the frame in which the avatar
    // reaches the wall.
    EXPECT_GE(count("5 " + name + " contact"), 1);
    EXPECT_EQ(lastContact.object, player->m_go.get());
    // The wall's near face is at 2 - 0.4 / 2 = 1.8, and the capsule's width keeps the avatar's
    // centre further back.
    EXPECT_LT(player->position().x, 1.6f) << "the wall stops the avatar";
    player->agent()->Move(glm::vec3(-1.f, 0.f, 0.f), 3.f);
    frames(20, 0.02);
    EXPECT_EQ(count("4 " + name + " contact"), 1);
}

TEST_F(ColliderObjectAgentTest, RefreshingRemovesEveryListenerBeforeTheNewOnes) {
    floor();
    Avatar* player = this->player({10.f, 0.f, 0.f});
    ASSERT_NE(player, nullptr);
    ColliderObjectAgent* agent = zone({0.f, 1.f, 0.f}, {2.f, 2.f, 2.f}, true);
    // A null callback still clears the old listeners, so the walk in and out below must leave the
    // log empty.
    agent->RefreshAgent(nullptr);
    EXPECT_TRUE(agent->m_eventGroup.eventDic.empty());
    player->setPosition({0.f, 0.f, 0.f});
    frames(3, 0.02);
    player->setPosition({10.f, 0.f, 0.f});
    frames(2, 0.02);
    EXPECT_TRUE(log.empty());

    int calls = 0;
    agent->RefreshAgent([&] {
        ++calls;
        listen(agent);
    });
    EXPECT_EQ(calls, 1);
    player->setPosition({0.f, 0.f, 0.f});
    // One frame gives the enter alone, so a listener left over from before would show as a second
    // identical entry.
    frames(1, 0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"0 " + player->m_go->name()})) << "one listener per event, not two";
}
