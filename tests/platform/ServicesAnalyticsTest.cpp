/*
 * Checks the local analytics and push services, which keep what they are given in memory for
 * reading back. The analytics part covers the bounded event list, the masking of sensitive values
 * and the optional log lines; the push part covers how the id identifies a notification.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalPush.h"

using namespace hl;

TEST(LocalAnalytics, KeepsTheLatestEventsUpToItsCapacity) {
    LocalAnalytics analytics(3);
    for (int i = 1; i <= 5; ++i) analytics.Event("level_start", {{"level", std::to_string(i)}});
    ASSERT_EQ(analytics.Events().size(), 3u);
    // Five events go into three places: levels 1 and 2 fall out, leaving 3 at the front, 5 at the
    // back and a drop count of 2.
    EXPECT_EQ(analytics.Events().front().params[0].second, "3");
    EXPECT_EQ(analytics.Events().back().params[0].second, "5");
    EXPECT_EQ(analytics.Dropped(), 2u);

    // With no room at all an event is not kept, yet it still counts as dropped.
    LocalAnalytics none(0);
    none.Event("x");
    EXPECT_TRUE(none.Events().empty());
    EXPECT_EQ(none.Dropped(), 1u);
}

TEST(LocalAnalytics, SecretValuesAreMaskedInMemoryAndInTheLog) {
    struct Case {
        const char* key;
        bool secret;
    };
    // Keys in mixed or upper case must be masked as well as the lower-case ones.
    const Case cases[] = {
        {"token", true},      {"Auth_Header", true}, {"password", true}, {"receipt_data", true},
        {"redeem_code", true}, {"CDKEY", true},      {"level", false},   {"kind", false},
        {"price", false},
    };
    LogSystem::ScopedLogCapture log;
    LocalAnalytics analytics(16, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        log.clear();
        // The line break in the value tests two things: the log must stay on one line, while the
        // stored value of a harmless key keeps the break unchanged.
        analytics.Event("pay", {{c.key, "s3cr3t\nforged line"}});
        const auto& kept = analytics.Events().back().params[0].second;
        ASSERT_EQ(log.records().size(), 1u);
        const std::string& line = log.records()[0].message;
        EXPECT_EQ(log.records()[0].level, LogSystem::LogLevel::Info);
        EXPECT_EQ(line.find('\n'), std::string::npos) << "one event, one log line";
        if (c.secret) {
            EXPECT_EQ(kept, LocalAnalytics::kMask);
            EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
        } else {
            EXPECT_EQ(kept, "s3cr3t\nforged line");
            EXPECT_NE(line.find("s3cr3t"), std::string::npos) << line;
        }
    }
    log.clear();
    analytics.SetLogLines(false);
    analytics.Event("quiet");
    EXPECT_TRUE(log.records().empty());
}

TEST(LocalPush, RescheduleReplacesAndCancelRemoves) {
    LocalPush push;
    push.Schedule({"energy_full", "Energy", "full", {2026, 3, 9, 20, 0, 0, 0}});
    push.Schedule({"sign_in", "Sign in", "today", {2026, 3, 10, 9, 0, 0, 0}});
    // The same id replaces the first entry and moves to the end, so sign_in is now at index 0 and
    // energy_full at index 1 with hour 21.
    push.Schedule({"energy_full", "Energy", "full", {2026, 3, 9, 21, 0, 0, 0}});
    ASSERT_EQ(push.Scheduled().size(), 2u);
    EXPECT_EQ(push.Scheduled()[1].id, "energy_full");
    EXPECT_EQ(push.Scheduled()[1].at.hour, 21);
    // An unknown id is ignored, so only the next call shortens the list.
    push.Cancel("nothing");
    push.Cancel("sign_in");
    ASSERT_EQ(push.Scheduled().size(), 1u);
    push.CancelAll();
    EXPECT_TRUE(push.Scheduled().empty());
}
