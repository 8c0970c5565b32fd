// Activities: the document read with bounds, windows and ratios, task progress from the game's
// reports, chapters that open the next day, claims, and what survives a restart or a bad document.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ProgressionFixture.h"
#include "data/GlobalData.h"
#include "profile/GameReports.h"
#include "progression/ActivityDocument.h"
#include "progression/ActivityService.h"
#include "progression/ProgressionAssets.h"
#include "progression/UDActMgr.h"

namespace hl::test {
namespace {

using nlohmann::json;
using TS = EN_TASKSTATE;

// Feeds the activity manager documents built as JSON text and checks what opens, counts, pays and
// survives a restart. Most tests build activities with Act, join them with Doc and pass the text
// to Open; reports then raise the task counts and states that claims depend on. The clock decides
// windows and chapters, so it is set before the restart or refresh that should notice it.
// Expectations build on earlier steps of the same test, because open activities, ratios and saved
// progress carry over. The parser is also tested alone, without a profile.
constexpr const char* kTaskHeader =
    "id,active_mode,active_days,active_mission_type,active_mission_describe,mission_complete_type,"
    "active_mission_complete,active_mission_complete_number";

// One activity as the document carries it. Reward1 and Reward2 are JSON texts inside the JSON, so
// they need parsing of their own. Type 2 is gold and type 1 diamonds: the first reward is 100
// gold, the second 7 diamonds and 50 gold. Classify 2 files the entry as an activity.
json Act(int id, int mode, const char* start, const char* end, double drop = 1.0, double exp = 1.0, int classify = 2) {
    return json{{"active_ID", id}, {"Status", 1},       {"Classify", classify}, {"Priority", 1},  {"Name", "n"},
                {"Mark", 0},       {"Mode", mode},      {"Title", "t"},         {"Description", "a&b"},
                {"PictureID", "p"}, {"StartTime", start}, {"Deadline", end},    {"Tips", ""},     {"DropRate", drop},
                {"ExpRate", exp},  {"reward_nub", 2},
                {"Reward1", R"([{"type":2,"ID":0,"nub":100}])"},
                {"Reward2", R"([{"type":1,"ID":0,"nub":7},{"type":2,"ID":0,"nub":50}])"}};
}

class ActivityTest : public ProgressionFixture {
protected:
    // The table is written after the base set-up has made its folder and before the profile
    // starts. Its last three columns read as kind, event and target: 2,7,100 adds up kills to 100,
    // while 1,7,50 keeps the latest report and needs 50. Rows 3 to 8 give mode 1 six tasks, two
    // for each active_days value from 1 to 3.
    void SetUp() override {
        ProgressionFixture::SetUp();
        // Mode 4: kills added (task 0), kills replaced (task 1). Mode 1: two chapters of two tasks.
        WriteRows("active_mission", kTaskHeader,
                  {"1,4,1,1,kills,2,7,100", "2,4,1,2,latest,1,7,50", "3,1,1,1,c1a,2,13,1", "4,1,1,2,c1b,2,7,2",
                   "5,1,2,1,c2a,2,13,1", "6,1,2,2,c2b,2,7,2", "7,1,3,1,c3a,2,13,1", "8,1,3,2,c3b,2,7,2"});
        clock().Set(DateTime{2026, 3, 10, 12, 0, 0, 0});
        StartProfile();
    }
    static std::string Doc(std::vector<json> acts) { return json(acts).dump(); }
    static UDActMgr& mgr() { return UDActMgr::Instance(); }
    // RequestAct reads the text and OpenAct then opens what the date allows, so the order matters.
    // A failed assertion leaves only this helper; the calling test goes on.
    static void Open(const std::string& doc) {
        ASSERT_TRUE(mgr().RequestAct(doc));
        mgr().OpenAct();
    }
    // Task states by position, from 0 through all chapters: 0 not open yet, 1 counting, 2 done and
    // unclaimed, 3 claimed. The activity must be open, because the pointer from FindOpen is used
    // directly.
    static std::vector<int> States(int id) { return mgr().FindOpen(id)->m_mission.m_tasksStates; }
    static std::vector<int> Counts(int id) { return mgr().FindOpen(id)->m_mission.m_taskCount; }
};

TEST_F(ActivityTest, HighestRatiosOfTheOpenActivitiesApplyToBattles) {
    // At 12:00:00 the first two are open, the second on its very last second, and the third starts
    // tomorrow. Each ratio takes its own maximum: drop 2.0 comes from activity 2 and experience
    // 1.2 from activity 1.
    Open(Doc({Act(1, 4, "2026-03-01 00:00:00", "2026-03-20 00:00:00", 1.5, 1.2),
              Act(2, 4, "2026-03-09 00:00:00", "2026-03-10 12:00:00", 2.0, 1.0),
              Act(3, 4, "2026-03-11 00:00:00", "2026-03-20 00:00:00", 3.0, 3.0)}));
    EXPECT_EQ(mgr().OpenActs().size(), 2u);
    EXPECT_FLOAT_EQ(GlobalData::Instance().m_dropRatio, 2.0f);
    EXPECT_FLOAT_EQ(GlobalData::Instance().m_expRatio, 1.2f);
    EXPECT_EQ(GlobalData::Instance().GetDropCount(10), 20);

    // One second past the second's end, on the next start: only the first stays open.
    clock().Set(DateTime{2026, 3, 10, 12, 0, 1, 0});
    RestartGame();
    // No new document is given here: the one saved before the restart is read back and its windows
    // are judged by the new time.
    UDActMgr::Instance().ReadLocal();
    EXPECT_EQ(mgr().OpenActs().size(), 1u);
    EXPECT_FLOAT_EQ(GlobalData::Instance().m_dropRatio, 1.5f);

    // A document whose only activity has not started must put both ratios back to 1, not leave the
    // earlier 1.5 in force.
    Open(Doc({Act(3, 4, "2026-03-11 00:00:00", "2026-03-20 00:00:00", 3.0, 3.0)}));
    EXPECT_TRUE(mgr().OpenActs().empty());
    EXPECT_FLOAT_EQ(GlobalData::Instance().m_dropRatio, 1.0f);
    EXPECT_FLOAT_EQ(GlobalData::Instance().m_expRatio, 1.0f);
}

TEST_F(ActivityTest, ReportsAddOrReplaceProgressAndKeepItOverARestart) {
    const std::string doc = Doc({Act(1, 4, "2026-03-01 00:00:00", "2026-03-20 00:00:00")});
    Open(doc);
    EXPECT_EQ(States(1), (std::vector<int>{1, 1}));
    // Kills as the battle statistics report them, over the bus.
    for (int kills : {30, 45}) GameReports::StatisticsData(static_cast<int>(EN_CDTYPE::KillEnemy), kills);
    // Task 0 adds 30 and 45 to 75 of its 100; task 1 holds only the latest 45, short of its 50.
    EXPECT_EQ(Counts(1), (std::vector<int>{75, 45}));
    EXPECT_EQ(States(1), (std::vector<int>{1, 1}));
    GameReports::StatisticsData(static_cast<int>(EN_CDTYPE::HeadShoot), 99);  // counted by no task
    GameReports::StatisticsData(static_cast<int>(EN_CDTYPE::KillEnemy), 25);
    EXPECT_EQ(Counts(1), (std::vector<int>{100, 25}));
    EXPECT_EQ(States(1), (std::vector<int>{2, 1}));
    EXPECT_TRUE(UDActMgr::CheckActTask(4, *mgr().FindOpen(1)));

    RestartGame();
    Open(doc);
    // The added progress is kept; the replaced one is read afresh (0 kills reported since).
    EXPECT_EQ(Counts(1), (std::vector<int>{100, 0}));
    EXPECT_EQ(States(1), (std::vector<int>{2, 1}));
}

TEST_F(ActivityTest, ClaimGrantsTheTasksRewardOnceAndOnlyWhenDone) {
    Open(Doc({Act(1, 4, "2026-03-01 00:00:00", "2026-03-20 00:00:00")}));
    const int gold = Gold(), gems = Diamonds();
    EXPECT_EQ(mgr().ClaimTask(1, 0), ActClaim::NotReady);
    EXPECT_EQ(mgr().ClaimTask(1, 7), ActClaim::Unknown);
    EXPECT_EQ(mgr().ClaimTask(9, 0), ActClaim::Unknown);
    mgr().StatisticsData(EN_CDTYPE::KillEnemy, 100);
    EXPECT_EQ(mgr().ClaimTask(1, 1), ActClaim::Granted);  // replaced to 100: past its 50
    EXPECT_EQ(mgr().ClaimTask(1, 0), ActClaim::Granted);
    EXPECT_EQ(mgr().ClaimTask(1, 0), ActClaim::AlreadyTaken);
    // Task 0 pays Reward1 and task 1 pays Reward2: 100 + 50 gold and 7 diamonds. The refused
    // claims add nothing.
    EXPECT_EQ(Gold(), gold + 150);
    EXPECT_EQ(Diamonds(), gems + 7);
    EXPECT_FALSE(mgr().AnythingToClaim());

    RestartGame();
    ActivityService::Install([] { return std::optional<std::string>(); });  // nothing arrives
    ActivityService::LoadActivities();
    // State 3 is saved with the progress, so a restart without a new document cannot make the same
    // task pay again.
    EXPECT_EQ(States(1), (std::vector<int>{3, 3}));
    EXPECT_EQ(mgr().ClaimTask(1, 0), ActClaim::AlreadyTaken);
    EXPECT_EQ(Gold(), gold + 150);
}

TEST_F(ActivityTest, NextChapterStartsCountingOnlyTheNextDay) {
    const std::string doc = Doc({Act(1, 1, "2026-03-01 00:00:00", "2026-03-30 00:00:00")});
    Open(doc);
    EXPECT_EQ(States(1), (std::vector<int>{1, 1, 0, 0, 0, 0}));
    mgr().StatisticsData(EN_CDTYPE::Act_Chapter, 1);
    mgr().StatisticsData(EN_CDTYPE::KillEnemy, 2);
    // Both tasks of chapter 1 are done, one by the chapter event and one by 2 kills. The index
    // moves on at once, but the states of chapter 2 stay 0 until the date changes.
    EXPECT_EQ(mgr().FindOpen(1)->m_mission.m_chapterIndex, 2);
    EXPECT_EQ(States(1), (std::vector<int>{2, 2, 0, 0, 0, 0})) << "chapter 2 waits for tomorrow";
    EXPECT_TRUE(UDActMgr::CheckActTask(1, *mgr().FindOpen(1)));
    mgr().StatisticsData(EN_CDTYPE::KillEnemy, 5);
    EXPECT_EQ(Counts(1)[3], 0) << "a chapter not open counts nothing";

    // Only twelve hours have passed, yet chapter 2 opens: the rule goes by calendar date, not by a
    // full day's wait.
    clock().Set(DateTime{2026, 3, 11, 0, 0, 0, 0});
    RestartGame();
    Open(doc);
    EXPECT_EQ(States(1), (std::vector<int>{2, 2, 1, 1, 0, 0}));
    // Chapter 2 finished today: chapter 3 is reached but opens only on the 12th.
    mgr().StatisticsData(EN_CDTYPE::Act_Chapter, 1);
    mgr().StatisticsData(EN_CDTYPE::KillEnemy, 2);
    EXPECT_EQ(mgr().FindOpen(1)->m_mission.m_chapterIndex, 3);
    EXPECT_EQ(States(1), (std::vector<int>{2, 2, 2, 2, 0, 0}));
    clock().Set(DateTime{2026, 3, 11, 23, 59, 59, 0});
    mgr().RefreshTaskState();
    EXPECT_EQ(States(1)[4], 0);
    clock().Set(DateTime{2026, 3, 12, 0, 0, 0, 0});
    mgr().RefreshTaskState();
    EXPECT_EQ(States(1)[4], 1);

    const int gold = Gold(), gems = Diamonds();
    // Chapters are claimed by number from 1, and chapter 2 pays Reward2. Chapter 3 is open but
    // unfinished, and the unclaimed chapter 1 does not hold up chapter 2.
    EXPECT_EQ(mgr().ClaimChapter(1, 3), ActClaim::NotReady);
    EXPECT_EQ(mgr().ClaimChapter(1, 2), ActClaim::Granted);
    EXPECT_EQ(mgr().ClaimChapter(1, 2), ActClaim::AlreadyTaken);
    EXPECT_EQ(Gold(), gold + 50);
    EXPECT_EQ(Diamonds(), gems + 7);
}

TEST_F(ActivityTest, UnreadableDocumentLeavesActivitiesAndProgressAsTheyWere) {
    ActivityService::Install([this] {
        return std::optional<std::string>(Doc({Act(1, 4, "2026-03-01 00:00:00", "2026-03-20 00:00:00", 1.5)}));
    });
    EXPECT_TRUE(ActivityService::LoadActivities());
    mgr().StatisticsData(EN_CDTYPE::KillEnemy, 60);
    for (const char* bad : {"", "{", "[1,2", "{\"a\":1}", "[{\"active_ID\":1}]"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(mgr().RequestAct(bad));
        ASSERT_EQ(mgr().OpenActs().size(), 1u);
        EXPECT_EQ(Counts(1)[0], 60);
    }
    RestartGame();
    ActivityService::Install([] { return std::optional<std::string>("not a document"); });
    EXPECT_FALSE(ActivityService::LoadActivities());
    // The new run was given no readable document, so the activity, its count and its ratio come
    // from what was saved.
    ASSERT_EQ(mgr().OpenActs().size(), 1u);
    EXPECT_EQ(Counts(1)[0], 60);
    EXPECT_EQ(mgr().FindOpen(1)->m_title, "t") << "texts come back from the last good document";
    EXPECT_FLOAT_EQ(GlobalData::Instance().m_dropRatio, 1.5f);
}

TEST(ActivityDocument, RefusesWhatItCannotReadWhole) {
    // The deadline leaves out its seconds, which is accepted and reads as 0. The lambdas below
    // change a single member of a copy, so that member alone causes the refusal.
    const json good = Act(1, 4, "2026-03-01 00:00:00", "2026-03-20 00:00");
    struct Case {
        const char* what;
        std::string text;
    };
    auto with = [&good](const char* key, const json& value) {
        json a = good;
        a[key] = value;
        return json::array({a}).dump();
    };
    auto without = [&good](const char* key) {
        json a = good;
        a.erase(key);
        return json::array({a}).dump();
    };
    // The two large numbers catch narrowing: 4294967297 is 2^32 + 1 and cut to 32 bits would pass
    // as id 1, and 18446744073709551615 taken as signed 64-bit would be -1. A reward_nub of 3 asks
    // for a Reward3 that the entry does not have.
    const Case cases[] = {
        {"not JSON", "[{]"},
        {"not an array", good.dump()},
        {"an element not an object", "[1]"},
        {"a missing member", without("Mode")},
        {"a text for a number", with("Mode", "4")},
        {"a decimal for a whole number", with("Status", 1.5)},
        {"a number past int", with("active_ID", 4294967297LL)},
        {"an unsigned past int", with("active_ID", 18446744073709551615ULL)},
        {"not a date", with("StartTime", "yesterday")},
        {"no such day", with("Deadline", "2026-02-30 00:00:00")},
        {"a negative ratio", with("DropRate", -1)},
        {"a reward count past the bound", with("reward_nub", 17)},
        {"a reward that is not JSON", with("Reward2", "[{")},
        {"a reward entry without an amount", with("Reward1", R"([{"type":2,"ID":0}])")},
        {"a missing reward", with("reward_nub", 3)},
        {"nested too deep", "[" + std::string(40, '[') + std::string(40, ']') + "]"},
        {"too large", "[\"" + std::string(ActDocumentLimits::kMaxBytes, 'x') + "\"]"},
    };
    for (const Case& c : cases) {
        const ActDocumentResult r = ParseActivityDocument(c.text);
        EXPECT_FALSE(r.activities) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
    }
    const ActDocumentResult r = ParseActivityDocument(json::array({good}).dump());
    ASSERT_TRUE(r.activities) << r.error;
    const ActDefinition& a = r.activities->front();
    EXPECT_EQ(a.description, "a\nb");
    EXPECT_EQ(a.end, (DateTime::FromMillis(DateTime{2026, 3, 20, 0, 0, 0, 0}.ToMillis())));
    // Rewards are keyed from 1 like their member names, but the entries inside one count from 0,
    // so [1] is the 50 gold of Reward2.
    ASSERT_EQ(a.rewards.at(2).size(), 2u);
    EXPECT_EQ(a.rewards.at(2)[1], (ObjectInfo{EN_ObjectType::ObjectGold, 0, 50}));
}

TEST_F(ActivityTest, OnlyPublishedActivitiesAndNoticesAreFiled) {
    json unpublished = Act(3, 4, "2026-03-01 00:00:00", "2026-03-20 00:00:00");
    // Status 0 keeps an entry out even inside its window. Classify 7 is neither an activity (2)
    // nor a notice (3), so ids 3 and 4 appear in neither list.
    unpublished["Status"] = 0;
    json other = Act(4, 4, "2026-03-01 00:00:00", "2026-03-20 00:00:00", 1, 1, 7);
    Open(Doc({Act(1, 4, "2026-03-01 00:00:00", "2026-03-20 00:00:00"),
              Act(2, 5, "2026-03-01 00:00:00", "2026-03-20 00:00:00", 1, 1, 3), unpublished, other}));
    ASSERT_EQ(mgr().OpenActs().size(), 1u);
    EXPECT_EQ(mgr().OpenActs()[0].m_id, 1);
    ASSERT_EQ(mgr().OpenNotices().size(), 1u);
    EXPECT_EQ(mgr().OpenNotices()[0].m_id, 2);
}

TEST_F(ActivityTest, ShippedTemplateRunsOneEventOfEveryModeOnAnyDay) {
    for (const DateTime& day : {DateTime{2026, 3, 10, 0, 0, 0, 0}, DateTime{2026, 12, 31, 23, 59, 59, 0},
                                DateTime{2028, 2, 29, 12, 0, 0, 0}}) {
        SCOPED_TRACE(day.ToString());
        clock().Set(day);
        // A table is read once per process, so the restart drops the one from the previous pass,
        // and the copy below has to come before the new run first uses it.
        RestartGame();
        // The shipped tasks, not the ones this fixture wrote.
        std::filesystem::copy_file(std::filesystem::path(HOLDLINE_ASSETS_DIR) / "tables" / "active_mission.csv",
                                   AssetsRoot() / "tables" / "active_mission.csv",
                                   std::filesystem::copy_options::overwrite_existing);
        EXPECT_EQ(CheckActivityTemplate(AssetsRoot()), std::vector<std::string>{});
        EXPECT_TRUE(ActivityService::LoadActivities());
        std::vector<int> modes;
        for (const UDAct& a : mgr().OpenActs()) modes.push_back(a.m_mode);
        EXPECT_EQ(modes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
        EXPECT_EQ(mgr().OpenNotices().size(), 1u);
        EXPECT_GT(GlobalData::Instance().m_dropRatio, 1.0f);
    }
}

}  // namespace
}  // namespace hl::test
