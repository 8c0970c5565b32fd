#pragma once
// Checks the shipped table files against the catalogue before the game ever reads them.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/catalogue/Catalogue.h"

namespace hl::data {

struct LintProblem {
    std::string file;  // as found below the assets folder given, e.g. "assets/tables/enemy.csv"
    int line = 0;      // 1-based physical line; 0 for the file as a whole
    std::string message;
};

// "file:line: message", or "file: message" for a problem of the whole file.
std::string FormatProblem(const LintProblem& problem);

struct TableCount {
    const TableSpec* table = nullptr;
    int rows = 0;  // data rows as the reader counts them
};

struct LintResult {
    std::vector<LintProblem> problems;
    std::vector<TableCount> counts;  // one per table file found, in catalogue order
    int tables = 0;                  // table files read
    int rows = 0;
    int columns = 0;  // catalogued columns found in the headers and checked

    bool ok() const { return problems.empty(); }
};

// One table's text; `file` labels the problems.
void LintTableText(const TableSpec& table, std::string_view text, const std::string& file, LintResult& result);

// Every table of the catalogue under `assetsDir`/tables, and no stray .csv files there.
LintResult LintAssets(const std::filesystem::path& assetsDir, const Catalogue& catalogue = Catalogue::Game());

// A check of asset files beyond the tables (the loaders above this folder register theirs); run
// by LintAssets after the tables, adding its problems to the result.
using AssetCheck = std::function<void(const std::filesystem::path& assetsDir, LintResult& result)>;
void RegisterAssetCheck(AssetCheck check);
std::vector<AssetCheck>& assetChecks();

// A loader's message for `source` ("scenes/X.json") as a problem of `file`: the loader's
// "source:line:col: " or "source: " lead becomes the problem's file and line.
LintProblem ProblemFromError(const std::string& file, const std::string& source, const std::string& error);

// A whole file as bytes; nullopt when it cannot be opened or is bigger than an asset may be.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Whether a non-empty cell holds a value of that kind; the reason when it does not.
std::string CheckCell(ColumnKind kind, std::string_view cell);

}  // namespace hl::data
