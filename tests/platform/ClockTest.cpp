/*
 * Covers calendar conversion, the format of log lines, the logger's on/off switch and the seeded
 * random generator. An installed ManualClock fixes the time the logger stamps, and
 * ScopedLogCapture collects the records to compare. Clock and logger settings are shared by the
 * whole process, so a test that changes them puts them back before it ends.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/Random.h"

using namespace hl;

TEST(DateTime, RoundTripsAcrossCalendarBoundaries) {
    struct Case {
        DateTime t;
        int dayOfWeek;
        int daysInMonth;
    };
    // dayOfWeek counts from Sunday as 0. The dates leave it out, so FromMillis has to work it out.
    const Case cases[] = {
        {{2024, 2, 29, 23, 59, 59, 999}, 4, 29},  // leap day, a Thursday
        {{2023, 12, 31, 0, 0, 0, 0}, 0, 31},      // a Sunday, year end
        {{2026, 12, 21, 12, 0, 0, 0}, 1, 31},     // a Monday
        {{1969, 12, 31, 23, 0, 0, 0}, 3, 31},     // before the epoch
        {{2100, 2, 1, 0, 0, 0, 0}, 1, 28},        // century, not leap
    };
    for (const auto& c : cases) {
        DateTime back = DateTime::FromMillis(c.t.ToMillis());
        EXPECT_EQ(back.year, c.t.year);
        EXPECT_EQ(back.month, c.t.month);
        EXPECT_EQ(back.day, c.t.day);
        EXPECT_EQ(back.hour, c.t.hour);
        EXPECT_EQ(back.millisecond, c.t.millisecond);
        EXPECT_EQ(back.dayOfWeek, c.dayOfWeek) << c.t.ToString();
        EXPECT_EQ(back.DaysInMonth(), c.daysInMonth);
    }
}

TEST(ManualClock, InstalledClockFeedsTheLogTimeStamp) {
    auto clock = std::make_shared<ManualClock>(DateTime{2026, 1, 2, 3, 4, 5, 6});
    Clock::Install(clock);
    LogSystem::ScopedLogCapture cap;
    LogSystem::Logger::UseFullTimeFormat = true;
    LogSystem::Logger::Info("hello");
    LogSystem::Logger::UseFullTimeFormat = false;
    // The short format drops the date but keeps the milliseconds.
    LogSystem::Logger::Warning("short");
    LogSystem::Logger::UseFullTimeFormat = true;
    ASSERT_EQ(cap.records().size(), 2u);
    EXPECT_EQ(cap.records()[0].line, "2026-01-02 03:04:05.006 [Info] hello");
    EXPECT_EQ(cap.records()[1].line, "03:04:05.006 [Warning] short");
    // Caller details go between the level and the message.
    LogSystem::CallerInfo at{"EnemyModel", "Init", 42};
    LogSystem::Logger::Log(LogSystem::LogLevel::Error, "x", &at);
    EXPECT_EQ(cap.records()[2].line, "2026-01-02 03:04:05.006 [Error] EnemyModel.Init():第42行 x");
    resetProcessState();
}

TEST(Logger, DisabledLoggerWritesNothing) {
    LogSystem::ScopedLogCapture cap;
    LogSystem::Logger::EnableLog = false;
    LogSystem::Logger::Error("dropped");
    // Turned on again so that later tests in the process can still log.
    LogSystem::Logger::EnableLog = true;
    EXPECT_TRUE(cap.records().empty());
}

TEST(Random, SameSeedSameSequenceAndBoundsHold) {
    // Equal seeds agree only while both generators get the same calls in the same order, here an
    // int and then a float draw.
    Random a(7), b(7);
    for (int i = 0; i < 1000; ++i) {
        int x = a.Range(3, 6);
        EXPECT_EQ(x, b.Range(3, 6));
        EXPECT_GE(x, 3);
        // The int range excludes its upper bound, while the float range may return it.
        EXPECT_LT(x, 6);
        float f = a.Range(-1.0f, 1.0f);
        EXPECT_EQ(f, b.Range(-1.0f, 1.0f));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty int range gives its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}
