/*
 * Runs the table linter over the shipped tables, over a folder that does not exist, and over
 * temporary copies that are each damaged in one way. The damage cases form a table of small
 * functions that edit the copy and return the line where the problem should be reported. One loop
 * then checks the linter's result and the command-line tool's output against the same expectation.
 * The last tests cover input that must still pass and how rows are counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CatalogueAssets.h"
#include "data/catalogue/TableLint.h"
#include "data/catalogue/TablesTool.h"

namespace hl::data {
namespace {

using test::CatalogueAssets;

// Joins all the problems into one text, so a failed check shows what the linter found and not just
// a wrong count.
std::string describe(const LintResult& r) {
    std::string s;
    for (const auto& p : r.problems) s += FormatProblem(p) + "\n";
    return s;
}

TEST(CatalogueLint, ShippedTablesPass) {
    const LintResult r = LintAssets(HOLDLINE_ASSETS_DIR);
    EXPECT_TRUE(r.ok()) << describe(r);
    // Compares with the game's own catalogue, so the number need not change here when a table is
    // added.
    EXPECT_EQ(r.tables, static_cast<int>(Catalogue::Game().tables().size()));
}

TEST(CatalogueLint, MissingTablesFolderIsOneProblem) {
    // This path is never created. The linter has to stop at the missing folder and not report
    // every table as a missing file.
    const auto nowhere = std::filesystem::temp_directory_path() / "holdline-catalogue-no-such-assets";
    const LintResult r = LintAssets(nowhere);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].message, "no tables folder");
}

// Adds nothing to the base; it gives these tests their own suite name and the damage functions a
// type to take. Those functions can call the file helpers because the base makes them public.
class CatalogueLintFaults : public CatalogueAssets {};

// Each case breaks one thing in a clean copy and expects exactly that one problem.
struct FaultCase {
    const char* what;
    std::string table;  // the file the problem is reported against
    // The function gets the fixture as an argument because the table of cases is built before the
    // loop makes each case's fresh copy.
    std::function<int(CatalogueLintFaults&)> inject;  // returns the expected line (0: whole file)
    std::string message;  // expected to occur in the problem's text
};

TEST_F(CatalogueLintFaults, EachFaultIsReportedAtItsFileAndLine) {
    const std::vector<FaultCase> cases = {
        {"missing file", "enemy",
         [](CatalogueLintFaults& f) {
             std::filesystem::remove(f.TablePath("enemy"));
             return 0;
         },
         "missing table file"},
        {"missing column", "drop",
         [](CatalogueLintFaults& f) {
             // The column goes from the header and from every row, so only its absence is wrong.
             std::istringstream in(f.Read("drop"));
             std::string line, text;
             for (int n = 0; std::getline(in, line); ++n) {
                 if (n >= 1) {
                     size_t start = 0;
                     // Walks to the ninth comma, the one before the tenth field. The first search
                     // starts at 0 and later ones start just past the last comma found. Commas are
                     // counted without regard to quotes, so this relies on no quoted comma in the
                     // leading cells.
                     for (int field = 0; field < 9 && start != std::string::npos; ++field)
                         start = line.find(',', start + (field ? 1 : 0));
                     if (start != std::string::npos) {
                         const size_t end = line.find(',', start + 1);
                         // Erases the comma together with the field after it, up to the next comma
                         // or the end of the line, so the other columns stay aligned with the
                         // header.
                         line.erase(start, end == std::string::npos ? std::string::npos : end - start);
                     }
                 }
                 text += line + "\n";
             }
             f.Write("drop", text);
             return 2;
         },
         "missing column drop_weight3 (decimal)"},
        {"bad integer", "level_12",
         [](CatalogueLintFaults& f) {
             // Only the id, the bad cell and a valid enemy id are filled. The other cells stay
             // empty, which the linter accepts, so they add no second problem.
             return f.AppendLine("level_12", f.Row("level_12", {{"ID", "t1"}, {"wave", "one"}, {"enemy_ID", "101"}}));
         },
         "column wave: \"one\" is not an integer"},
        {"bad vector", "effectConfig",
         [](CatalogueLintFaults& f) {
             return f.AppendLine("effectConfig", f.Row("effectConfig", {{"ID", "t7"}, {"position", "1|2"}}));
         },
         "column position: \"1|2\" is not three decimals"},
        {"vector piece not a number", "effectConfig",
         [](CatalogueLintFaults& f) {
             return f.AppendLine("effectConfig", f.Row("effectConfig", {{"ID", "t7"}, {"direction", "0|up|1"}}));
         },
         "column direction: \"0|up|1\" is not three decimals"},
        {"whole number with a fraction", "wpnConfig",
         [](CatalogueLintFaults& f) {
             return f.AppendLine("wpnConfig", f.Row("wpnConfig", {{"wpn_ID", "99901"}, {"wpn_type", "1.5"}}));
         },
         "column wpn_type: \"1.5\" is not a whole number"},
        {"bad decimal", "enemy",
         [](CatalogueLintFaults& f) {
             return f.AppendLine("enemy", f.Row("enemy", {{"enemy_ID", "t_e1"}, {"enemy_HP", "12.5.1"}}));
         },
         "column enemy_HP: \"12.5.1\" is not a decimal"},
        {"duplicate id", "BUILD_CONFIG",
         [](CatalogueLintFaults& f) { return f.AppendLine("BUILD_CONFIG", "1,1.0.1,0,0"); },
         "duplicate id \"1\" (first on line 3)"},
        {"empty id", "GAME_CONFIG",
         [](CatalogueLintFaults& f) { return f.AppendLine("GAME_CONFIG", ",1.0.0,1,0"); },
         "row without an id"},
        {"id with blanks", "items",
         [](CatalogueLintFaults& f) { return f.AppendLine("items", f.Row("items", {{"items_ID", "99401 "}})); },
         "id \"99401 \" has blanks around it"},
        {"line numbers count CR LF, blank lines and CR alone", "level_3",
         [](CatalogueLintFaults& f) {
             const std::string text = f.Read("level_3");
             const std::string header(SplitLines(text).at(1));
             auto row = [&](const char* id, const char* wave) { return f.Row("level_3", {{"ID", id}, {"wave", wave}}); };
             f.Write("level_3", "waves\r\n" + header + "\r\n" + row("1", "1") + "\r\n\r\n" + row("2", "1") + "\r" +
                                    row("3", "x") + "\r\n");
             return 6;
         },
         "column wave: \"x\" is not an integer"},
        {"count beyond the header", "cost",
         [](CatalogueLintFaults& f) {
             // The other cells are valid or empty; the fault is that a count of 4 calls for a
             // fourth column the header does not have.
             return f.AppendLine("cost", f.Row("cost", {{"cost_ID", "t_c1"}, {"cost_type", "4"}}));
         },
         "cost_type 4 needs column obj_ID_4"},
        {"ids out of sequence", "mission",
         [](CatalogueLintFaults& f) {
             const std::string text = f.Read("mission");
             const auto lines = SplitLines(text);
             f.Write("mission", std::string(lines.at(0)) + "\n" + std::string(lines.at(1)) + "\n");
             for (const char* id : {"1", "3", "4"}) f.AppendLine("mission", f.Row("mission", {{"mission_ID", id}}));
             return 4;
         },
         "id \"3\" where 2 was expected"},
        {"stray file", "Enemy",
         [](CatalogueLintFaults& f) {
             // The name differs from the real table's only in its capital letter, so the case
             // needs a file system that tells the two apart.
             f.Write("Enemy", f.Read("enemy"));
             return 0;
         },
         "not a table the game reads"},
        {"id column not first", "tips",
         [](CatalogueLintFaults& f) {
             f.Write("tips", "Loading tips.\ntips_word,ID\n");
             return 2;
         },
         "first column is \"tips_word\"; the id column is ID"},
        {"column named twice", "tips",
         [](CatalogueLintFaults& f) {
             f.Write("tips", "Loading tips.\nID,tips_word,tips_word\n");
             return 2;
         },
         "column tips_word appears twice"},
        {"unquoted comma in text", "tips",
         [](CatalogueLintFaults& f) { return f.AppendLine("tips", "901,Stay low,then move"); },
         "row has 3 fields, the header 2"},
        {"row ends early", "level_5",
         [](CatalogueLintFaults& f) { return f.AppendLine("level_5", "t1,1"); },
         "row ends before column enemy_number"},
        {"no header line", "Sample",
         [](CatalogueLintFaults& f) {
             f.Write("Sample", "only a description");
             return 1;
         },
         "no header line"},
        {"empty header line", "Sample",
         [](CatalogueLintFaults& f) {
             f.Write("Sample", "a description\n\n1,text\n");
             return 2;
         },
         "empty header line"},
        {"five ranking bands", "ranking_list",
         [](CatalogueLintFaults& f) {
             // One row fewer than the minimum. The shortage belongs to no single line, hence the 0
             // returned below.
             f.KeepRows("ranking_list", 5);
             return 0;
         },
         "needs at least 6 rows"},
        {"two names", "name",
         [](CatalogueLintFaults& f) {
             f.KeepRows("name", 2);
             return 0;
         },
         "needs at least 3 rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for every case.
        TearDown();
        // Makes a new folder under a new number. The framework's own teardown removes the one left
        // by the last case.
        SetUp();
        const int line = c.inject(*this);
        const LintResult r = LintAssets(root_);
        // Stops the whole test on a wrong count, because the next line reads the first problem and
        // would be out of range on an empty list.
        ASSERT_EQ(r.problems.size(), 1u) << describe(r);
        const LintProblem& p = r.problems[0];
        EXPECT_EQ(p.file, TableFile(c.table));
        EXPECT_EQ(p.line, line);
        EXPECT_NE(p.message.find(c.message), std::string::npos) << p.message;

        std::ostringstream out, err;
        EXPECT_EQ(RunTablesTool({"--assets", root_.string()}, out, err), 1);
        const std::string where = line ? TableFile(c.table) + ":" + std::to_string(line) + ": " : TableFile(c.table) + ": ";
        EXPECT_NE(err.str().find(where + p.message + "\n"), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

TEST_F(CatalogueLintFaults, EmptyCellsAndTrailingCommasAreFine) {
    AppendLine("enemy", Row("enemy", {{"enemy_ID", "t_e1"}}));
    // Four fields under a header of two pass because the extra ones are empty, unlike the unquoted
    // comma case above, where the third holds text.
    AppendLine("tips", "903,Reload behind cover,,");
    AppendLine("tips", "");
    // A row of nothing but commas counts as blank, so its empty id is no problem here.
    AppendLine("tips", ",,");
    const LintResult r = LintAssets(root_);
    EXPECT_TRUE(r.ok()) << describe(r);
}

TEST_F(CatalogueLintFaults, CountsRowsAsTheReaderDoes) {
    AppendLine("tips", "901,Reload behind cover");
    AppendLine("tips", "");
    AppendLine("tips", "902,Aim for the head");
    const LintResult r = LintAssets(root_);
    ASSERT_TRUE(r.ok()) << describe(r);
    const LintResult clean = LintAssets(HOLDLINE_ASSETS_DIR);
    // Three lines were added but the blank one is not a row, so the total grows by 2.
    EXPECT_EQ(r.rows, clean.rows + 2);
    for (size_t i = 0; i < r.counts.size(); ++i) {
        if (r.counts[i].table->name == "tips") {
            // The two results are matched by position, which relies on both runs listing the
            // tables in the same order.
            EXPECT_EQ(r.counts[i].rows, clean.counts.at(i).rows + 2);
        }
    }
}

}  // namespace
}  // namespace hl::data
