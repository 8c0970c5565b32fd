// Any bytes as a table: parsing and the accessors must neither crash nor trip a sanitizer,
// and a few facts about the result must hold.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/CSVReader.h"
#include "platform/Log.h"

namespace {

void require(bool fact) {
    if (!fact) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LogSystem::Logger::EnableLog = false;
    using namespace hl::data;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    CSVReader table;
    table.ReadText(text);
    table.RefreshDataDic();

    const auto lines = SplitLines(text);
    if (lines.size() < 2) {
        require(!table.hasHeader() && table.num() == 0);
        return 0;
    }
    require(table.keynum() == static_cast<int>(SplitFields(lines[1]).size()));
    require(table.num() <= static_cast<int>(lines.size()) - 2);

    const auto& keys = table.keys();
    const size_t columns = std::min<size_t>(keys.size(), 8);
    const int rows = std::min(table.num(), 16);
    for (int i = -1; i <= rows; ++i) {
        for (size_t c = 0; c < columns; ++c) {
            (void)table.get(i, keys[c]);
            (void)table.getInt(i, keys[c]);
            (void)table.getFloat(i, keys[c]);
        }
        if (i < 0 || i >= table.num()) continue;
        const auto id = table.DataList()[static_cast<size_t>(i)]->Find(keys[0]);
        require(id.has_value());
        // The first row with an id is the one the index holds. (A repeated first column can
        // leave the id empty, which reads as "-1".)
        if (!id->empty())
            require(table.getViewById(*id, keys[0]) == table.Datadic().at(std::string(*id))->Find(keys[0]));
        for (size_t c = 0; c < columns; ++c) {
            (void)table.getById(*id, keys[c]);
            (void)table.getIntById(*id, keys[c]);
            (void)table.getFloatById(*id, keys[c]);
            (void)table.getArrayById(*id, keys[c]);
            (void)table.GetVect3ById(*id, keys[c]);
        }
    }

    // Rows survive copies, edits and the table that made them.
    if (table.num() > 0) {
        CsvRow copy = *table.DataList()[0];
        copy.Set(keys.back(), text.substr(0, 16));
        copy.Erase(keys.front());
        require(!copy.Find(keys.front()).has_value());
        (void)copy.Cells();
    }

    // Numbers that parse print back to the same value.
    const std::string_view head = text.substr(0, 32);
    if (const auto v = ParseInt(head)) require(ParseInt(std::to_string(*v)) == v);
    (void)ParseFloat(head);
    return 0;
}
