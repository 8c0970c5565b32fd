#pragma once
// Row counts the endless ranking relies on: its five rivals come from bands 1-5 and every score
// falls into a last band, so `ranking_list` needs six rows; names are drawn from rows 1 to
// (count - 2) of `name`, so it needs three.
#include <filesystem>

#include "data/catalogue/TableLint.h"

namespace hl::data {

inline constexpr int kMinRankingBands = 6;
inline constexpr int kMinNameRows = 3;

// Adds a problem to `result` for each of those tables found with too few rows.
void CheckRankingRows(const std::filesystem::path& tablesDir, LintResult& result);

}  // namespace hl::data
