// Table parsing against libcsv on the same bytes, and the by-id cell lookup.
#include <benchmark/benchmark.h>
#include <csv.h>

#include <string>
#include <vector>

#include "data/CSVReader.h"
#include "platform/Random.h"

namespace {

// Counts the ID column too, so the others run from col_1 to col_19.
constexpr int kColumns = 20;

// A table shaped like the game's: ids, integers, decimals, names, '|' lists and some quoted
// texts with commas in them.
std::string makeTable(size_t bytes) {
    {
        // The seed is fixed, so a given size yields the same text in each run and timings stay
        // comparable.
        hl::Random rng(7);
        // A description line comes first and the header second, because the reader takes its
        // column names from the second line.
        std::string t = "generated table for the parse benchmark\n";
        t += "ID";
        for (int c = 1; c < kColumns; ++c) t += ",col_" + std::to_string(c);
        t += "\n";
        // The size is tested before a row is added, so the text ends on a whole row and may run
        // past bytes by less than one row. Ids rise by one from 100000 with no gaps.
        for (int id = 100000; t.size() < bytes; ++id) {
            t += std::to_string(id);
            for (int c = 1; c < kColumns; ++c) {
                t += ',';
                // The column number modulo 5 picks the kind of cell: col_5, col_10 and col_15 are
                // integers, and BM_GetIntById relies on that for col_5.
                switch (c % 5) {
                    case 0: t += std::to_string(rng.Range(0, 100000)); break;
                    case 1: t += std::to_string(rng.Range(0, 1000)) + "." + std::to_string(rng.Range(0, 100)); break;
                    case 2: t += "name_" + std::to_string(rng.Range(0, 500)); break;
                    case 3:
                        t += std::to_string(rng.Range(0, 9)) + "|" + std::to_string(rng.Range(0, 9)) + "|" +
                             std::to_string(rng.Range(0, 9));
                        break;
                    default:
                        // The comma sits inside quotes, so a parser that ignored quoting would
                        // find an extra field in such a row.
                        if (rng.Range(0, 4) == 0)
                            t += "\"a text, with a comma\"";
                        else
                            t += "-1";
                }
            }
            t += "\n";
        }
        return t;
    }
}

// ~10 MB, far beyond any shipped table, for parse throughput.
const std::string& bigTable() {
    // Built at the first call and then shared. The benchmarks fetch it before their loops, so
    // generating it is not timed.
    static const std::string text = makeTable(10u * 1024 * 1024);
    return text;
}

// Each pass parses into a new reader, so no rows are carried over; building and destroying that
// reader is part of the time.
void BM_ReaderParse(benchmark::State& state) {
    const std::string& text = bigTable();
    for (auto _ : state) {
        hl::data::CSVReader table;
        table.ReadText(text);
        benchmark::DoNotOptimize(table.num());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReaderParse)->Unit(benchmark::kMillisecond);

// The same work as BM_ReaderParse plus RefreshDataDic, so the gap between the two results is the
// cost of the id index.
void BM_ReaderParseAndIndex(benchmark::State& state) {
    const std::string& text = bigTable();
    for (auto _ : state) {
        hl::data::CSVReader table;
        table.ReadText(text);
        table.RefreshDataDic();
        benchmark::DoNotOptimize(table.Datadic().size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReaderParseAndIndex)->Unit(benchmark::kMillisecond);

struct CsvCounts {
    size_t fields = 0;
    size_t bytes = 0;
    size_t rows = 0;
};

// libcsv calls this for each field it completes. Only counts are kept and no cell is stored, so
// the libcsv figure is for parsing without building a table.
void onField(void* data, size_t len, void* out) {
    auto* counts = static_cast<CsvCounts*>(out);
    ++counts->fields;
    counts->bytes += len;
    benchmark::DoNotOptimize(data);
}
void onRow(int, void* out) { ++static_cast<CsvCounts*>(out)->rows; }

void BM_LibcsvParse(benchmark::State& state) {
    const std::string& text = bigTable();
    for (auto _ : state) {
        csv_parser parser;
        csv_init(&parser, 0);
        CsvCounts counts;
        csv_parse(&parser, text.data(), text.size(), onField, onRow, &counts);
        // Ends the parse, handing over a last field or row that no newline closed. It needs the
        // same callbacks and counter as csv_parse, and must come before csv_free.
        csv_fini(&parser, onField, onRow, &counts);
        csv_free(&parser);
        benchmark::DoNotOptimize(counts);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LibcsvParse)->Unit(benchmark::kMillisecond);

struct Lookup {
    std::string id;
    std::string column;
};

// Lookups on a table of the given size: ids and columns drawn at random, fixed in advance.
struct LookupSetup {
    hl::data::CSVReader table;
    std::vector<Lookup> keys;

    // The table must be read before the keys are drawn, since the row count bounds the ids. An
    // offset of 5 gives id 100005, the sixth row.
    explicit LookupSetup(const std::string& text) {
        table.ReadText(text);
        table.RefreshDataDic();
        hl::Random rng(11);
        for (int i = 0; i < 4096; ++i)
            keys.push_back({std::to_string(100000 + rng.Range(0, table.num())),
                            "col_" + std::to_string(rng.Range(1, kColumns))});
    }
};

// A game-sized table (a few hundred rows, like enemy or wpn_up) and the 10 MB one.
const LookupSetup& lookupSetup(int64_t which) {
    // The first call builds both tables, whichever is asked for, so the first lookup benchmark has
    // a long setup before its timed loop.
    static const LookupSetup small(makeTable(64 * 1024));
    static const LookupSetup big(bigTable());
    return which == 0 ? small : big;
}

void BM_GetViewById(benchmark::State& state) {
    const LookupSetup& s = lookupSetup(state.range(0));
    state.counters["rows"] = s.table.num();
    size_t i = 0;
    for (auto _ : state) {
        // There are 4096 keys, a power of two, so the mask wraps the index: 4096 goes back to key
        // 0 without a division in the timed code.
        const Lookup& k = s.keys[i++ & 4095];
        benchmark::DoNotOptimize(s.table.getViewById(k.id, k.column));
    }
}
BENCHMARK(BM_GetViewById)->Arg(0)->Arg(1);

// Only the id varies here. The column is fixed to one that holds integers, so the time covers a
// lookup and a number conversion.
void BM_GetIntById(benchmark::State& state) {
    const LookupSetup& s = lookupSetup(state.range(0));
    size_t i = 0;
    for (auto _ : state) {
        const Lookup& k = s.keys[i++ & 4095];
        benchmark::DoNotOptimize(s.table.getIntById(k.id, "col_5"));
    }
}
BENCHMARK(BM_GetIntById)->Arg(0)->Arg(1);

}  // namespace
