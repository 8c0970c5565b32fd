/*
 * Compares table texts with their catalogue specs and gathers problems and counts in one shared
 * LintResult. LintAssets walks the catalogue, reads each file and passes its text to a fresh
 * TableChecker, which settles the header first because the row checks depend on its column
 * positions. After the tables come the ranking check, the search for stray files and the
 * registered checks, which append to the same result. Problems are collected rather than thrown,
 * so one bad table does not stop the next.
 */
#include "data/catalogue/TableLint.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "data/CSVReader.h"
#include "data/catalogue/RankingCheck.h"
#include "platform/Resources.h"

namespace hl::data {

namespace {

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Empty pieces are kept, so "1||3" gives three pieces with an empty middle, and an empty cell
// gives one empty piece.
std::vector<std::string_view> splitBars(std::string_view cell) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= cell.size(); ++i) {
        if (i == cell.size() || cell[i] == '|') {
            pieces.push_back(cell.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

// Checks one table text. It keeps references to the spec, the file name and the result, so these
// must outlive it, and its header and id state builds up, so each text needs its own checker.
class TableChecker {
public:
    TableChecker(const TableSpec& t, const std::string& file, LintResult& r) : t_(t), file_(file), r_(r) {}

    void run(std::string_view text) {
        const auto lines = SplitLines(text);
        if (lines.size() < 2) {
            report(1, "no header line: the game reads this table as empty");
            finish(0);
            return;
        }
        const auto header = SplitFields(lines[1]);
        if (std::all_of(header.begin(), header.end(), [](std::string_view f) { return f.empty(); })) {
            report(2, "empty header line");
            finish(0);
            return;
        }
        checkHeader(header);
        int rows = 0;
        // A skipped line does not raise the row count, so a blank line between ids 1 and 2 still
        // leaves 2 as the next expected id.
        for (size_t i = 2; i < lines.size(); ++i)
            if (checkRow(static_cast<int>(i) + 1, SplitFields(lines[i]), rows + 1)) ++rows;
        finish(rows);
    }

private:
    void report(int line, std::string message) { r_.problems.push_back({file_, line, std::move(message)}); }

    // The result keeps a pointer to the spec, so the catalogue must live as long as the result is
    // used.
    void finish(int rows) {
        r_.counts.push_back({&t_, rows});
        r_.rows += rows;
        ++r_.tables;
    }

    // Fills header_, index_ and checked_, which checkRow and checkCounts read.
    void checkHeader(const std::vector<std::string_view>& fields) {
        header_.assign(fields.begin(), fields.end());
        for (size_t j = 0; j < header_.size(); ++j) {
            // The row keeps the last column of a name, so that is the one checked.
            auto [it, fresh] = index_.emplace(header_[j], j);
            if (!fresh) {
                report(2, "column " + header_[j] + " appears twice; rows keep the later one");
                // For the header ID,HP,HP the index ends at position 2 for HP, the column the rows
                // keep.
                it->second = j;
            }
        }
        if (header_.front() != t_.idColumn)
            report(2, "first column is " + inQuotes(header_.front()) + "; the id column is " + t_.idColumn);
        for (const auto& c : t_.columns) {
            if (index_.count(c.name))
                ++r_.columns;
            else
                report(2, "missing column " + c.name + " (" + std::string(KindName(c.kind)) + ")");
        }
        // Header columns the catalogue does not know get no cell check.
        for (const auto& [name, j] : index_) {
            const ColumnSpec* desc = t_.column(name);
            if (desc) checked_.push_back({j, desc});
        }
        // The hash map has no useful order. Sorting by position makes reports run left to right
        // and lets checkRow name the leftmost missing column.
        std::sort(checked_.begin(), checked_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    // False when the reader skips the line.
    bool checkRow(int line, const std::vector<std::string_view>& fields, int rowNumber) {
        const std::string_view id = fields.front();
        // A wholly empty line is skipped without a report; one with other cells filled is
        // reported, since its data would be lost.
        if (id.empty()) {
            if (std::any_of(fields.begin(), fields.end(), [](std::string_view f) { return !f.empty(); }))
                report(line, "row without an id: the game skips it");
            return false;
        }
        // Reports at most one control byte per field, the first. The unsigned cast matters: where
        // char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control bytes.
        // Tabs are allowed.
        for (size_t j = 0; j < fields.size(); ++j) {
            const auto bad = std::find_if(fields[j].begin(), fields[j].end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x20 && c != '\t';
            });
            if (bad == fields[j].end()) continue;
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02x", static_cast<unsigned>(static_cast<unsigned char>(*bad)));
            report(line, (j == 0 ? std::string("id") : "column " + (j < header_.size() ? header_[j] : std::to_string(j + 1))) +
                             " holds the control byte " + hex + ": no id or value the game matches can hold it");
        }
        // The id is known to be non-empty here, which front and back require.
        if (isBlank(id.front()) || isBlank(id.back()))
            report(line, "id " + inQuotes(id) + " has blanks around it; ids match exactly");
        // emplace leaves the first entry in place, so a third copy also points to the first line.
        // A duplicate still counts as a row.
        if (auto [it, fresh] = ids_.emplace(std::string(id), line); !fresh)
            report(line, "duplicate id " + inQuotes(id) + " (first on line " + std::to_string(it->second) + ")");
        // Only the first break is reported, as one gap shifts all that follows: ids 1, 2, 4, 5
        // give one problem, at 4 where 3 was expected. The comparison is by text, so "01" does not
        // match 1.
        if (t_.sequentialIds && !sequenceBroken_ && id != std::to_string(rowNumber)) {
            sequenceBroken_ = true;
            report(line, "id " + inQuotes(id) + " where " + std::to_string(rowNumber) +
                             " was expected: the game reads ids 1 to the row count");
        }

        // Surplus empty fields, as from trailing commas, are accepted. The size test must come
        // first, or the iterator offset could pass the end of the row.
        if (fields.size() > header_.size() &&
            std::any_of(fields.begin() + static_cast<long>(header_.size()), fields.end(),
                        [](std::string_view f) { return !f.empty(); }))
            report(line, "row has " + std::to_string(fields.size()) + " fields, the header " +
                             std::to_string(header_.size()) + " (an unquoted comma?)");
        // A short row gets one report, not one for each column it lacks.
        bool shortReported = false;
        for (const auto& [j, desc] : checked_) {
            if (j >= fields.size()) {
                if (!shortReported)
                    report(line, "row ends before column " + desc->name + " (the game finds no cell there)");
                shortReported = true;
                continue;
            }
            // An empty cell is accepted for any kind, and CheckCell expects a non-empty one.
            if (fields[j].empty()) continue;
            if (std::string why = CheckCell(desc->kind, fields[j]); !why.empty())
                report(line, "column " + desc->name + ": " + why);
        }
        checkCounts(line, fields);
        return true;
    }

    // A row that says how many entries it has must have the columns for them.
    void checkCounts(int line, const std::vector<std::string_view>& fields) {
        // A count that is absent or not an integer is passed over here, and a count of zero or
        // less needs no columns.
        for (const auto& fam : t_.counted) {
            const auto at = index_.find(fam.countColumn);
            if (at == index_.end() || at->second >= fields.size()) continue;
            const auto count = ParseInt(fields[at->second]);
            if (!count) continue;
            // With a count of 3 and columns for entries 1 and 2 only, the first column missing for
            // entry 3 is reported.
            for (int k = 1; k <= *count; ++k) {
                for (const auto& pattern : fam.patterns) {
                    const std::string col = FamilyColumn(pattern, k);
                    if (index_.count(col)) continue;
                    report(line, fam.countColumn + " " + std::to_string(*count) + " needs column " + col +
                                     ", which the header lacks");
                    // Ends the check for the whole row, later families included, so a row yields
                    // at most one such problem.
                    return;
                }
            }
        }
    }

    const TableSpec& t_;
    const std::string& file_;
    LintResult& r_;
    std::vector<std::string> header_;
    // Column name to its position in the row, the later one for a repeated name.
    std::unordered_map<std::string, size_t> index_;
    // Positions and specs of the catalogued columns found in the header, in ascending position.
    std::vector<std::pair<size_t, const ColumnSpec*>> checked_;
    // Each id with the line it first appeared on.
    std::unordered_map<std::string, int> ids_;
    bool sequenceBroken_ = false;
};

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    // The game reads nothing bigger (see Resources), so neither does the check.
    std::error_code ec;
    // The error code is tested before the size, which means nothing when the call fails. A file of
    // exactly the limit is still read.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > Resources::kMaxFileBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // Moving the stream lets str hand over its buffer instead of copying it.
    return std::move(ss).str();
}

LintProblem ProblemFromError(const std::string& file, const std::string& source, const std::string& error) {
    LintProblem p{file, 0, error};
    if (!error.starts_with(source + ":")) return p;
    std::string_view rest = std::string_view(error).substr(source.size() + 1);
    if (rest.starts_with(' ')) {
        p.message = std::string(rest.substr(1));
        return p;
    }
    int line = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), line);
    const auto colon = rest.find(": ");
    // The number must end at or before the first ": ", so digits from the message itself are not
    // taken for a line.
    if (ec == std::errc() && colon != std::string_view::npos && end <= rest.data() + colon) {
        p.line = line;
        p.message = std::string(rest.substr(colon + 2));
    }
    return p;
}

std::string FormatProblem(const LintProblem& p) {
    if (p.line <= 0) return p.file + ": " + p.message;
    return p.file + ":" + std::to_string(p.line) + ": " + p.message;
}

std::string CheckCell(ColumnKind kind, std::string_view cell) {
    switch (kind) {
        case ColumnKind::Integer:
            if (!ParseInt(cell)) return inQuotes(cell) + " is not an integer";
            return {};
        case ColumnKind::Decimal:
            if (!ParseFloat(cell)) return inQuotes(cell) + " is not a decimal";
            return {};
        // Uses the same test as Integer; only the wording of the reason differs.
        case ColumnKind::WholeDecimal:
            if (!ParseInt(cell)) return inQuotes(cell) + " is not a whole number";
            return {};
        case ColumnKind::Vector: {
            // Both conditions count: "1|2" fails for having two pieces, and "1|x|3" because its
            // middle is not a decimal.
            const auto pieces = splitBars(cell);
            const bool ok = pieces.size() == 3 &&
                            std::all_of(pieces.begin(), pieces.end(), [](std::string_view p) { return ParseFloat(p).has_value(); });
            if (!ok) return inQuotes(cell) + " is not three decimals separated by '|'";
            return {};
        }
        // Free text and lists are not examined, so any content passes.
        case ColumnKind::Text:
        case ColumnKind::List:
            return {};
    }
    return {};
}

void LintTableText(const TableSpec& table, std::string_view text, const std::string& file, LintResult& result) {
    TableChecker(table, file, result).run(text);
}

// Problems follow the order of the steps, with tables in catalogue order.
LintResult LintAssets(const std::filesystem::path& assetsDir, const Catalogue& catalogue) {
    LintResult result;
    const auto dir = assetsDir / "tables";
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        result.problems.push_back({dir.string(), 0, "no tables folder"});
        // Without the folder nothing else runs, including the registered checks.
        return result;
    }
    for (const auto& table : catalogue.tables()) {
        const auto path = dir / (table.name + ".csv");
        const std::string file = path.string();
        // A missing or unreadable file adds a problem but no entry in counts.
        if (!std::filesystem::is_regular_file(path, ec)) {
            result.problems.push_back({file, 0, "missing table file"});
            continue;
        }
        const auto text = ReadWholeFile(path);
        if (!text) {
            // ReadWholeFile does not say why it failed, so the size is asked for again to tell an
            // oversized file from an unreadable one.
            const auto size = std::filesystem::file_size(path, ec);
            result.problems.push_back({file, 0, !ec && size > Resources::kMaxFileBytes
                                                    ? std::to_string(size) + " bytes, more than the " +
                                                          std::to_string(Resources::kMaxFileBytes) + " a file may hold"
                                                    : "cannot be read"});
            continue;
        }
        LintTableText(table, *text, file, result);
    }
    CheckRankingRows(dir, result);
    // A file the game never asks for is most likely a misspelt table name.
    std::set<std::filesystem::path> strays;
    // Directory order is unspecified; the set sorts the paths so that reports come out the same on
    // each run.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".csv") continue;
        if (!catalogue.find(entry.path().stem().string())) strays.insert(entry.path());
    }
    for (const auto& p : strays) result.problems.push_back({p.string(), 0, "not a table the game reads"});
    // A check must not register another while it runs, since growing the vector would invalidate
    // this loop.
    for (const AssetCheck& check : assetChecks()) check(assetsDir, result);
    return result;
}

// The list is a local static, built on first use, so files can register checks during static
// initialisation in any order.
std::vector<AssetCheck>& assetChecks() {
    static std::vector<AssetCheck> checks;
    return checks;
}

// Checks run in the order they were registered, and one registered twice runs twice.
void RegisterAssetCheck(AssetCheck check) { assetChecks().push_back(std::move(check)); }

}  // namespace hl::data
