/*
 * Turns the rows of PREFEB_CONFIG into preload entries and hands them to the pool.
 */
#include "arena/PoolPreload.h"

namespace hl {

std::vector<PoolPreloadEntry> ReadPrefebConfig(const data::CSVReader& table) {
    std::vector<PoolPreloadEntry> out;
    for (int i = 0; i < table.num(); ++i) {
        PoolPreloadEntry e;
        e.name = table.get(i, "name").value_or("");
        // Later rows are still read, so the result can be shorter than the table.
        if (e.name.empty()) continue;
        e.path = table.get(i, "path").value_or("");
        e.count = table.getInt(i, "count").value_or(0);
        out.push_back(std::move(e));
    }
    return out;
}

int PreloadPrefebConfig(SpawnPool& pool) {
    const data::CSVReader table("PREFEB_CONFIG");
    return pool.Preload(ReadPrefebConfig(table));
}

}  // namespace hl
