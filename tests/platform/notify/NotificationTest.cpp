/*
 * Exercises subscribing, unsubscribing and raising on one shared Notification, with listeners that
 * append their object's name and the value to a shared list. The order of that list shows who was
 * called and when. Both the list and the notification outlive a test, so a Fixture has to be built
 * first in each one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/notify/Notification.h"

namespace cid::test {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> calls;
Notification<int> Event;

class Listener : public Behaviour {
public:
    Handle<Listener> other;
    bool dropSelf = false;
    bool dropOther = false;
    void OnEvent(int v) {
        calls.push_back(name() + ":" + std::to_string(v));
        if (dropSelf) Event.Unsubscribe<&Listener::OnEvent>(*this);
        // The handle is checked before use, so a listener with no other set skips this.
        if (Listener* o = other.get(); o && dropOther) Event.Unsubscribe<&Listener::OnEvent>(*o);
    }
    void OnOther(int) { calls.push_back(name() + ":other"); }
};

struct Fixture {
    Fixture() {
        // Drops the lines and subscriptions an earlier test left behind, whose listeners went away
        // with that test's world.
        calls.clear();
        Event.Clear();
    }
    // Must stay declared before a and b, which are created from it in declaration order.
    World world;
    Listener& a = world.CreateObject("A").AddComponent<Listener>();
    Listener& b = world.CreateObject("B").AddComponent<Listener>();
};

TEST(Notification, UnsubscribingDuringARaiseDisturbsNoOne) {
    Fixture f;
    f.a.dropSelf = true;
    f.a.dropOther = true;
    f.a.other = Handle<Listener>(f.b);
    Event.Subscribe<&Listener::OnEvent>(f.a);
    Event.Subscribe<&Listener::OnEvent>(f.b);
    Event.Raise(1);
    Event.Raise(2);
    // The snapshot of the first raise still calls B; afterwards both are gone.
    EXPECT_THAT(calls, ElementsAre("A:1", "B:1"));
}

TEST(Notification, UnsubscribeMatchesTheOperationAndIgnoresAbsentPairs) {
    Fixture f;
    Event.Subscribe<&Listener::OnEvent>(f.a);
    Event.Subscribe<&Listener::OnOther>(f.a);
    // B never subscribed, so this must leave A's subscription alone.
    Event.Unsubscribe<&Listener::OnEvent>(f.b);
    Event.Unsubscribe<&Listener::OnEvent>(f.a);
    Event.Raise(3);
    EXPECT_THAT(calls, ElementsAre("A:other"));
}

TEST(Notification, RemovedSubscriberIsSkipped) {
    Fixture f;
    Event.Subscribe<&Listener::OnEvent>(f.a);
    Event.Subscribe<&Listener::OnEvent>(f.b);
    f.world.Destroy(f.a.gameObject());
    // A is never unsubscribed; destroying its object and stepping the world must be enough to
    // silence it.
    f.world.Step(1.0 / 60);
    Event.Raise(4);
    EXPECT_THAT(calls, ElementsAre("B:4"));
}

}  // namespace
}  // namespace cid::test
