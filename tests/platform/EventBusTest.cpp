/*
 * Checks a typed event bus whose channels are set apart by name and signature together. Listening
 * returns a Subscription that owns the registration, sending calls the channel's listeners in the
 * order they registered, and asking returns the first answer given. The tests keep subscriptions
 * in local variables because dropping one unregisters its callback. The later tests change the
 * listener list, or destroy the bus itself, from inside a running send, and the last one goes
 * through the process-wide bus and its reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/EventBus.h"
#include "platform/ProcessState.h"

using namespace hl;

namespace {

struct Enemy {
    int hp = 0;
};

using Dead = Event<"Dead", void()>;
using DeadEnemy = Event<"Dead", void(Enemy&)>;
using Score = Event<"Score", void(int, float, std::string)>;
using Ping = Event<"Ping", void(int)>;
using AskCount = Query<"Count", int(int)>;
using AskName = Query<"Name", std::string()>;

// Both channels carry the text "Dead", so a lookup by name alone would call the wrong listener
// here, with a payload it does not take.
TEST(EventBus, SameNameOtherSignatureIsAnotherChannel) {
    EventBus bus;
    int plain = 0;
    std::vector<int> withEnemy;
    auto a = bus.listen<Dead>([&] { ++plain; });
    auto b = bus.listen<DeadEnemy>([&](Enemy& e) { withEnemy.push_back(e.hp); });

    Enemy e{7};
    bus.send<DeadEnemy>(e);
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(withEnemy, std::vector<int>{7});

    bus.send<Dead>();
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(withEnemy.size(), 1u);
}

TEST(EventBus, DeliversPayloadToEveryListenerInRegistrationOrder) {
    EventBus bus;
    std::vector<std::string> seen;
    auto a = bus.listen<Score>([&](int i, float f, const std::string& s) {
        // With 1.5f the scaled value is 15, so the pieces "a", "3", "15" and "x" join to "a315x".
        seen.push_back("a" + std::to_string(i) + std::to_string(static_cast<int>(f * 10)) + s);
    });
    auto b = bus.listen<Score>([&](int i, float, std::string s) { seen.push_back("b" + std::to_string(i) + s); });
    bus.send<Score>(3, 1.5f, "x");  // the text converts once, both listeners see it
    EXPECT_EQ(seen, (std::vector<std::string>{"a315x", "b3x"}));
}

TEST(EventBus, ListenerMayChangeAReferencePayload) {
    EventBus bus;
    auto s = bus.listen<DeadEnemy>([](Enemy& e) { e.hp = 0; });
    Enemy e{50};
    bus.send<DeadEnemy>(e);
    EXPECT_EQ(e.hp, 0);
}

TEST(EventBus, QueryAnswersFromFirstListenerThatAnswers) {
    EventBus bus;
    // With no listener at all a query gives an empty optional, not a default-built answer.
    EXPECT_EQ(bus.ask<AskCount>(1), std::nullopt);

    int laterCalls = 0;
    // A query listener may return an optional instead of the plain result type. An empty one means
    // it declines, and the question moves on to the next listener.
    auto declines = bus.listen<AskCount>([](int) -> std::optional<int> { return std::nullopt; });
    // A plain int counts as an answer: 4 * 10 = 40 ends the query, so the listener registered
    // after this one is not reached.
    auto answers = bus.listen<AskCount>([](int type) { return type * 10; });
    auto later = bus.listen<AskCount>([&](int) {
        ++laterCalls;
        return -1;
    });
    EXPECT_EQ(bus.ask<AskCount>(4), 40);
    EXPECT_EQ(laterCalls, 0);

    answers.reset();
    // With the 40 gone, the same question passes the declining listener and lands on the last one,
    // which gives -1.
    EXPECT_EQ(bus.ask<AskCount>(4), -1);

    later.reset();
    EXPECT_EQ(bus.ask<AskCount>(4), std::nullopt) << "only a declining listener is left";
}

TEST(EventBus, QueryAnswerOfClassType) {
    EventBus bus;
    auto s = bus.listen<AskName>([] { return std::string("Main Camera"); });
    EXPECT_EQ(bus.ask<AskName>(), "Main Camera");
}

TEST(EventBus, SeparateBusesAreIsolated) {
    EventBus global, target;
    int onGlobal = 0, onTarget = 0;
    auto g = global.listen<Ping>([&](int v) { onGlobal += v; });
    auto t = target.listen<Ping>([&](int v) { onTarget += v; });
    target.send<Ping>(5);
    global.send<Ping>(1);
    // If the two buses shared their listeners, both sums would come to 6.
    EXPECT_EQ(onGlobal, 1);
    EXPECT_EQ(onTarget, 5);
}

TEST(EventBus, SubscriptionUnlistensOnDestructionAndMove) {
    EventBus bus;
    int calls = 0;
    {
        auto s = bus.listen<Ping>([&](int) { ++calls; });
        bus.send<Ping>(0);
        // The move hands the registration over. The emptied source has nothing left to remove, and
        // the listener now lives until the new owner leaves this block.
        Subscription moved = std::move(s);
        EXPECT_FALSE(s.active());
        EXPECT_TRUE(moved.active());
        bus.send<Ping>(0);
    }
    bus.send<Ping>(0);
    // Three sends were made, but the third came after the block had dropped the subscription.
    EXPECT_EQ(calls, 2);

    // Assigning over a live subscription drops the old listener.
    Subscription s = bus.listen<Ping>([&](int) { calls += 100; });
    s = bus.listen<Ping>([&](int) { calls += 1000; });
    bus.send<Ping>(0);
    // The earlier 2 plus 1000. Had the overwritten listener survived, its 100 would make this
    // 1102.
    EXPECT_EQ(calls, 1002);
    EXPECT_EQ(bus.listenerCount<Ping>(), 1u);
}

TEST(EventBus, SubscriptionOutlivingTheBusIsHarmless) {
    Subscription s;
    {
        auto bus = std::make_unique<EventBus>();
        s = bus->listen<Ping>([](int) {});
        EXPECT_TRUE(s.active());
    }
    // Nobody called reset on the subscription, so it has to find out by itself that its bus is
    // gone.
    EXPECT_FALSE(s.active());
    s.reset();  // must not touch the dead bus
}

TEST(EventBus, ListenersAddedDuringSendWaitForTheNextSend) {
    EventBus bus;
    // Keeps the new subscriptions alive. Without it each temporary would unregister its listener
    // at once and the second send would find none.
    std::vector<Subscription> added;
    int lateCalls = 0;
    auto adder = bus.listen<Ping>([&](int) {
        // Enough new listeners to make the list grow while this one runs.
        for (int i = 0; i < 32; ++i) added.push_back(bus.listen<Ping>([&](int) { ++lateCalls; }));
    });
    bus.send<Ping>(0);
    // The running send works from the listeners that were there when it began.
    EXPECT_EQ(lateCalls, 0);
    // Without this the second send would register another 32 listeners.
    adder.reset();
    bus.send<Ping>(0);
    EXPECT_EQ(lateCalls, 32);
}

TEST(EventBus, ListenersRemovedDuringSendAreSkipped) {
    EventBus bus;
    std::vector<std::string> calls;
    // Declared before the first listener so that its lambda can capture it by reference; the
    // registration is assigned further down.
    Subscription second;
    auto first = bus.listen<Ping>([&](int) {
        calls.push_back("first");
        // The second listener has not had its turn in this send yet. Removal must take effect at
        // once, even though additions wait for the next send.
        second.reset();
    });
    second = bus.listen<Ping>([&](int) { calls.push_back("second"); });
    auto third = bus.listen<Ping>([&](int) { calls.push_back("third"); });
    bus.send<Ping>(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(bus.listenerCount<Ping>(), 2u);
}

TEST(EventBus, ListenerMayRemoveItselfDuringSend) {
    EventBus bus;
    int calls = 0;
    Subscription self;
    // The handle exists before the assignment, so the callback can refer to the very subscription
    // that keeps it registered.
    self = bus.listen<Ping>([&](int) {
        ++calls;
        self.reset();  // destroys nothing while it still runs
    });
    bus.send<Ping>(0);
    bus.send<Ping>(0);
    EXPECT_EQ(calls, 1);
}

TEST(EventBus, NestedSendsRunInsideTheOuterSend) {
    EventBus bus;
    std::vector<int> order;
    auto a = bus.listen<Ping>([&](int depth) {
        order.push_back(depth);
        // Depth 0 sends 1 and depth 1 sends 2 before either returns, so the first listener records
        // 0, 1, 2 before the second one has run at all.
        if (depth < 2) bus.send<Ping>(depth + 1);
    });
    Subscription b;
    b = bus.listen<Ping>([&](int depth) {
        order.push_back(100 + depth);
        if (depth == 2) b.reset();  // removed by the innermost send: outer sends skip it
    });
    bus.send<Ping>(0);
    // The innermost send reaches the second listener and records 102. It is gone when depths 1 and
    // 0 get that far, so 101 and 100 never appear.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 102}));
    EXPECT_EQ(bus.listenerCount<Ping>(), 1u);
}

TEST(EventBus, ListenerMayDestroyTheBusItIsCalledFrom) {
    auto bus = std::make_unique<EventBus>();
    int after = 0;
    // Destroys the bus while its own send is still on the stack, so the rest of that send must not
    // rely on members of the bus.
    auto killer = bus->listen<Ping>([&](int) { bus.reset(); });
    auto next = bus->listen<Ping>([&](int) { ++after; });
    bus->send<Ping>(0);
    EXPECT_EQ(bus, nullptr);
    // This differs from a listener removed by its own subscription, which is skipped: losing the
    // bus makes the subscriptions inactive but does not cut the current send short.
    EXPECT_EQ(after, 1) << "the snapshot still runs to its end";
    EXPECT_FALSE(next.active());
}

TEST(EventBus, TraceHookSeesEverySendWithItsSignature) {
    EventBus bus;
    std::vector<EventTrace> trace;
    bus.setTraceHook([&](const EventTrace& t) { trace.push_back(t); });
    auto s = bus.listen<DeadEnemy>([](Enemy&) {});
    Enemy e;
    bus.send<Dead>();
    bus.send<DeadEnemy>(e);
    (void)bus.ask<AskCount>(9);

    ASSERT_EQ(trace.size(), 3u);
    EXPECT_EQ(trace[0].name, "Dead");
    EXPECT_EQ(trace[0].signature, "void()");
    // The hook fires even when nobody listens, and reports zero listeners.
    EXPECT_EQ(trace[0].listeners, 0u);
    EXPECT_EQ(trace[1].name, "Dead");
    EXPECT_NE(trace[1].signature, trace[0].signature);
    EXPECT_NE(trace[1].signature.find("Enemy&"), std::string_view::npos) << trace[1].signature;
    // The names are equal, so the channel and the signature are what tell the two records apart.
    EXPECT_NE(trace[1].channel, trace[0].channel);
    EXPECT_EQ(trace[1].listeners, 1u);
    EXPECT_TRUE(trace[2].query);
    EXPECT_EQ(trace[2].signature, "int(int)");

    // An empty hook turns tracing off, so the next send adds no fourth record.
    bus.setTraceHook({});
    bus.send<Dead>();
    EXPECT_EQ(trace.size(), 3u);
}

TEST(EventBus, GlobalBusIsDroppedWithProcessState) {
    int calls = 0;
    auto s = EventBus::Global().listen<Ping>([&](int) { ++calls; });
    EventBus::Global().send<Ping>(0);
    resetProcessState();
    EXPECT_FALSE(s.active());
    // Asking for the global bus after the reset gives a usable one again, without the earlier
    // listener.
    EventBus::Global().send<Ping>(0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(EventBus::Global().listenerCount<Ping>(), 0u);
}

}  // namespace
