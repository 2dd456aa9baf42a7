#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <functional>
#include <vector>

using namespace eng;

namespace {
class TransformTest : public testing_support::EngineFixture {};

bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(eps))); }

// Two parent chains whose per-transform change counts add up to the same sum: a stamp that
// summed them would not tell one from the other.
struct Chains {
    Object* rootA = Object::create("RootA");
    Object* midA = Object::create("MidA", rootA);
    Object* rootB = Object::create("RootB");
    Object* midB = Object::create("MidB", rootB);
    Chains() {
        rootA->transform().setPosition({0.f, 0.f, 0.f});
        midA->transform().setLocalPosition({0.f, 0.f, 0.f});
        rootB->transform().setPosition({10.f, 0.f, 0.f});
        midB->transform().setLocalPosition({0.f, 0.f, 5.f});
    }
};
} // namespace

// A subtree moved between the chains, keeping its local placement: what is drawn and what
// collides below it follow, though nothing below it changed.
TEST_F(TransformTest, ASubtreeMovedBetweenChainsTakesItsRendererAndColliderAlong) {
    Chains chains;
    Object* arm = Object::create("Arm", chains.midA);
    arm->transform().setLocalPosition({0.f, 0.f, 0.f});
    Object* hand = Object::create("Hand", arm);
    hand->transform().setLocalPosition({0.f, 1.f, 0.f});
    auto* renderer = hand->addComponent<MeshRenderer>();
    MeshBuilder cube;
    cube.box(glm::vec3(0.5f), glm::vec4(1.f));
    renderer->setMesh(cube.build("Hand"));
    hand->addComponent<BoxCollider>()->setSize({0.5f, 0.5f, 0.5f});

    RayHit hit;
    auto hitAt = [&](glm::vec3 at) {
        return Physics::raycast(at + glm::vec3(0.f, 5.f, 0.f), {0.f, -1.f, 0.f}, 10.f, hit) && hit.object == hand;
    };
    EXPECT_TRUE(near(glm::vec3(renderer->worldMatrix()[3]), {0.f, 1.f, 0.f}));
    EXPECT_TRUE(near(renderer->worldBounds().center(), {0.f, 1.f, 0.f}));
    EXPECT_TRUE(hitAt({0.f, 1.f, 0.f}));
    steps(1);

    arm->setParent(chains.midB, false);
    const glm::vec3 moved(10.f, 1.f, 5.f);
    EXPECT_TRUE(near(hand->transform().position(), moved));
    EXPECT_TRUE(near(glm::vec3(renderer->worldMatrix()[3]), moved)) << "the renderer kept the old placement";
    EXPECT_TRUE(near(renderer->worldBounds().center(), moved));
    EXPECT_TRUE(hitAt(moved)) << "the collider stayed behind";
    EXPECT_FALSE(hitAt({0.f, 1.f, 0.f}));
    steps(1);
    EXPECT_TRUE(hitAt(moved));
}

// Every change of a placement, of an ancestor's or of the parent gives a stamp not given
// before; reading gives the same stamp until the next change.
TEST_F(TransformTest, EveryChangeUpTheChainGivesANewStamp) {
    Chains chains;
    Object* child = Object::create("Child", chains.midA);
    Object* grandchild = Object::create("Grandchild", child);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"own position", [&] { grandchild->transform().setLocalPosition({1.f, 0.f, 0.f}); }},
        {"own rotation", [&] { grandchild->transform().setLocalRotation(yawRotation(0.5f)); }},
        {"own scale", [&] { grandchild->transform().setLocalScale({2.f, 2.f, 2.f}); }},
        {"parent's position", [&] { child->transform().setLocalPosition({0.f, 3.f, 0.f}); }},
        {"root's rotation", [&] { chains.rootA->transform().setRotation(yawRotation(1.f)); }},
        {"parent moved to the other chain", [&] { child->setParent(chains.midB, false); }},
        {"parent moved back, keeping its world pose", [&] { child->setParent(chains.midA); }},
        {"moved to the scene root", [&] { grandchild->setParent(nullptr, false); }},
    };
    std::vector<uint64_t> seen{grandchild->transform().version()};
    for (const Case& c : cases) {
        c.change();
        const uint64_t v = grandchild->transform().version();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), v), 0) << c.what;
        EXPECT_EQ(grandchild->transform().version(), v) << c.what << ": reading changed it";
        seen.push_back(v);
    }

    // A change on top of one nobody read yet still shows, and the cached placement follows.
    const uint64_t before = child->transform().version();
    chains.rootA->transform().setRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    chains.rootA->transform().setPosition({1.f, 0.f, 0.f});
    chains.midA->transform().setLocalPosition({0.f, 2.f, 0.f});
    const uint64_t after = child->transform().version();
    EXPECT_NE(after, before);
    const glm::vec3 local = child->transform().localPosition();
    EXPECT_TRUE(near(child->transform().position(), glm::vec3(1.f, 2.f, 0.f) + local));
    chains.rootA->transform().setPosition({4.f, 0.f, 0.f});
    EXPECT_NE(child->transform().version(), after);
    EXPECT_TRUE(near(child->transform().position(), glm::vec3(4.f, 2.f, 0.f) + local));
}
