/*
 * Turns a list of command-line words into an exit code, with results on one stream and complaints
 * on the other. Options are taken out first, wherever they stand, and the words left pick a
 * command; with none left the full check runs. The full check gathers the table, scene, content
 * and mode results before it prints, so one run reports the problems of all of them. Reading one
 * cell goes through the CSV reader and then the column's kind in the catalogue, so it prints a
 * converted value and not the raw text.
 */
#include "data/catalogue/TablesTool.h"

#include <charconv>
#include <optional>
#include <ostream>

#include "data/CSVReader.h"
#include "data/catalogue/ContentCheck.h"
#include "data/catalogue/ModeCheck.h"
#include "data/catalogue/SceneCheck.h"
#include "data/catalogue/TableLint.h"

namespace hl::data {

namespace {

constexpr const char* kUsage =
    "usage: holdline-tables [--assets DIR]                        check every table file (and the scenes)\n"
    "       holdline-tables [--assets DIR] scenes                 check only the scenes against the levels\n"
    "       holdline-tables [--assets DIR] get TABLE ID COLUMN    print a cell as the game reads it\n"
    "       holdline-tables headers TABLE                         print a fresh file's first two lines\n"
    "       holdline-tables list                                  print the table names\n";

// Returns the bad-usage exit code so that a caller can write `return usage(...)`. An empty `why`
// prints the usage text alone.
int usage(std::ostream& err, const std::string& why) {
    if (!why.empty()) err << "holdline-tables: " << why << "\n";
    err << kUsage;
    return 2;
}

std::string problemCount(size_t n) { return std::to_string(n) + " problem" + (n == 1 ? "" : "s"); }

std::string sceneSummary(const SceneCheckResult& r) {
    return std::to_string(r.levels) + " levels against " + std::to_string(r.scenes) + " scenes";
}

// The scenes are checked along with the tables when the assets hold any.
int lint(const std::filesystem::path& assets, std::ostream& out, std::ostream& err, const ContentHooks& hooks) {
    const LintResult r = LintAssets(assets);
    std::error_code ec;
    // The error_code overload answers false instead of throwing when the folder is missing or
    // cannot be examined. The run then goes on with an empty scene result, which adds no problems.
    const bool withScenes = std::filesystem::is_directory(assets / "scenes", ec);
    const SceneCheckResult scenes = withScenes ? CheckScenes(assets) : SceneCheckResult{};
    const ContentCheckResult content = CheckContent(assets, hooks);
    // Each level played by its mode. Not part of the game's start-up check: a level that cannot
    // be fought is refused on its own when it is started.
    const ModeCheckResult modes = CheckLevelModes(assets);
    for (const auto& p : r.problems) err << FormatProblem(p) << "\n";
    for (const auto& p : scenes.problems) err << FormatProblem(p) << "\n";
    for (const auto& p : content.problems) err << FormatProblem(p) << "\n";
    for (const auto& p : modes.problems) err << FormatProblem(p) << "\n";
    // Warnings are printed but stay out of the sum below, so a run with warnings alone still
    // returns 0.
    for (const auto& w : content.warnings) err << FormatProblem(w) << " (warning)\n";
    const size_t problems = r.problems.size() + scenes.problems.size() + content.problems.size() + modes.problems.size();
    if (problems > 0) {
        err << "holdline-tables: " << problemCount(problems) << " in "
            << (withScenes ? assets : assets / "tables").string() << "\n";
        return 1;
    }
    out << "holdline-tables: " << r.tables << " tables, " << r.rows << " rows, " << r.columns << " columns";
    if (withScenes) out << ", " << sceneSummary(scenes);
    if (content.files > 0) out << ", " << content.files << " JSON files";
    out << " checked, no problems";
    if (!content.warnings.empty()) out << " (" << content.warnings.size() << " warnings)";
    out << "\n";
    return 0;
}

// Unlike lint, this calls CheckScenes without first testing for a scenes folder, so what a missing
// folder means is left to that check.
int lintScenes(const std::filesystem::path& assets, std::ostream& out, std::ostream& err) {
    const SceneCheckResult r = CheckScenes(assets);
    for (const auto& p : r.problems) err << FormatProblem(p) << "\n";
    if (!r.ok()) {
        err << "holdline-tables: " << problemCount(r.problems.size()) << " in " << assets.string() << "\n";
        return 1;
    }
    out << "holdline-tables: " << sceneSummary(r) << " checked, no problems\n";
    return 0;
}

}  // namespace

std::string FormatDecimal(float value) {
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float:
    // 0.1f gives 0.1, not 0.100000001. It adds no terminating zero, so the string is built up to
    // the returned end pointer.
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "?";
    return std::string(buf, p);
}

std::optional<std::string> ReadCellAsGame(const std::filesystem::path& assetsDir, const TableSpec& table,
                                          const std::string& id, const std::string& column) {
    CSVReader reader;
    // A missing file is an empty table to the game: every read gives "-1".
    if (auto text = ReadWholeFile(assetsDir / "tables" / (table.name + ".csv"))) {
        reader.ReadText(*text);
        reader.RefreshDataDic();
    }
    const auto cell = reader.getViewById(id, column);
    if (!cell) return std::string("(absent)");
    // Has to come before the switch: a vector column holding "-1" prints "-1" here, while the
    // vector branch would turn it into 0|0|0.
    if (*cell == "-1") return std::string("-1");
    const ColumnSpec* desc = table.column(column);
    // A column that the row has but the catalogue does not describe is printed as it stands.
    const ColumnKind kind = desc ? desc->kind : ColumnKind::Text;
    switch (kind) {
        case ColumnKind::Integer:
        case ColumnKind::WholeDecimal: {
            // The integer accessor reads anything unconvertible as -1.
            return std::to_string(ParseInt(*cell).value_or(-1));
        }
        case ColumnKind::Decimal: return FormatDecimal(ParseFloat(*cell).value_or(-1.0f));
        case ColumnKind::Text:
        case ColumnKind::List: return std::string(*cell);
        case ColumnKind::Vector: {
            const auto pieces = reader.getArrayById(id, column).value_or(std::vector<std::string>{});
            // The pieces are counted before they are converted, so two unreadable pieces give
            // 0|0|0, while three pieces with one unreadable give nullopt.
            if (pieces.size() != 3) return std::string("0|0|0");
            std::string out;
            for (const auto& piece : pieces) {
                const auto v = ParseFloat(piece);
                if (!v) return std::nullopt;
                if (!out.empty()) out += '|';
                out += FormatDecimal(*v);
            }
            return out;
        }
    }
    return std::string(*cell);
}

int RunTablesTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const ContentHooks& hooks) {
    std::filesystem::path assets =
#ifdef HOLDLINE_ASSETS_DIR
        HOLDLINE_ASSETS_DIR;
#else
        "assets";
#endif
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--assets") {
            // An empty folder name is refused like a missing one, since an empty path would have
            // the tables looked up below the current directory.
            if (i + 1 >= args.size() || args[i + 1].empty()) return usage(err, "--assets needs a folder");
            // The increment steps over the folder so that the loop does not take it for a command.
            // If the option is given twice, the last folder wins.
            assets = args[++i];
        } else if (a == "-h" || a == "--help") {
            out << kUsage;
            return 0;
        } else if (a.starts_with("-")) {
            return usage(err, "unknown option " + a);
        } else {
            rest.push_back(a);
        }
    }
    const Catalogue& cat = Catalogue::Game();
    if (rest.empty()) return lint(assets, out, err, hooks);

    const std::string& cmd = rest[0];
    if (cmd == "scenes" && rest.size() == 1) return lintScenes(assets, out, err);
    if (cmd == "list" && rest.size() == 1) {
        for (const auto& t : cat.tables()) out << t.name << "\n";
        return 0;
    }
    if (cmd == "headers" && rest.size() == 2) {
        const TableSpec* t = cat.find(rest[1]);
        if (!t) return usage(err, "no table named " + rest[1]);
        out << t->description << "\n" << HeaderLine(*t) << "\n";
        return 0;
    }
    if (cmd == "get" && rest.size() == 4) {
        const TableSpec* t = cat.find(rest[1]);
        if (!t) return usage(err, "no table named " + rest[1]);
        const auto cell = ReadCellAsGame(assets, *t, rest[2], rest[3]);
        if (!cell) {
            err << "holdline-tables: " << t->name << " " << rest[2] << " " << rest[3]
                << ": not three decimals; the game fails to read this cell\n";
            return 1;
        }
        out << *cell << "\n";
        return 0;
    }
    // The branches above demand exact word counts, so a known command that gets here has too few
    // or too many: `get` with just a table and an id makes three words, not four.
    if (cmd == "list" || cmd == "headers" || cmd == "get" || cmd == "scenes") return usage(err, "wrong arguments for " + cmd);
    return usage(err, "unknown command " + cmd);
}

}  // namespace hl::data
