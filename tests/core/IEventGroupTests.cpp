/*
 * Tests the event group, its callbacks and the payload they share. Listeners are stored per event
 * value and run in the order they were added, all on one EventInfos array. Callbacks compare by
 * target and method, so one made afresh can find or remove an earlier one. Targets derive from
 * eng::Tracked, which lets a callback notice that its target has been destroyed.
 */
#include "core/event/IEventGroup.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
enum class Ev { A, B };

// Records its calls in a shared log.
struct Listener : eng::Tracked {
    std::vector<std::string>* log = nullptr;
    std::string name;
    Listener(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void On(EventInfos&) { log->push_back(name); }
    void Other(EventInfos&) { log->push_back(name + ".other"); }
    // Builds a new callback on each call; the tests rely on two of them being equal.
    EventCallBack cb() { return EventCallBack(this, &Listener::On); }
};
} // namespace

TEST(IEventGroup, CallsListenersInOrderOnceEachWithTheSameArray) {
    std::vector<std::string> log;
    Listener a(&log, "a"), b(&log, "b");
    IEventGroup<Ev> g;
    g.AddEvent(Ev::A, a.cb());
    g.AddEvent(Ev::A, b.cb());
    g.AddEvent(Ev::A, a.cb()); // equal to the first: kept once
    // Same target but another method, so this is a listener of its own and not a repeat.
    g.AddEvent(Ev::A, EventCallBack(&a, &Listener::Other));
    EXPECT_TRUE(g.IfContainEvent(Ev::A, EventCallBack(&a, &Listener::On)));
    EXPECT_FALSE(g.IfContainEvent(Ev::B, a.cb()));

    // A listener writing into the array changes what later ones see.
    EventInfos seen;
    g.AddEvent(Ev::A, [](EventInfos& infos) { infos.push_back(7); });
    g.AddEvent(Ev::A, [&seen](EventInfos& infos) { seen = infos; });
    // The array starts as {1}. The first lambda appends 7, so the second, added later, sees two
    // items.
    g.Dispatch(Ev::A, EventInfos{1});
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a.other"}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(*GetInfo<int>(seen, 1), 7);
    EXPECT_EQ(GetInfo<std::string>(seen, 0), nullptr); // wrong type
    EXPECT_EQ(GetInfo<int>(seen, 5), nullptr);         // missing
}

TEST(IEventGroup, ChangesDuringADispatchTakeEffectAtTheNext) {
    std::vector<std::string> log;
    Listener late(&log, "late");
    IEventGroup<Ev> g;
    // Removes itself and adds another listener while it is being called, the case in which
    // changing the list directly would upset the loop running over it.
    struct SelfRemover : eng::Tracked {
        IEventGroup<Ev>* g;
        Listener* late;
        std::vector<std::string>* log;
        void On(EventInfos&) {
            log->push_back("self");
            g->RemoveEvent(Ev::A, EventCallBack(this, &SelfRemover::On)); // made afresh
            g->AddEvent(Ev::A, late->cb());
        }
    } self;
    self.g = &g;
    self.late = &late;
    self.log = &log;
    Listener after(&log, "after");
    g.AddEvent(Ev::A, EventCallBack(&self, &SelfRemover::On));
    // Runs before the listener it removes has had its turn, which shows that a dispatch works from
    // the listeners present when it began.
    g.AddEvent(Ev::A, [&](EventInfos&) { g.RemoveEvent(Ev::A, after.cb()); });
    g.AddEvent(Ev::A, after.cb());

    g.Dispatch(Ev::A);
    EXPECT_EQ(log, (std::vector<std::string>{"self", "after"})); // removed but still called this time
    log.clear();
    g.Dispatch(Ev::A);
    // The second dispatch sees both removals and the addition. The lambda is still registered and
    // removes a listener that is already gone, which must do no harm.
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

TEST(IEventGroup, AFailingListenerIsLoggedAndTheRestStillRun) {
    std::vector<std::string> log;
    Listener a(&log, "a");
    IEventGroup<Ev> g;
    // Added first, so the exception is thrown before the other listener's turn and must not leave
    // Dispatch.
    g.AddEvent(Ev::B, [](EventInfos&) { throw std::runtime_error("broken"); });
    g.AddEvent(Ev::B, a.cb());
    eng::LogCapture capture;
    g.Dispatch(Ev::B);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(capture.contains(eng::LogLevel::Error, "broken"));
}

TEST(IEventGroup, ListenersOfDestroyedTargetsAreSkippedAndNotConfusedWithNewOnes) {
    std::vector<std::string> log;
    IEventGroup<Ev> g;
    auto gone = std::make_unique<Listener>(&log, "gone");
    // A copy that outlives its target; it can still be compared and asked whether the target is
    // alive.
    EventCallBack oldCb = gone->cb();
    g.AddEvent(Ev::A, oldCb);
    gone.reset();
    g.Dispatch(Ev::A);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(oldCb.alive());

    // A new listener, even at a reused address, is a different target.
    auto fresh = std::make_unique<Listener>(&log, "fresh");
    // Comparing addresses alone could take the new listener for the old one, since the allocator
    // may hand out the same memory again.
    EXPECT_FALSE(fresh->cb() == oldCb);
    g.AddEvent(Ev::A, fresh->cb());
    g.Dispatch(Ev::A);
    EXPECT_EQ(log, (std::vector<std::string>{"fresh"}));
    g.ClearEvent();
    g.Dispatch(Ev::A);
    // Still the one entry from before: after ClearEvent a dispatch reaches nobody.
    EXPECT_EQ(log.size(), 1u);
}

TEST(Delegate, KeyedClosuresAreEqualByOwnerAndKey) {
    Listener owner(nullptr, "o");
    int n = 0;
    auto a = Action::Bind(&owner, "tick", [&] { ++n; });
    // Equal to the first by owner and key, although its body does something else. The key must
    // therefore name what the closure does, or one could be dropped as a repeat of another.
    auto b = Action::Bind(&owner, "tick", [&] { n += 10; });
    auto c = Action::Bind(&owner, "tock", [&] { ++n; });
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    Action plain([&] { ++n; });
    EXPECT_TRUE(plain == Action(plain));
    // Without a key a closure equals only its own copies, so a lambda written out again cannot be
    // used to find or remove the first one.
    EXPECT_FALSE(plain == Action([&] { ++n; }));
    a();
    // Being equal does not mix up the bodies: calling the first adds 1, not 10.
    EXPECT_EQ(n, 1);
}

// The payload keeps up to four items in place and moves to the heap past them; copies, moves
// and an item appended from the array itself keep every value.
TEST(EventInfos, KeepsItsItemsInPlaceAndOnTheHeap) {
    EventInfos infos{1, std::string("two"), 3.f};
    EXPECT_EQ(infos.capacity(), EventInfos::kInline);
    infos.push_back(infos[1]);  // the fourth: still in place
    EXPECT_EQ(infos.capacity(), EventInfos::kInline);
    infos.push_back(infos[1]);  // the fifth, copied from the array while it grows
    ASSERT_EQ(infos.size(), 5u);
    EXPECT_GT(infos.capacity(), EventInfos::kInline);
    for (size_t i : {1u, 3u, 4u}) EXPECT_EQ(*GetInfo<std::string>(infos, i), "two") << i;
    EXPECT_EQ(GetInfo<std::string>(infos, 0), nullptr); // of another type
    EXPECT_EQ(GetInfo<int>(infos, 5), nullptr);        // past the end

    // Runs the same copies and moves on two items held in place and on the five held on the heap.
    for (const EventInfos& small : {EventInfos{1, std::string("two")}, infos}) {
        EventInfos copy = small;
        EventInfos moved = std::move(copy);
        // Reading the moved-from object is intended: EventInfos promises that it is left empty.
        EXPECT_TRUE(copy.empty());
        ASSERT_EQ(moved.size(), small.size());
        EXPECT_EQ(*GetInfo<int>(moved, 0), 1);
        EXPECT_EQ(*GetInfo<std::string>(moved, 1), "two");
        EventInfos assigned{7};
        assigned = moved;
        EXPECT_EQ(assigned.size(), small.size());
        // Assigns a single item over a longer array, so the old items must be gone and not just
        // the first one overwritten.
        assigned = EventInfos{8};
        ASSERT_EQ(assigned.size(), 1u);
        EXPECT_EQ(*GetInfo<int>(assigned, 0), 8);
    }
}
