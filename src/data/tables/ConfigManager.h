#pragma once
// Tables looked up by a computed name ("level_" + number, "sign_in_" + days in the month).
#include <optional>
#include <string_view>
#include <vector>

#include "data/CSVReader.h"

namespace hl::data {

class ConfigManager {
public:
    // The table of that name, loaded on first use; nullptr when no table has that name.
    // Answers (nullptr included) are cached, so a name is searched for once.
    static CSVReader* GetCsvData(std::string_view name);
    // What the cache holds: nothing before the first lookup of the name, nullptr for a cached none.
    static std::optional<CSVReader*> CachedCsvData(std::string_view name);
    // Every table with a reader class, in list order.
    static const std::vector<std::string_view>& TableNames();
};

}  // namespace hl::data
