// Loading every table a battle opens, from a fresh process state: what each battle start pays
// for its data.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "battle/bot/BattleSim.h"
#include "data/tables/Tables.h"
#include "platform/ProcessState.h"

namespace {

struct TableEntry {
    bool (*loaded)();
    void (*load)();
};

const std::vector<TableEntry>& allTables() {
#define HL_TABLE_ENTRY(T) {&hl::data::T::IsLoaded, [] { (void)hl::data::T::Instance(); }},
    static const std::vector<TableEntry> all = {HL_DATA_TABLES(HL_TABLE_ENTRY)};
#undef HL_TABLE_ENTRY
    return all;
}

// The tables open once a level-10 battle has played a few seconds.
std::vector<const TableEntry*> battleTables() {
    hl::sim::SimOptions options;
    options.level = 10;
    options.assets = HOLDLINE_ASSETS_DIR;
    hl::sim::BattleSession session(options);
    std::vector<const TableEntry*> out;
    if (!session.Start(nullptr)) return out;
    for (int i = 0; i < 60 * 5 && session.Step(); ++i) {
    }
    for (const TableEntry& t : allTables())
        if (t.loaded()) out.push_back(&t);
    return out;
}

void BM_BattleTableLoad(benchmark::State& state) {
    const std::vector<const TableEntry*> tables = battleTables();
    if (tables.empty()) {
        state.SkipWithError("the battle opened no table");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        hl::resetProcessState();
        state.ResumeTiming();
        for (const TableEntry* t : tables) t->load();
    }
    state.counters["tables"] = static_cast<double>(tables.size());
}
BENCHMARK(BM_BattleTableLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
