// The balance run: the loadout a player who played in order brings grows with the levels behind
// him, a two-level slice writes one well-formed CSV row per battle, and the plot is a PNG.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "battle/bot/BattleSim.h"
#include "battle/bot/CampaignRun.h"
#include "data/tables/Tables.h"
#include "platform/ProcessState.h"

namespace hl::test {
namespace {

// The loadout as a battle of that level gets it (the battle itself cut short).
sim::Loadout LoadoutFor(int level) {
    // Runs a real battle and takes the loadout from its report, so the tests see what a battle is
    // given rather than a separately computed value. With no bot and a 0.1 second limit, the fight
    // itself hardly runs.
    sim::SimOptions o;
    o.level = level;
    o.bot = false;
    o.campaignLoadout = true;
    o.maxBattleSeconds = 0.1;
    const sim::SimReport r = sim::RunBattle(o);
    resetProcessState();
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. On failure an empty loadout goes back and the caller's own checks still run.
    EXPECT_TRUE(r.loadout.has_value()) << "level " << level << ": " << r.error;
    return r.loadout.value_or(sim::Loadout{});
}

// Both ends count: rewardCoins(1, 1) is level 1's reward alone, and a first above last gives 0.
int rewardCoins(int first, int last) {
    int sum = 0;
    for (int l = first; l <= last; ++l) sum += data::level::Instance().getIntById(l, "reward_coin");
    return sum;
}

TEST(CampaignLoadout, GrowsWithTheLevelsPlayedInOrder) {
    const sim::Loadout first = LoadoutFor(1);
    EXPECT_EQ(first.levelsWon, 0);
    EXPECT_EQ(first.goldEarned, 0);
    EXPECT_EQ(first.weaponId, 1101);
    EXPECT_EQ(first.heroLevel, 1);
    for (int p : first.parts) EXPECT_EQ(p, 1);

    struct Case {
        // The coins must equal the summed rewards of exactly the levels won, so level 20 expects
        // levels 1 to 19 and not its own reward.
        int level, levelsWon, coins;
    };
    // Difficult level 41 comes after all 40 general ones; level 80 after 79 levels.
    const Case cases[] = {{2, 1, rewardCoins(1, 1)}, {20, 19, rewardCoins(1, 19)}, {41, 40, rewardCoins(1, 40)},
                          {80, 79, rewardCoins(1, 79)}};
    // Each case is compared with the one before it, so the cases must stay in ascending level
    // order. After the loop these two hold level 80's values, which the checks below it use.
    int heroBefore = first.heroLevel;
    int weaponBefore = first.weaponId;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const sim::Loadout l = LoadoutFor(c.level);
        resetProcessState();
        EXPECT_EQ(l.levelsWon, c.levelsWon);
        EXPECT_EQ(l.goldEarned, c.coins);
        EXPECT_GE(l.heroLevel, heroBefore);
        EXPECT_GE(l.weaponId, weaponBefore) << "a player never goes back to a weaker rifle";
        EXPECT_GE(l.gold, 0);
        heroBefore = l.heroLevel;
        weaponBefore = l.weaponId;
    }
    EXPECT_GT(heroBefore, 10) << "the hero levels up over the campaign";
    EXPECT_GT(weaponBefore, 1101) << "the rewards of the campaign buy a better rifle";
    // The same level's loadout does not depend on anything but the level.
    EXPECT_EQ(LoadoutFor(20).Describe(), LoadoutFor(20).Describe());
}

// Knows no quoting, and a trailing empty cell is lost: "a,b," gives two cells. A row therefore has
// 14 cells only if its loadout is filled in and contains no comma.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    return cells;
}

TEST(CampaignRun, ATwoLevelSliceWritesOneRowPerBattle) {
    sim::CampaignOptions o;
    o.firstLevel = 2;
    o.lastLevel = 3;
    o.seeds = 2;
    // Three jobs for four battles make them overlap, so the order checked below cannot depend on
    // running them one at a time.
    o.jobs = 3;
    ASSERT_EQ(o.Problem(), "");
    const std::vector<sim::CampaignRow> rows = sim::RunCampaign(o);
    ASSERT_EQ(rows.size(), 4u);
    const std::string csv = sim::CampaignCsv(rows);
    std::stringstream in(csv);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "level,difficulty,mode,seed,result,time_s,hp_left,hp_max,kills,items_used,grenades,kits,rockets,loadout");
    // Rows go by level first and seed second, with seeds counted from 1, whichever battle finishes
    // first.
    const std::pair<int, int> order[] = {{2, 1}, {2, 2}, {3, 1}, {3, 2}};
    for (const auto& [level, seed] : order) {
        SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
        ASSERT_TRUE(std::getline(in, line));
        const std::vector<std::string> c = Split(line);
        ASSERT_EQ(c.size(), 14u) << line;
        EXPECT_EQ(c[0], std::to_string(level));
        EXPECT_EQ(c[1], "general");
        EXPECT_EQ(c[2], "NORMAL");
        EXPECT_EQ(c[3], std::to_string(seed));
        // Either outcome will do, but a battle that ended in an error fails here.
        EXPECT_TRUE(c[4] == "won" || c[4] == "lost") << line;
        EXPECT_GT(std::stod(c[5]), 1.0);
        const int hpLeft = std::stoi(c[6]), hpMax = std::stoi(c[7]);
        EXPECT_GT(hpMax, 0);
        EXPECT_GE(hpLeft, 0);
        EXPECT_LE(hpLeft, hpMax);
        EXPECT_GT(std::stoi(c[8]), 0) << "kills";
        EXPECT_EQ(std::stoi(c[9]), std::stoi(c[10]) + std::stoi(c[11]) + std::stoi(c[12])) << "items used";
        // rfind with position 0 matches only at the start of the cell, so this is a prefix test.
        // One or two levels' rewards still leave the player with rifle 1101.
        EXPECT_EQ(c[13].rfind("1101 parts ", 0), 0u) << c[13];
    }
    EXPECT_FALSE(std::getline(in, line)) << "one row per battle";
    // The same slice in one process after another plays the same battles.
    o.jobs = 1;
    // Comparing the whole text also covers the time column, so a row must hold nothing that varies
    // with the number of jobs or the speed of the machine.
    EXPECT_EQ(sim::CampaignCsv(sim::RunCampaign(o)), csv);
}

TEST(CampaignRun, OptionsOutsideTheCampaignAreRefused) {
    struct Case {
        int first, last, seeds, jobs;
        const char* says;
    };
    // The ranges fail in turn for starting below level 1, ending above level 80 and running
    // backwards.
    const Case cases[] = {
        {0, 3, 1, 1, "not a range"},   {5, 81, 1, 1, "not a range"}, {9, 4, 1, 1, "not a range"},
        {1, 2, 0, 1, "seeds must be"}, {1, 2, 1, 0, "jobs must be"}, {1, 2, 1, 65, "jobs must be"},
    };
    for (const Case& c : cases) {
        sim::CampaignOptions o;
        o.firstLevel = c.first;
        o.lastLevel = c.last;
        o.seeds = c.seeds;
        o.jobs = c.jobs;
        EXPECT_NE(o.Problem().find(c.says), std::string::npos) << o.Problem();
    }
    // Everything but the skill keeps its default here, so the message shows that the options pass
    // on the skill's own complaint.
    sim::CampaignOptions o;
    o.skill.fireConeDegrees = -1;
    EXPECT_NE(o.Problem().find("fire cone"), std::string::npos) << o.Problem();
}

// Kills are fixed at 5 so that a won row is not taken for a level without a fight; the test of
// that case sets them to 0 itself.
sim::CampaignRow Row(int level, int seed, const char* result, int hpLeft, int hpMax) {
    sim::CampaignRow r;
    r.level = level;
    r.seed = seed;
    r.mode = "NORMAL";
    r.result = result;
    r.hpLeft = hpLeft;
    r.hpMax = hpMax;
    r.kills = 5;
    return r;
}

// Win rates count every battle; hit points left count the won ones only, as a share.
TEST(CampaignRun, TheSummaryCountsWinsAndHitPointsPerLevelAndChapter) {
    const std::vector<sim::CampaignRow> rows = {
        Row(1, 1, "won", 900, 1000), Row(1, 2, "won", 500, 1000), Row(1, 3, "lost", 0, 1000),
        Row(41, 1, "lost", 0, 1000), Row(41, 2, "won", 200, 1000), Row(2, 1, "error", 0, 0),
    };
    // The summary is indexed by level number, so s[41] is level 41.
    const std::vector<sim::LevelSummary> s = sim::SummariseCampaign(rows);
    EXPECT_EQ(s[1].battles, 3);
    EXPECT_EQ(s[1].wins, 2);
    // (900/1000 + 500/1000) / 2 = 0.7. Counting the lost battle's 0 as well would give about 0.47.
    EXPECT_NEAR(s[1].hpShare, 0.7, 1e-9);
    EXPECT_EQ(s[41].wins, 1);
    EXPECT_NEAR(s[41].hpShare, 0.2, 1e-9);
    EXPECT_EQ(s[2].battles, 1);
    EXPECT_EQ(s[2].wins, 0);
    const std::string text = sim::FormatCampaignSummary(rows);
    // Level 1's three battles and level 2's failed one make four: an error counts as a battle that
    // was not won.
    EXPECT_NE(text.find("general: 2 of 4 battles won (50 %)"), std::string::npos) << text;
    EXPECT_NE(text.find("never won: 2"), std::string::npos) << text;
    EXPECT_NE(text.find("difficult: 1 of 2 battles won (50 %)"), std::string::npos) << text;
    EXPECT_NE(text.find("chapter 1:  70 % /  20 %"), std::string::npos) << text;
    EXPECT_EQ(text.find("no kill"), std::string::npos) << text;

    // Wins without a kill are named: the level had nothing to fight.
    std::vector<sim::CampaignRow> empty = {Row(12, 1, "won", 1000, 1000), Row(12, 2, "won", 1000, 1000),
                                           Row(13, 1, "won", 900, 1000)};
    // Level 13 keeps its 5 kills. The line break after "12" in the expected text proves that 13 is
    // not listed too.
    empty[0].kills = empty[1].kills = 0;
    EXPECT_NE(sim::FormatCampaignSummary(empty).find("won with no kill (levels without a fight): 12\n"), std::string::npos)
        << sim::FormatCampaignSummary(empty);
}

TEST(CampaignRun, ThePlotIsAPng) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("holdline-plot-" + std::to_string(::getpid()) + ".png");
    const std::vector<sim::CampaignRow> rows = {Row(1, 1, "won", 900, 1000), Row(41, 1, "lost", 0, 1000)};
    std::string error;
    ASSERT_TRUE(sim::WriteCampaignPlot(rows, file, "test", &error)) << error;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Removed before the assertions, because a failing ASSERT leaves the test at once and would
    // leave the file behind.
    std::filesystem::remove(file);
    ASSERT_GT(bytes.size(), 1000u);
    // The signature holds a byte above ASCII and both kinds of line ending, hence the binary read
    // above.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // No folder can be created under /proc, so this path fails even for root.
    EXPECT_FALSE(sim::WriteCampaignPlot(rows, "/proc/self/no/plot.png", "test", &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

// The command line's run writes both files into its folder and says how long it took.
TEST(CampaignRun, TheCommandWritesTheCsvAndThePlotIntoItsFolder) {
    const std::filesystem::path sim = std::filesystem::path(HOLDLINE_TEST_BIN_DIR) / "holdline-sim";
    if (!std::filesystem::exists(sim)) GTEST_SKIP() << "no holdline-sim built";
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("holdline-campaign-" + std::to_string(::getpid()));
    std::filesystem::remove_all(out);
    // The report lies beside the output folder, not in it: the shell opens the redirect before the
    // program starts, when that folder does not exist yet.
    const std::string report = (out.parent_path() / (out.filename().string() + ".txt")).string();
    // Neither the output folder nor "run" inside it exists at this point, so the command has to
    // create both.
    const std::string command = sim.string() + " --campaign --levels 2-2 --seeds 1 --jobs 2 --out " + (out / "run").string() +
                                " > " + report + " 2>&1";
    const int code = std::system(command.c_str());
    std::ifstream printed(report);
    const std::string text((std::istreambuf_iterator<char>(printed)), {});
    std::filesystem::remove(report);
    EXPECT_EQ(code, 0) << text;
    EXPECT_NE(text.find(" of 1 battles won"), std::string::npos) << text;
    EXPECT_NE(text.find("1 battles in "), std::string::npos) << text;
    std::ifstream csv(out / "run" / "campaign.csv");
    std::string header, row, extra;
    EXPECT_TRUE(std::getline(csv, header));
    EXPECT_TRUE(std::getline(csv, row));
    EXPECT_FALSE(std::getline(csv, extra));
    EXPECT_EQ(header, sim::kCampaignCsvHeader);
    // The prefix stops before the result, since the battle may be won or lost.
    EXPECT_EQ(row.rfind("2,general,NORMAL,1,", 0), 0u) << row;
    EXPECT_GT(std::filesystem::file_size(out / "run" / "campaign.png"), 1000u);
    std::filesystem::remove_all(out);
}

}  // namespace
}  // namespace hl::test
