/*
 * Runs the holdline-tables command through RunTablesTool with string streams in place of the
 * console, and checks the exit code and both outputs. The fixture provides a copy of the assets
 * that a test can edit before it calls run or get. Exit code 0 stands for success, 1 for a problem
 * in the data and 2 for wrong usage, with the explanation on err.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "CatalogueAssets.h"
#include "data/catalogue/TablesTool.h"

namespace hl::data {
namespace {

// The two outputs are kept apart so a test can require that a failure leaves out empty.
struct ToolRun {
    int code;
    std::string out, err;
};

ToolRun run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunTablesTool(args, out, err);
    return {code, out.str(), err.str()};
}

class CatalogueTool : public test::CatalogueAssets {
protected:
    // Points the tool at the fixture's edited copy; without --assets the appended rows would not
    // be what it reads.
    ToolRun get(const std::string& table, const std::string& id, const std::string& column) {
        return run({"--assets", root_.string(), "get", table, id, column});
    }
};

TEST_F(CatalogueTool, CleanAssetsPrintOneSummaryLine) {
    const ToolRun r = run({"--assets", root_.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string tables = std::to_string(Catalogue::Game().tables().size()) + " tables, ";
    // rfind with position 0 tests for a prefix: it can match only at the start of the text.
    EXPECT_EQ(r.out.rfind("holdline-tables: " + tables, 0), 0u) << r.out;
    EXPECT_NE(r.out.find("columns checked, no problems\n"), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
}

struct GetCase {
    std::string table, id, column, want;
};

// The cell is converted by its column's kind and then printed, so 120.50 comes out as 120.5 and "
// 3 " as 3. A missing id or an unreadable integer prints -1, while a column that the row or table
// lacks prints (absent); all of these exit with 0.
TEST_F(CatalogueTool, GetPrintsTheCellAsTheGameReadsIt) {
    AppendLine("enemy", Row("enemy", {{"enemy_ID", "t_e1"}, {"enemy_HP", "120.50"}, {"enemy_type", " 3 "},
                                      {"enemy_name", "Rifleman"}, {"enemy_points", "many"}}));
    AppendLine("enemy", "t_e2,soldier_b");  // a short row: later columns are absent
    AppendLine("effectConfig", Row("effectConfig", {{"ID", "t5"}, {"position", "1|2.5|-3"}, {"direction", "1|2"}}));
    AppendLine("level_1", Row("level_1", {{"ID", "t1"}, {"attack_pos", "a||b"}, {"wave", "1"}}));
    std::filesystem::remove(TablePath("tips"));

    const std::vector<GetCase> cases = {
        {"enemy", "t_e1", "enemy_HP", "120.5"},
        {"enemy", "t_e1", "enemy_type", "3"},
        {"enemy", "t_e1", "enemy_name", "Rifleman"},
        {"enemy", "t_e1", "enemy_points", "-1"},  // not a number: the integer reading gives -1
        {"enemy", "t_e1", "item_ID", "-1"},       // empty cell
        {"enemy", "t_e9", "enemy_HP", "-1"},      // no such id
        {"enemy", "t_e1", "no_such_column", "(absent)"},
        {"enemy", "t_e2", "enemy_model", "soldier_b"},
        {"enemy", "t_e2", "enemy_HP", "(absent)"},
        {"effectConfig", "t5", "position", "1|2.5|-3"},
        {"effectConfig", "t5", "direction", "0|0|0"},  // not three pieces
        {"level_1", "t1", "attack_pos", "a||b"},
        {"tips", "1", "tips_word", "-1"},  // a missing file is an empty table
    };
    for (const auto& c : cases) {
        const ToolRun r = get(c.table, c.id, c.column);
        EXPECT_EQ(r.code, 0) << c.table << " " << c.id << " " << c.column << ": " << r.err;
        EXPECT_EQ(r.out, c.want + "\n") << c.table << " " << c.id << " " << c.column;
    }
}

// Three pieces of which one is no number is an error, unlike the two-piece 1|2 above, which
// quietly reads as 0|0|0.
TEST_F(CatalogueTool, GetFailsOnAVectorTheGameCannotConvert) {
    AppendLine("effectConfig", Row("effectConfig", {{"ID", "t5"}, {"position", "1|x|3"}}));
    const ToolRun r = get("effectConfig", "t5", "position");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("effectConfig t5 position"), std::string::npos) << r.err;
}

TEST_F(CatalogueTool, HeadersAreTheCataloguedColumns) {
    const ToolRun r = run({"headers", "drop"});
    ASSERT_EQ(r.code, 0);
    const TableSpec& drop = *Catalogue::Game().find("drop");
    EXPECT_EQ(r.out, drop.description + "\n" + HeaderLine(drop) + "\n");
    // Finding the break right at the description's length shows that the header follows it
    // directly. This holds because a description is a single line.
    EXPECT_EQ(r.out.find("\ndrop_ID,drop_ID1,drop_nub1,drop_weight1,drop_ID2,"), drop.description.size());
}

// Uses no fixture, since these arguments have to be turned down for their form alone. An empty
// path after --assets counts as wrong usage too, just like a missing one.
TEST(CatalogueToolUsage, BadUsageExitsTwoWithTheUsageText) {
    const std::vector<std::vector<std::string>> cases = {
        {"--assets"},
        {"--assets", ""},
        {"--bogus"},
        {"frobnicate"},
        {"get", "enemy", "e1"},
        {"get", "no_such_table", "1", "x"},
        {"headers"},
        {"headers", "no_such_table"},
        {"list", "extra"},
    };
    for (const auto& args : cases) {
        const ToolRun r = run(args);
        EXPECT_EQ(r.code, 2) << args.front();
        EXPECT_NE(r.err.find("usage: holdline-tables"), std::string::npos) << args.front();
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace hl::data
