/*
 * Compares the row counts already held in `result` with the least the ranking needs and appends a
 * problem for each shortfall, so the counts must be filled in first.
 */
#include "data/catalogue/RankingCheck.h"

#include <string>

namespace hl::data {

void CheckRankingRows(const std::filesystem::path& tablesDir, LintResult& result) {
    struct Need {
        const char* table;
        int rows;
        const char* why;
    };
    static constexpr Need kNeeds[] = {
        {"ranking_list", kMinRankingBands, "the five rivals' bands and the last band every score falls into"},
        {"name", kMinNameRows, "names are drawn from rows 1 to (count - 2)"},
    };
    for (const Need& need : kNeeds)
        for (const TableCount& count : result.counts) {
            // Five rows of `ranking_list` are reported, six pass; a table with no entry in the
            // counts gets no message.
            if (!count.table || count.table->name != need.table || count.rows >= need.rows) continue;
            result.problems.push_back({(tablesDir / (std::string(need.table) + ".csv")).string(), 0,
                                       "needs at least " + std::to_string(need.rows) + " rows (" + need.why +
                                           "), has " + std::to_string(count.rows)});
        }
}

}  // namespace hl::data
