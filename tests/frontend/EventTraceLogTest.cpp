/*
 * Sends events through the global bus and compares the text lines that an attached EventTraceLog
 * keeps of them.
 */
#include <gtest/gtest.h>

#include "frontend/shell/EventTraceLog.h"
#include "platform/EngineFixture.h"

using namespace hl;

namespace {
using Ping = Event<"Ping", void(int)>;
using Pong = Event<"Pong", void()>;
using Ask = Query<"AskIt", int()>;
using EventTraceLogTest = hl::test::EngineTest;
}  // namespace

TEST_F(EventTraceLogTest, KeepsTheLastSendsWithRunsFolded) {
    gfx::EventTraceLog trace(3);
    trace.Attach();
    auto sub = EventBus::Global().listen<Ping>([](int) {});
    EventBus::Global().send<Ping>(1);
    EventBus::Global().send<Ping>(2);
    EventBus::Global().send<Pong>();
    // The number in brackets counts listeners, not the argument: the later send of 3 still ends in
    // (1).
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"#0 Ping x2 (1)", "#0 Pong (no listener)"}));
    EventBus::Global().ask<Ask>();
    Step();
    EventBus::Global().send<Ping>(3);
    // A fourth entry pushes out the oldest, the folded Ping line. Step moves the number after #
    // from 0 to 1.
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"#0 Pong (no listener)", "#0 ask AskIt (no listener)", "#1 Ping (1)"}));
    trace.Detach();
    EventBus::Global().send<Pong>();
    EXPECT_EQ(trace.Size(), 3u);
}
