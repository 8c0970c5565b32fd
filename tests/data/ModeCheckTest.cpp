// The level-mode check: on a copy of the shipped tables cut to levels 1-16, whose chapter-3 and
// -4 levels get small wave tables that play their modes, each case breaks one level and the
// check must name the file and line of the fault, and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogueAssets.h"
#include "data/catalogue/ModeCheck.h"

namespace hl::data {
namespace {

constexpr const char* kHeader =
    "Waves of a test level.\nID,wave,enemy_number,enemy_ID,spawn_pos,attack_pos,spawn_delay,pm_ID,pm_spawn,pm_delay,"
    "pm_move,kidnap_ID\n";

// Levels 11 SAVE_PEOPLE, 12 NORMAL, 13 DARK_KILL, 14 BUST, 15 BOSS (shipped), 16 GUARD.
const char* const kSavePeople =
    "1,1,0,3012,1,N1,0,3011,2,0,N2,1\n"
    "2,1,0,1001,3,F2|M2|N1,0,-1,-1,-1,-1,-1\n";
// Plain enemies with a route and no person. The broken cases also give these rows to levels 11,
// 14, 15 and 16, whose modes need something more.
const char* const kNormal = "1,1,0,1001,1,F2|M2|N1,0,-1,-1,-1,-1,-1\n";
// 3009 is the marked target here; 3091 alone leaves the level without one, as a broken case shows.
const char* const kDarkKill =
    "1,1,0,3009,1,F2|M2|N1,0,-1,-1,-1,-1,-1\n"
    "2,1,0,3091,2,F4|M4,0,-1,-1,-1,-1,-1\n";
const char* const kBust = "1,1,0,3007,1,N1,0,-1,-1,-1,-1,-1\n";
// 3008 counts as the guarded person and needs the pm_move route; 3011 in its place is the wrong
// kind.
const char* const kGuard = "1,1,0,1001,1,F2|M2|N1,0,3008,2,0,N2|N3,-1\n";

class ModeCheck : public test::CatalogueAssets {
protected:
    // The base class sets up the tables first, since the cut to 16 levels and the new wave tables
    // overwrite what it put there. Level 15 keeps its shipped waves.
    void SetUp() override {
        CatalogueAssets::SetUp();
        KeepRows("level", 16);
        Waves(11, kSavePeople);
        Waves(12, kNormal);
        Waves(13, kDarkKill);
        Waves(14, kBust);
        Waves(16, kGuard);
    }
    void Waves(int level, const std::string& rows) const { Write("level_" + std::to_string(level), kHeader + rows); }
};

TEST_F(ModeCheck, LevelsThatPlayTheirModesPass) {
    // The unbroken set must pass with all 16 levels counted; otherwise the single problem each
    // broken case expects would prove nothing.
    const ModeCheckResult r = CheckLevelModes(root_);
    EXPECT_EQ(r.levels, 16);
    for (const LintProblem& p : r.problems) ADD_FAILURE() << FormatProblem(p);
}

struct Broken {
    const char* name;
    int level;
    // Waves() puts the header in front, so an empty string makes a table without rows.
    std::string rows;   // the level's new wave rows
    const char* file;   // the table the problem is reported in
    int line;
    const char* says;
};

TEST_F(ModeCheck, EachMissingPieceIsFoundAtItsLine) {
    // level.csv: description, header, then level n on line n + 2.
    const std::vector<Broken> cases = {
        {"empty table", 12, "", "level_12", 2, "level_12 has no rows"},
        {"no row brings an enemy", 12, "1,1,0,-1,1,N1,0,-1,-1,-1,-1,-1\n2,1,0,-1,2,N2,0,-1,-1,-1,-1,-1\n", "level_12", 3,
         "no row brings an enemy"},
        {"rescue without a hostage", 11, kNormal, "level", 13, "brings no hostage"},
        {"kidnapper holding nobody", 11,
         "1,1,0,1001,1,N1,0,3011,2,0,N2,-1\n2,1,0,3012,3,N3,0,-1,-1,-1,-1,-1\n", "level_11", 4,
         "no kidnap_ID"},
        {"kidnap_ID on a row without a hostage", 11,
         "1,1,0,1001,1,N1,0,3011,2,0,N2,-1\n2,1,0,3012,3,N3,0,-1,-1,-1,-1,3\n3,1,0,1001,2,N2,0,-1,-1,-1,-1,-1\n",
         "level_11", 4, "row 3 brings no hostage"},
        {"covert kill without a target", 13, "1,1,0,3091,2,F4|M4,0,-1,-1,-1,-1,-1\n", "level", 15, "no marked target"},
        {"target without a route", 13, "1,1,0,3009,1,-1,0,-1,-1,-1,-1,-1\n", "level_13", 3, "no attack_pos route"},
        {"bust without a bomber", 14, kNormal, "level", 16, "brings no bomber"},
        {"bomber with nowhere to plant", 14, "1,1,0,3007,1,-1,0,-1,-1,-1,-1,-1\n", "level_14", 3, "no attack_pos"},
        {"boss level without a boss", 15, kNormal, "level", 17, "brings no boss"},
        {"guard without the guarded person", 16, kNormal, "level", 18, "row 1 brings no guarded person"},
        {"guarded person of the wrong kind", 16, "1,1,0,1001,1,N1,0,3011,2,0,N2,-1\n", "level", 18,
         "row 1 brings no guarded person"},
        {"guarded person without a route", 16, "1,1,0,1001,1,N1,0,3008,2,0,-1,-1\n", "level_16", 3, "no pm_move route"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole loop, so the old waves are kept and put back; otherwise
        // one case's fault would show up in the next.
        const std::string before = Read("level_" + std::to_string(c.level));
        Waves(c.level, c.rows);
        const ModeCheckResult r = CheckLevelModes(root_);
        ASSERT_EQ(r.problems.size(), 1u) << (r.problems.empty() ? "" : FormatProblem(r.problems.front()));
        const LintProblem& p = r.problems.front();
        EXPECT_EQ(p.file, TableFile(c.file));
        EXPECT_EQ(p.line, c.line) << FormatProblem(p);
        EXPECT_NE(p.message.find(c.says), std::string::npos) << FormatProblem(p);
        Write("level_" + std::to_string(c.level), before);
    }
}

TEST_F(ModeCheck, AMissingWaveTableIsFoundAtItsLevelRow) {
    std::filesystem::remove(TablePath("level_14"));
    const ModeCheckResult r = CheckLevelModes(root_);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems.front().file, TableFile("level"));
    EXPECT_EQ(r.problems.front().line, 16);
    EXPECT_NE(r.problems.front().message.find("no wave table level_14"), std::string::npos);
}

}  // namespace
}  // namespace hl::data
