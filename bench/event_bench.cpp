// Dispatch cost of the event bus: one send to 1 and to 10 listeners, and an ask.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/EventBus.h"

namespace {

struct Target {
    int hp = 100;
};
using Hit = hl::Event<"BenchHit", void(Target&, int)>;
using Count = hl::Query<"BenchCount", int(int)>;

// The argument is the number of listeners. They all get the same Target by reference, so with 10
// of them one send takes 10 off hp.
void BM_EventSend(benchmark::State& state) {
    hl::EventBus bus;
    // Kept in scope through the timed loop, so the subscriptions outlast the sends.
    std::vector<hl::Subscription> subs;
    for (int i = 0; i < state.range(0); ++i) {
        subs.push_back(bus.listen<Hit>([](Target& t, int d) { t.hp -= d; }));
    }
    Target t;
    for (auto _ : state) {
        bus.send<Hit>(t, 1);
        benchmark::DoNotOptimize(t.hp);
    }
}
BENCHMARK(BM_EventSend)->Arg(1)->Arg(10)->Unit(benchmark::kNanosecond);

// The baseline for BM_EventSend: nothing listens on this bus, so hp stays at 100.
void BM_EventSendNoListener(benchmark::State& state) {
    hl::EventBus bus;
    Target t;
    for (auto _ : state) {
        bus.send<Hit>(t, 1);
        benchmark::DoNotOptimize(t.hp);
    }
}
BENCHMARK(BM_EventSendNoListener)->Unit(benchmark::kNanosecond);

// One listener answers each ask, giving 1 for type 0.
void BM_QueryAsk(benchmark::State& state) {
    hl::EventBus bus;
    auto s = bus.listen<Count>([](int type) { return type + 1; });
    int type = 0;
    for (auto _ : state) {
        auto n = bus.ask<Count>(type);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_QueryAsk)->Unit(benchmark::kNanosecond);

}  // namespace
