/*
 * Loads one table through the game's CSV reader and separately notes the line of each id. A file
 * that cannot be read gives a table with `present` false.
 */
#include "data/catalogue/TableFile.h"

#include "data/catalogue/TableLint.h"

namespace hl::data {

std::unique_ptr<TableFile> LoadTableFile(const std::filesystem::path& assets, const std::string& name) {
    auto t = std::make_unique<TableFile>();
    const auto path = assets / "tables" / (name + ".csv");
    t->file = path.string();
    const auto text = ReadWholeFile(path);
    if (!text) return t;
    t->present = true;
    t->reader.ReadText(*text);
    t->reader.RefreshDataDic();
    const auto lines = SplitLines(*text);
    for (size_t i = 2; i < lines.size(); ++i) {
        const auto fields = SplitFields(lines[i]);
        if (!fields.empty() && !fields.front().empty())
            t->lines.emplace(std::string(fields.front()), static_cast<int>(i) + 1);
    }
    return t;
}

}  // namespace hl::data
