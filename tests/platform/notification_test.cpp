// Notifications: connections as listeners hold them, raises while listeners come and go,
// and a component's connection that ends with it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/notification.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

// The three raises reach three, one and no listeners: the scoped connection ends with its block,
// the first by disconnect() and the second by having an empty connection assigned over it.
TEST(Notification, ListenersAreCalledInConnectionOrderUntilTheirConnectionIsDropped) {
    Notification<int> numbers;
    std::vector<std::string> heard;
    Connection first = numbers.connect([&](int n) { heard.push_back("first " + std::to_string(n)); });
    Connection second = numbers.connect([&](int n) { heard.push_back("second " + std::to_string(n)); });
    {
        // Dropping the Connection is what removes the listener, so a caller that lets the returned
        // object go stops listening at once.
        Connection scoped = numbers.connect([&](int n) { heard.push_back("scoped " + std::to_string(n)); });
        numbers.raise(1);
    }
    first.disconnect();
    numbers.raise(2);
    second = {};
    numbers.raise(3);

    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1", "scoped 1", "second 2"}));
    EXPECT_EQ(numbers.listenerCount(), 0u);
    EXPECT_FALSE(first.connected());
}

TEST(Notification, AMovedConnectionKeepsTheListenerAndAssigningOverOneDropsItsOwn) {
    Notification<> ping;
    int a = 0;
    int b = 0;
    Connection moved = ping.connect([&] { ++a; });
    // Ownership passes to the holder and the listener stays connected. The moved-from object must
    // report itself unconnected, or its destruction could remove the listener.
    Connection holder(std::move(moved));
    EXPECT_FALSE(moved.connected());
    EXPECT_TRUE(holder.connected());
    ping.raise();

    Connection other = ping.connect([&] { ++b; });
    holder = std::move(other);  // the listener counting `a` goes
    ping.raise();

    // `a` counts only the first raise, because the assignment dropped its listener; the second
    // raise reaches `b` alone.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(ping.listenerCount(), 1u);
}

// Three listeners; during the first raise the middle one drops one of them.
struct RemovalDuringARaise {
    const char* name;
    int dropped;             // 0, 1 or 2: which connection the middle listener drops
    std::string firstRaise;  // who was called, in order
    std::string secondRaise;
};

class NotificationRemoval : public ::testing::TestWithParam<RemovalDuringARaise> {};

// Connections are dropped in the middle of the walk. An earlier listener has already been called,
// so the first raise still reads "abc"; a later one must be skipped at once, giving "ab". In no
// case may the removal make the walk miss a neighbour.
TEST_P(NotificationRemoval, AListenerRemovedDuringARaiseIsNotCalledAfterwardsInThatRaise) {
    const RemovalDuringARaise& c = GetParam();
    Notification<> ping;
    std::string called;
    // Declared before the listeners are connected, because the middle one reaches back into this
    // array by reference.
    Connection connections[3];
    // Limits the drop to the first raise, so that the second shows the settled list.
    bool dropNow = true;
    connections[0] = ping.connect([&] { called += "a"; });
    connections[1] = ping.connect([&] {
        called += "b";
        if (dropNow) connections[c.dropped].disconnect();
        dropNow = false;
    });
    connections[2] = ping.connect([&] { called += "c"; });

    ping.raise();
    EXPECT_EQ(called, c.firstRaise);
    called.clear();
    ping.raise();
    EXPECT_EQ(called, c.secondRaise);
}

INSTANTIATE_TEST_SUITE_P(Notification, NotificationRemoval,
                         ::testing::Values(RemovalDuringARaise{"AnEarlierOne", 0, "abc", "bc"},
                                           RemovalDuringARaise{"Itself", 1, "abc", "ac"},
                                           RemovalDuringARaise{"ALaterOne", 2, "ab", "ab"}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// The first raise adds 40 listeners and calls none of them. The second calls those 40 and adds 40
// more, which stay silent. The adder then drops itself, leaving 80.
TEST(Notification, AListenerAddedDuringARaiseIsFirstCalledByTheNextRaise) {
    Notification<int> numbers;
    std::vector<int> heardByLate;
    std::vector<Connection> late;
    Connection adder = numbers.connect([&](int n) {
        // Enough to make the listener list grow while the raise walks it.
        for (int i = 0; i < 40; ++i)
            late.push_back(numbers.connect([&heardByLate, i](int m) {
                // Only the first listener of each batch records, so the single 2 stands for one
                // batch called once. A batch called too early would add another entry.
                if (i == 0) heardByLate.push_back(m);
            }));
        if (n == 2) adder.disconnect();
    });
    numbers.raise(1);
    EXPECT_TRUE(heardByLate.empty());
    numbers.raise(2);
    EXPECT_EQ(heardByLate, (std::vector<int>{2}));
    EXPECT_EQ(numbers.listenerCount(), 80u);
}

TEST(Notification, ARaiseFromInsideARaiseLeavesTheOuterWalkInPlace) {
    Notification<int> depth;
    std::string called;
    // Declared ahead of its listener, which disconnects it by reference from inside its own call.
    Connection inner;
    Connection outer = depth.connect([&](int level) {
        called += "outer" + std::to_string(level) + " ";
        // Only level 1 raises again, which keeps the recursion to one step. The nested raise calls
        // both listeners and the inner one removes itself; the outer walk then resumes and must
        // skip it.
        if (level == 1) depth.raise(2);
    });
    inner = depth.connect([&](int level) {
        called += "inner" + std::to_string(level) + " ";
        inner.disconnect();
    });
    depth.raise(1);
    EXPECT_EQ(called, "outer1 outer2 inner2 ") << "the inner raise dropped it for the outer one too";
    EXPECT_EQ(depth.listenerCount(), 1u);
}

TEST(Notification, AConnectionThatOutlivesItsNotificationDisconnectsAsANoOp) {
    auto owner = std::make_unique<Notification<>>();
    Connection survivor = owner->connect([] {});
    Connection moveTarget;
    // From here the connection refers to a notification that is gone. Asking, disconnecting and
    // moving must all cope with that, as must the destructors at the end of the test.
    owner.reset();
    EXPECT_FALSE(survivor.connected());
    survivor.disconnect();
    moveTarget = std::move(survivor);
}

TEST(Notification, AListenerMayDestroyTheNotificationItIsCalledFrom) {
    auto owner = std::make_unique<Notification<>>();
    int laterCalls = 0;
    // Destroys the notification while its raise() is still running, so the raise has to keep alive
    // what it walks. The later listener is still called once, and its connection then reads as
    // ended.
    Connection destroyer = owner->connect([&] { owner.reset(); });
    Connection later = owner->connect([&] { ++laterCalls; });
    owner->raise();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(laterCalls, 1) << "the raise in progress finishes";
    EXPECT_FALSE(later.connected());
}

// Components that listen to a class-wide notification: one from its creation step for as
// long as it lives, one only while it is enabled.
struct Announcements {
    Notification<const std::string&> announced;
};

// Needs no explicit clean-up: the listener captures `this`, and the connection is a member, so it
// ends when the component is destroyed and no raise can reach a dead object.
class LifelongListener : public Component {
public:
    std::vector<std::string>* heard = nullptr;

protected:
    void onCreate() override {
        connection_ = classWide<Announcements>().announced.connect(
            [this](const std::string& text) { heard->push_back("lifelong " + text); });
    }

private:
    Connection connection_;
};

// Connects anew at each enabling. Dropping the connection in onDisable is what keeps it silent,
// since a raise calls whatever is connected, whether or not the component is enabled.
class EnabledListener : public Component {
public:
    std::vector<std::string>* heard = nullptr;

protected:
    void onEnable() override {
        connection_ = classWide<Announcements>().announced.connect(
            [this](const std::string& text) { heard->push_back("enabled " + text); });
    }
    void onDisable() override { connection_ = {}; }

private:
    Connection connection_;
};

TEST(Notification, AComponentStopsListeningWhenDestroyedAndAtWillWhileDisabled) {
    testing::TestEngine t;
    std::vector<std::string> heard;
    SceneObject& lifelongObject = t.object("Lifelong");
    // `heard` is set in the set-up function because the listener writes through it without
    // checking for null.
    t.add<LifelongListener>(lifelongObject, [&](LifelongListener& l) { l.heard = &heard; });
    auto& enabled =
        t.add<EnabledListener>(t.object("Enabled"), [&](EnabledListener& l) { l.heard = &heard; });
    // The same object the components connect to, since the engine holds one Announcements for all
    // of them.
    Notification<const std::string&>& announced = t.engine().classWide().get<Announcements>().announced;
    t.frame();

    announced.raise("one");
    enabled.setEnabled(false);
    announced.raise("two");
    enabled.setEnabled(true);
    t.world().destroy(lifelongObject.ref());
    // Lets the destruction be carried out before the third raise, which then reaches only the
    // component that was enabled again.
    t.frame();
    announced.raise("three");

    EXPECT_EQ(heard,
              (std::vector<std::string>{"lifelong one", "enabled one", "lifelong two", "enabled three"}));
}

}  // namespace
}  // namespace orbivore
