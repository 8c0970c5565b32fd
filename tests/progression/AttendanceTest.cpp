// The daily sign-in on a manual clock: the month's count and table across day, month and year
// ends, VIP doubling, the cumulative track, the once-a-day board and the weekly trigger.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ProgressionFixture.h"
#include "data/GlobalData.h"
#include "platform/Prefs.h"
#include "profile/shop/VipManage.h"
#include "progression/Attendance.h"
#include "progression/WeeklyReset.h"

namespace hl::test {
namespace {

// Signs in on chosen dates and checks the grant, the month's count and what opens around it.
// SignOn gives the network's date to a new month object; what links one sign-in to the next is in
// the preferences, where Last can plant an earlier one. The grant is the next row of the table
// chosen by the month's length, not the row of the date. The board and the weekly reset are driven
// by the manual clock, and a restart begins another run over the same store.
constexpr const char* kMonthHeader = "ID,items_type,items_ID,items_nub,VIP_level";

class AttendanceTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        // Row n of the d-day table pays d * 100 + n gold, so a grant names its table and row.
        for (int days : {28, 29, 30, 31}) {
            std::vector<std::string> rows;
            const int count = days == 30 ? 2 : days;  // the 30-day table stops after two rows
            // Row 3 of the 31-day table pays 31 * 100 + 3 = 3103. Odd rows carry the VIP mark but
            // pay single unless a test makes the player a VIP.
            for (int n = 1; n <= count; ++n)
                rows.push_back(std::to_string(n) + ",2,0," + std::to_string(days * 100 + n) + "," +
                               (n % 2 ? "1" : "0"));
            WriteRows("sign_in_" + std::to_string(days), kMonthHeader, rows);
        }
        StartProfile();
    }

    // Signs in with the network at `day`; the gold granted, or nullopt.
    static std::optional<int> SignOn(const DateTime& day, SignInResult expected = SignInResult::Signed) {
        // A new object for each sign-in, so a second one on the same day can only be refused by
        // saved state.
        AttendanceMonth month;
        EXPECT_TRUE(month.GetNetTime(true, day));
        std::optional<ObjectInfo> granted;
        EXPECT_EQ(month.Sign(&granted), expected);
        // Empty both for a refused sign-in and for an accepted one whose table has no row; the
        // expected result tells them apart.
        if (!granted) return std::nullopt;
        return granted->objectNum;
    }
    // Plants an earlier sign-in and the month's count; the total over all months is left as it is.
    static void Last(int y, int m, int d, int monthCount) {
        Prefs& p = Prefs::Instance();
        p.SetInt(AttendanceKeys::LastYear, y);
        p.SetInt(AttendanceKeys::LastMonth, m);
        p.SetInt(AttendanceKeys::LastDay, d);
        p.SetInt(AttendanceKeys::MonthDays, monthCount);
    }
};

TEST_F(AttendanceTest, MonthCountAndTableAcrossDayMonthAndYearEnds) {
    struct Case {
        const char* what;
        DateTime last;
        int count;
        DateTime now;
        int gold;  // the row taken, as days * 100 + n
        int countAfter;
    };
    // A new month or year starts at row 1, while a gap within a month skips no row: after 2
    // sign-ins, 20 May takes row 3. The two March dates share a month number, so the year has to
    // be compared too.
    const Case cases[] = {
        {"next day, same month", {2026, 1, 30}, 5, {2026, 1, 31}, 3106, 6},
        {"31 January to 1 February", {2026, 1, 31}, 5, {2026, 2, 1}, 2801, 1},
        {"into a leap February", {2028, 1, 31}, 9, {2028, 2, 1}, 2901, 1},
        {"3rd sign-in on the 20th", {2026, 5, 3}, 2, {2026, 5, 20}, 3103, 3},
        {"March to March of the next year", {2026, 3, 10}, 7, {2027, 3, 11}, 3101, 1},
        {"31 December to 1 January", {2026, 12, 31}, 20, {2027, 1, 1}, 3101, 1},
        {"first sign-in ever", {0, 0, 0}, 0, {2026, 4, 15}, 3001, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Last(c.last.year, c.last.month, c.last.day, c.count);
        const int before = Gold();
        const int total = AttendanceMonth::TotalDays();
        EXPECT_EQ(SignOn(c.now), c.gold);
        EXPECT_EQ(Gold(), before + c.gold);
        EXPECT_EQ(AttendanceMonth::MonthCount(), c.countAfter);
        EXPECT_EQ(AttendanceMonth::TotalDays(), total + 1);
    }
}

TEST_F(AttendanceTest, SecondSignInOnTheSameNetworkDayIsRefusedEvenAfterARestart) {
    const DateTime today{2026, 3, 10, 9, 0, 0, 0};
    const int before = Gold();
    EXPECT_EQ(SignOn(today), 3101);
    EXPECT_EQ(SignOn(DateTime{2026, 3, 10, 23, 59, 0, 0}, SignInResult::AlreadySigned), std::nullopt);
    RestartGame();
    EXPECT_EQ(SignOn(today, SignInResult::AlreadySigned), std::nullopt);
    EXPECT_EQ(Gold(), before + 3101);
    EXPECT_EQ(AttendanceMonth::MonthCount(), 1);
    // No time: nothing happens at all.
    AttendanceMonth month;
    // The date is passed but marked as not received. The failed try uses up neither day nor row:
    // the 11th can still be signed afterwards and gets row 2.
    EXPECT_FALSE(month.GetNetTime(false, DateTime{2026, 3, 11}));
    EXPECT_EQ(month.Sign(), SignInResult::NoNetworkTime);
    EXPECT_EQ(SignOn(DateTime{2026, 3, 11}), 3102);
}

TEST_F(AttendanceTest, VipOwnersGetMarkedRowsDoubled) {
    // The restart makes sure that this table is read in place of the one from the set-up. Row 3
    // leaves the mark blank, which counts as unmarked.
    WriteRows("sign_in_31", kMonthHeader, {"1,2,0,50,1", "2,2,0,50,0", "3,2,0,50,"});
    RestartGame();
    struct Case {
        bool vip;
        int row;
        int gold;
    };
    const Case cases[] = {{true, 1, 100}, {true, 2, 50}, {true, 3, 50}, {false, 1, 50}, {false, 2, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + (c.vip ? " vip" : ""));
        VipManage::Instance().SetIsBuyVip(c.vip);
        // Makes c.row the next row to be taken; for row 1 that means a count of 0 on day 0 of the
        // same month.
        Last(2026, 3, c.row - 1, c.row - 1);
        EXPECT_EQ(SignOn(DateTime{2026, 3, c.row}), c.gold);
    }
    AttendanceMonth month;
    month.GetNetTime(true, DateTime{2026, 3, 5});
    EXPECT_TRUE(month.Slot(1).vipMarked);
    EXPECT_FALSE(month.Slot(3).vipMarked);
}

TEST_F(AttendanceTest, MonthTableWithoutTheNextRowGrantsNothingButCountsTheDay) {
    Last(2026, 4, 2, 2);
    const int before = Gold();
    // This table ends at row 2, so the third sign-in is accepted without a grant and still uses up
    // the day.
    EXPECT_EQ(SignOn(DateTime{2026, 4, 3}), std::nullopt);
    EXPECT_EQ(Gold(), before);
    EXPECT_EQ(AttendanceMonth::MonthCount(), 3);
    EXPECT_EQ(SignOn(DateTime{2026, 4, 3}, SignInResult::AlreadySigned), std::nullopt);
}

TEST_F(AttendanceTest, CumulativeAwardOpensAtItsDayAndIsTakenOnce) {
    WriteRows("sign_in_total",
              "ID,day,items_nub,items_type1,items_ID1,items_nub1,items_name1,items_type2,items_ID2,items_nub2,"
              "items_name2,items_type3,items_ID3,items_nub3,items_name3",
              {"1,7,2,2,0,300,金币,1,0,5,钻石,,,,", "2,8,1,1,0,9,钻石,,,,,,,,"});
    RestartGame();
    Prefs::Instance().SetInt(AttendanceKeys::Days, 7);
    const int gold = Gold(), gems = Diamonds();
    EXPECT_EQ(AttendanceAdd::FirstOpenAward(), 1);
    EXPECT_EQ(AttendanceAdd::GetAward(2), AwardClaim::NotReached);
    EXPECT_EQ(AttendanceAdd::GetAward(1), AwardClaim::Granted);
    EXPECT_EQ(AttendanceAdd::GetAward(1), AwardClaim::AlreadyTaken);
    EXPECT_EQ(AttendanceAdd::GetAward(41), AwardClaim::Unknown);
    EXPECT_EQ(Gold(), gold + 300);
    EXPECT_EQ(Diamonds(), gems + 5);
    EXPECT_TRUE(AttendanceAdd::GetAwardStatus(1));
    // This names the first award not yet taken, reached or not: the total is 7 days, and award 2
    // needs 8.
    EXPECT_EQ(AttendanceAdd::FirstOpenAward(), 2);
    EXPECT_EQ(AttendanceAdd::Award(1).names, (std::vector<std::string>{"金币", "钻石"}));
}

TEST_F(AttendanceTest, BoardOpensEachStartOfANewDayUntilSignedIn) {
    clock().Set(DateTime{2026, 3, 10, 9, 0, 0, 0});
    EnergyMgr& energy = EnergyMgr::Instance();
    AttendanceManager& board = AttendanceManager::Instance();
    // The arguments tell whether there is a network and whether something else is due. Neither
    // refusal uses up the run's one opening, as the later call succeeds.
    EXPECT_FALSE(board.createAttendance(false, false)) << "no network, no board";
    EXPECT_FALSE(GlobalData::Instance().m_isAttenderShow);
    EXPECT_FALSE(board.createAttendance(true, true)) << "something else is due";

    energy.MyData()->m_buyCount = 4;
    EXPECT_TRUE(board.createAttendance(true, false));
    EXPECT_EQ(energy.MyData()->m_buyCount, 1);
    EXPECT_FALSE(board.createAttendance(true, false)) << "once per run";

    // Started again the same day without signing in: opens and resets again.
    RestartGame();
    // Instance() is asked again because the references above belong to the run before the restart.
    EnergyMgr::Instance().MyData()->m_buyCount = 3;
    EXPECT_TRUE(AttendanceManager::Instance().createAttendance(true, false));
    EXPECT_EQ(EnergyMgr::Instance().MyData()->m_buyCount, 1);
    SignOn(clock().Now());

    RestartGame();
    EXPECT_FALSE(AttendanceManager::Instance().createAttendance(true, false)) << "signed in today";
    clock().AdvanceSeconds(24 * 3600);
    RestartGame();
    EXPECT_TRUE(AttendanceManager::Instance().createAttendance(true, false)) << "the next day";
}

TEST(WeeklyResetWeeks, WeeksRunMondayToSunday) {
    struct Case {
        DateTime day;
        int week;
    };
    // Week 0 holds Thursday 1 January 1970 and began on Monday 29 December 1969. The day before
    // that must give -1, so the week number has to round down, not towards zero.
    const Case cases[] = {{{1970, 1, 1}, 0},  {{1970, 1, 4}, 0},   {{1970, 1, 5}, 1},
                          {{1969, 12, 29}, 0}, {{1969, 12, 28}, -1}, {{2026, 12, 31}, WeeklyReset::WeekNumber({2027, 1, 3})},
                          {{2027, 1, 4}, WeeklyReset::WeekNumber({2027, 1, 3}) + 1}};
    for (const Case& c : cases) EXPECT_EQ(WeeklyReset::WeekNumber(c.day), c.week) << c.day.ToString();
}

TEST_F(AttendanceTest, WeeklyResetRunsOncePerNewWeekByTheDate) {
    int resets = 0;
    WeeklyReset::Register([&resets] { ++resets; });
    struct Step {
        DateTime day;
        int resetsAfter;
    };
    const Step steps[] = {
        {{2026, 12, 30, 10}, 0},  // Wednesday: the first check only notes the week
        {{2026, 12, 31, 10}, 0},  // Thursday, same week
        {{2027, 1, 2, 10}, 0},    // Saturday of the same week, in the new year
        {{2027, 1, 5, 10}, 1},    // Tuesday: a new week, though never started on its Monday
        {{2027, 1, 10, 23}, 1},   // Sunday of that week
        {{2027, 1, 1, 10}, 1},    // the clock set back
        {{2027, 1, 11, 0}, 2},    // Monday midnight
        {{2027, 2, 3, 10}, 3},    // three weeks away: one reset
    };
    // The steps share one saved week and resetsAfter is a running total, so their order matters.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.day.ToString());
        clock().Set(s.day);
        WeeklyReset::Check(clock().Now());
        EXPECT_EQ(resets, s.resetsAfter);
    }
}

TEST_F(AttendanceTest, NewDayBoardRunsTheWeeklyTriggerAndAMissedWeekWaitsForItsHandler) {
    int resets = 0;
    clock().Set(DateTime{2026, 3, 10, 9});
    // Notes the current week, so that the 17th, seven days later, finds a reset due.
    WeeklyReset::Check(clock().Now());
    clock().Set(DateTime{2026, 3, 17, 9});
    RestartGame();
    // Nothing registered yet: the week stays due.
    EXPECT_FALSE(WeeklyReset::Check(clock().Now()));
    // The check without a handler must not mark the week as done, or this handler would miss it;
    // opening the board then runs it.
    WeeklyReset::Register([&resets] { ++resets; });
    EXPECT_TRUE(AttendanceManager::Instance().createAttendance(true, false));
    EXPECT_EQ(resets, 1);
}

}  // namespace
}  // namespace hl::test
