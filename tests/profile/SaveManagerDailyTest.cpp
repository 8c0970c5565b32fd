/*
 * Checks what SaveManager resets when the calendar day changes and what it keeps. Two separate day
 * checks are driven by setting the manual clock: checkTodayDayOfYear compares a numeric stamp and
 * clears the daily counters, and CheckOnlineDay stores a text date and clears the leftovers of the
 * previous day. Tests fill the values first, move the clock, run the check and then read the
 * values back. The day has to be checked once before filling, or the first check would wipe the
 * new values.
 */
#include <gtest/gtest.h>

#include "ProfileFixture.h"
#include "profile/SaveManager.h"

namespace hl::test {
namespace {

class SaveManagerDailyTest : public ProfileFixture {
protected:
    SaveManager& save() { return SaveManager::Instance(); }

    // Type t gets t * 10, so the eight counters add up to 10 * 36 = 360. DailySum returns that
    // while nothing was cleared and 0 after a full reset.
    void FillDailyCounters() {
        for (int t = 1; t <= 8; ++t) save().addDailyDataByType(static_cast<DailyDataType>(t), t * 10);
    }
    int DailySum() {
        int sum = 0;
        for (int t = 1; t <= 8; ++t) sum += save().loadDailyDataByType(static_cast<DailyDataType>(t));
        return sum;
    }
};

// DayStamp is static and needs nothing but a date, so no fixture is used. The stamp is the year
// times 10000 plus the day of the year: 1 March 2026 is day 31 + 28 + 1 = 60 and gives 20260060.
// Later dates give larger stamps, also across the new year.
TEST(SaveManagerDayStamp, CountsTheDayOfTheYear) {
    struct Case {
        DateTime date;
        int stamp;
    };
    const Case cases[] = {
        {{2026, 1, 1}, 20260001},  {{2026, 1, 31}, 20260031}, {{2026, 2, 1}, 20260032},
        {{2026, 3, 1}, 20260060},  {{2024, 3, 1}, 20240061},  // leap year
        {{2026, 12, 31}, 20260365}, {{2024, 12, 31}, 20240366}, {{2027, 1, 1}, 20270001},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveManager::DayStamp(c.date), c.stamp) << c.date.ToString();
}

TEST_F(SaveManagerDailyTest, NewDayClearsTodaysCountersOnce) {
    int resets = 0;
    auto sub = EventBus::Global().listen<SaveManager::DailyReset>([&] { ++resets; });

    clock().Set(DateTime{2026, 12, 31, 23, 59, 0});
    // A store without a stamp counts as a new day, so even the first check resets and sends
    // DailyReset.
    EXPECT_TRUE(save().checkTodayDayOfYear());
    EXPECT_EQ(prefs().GetInt("FPSnowdayOfYear"), 20260365);
    FillDailyCounters();
    EXPECT_FALSE(save().checkTodayDayOfYear());  // same day: counters stay
    EXPECT_EQ(DailySum(), 360);

    // 20270001 is above 20260365, so the new year counts as later although the day number fell
    // from 365 to 1.
    clock().Set(DateTime{2027, 1, 1, 0, 0, 1});  // across the year
    EXPECT_TRUE(save().checkTodayDayOfYear());
    EXPECT_EQ(prefs().GetInt("FPSnowdayOfYear"), 20270001);
    EXPECT_EQ(DailySum(), 0);
    // One reset came from the first check and one from the new year. The repeated check on the
    // same day sent nothing.
    EXPECT_EQ(resets, 2);
}

TEST_F(SaveManagerDailyTest, OldStyleStampBeforeTodayResets) {
    // This stamp holds month and day, not the day of the year. It is still below 20270001, so the
    // comparison sees a later day.
    prefs().SetInt("FPSnowdayOfYear", 20261231);
    clock().Set(DateTime{2027, 1, 1, 9, 0, 0});
    FillDailyCounters();
    EXPECT_TRUE(save().checkTodayDayOfYear());
    EXPECT_EQ(DailySum(), 0);
}

TEST_F(SaveManagerDailyTest, ClockSetBackChangesNothing) {
    clock().Set(DateTime{2026, 6, 2, 8, 0, 0});
    save().checkTodayDayOfYear();
    FillDailyCounters();
    // 1 June is day 152, below the stored 153. Keeping the later stamp matters: if it were
    // lowered, setting the clock forward again would give a second reset for 2 June.
    clock().Set(DateTime{2026, 6, 1, 8, 0, 0});
    EXPECT_FALSE(save().checkTodayDayOfYear());
    EXPECT_EQ(prefs().GetInt("FPSnowdayOfYear"), 20260153);
    EXPECT_EQ(DailySum(), 360);
}

TEST_F(SaveManagerDailyTest, OnlyTheEightDailyTypesAreCounted) {
    save().addDailyDataByType(DailyDataType::e_killNum, 3);
    save().addDailyDataByType(DailyDataType::e_killNum, 4);
    EXPECT_EQ(prefs().GetInt("dailyData5"), 7);
    // e_null and e_max lie just outside the counted types 1 to 8. HasKey is used because a plain
    // read could not tell an absent counter from one of 0.
    save().addDailyDataByType(DailyDataType::e_null, 1);
    save().addDailyDataByType(DailyDataType::e_max, 1);
    EXPECT_FALSE(prefs().HasKey("dailyData0"));
    EXPECT_FALSE(prefs().HasKey("dailyData9"));
    EXPECT_EQ(save().loadDailyDataByType(DailyDataType::e_max), 0);
}

TEST_F(SaveManagerDailyTest, MissionFlags) {
    EXPECT_FALSE(save().getMissionAwardDataById(3001));
    save().saveMissionAwardDataById(3001, true);
    EXPECT_EQ(prefs().GetInt("missionIsGet3001"), 1);
    EXPECT_TRUE(save().getMissionAwardDataById(3001));
    // The flag can be taken back: saving false makes the award count as not collected again.
    save().saveMissionAwardDataById(3001, false);
    EXPECT_FALSE(save().getMissionAwardDataById(3001));
}

TEST_F(SaveManagerDailyTest, VipAwardDateReadsBackAsADate) {
    struct Case {
        int stored;
        DateTime expected;
    };
    // Here the number is year, month and day, unlike the day stamp: 20261217 splits into 2026, 12
    // and 17. A number that forms no real date gives 1 January 1970, and 29 February passes for
    // 2024 but not for 2023.
    const Case cases[] = {
        {20261217, {2026, 12, 17}},
        {20240229, {2024, 2, 29}},
        {0, {1970, 1, 1}},
        {20261340, {1970, 1, 1}},  // no such month
        {20230229, {1970, 1, 1}},  // no such day
        {-5, {1970, 1, 1}},
    };
    for (const auto& c : cases) {
        prefs().SetInt("lastGetVipAwardDate", c.stored);
        const DateTime d = save().getLastGetVipAwardDate();
        EXPECT_EQ(d.year, c.expected.year) << c.stored;
        EXPECT_EQ(d.month, c.expected.month) << c.stored;
        EXPECT_EQ(d.day, c.expected.day) << c.stored;
    }
    save().saveLastGetVipAwardDate(DateTime{2026, 12, 21, 18, 30, 0});
    EXPECT_EQ(prefs().GetInt("lastGetVipAwardDate"), 20261221);
    // The stored number has no weekday, so it has to be worked out from the date when loading.
    EXPECT_EQ(save().getLastGetVipAwardDate().dayOfWeek, 1);  // a Monday
}

TEST_F(SaveManagerDailyTest, StartOfGameDayCheckClearsTheDailyLeftovers) {
    // Two rows give two online states, and the table must exist before LoadOnlineData reads it.
    WriteTable("online_time_reward", "ID,online_time_seconds", {"1,60", "2,120"});
    clock().Set(DateTime{2026, 3, 10, 22, 0, 0});
    EXPECT_TRUE(save().CheckOnlineDay());
    EXPECT_EQ(prefs().GetString("OnlineDay"), "2026-03-10");

    save().SaveTodayFaileNum(3, false);
    save().SaveGiftPopCount(43, 2, false);
    // Gift 42 is the counterexample: the new day clears the count of 43 and must leave this one at
    // 2.
    save().SaveGiftPopCount(42, 2, false);
    // The states are loaded before one is set, and SaveOnlineData then writes state and time, so
    // the reset has something to clear both in memory and in the store.
    save().LoadOnlineData();
    save().SetOnlineStates(0, 2);
    save().UpdateOnlineTime(30.0f);
    save().SaveOnlineData();

    EXPECT_FALSE(save().CheckOnlineDay());  // same day
    EXPECT_EQ(save().LoadTodayFaileNum(), 3);

    // Little more than two hours have passed since the first check. The date decides, not a full
    // 24 hours.
    clock().Set(DateTime{2026, 3, 11, 0, 0, 5});
    EXPECT_TRUE(save().CheckOnlineDay());
    EXPECT_EQ(prefs().GetString("OnlineDay"), "2026-03-11");
    EXPECT_EQ(save().LoadTodayFaileNum(), 0);
    EXPECT_EQ(save().LoadGiftPopCount(43), 0);
    EXPECT_EQ(save().LoadGiftPopCount(42), 2);
    EXPECT_EQ(save().OnlineStates(), (std::vector<int>{0, 0}));
    EXPECT_EQ(prefs().GetInt("OnlineStates_0"), 0);
    // The default of -1 shows that the time was really written as 0 and the key was not just
    // absent.
    EXPECT_EQ(prefs().GetFloat("OnlineCountDownTime", -1.0f), 0.0f);
}

}  // namespace
}  // namespace hl::test
