/*
 * Runs CheckEnemyTrees over a private copy of the shipped trees and enemy table, first untouched
 * and then with one defect at a time. The fixture makes the copy, and Lines turns the problems
 * found into text, one per line. The untouched copy must give an empty report, which is what lets
 * a single line in a broken case be put down to its defect.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "EnemyModelFixture.h"
#include "enemies/ai/TreeCheck.h"

using namespace hl;
using hl::test::EnemyFixture;

namespace {

// The shipped trees and enemy rows, copied; each case breaks one thing.
class TreeCheckTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        std::filesystem::copy(std::filesystem::path(HOLDLINE_ASSETS_DIR) / "trees", AssetsRoot() / "trees");
        CopyShipped("tables/enemy.csv");
    }
public:
    // Public because the case lambdas reach the fixture through a TreeCheckTest reference, which a
    // test's derived class may not use for protected members.
    std::filesystem::path Root() const { return AssetsRoot(); }
    std::string Lines() const {
        std::string out;
        for (const auto& p : CheckEnemyTrees(AssetsRoot())) out += data::FormatProblem(p) + "\n";
        return out;
    }
    // The shipped file with `from` replaced by `to`.
    void Edit(const std::string& relative, const std::string& from, const std::string& to) {
        // Only the first match is replaced. If the text is absent, the assertion leaves just this
        // helper, and the case goes on with unbroken files.
        const auto path = AssetsRoot() / relative;
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(path, std::ios::binary) << text;
    }
};

TEST_F(TreeCheckTest, TheShippedTreesAndRowsPass) { EXPECT_EQ(Lines(), ""); }

TEST_F(TreeCheckTest, EachBreakageIsReportedWhereItIs) {
    struct Case {
        const char* what;
        std::function<void(TreeCheckTest&)> apply;
        const char* expected;  // a line of the report, as a pattern
    };
    const Case cases[] = {
        {"a used type without its tree", [](TreeCheckTest& t) { std::filesystem::remove(t.Root() / "trees/KidnapAi.json"); },
         R"(tables/enemy\.csv:\d+: enemy_type 12 \(KIDNAP\): no tree trees/KidnapAi\.json)"},
        {"a row of no type", [](TreeCheckTest& t) { t.Edit("tables/enemy.csv", "3017,16,17,", "3017,16,77,"); },
         R"(tables/enemy\.csv:\d+: enemy_type 77 is no enemy type)"},
        {"an unregistered task",
         [](TreeCheckTest& t) { t.Edit("trees/CannonAi.json", "\"AcCannonFire\"", "\"AcCannonFireTwice\""); },
         R"(trees/CannonAi\.json: states\.main[\.a-z\[\]0-9]*: task "AcCannonFireTwice" is not registered)"},
        {"an undeclared variable",
         [](TreeCheckTest& t) { t.Edit("trees/KidnapAi.json", "\"SurrenderGo\": \"object\"", "\"SurrenderGone\": \"object\""); },
         R"(trees/KidnapAi\.json: .*SurrenderGo.*)"},
        {"a tree nested past any sane depth",
         [](TreeCheckTest& t) {
             // The braces balance: 100000 for the children plus two for "states" and the root, so
             // depth is the only defect.
             std::string deep = "{\"states\": {\"main\": ";
             for (int i = 0; i < 100000; ++i) deep += "{\"child\": ";
             deep += "1" + std::string(100000, '}') + "}}";
             std::ofstream(t.Root() / "trees/Deep.json", std::ios::binary) << deep;
         },
         R"(trees/Deep\.json: .*nested deeper than 64 levels)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once, so tear down first; its own final TearDown
        // then pairs with the last SetUp here.
        TearDown();
        SetUp();
        c.apply(*this);
        const std::string report = Lines();
        EXPECT_TRUE(std::regex_search(report, std::regex(c.expected))) << report;
        // One newline means one problem: a defect must not set off further reports.
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    }
}

}  // namespace
