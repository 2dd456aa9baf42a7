/*
 * Checks the life of objects and components: the order of their callbacks, delayed waking and
 * destruction, handles, parenting, lookup and scene unloading. Test components write their
 * callbacks into one shared list, which the tests compare with the expected order. A component
 * added to an active object wakes at once; on an inactive one it waits until the object is
 * activated. Destruction is carried out when a frame runs, so the tests call frames() before they
 * look for dead handles. The fixture empties the list before each test.
 */
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/object/Scene.h"
#include "support/EngineFixture.h"

#include <new>
#include <string>
#include <vector>

using namespace eng;

namespace {
// Shared by the recorder and the mover, so that the order between different components can be
// checked as well.
std::vector<std::string> calls;

// Writes "tag:event" for its callbacks. The frame callbacks are recorded on their first run only,
// so the expected lists do not depend on how many frames or fixed steps a test runs.
class CallRecorder : public Component {
public:
    // On an active object awake() has run before addComponent() returns and has used the default
    // tag. A different tag must be set while the object is still inactive.
    std::string tag = "r";
    int updates = 0, fixed = 0;

protected:
    void awake() override { calls.push_back(tag + ":awake"); }
    void onEnable() override { calls.push_back(tag + ":enable"); }
    void start() override { calls.push_back(tag + ":start"); }
    void fixedUpdate() override {
        if (fixed++ == 0) calls.push_back(tag + ":fixed");
    }
    void update() override {
        if (updates++ == 0) calls.push_back(tag + ":update");
    }
    void lateUpdate() override {
        // Relies on update() having run earlier in the same frame: the counter is 1 after the
        // first update and 2 in the next frame.
        if (updates == 1) calls.push_back(tag + ":late");
    }
    void onDisable() override { calls.push_back(tag + ":disable"); }
    void onDestroy() override { calls.push_back(tag + ":destroy"); }
};

// Moves its object under another parent when it wakes, as a placed game element does.
class Mover : public Component {
public:
    // Must be set before the object wakes, so the component has to be added under an inactive
    // parent.
    Object* to = nullptr;

protected:
    void awake() override {
        calls.push_back("moved");
        // Takes the object out of its old parent's list of children while that parent may still be
        // going through it to wake them.
        object()->setParent(to);
    }
};

class ObjectTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The list is global and outlives a single test; without this the entries of an earlier
        // test would come first.
        calls.clear();
    }
};
} // namespace

TEST_F(ObjectTest, LifecycleRunsInOrder) {
    Object* o = Object::create("A");
    o->addComponent<CallRecorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:awake", "r:enable"}));
    frames(1, 0.02);  // exactly one fixed step
    Object::destroy(o);
    // Destruction waits for a frame to run. This one has zero length, since the test needs no more
    // time to pass.
    frames(1, 0.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:awake", "r:enable", "r:start", "r:fixed", "r:update", "r:late",
                                               "r:disable", "r:destroy"}));
}

TEST_F(ObjectTest, CreationOnInactiveObjectWaitsForActivation) {
    Object* parent = Object::create("P");
    parent->setActive(false);
    Object* child = Object::create("C", parent);
    // The child is active itself, but its parent is not, so waking is put off.
    auto* r = child->addComponent<CallRecorder>();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(r->awoken());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:awake", "r:enable"}));
    parent->setActive(false);
    EXPECT_EQ(calls.back(), "r:disable");
    // After switching off, the object stays awake but gets no updates. The counter would show one
    // even though the list records only the first.
    frames(3);
    EXPECT_EQ(r->updates, 0);
}

TEST_F(ObjectTest, DestroyIsDeferredAndHandlesAnswer) {
    Object* parent = Object::create("P");
    Object* child = Object::create("C", parent);
    auto* comp = child->addComponent<CallRecorder>();
    Ref<Object> hp(parent), hc(child);
    Ref<CallRecorder> hr(comp);
    Object::destroy(parent);
    EXPECT_TRUE(hp.alive());  // until the end of the frame
    EXPECT_TRUE(parent->destroying());
    EXPECT_TRUE(child->destroying());
    frames(1);
    EXPECT_FALSE(hp.alive());
    EXPECT_FALSE(hc.alive());  // children go with their parent
    EXPECT_FALSE(hr.alive());
    EXPECT_EQ(hr.get(), nullptr);
    EXPECT_EQ(calls.back(), "r:destroy");
    // The component has also left the scene's own count, not just its object.
    EXPECT_EQ(Scene::current().componentCount(), 0u);
}

// A handle names one object, not an address: once its object is gone it equals neither a
// handle of a new object made at the same address nor that object's pointer.
TEST_F(ObjectTest, AHandleOfADeadObjectIsNotANewObjectAtItsAddress) {
    struct Thing : Tracked {
        int n = 0;
    };
    // Storage reserved by hand lets the test decide where both objects live. With ordinary
    // allocation the second one might land at another address and the test would prove nothing.
    alignas(Thing) unsigned char place[sizeof(Thing)];
    Thing* first = new (place) Thing;
    const Ref<Thing> old(first), copy(first);
    EXPECT_TRUE(old == copy);
    EXPECT_TRUE(old == first);
    // Ends the life of the object but keeps its storage. The handles must learn of it through the
    // Tracked base, since the address itself does not change.
    first->~Thing();
    Thing* second = new (place) Thing;
    ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));
    const Ref<Thing> fresh(second);
    EXPECT_FALSE(old.alive());
    EXPECT_FALSE(old == fresh);
    EXPECT_FALSE(old == second);
    EXPECT_TRUE(old == copy) << "two handles of the same dead object still name it";
    EXPECT_TRUE(fresh == second);
    EXPECT_EQ(old.raw(), second) << "the address stays readable";
    second->~Thing();
}

TEST_F(ObjectTest, DestroyingAComponentKeepsTheObject) {
    Object* o = Object::create("A");
    auto* r = o->addComponent<CallRecorder>();
    Ref<CallRecorder> h(r);
    Object::destroy(r);
    // The component can no longer be found right after destroy(), before the frame that finishes
    // it off.
    EXPECT_EQ(o->getComponent<CallRecorder>(), nullptr);
    frames(1);
    EXPECT_FALSE(h.alive());
    EXPECT_EQ(o->componentCount(), 0u);
}

TEST_F(ObjectTest, ParentingKeepsWorldPoseAndFindsByPath) {
    Object* a = Object::create("A");
    a->transform().setPosition({1, 0, 0});
    a->transform().setRotation(yawRotation(glm::radians(90.f)));
    Object* b = Object::create("B");
    b->transform().setPosition({1, 0, 2});
    b->setParent(a);
    EXPECT_NEAR(b->transform().position().z, 2.f, 1e-5);
    // B is 2 away from A along world +Z. With A turned by 90 degrees its own +X points along world
    // -Z, so those 2 units become -2 on its local x axis.
    EXPECT_NEAR(b->transform().localPosition().x, -2.f, 1e-5);  // +Z of A points along world +X
    EXPECT_EQ(Object::find("A/B"), b);
    EXPECT_EQ(Object::find("B"), b);
    b->setActive(false);
    // Being inactive hides an object from the plain lookup; the scene's find() reaches it when
    // told to include inactive ones.
    EXPECT_EQ(Object::find("B"), nullptr);
    EXPECT_EQ(Scene::current().find("B", true), b);
}

// A move under the object itself or one of its descendants would make a loop: refused, logged,
// and the tree stays as it was (what setParent does where the checks are compiled out; with
// them on it stops the program, AssertTests). A move that makes no loop goes ahead.
TEST_F(ObjectTest, AMoveUnderItselfOrADescendantIsRefusedAndTheTreeStays) {
    Object* a = Object::create("A");
    Object* b = Object::create("B", a);
    Object* c = Object::create("C", b);
    a->transform().setPosition({3, 0, 0});
    LogCapture log;
    // Covers the object itself, its child and its grandchild, so the check has to follow the whole
    // chain of parents and not just the nearest one.
    for (Object* under : {a, b, c}) {
        EXPECT_FALSE(a->trySetParent(under)) << under->name();
        EXPECT_EQ(a->parent(), nullptr) << under->name();
    }
    EXPECT_FALSE(b->trySetParent(c));
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(c->parent(), b);
    EXPECT_EQ(Object::find("A/B/C"), c);
    EXPECT_EQ(a->root(), a);
    EXPECT_EQ(Scene::current().find("A", true), a) << "still at the scene's top level";
    EXPECT_NEAR(a->transform().position().x, 3.f, 1e-6);
    EXPECT_EQ(log.count("object B was not moved under C: that is the object itself or one of its descendants"), 1u);
    // Three refusals for A and one for B, each logged once.
    EXPECT_EQ(log.count("was not moved under"), 4u);

    Object* d = Object::create("D");
    EXPECT_TRUE(c->trySetParent(d));
    EXPECT_EQ(Object::find("D/C"), c);
    // A takes B along. C was moved out before, so D now has C and A as direct children.
    EXPECT_TRUE(a->trySetParent(d));
    EXPECT_EQ(Object::find("D/A/B"), b);
}

TEST_F(ObjectTest, YawConventionTurnsForwardTowardPlusX) {
    Object* o = Object::create("A");
    o->transform().setRotation(yawRotation(glm::radians(90.f)));
    glm::vec3 f = o->transform().forward();
    EXPECT_NEAR(f.x, 1.f, 1e-5);
    EXPECT_NEAR(f.z, 0.f, 1e-5);
    // Euler angles are in degrees, while yawRotation() takes radians.
    o->transform().setEulerAngles({0, 30, 0});
    EXPECT_NEAR(o->transform().eulerAngles().y, 30.f, 1e-3);
}

TEST_F(ObjectTest, UnloadKeepsObjectsMarkedToStay) {
    Object* keep = Object::create("Keep");
    keep->keepAcrossLoads();
    Object::create("Gone");
    Scene::current().unloadAll();
    // No frame runs in between: unloadAll() takes effect at once, unlike destroy().
    EXPECT_EQ(Object::find("Gone"), nullptr);
    EXPECT_EQ(Object::find("Keep"), keep);
}

TEST_F(ObjectTest, ComponentsFoundByTypeInHierarchyOrder) {
    Object* root = Object::create("R");
    Object* a = Object::create("A", root);
    Object* b = Object::create("B", root);
    auto* ra = a->addComponent<CallRecorder>();
    auto* rb = b->addComponent<CallRecorder>();
    a->setActive(false);
    // A comes first in the hierarchy but is inactive, so the plain search passes over it and finds
    // B. Including inactive objects brings back the hierarchy order, and A wins.
    EXPECT_EQ(root->getComponentInChildren<CallRecorder>(), rb);
    EXPECT_EQ(root->getComponentInChildren<CallRecorder>(true), ra);
    EXPECT_EQ(root->getComponentsInChildren<CallRecorder>(true).size(), 2u);
    EXPECT_EQ(Scene::current().findObjectOfType<CallRecorder>(), rb);
}

TEST_F(ObjectTest, AChildMovedAwayWhileItsParentWakesLeavesNoSiblingAsleep) {
    Object* other = Object::create("Other");
    Object* room = Object::create("Room");
    room->setActive(false);
    Object* placed = Object::create("Placed");
    placed->setParent(room);
    // The room is inactive, so nothing wakes yet and there is time to set the target here and the
    // tags below.
    placed->addComponent<Mover>()->to = other;
    for (const char* name : {"Next", "Last"}) {
        Object* sibling = Object::create(name);
        sibling->setParent(room);
        sibling->addComponent<CallRecorder>()->tag = name;
    }
    room->setActive(true);
    // When the first child leaves, the others move up one place in the room's list. Going on by
    // plain index would then skip "Next"; both siblings must wake, in order.
    EXPECT_EQ(calls, (std::vector<std::string>{"moved", "Next:awake", "Next:enable", "Last:awake", "Last:enable"}));
    EXPECT_EQ(placed->parent(), other);
    // Its new parent is active, so the moved object ends up active as well.
    EXPECT_TRUE(placed->activeInHierarchy());
    EXPECT_TRUE(room->findChild("Next")->activeInHierarchy());
}
