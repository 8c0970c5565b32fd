/*
 * Resolves a table name to its reader through two maps: a fixed one from name to accessor
 * function, built from the table list, and a cache of earlier answers. A lookup tries the cache
 * first; only a miss goes to the fixed map and may load the table.
 */
#include "data/tables/ConfigManager.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "data/tables/LoadOnce.h"
#include "data/tables/Tables.h"

namespace hl::data {
namespace {

using InstanceFn = CSVReader& (*)();

const std::unordered_map<std::string_view, InstanceFn>& instanceByName() {
    static const std::unordered_map<std::string_view, InstanceFn> map = {
#define HL_TABLE_ENTRY(T) {T::TableName, []() -> CSVReader& { return T::Instance(); }},
        HL_DATA_TABLES(HL_TABLE_ENTRY)
#undef HL_TABLE_ENTRY
    };
    return map;
}

struct CsvCache {
    std::mutex mutex;
    std::unordered_map<std::string, CSVReader*, StringHash, std::equal_to<>> csvCache;
};

// Kept in LoadOnce, so a process reset drops the cached pointers as well as the tables they point
// to.
CsvCache& cache() {
    return LoadOnce<CsvCache>::Get([] { return std::make_unique<CsvCache>(); });
}

}  // namespace

CSVReader* ConfigManager::GetCsvData(std::string_view name) {
    CsvCache& c = cache();
    std::lock_guard lock(c.mutex);
    if (const auto it = c.csvCache.find(name); it != c.csvCache.end()) return it->second;
    CSVReader* answer = nullptr;
    // Instance() runs with the cache mutex held, so a first load makes other lookups wait, and
    // loading must not call back into GetCsvData, which would lock the mutex twice.
    if (const auto fn = instanceByName().find(name); fn != instanceByName().end()) answer = &fn->second();
    c.csvCache.emplace(std::string(name), answer);
    return answer;
}

std::optional<CSVReader*> ConfigManager::CachedCsvData(std::string_view name) {
    CsvCache& c = cache();
    std::lock_guard lock(c.mutex);
    const auto it = c.csvCache.find(name);
    if (it == c.csvCache.end()) return std::nullopt;
    return it->second;
}

const std::vector<std::string_view>& ConfigManager::TableNames() {
    static const std::vector<std::string_view> names = {
#define HL_TABLE_NAME(T) T::TableName,
        HL_DATA_TABLES(HL_TABLE_NAME)
#undef HL_TABLE_NAME
    };
    return names;
}

}  // namespace hl::data
