// The catch-up for time spent away, by the network clock, and what is saved for it.
#include <gtest/gtest.h>

#include <string>

#include "EnergyTestFixture.h"
#include "profile/EnergyNetTime.h"

namespace hl::test {
namespace {

class EnergyCatchUpTest : public EnergyFixture {
protected:
    void SetUp() override {
        EnergyFixture::SetUp();
        WriteEnergyTables();
    }
    // A started game that had the network time `t`, with `energy` points.
    EnergyMgr& StartOnline(const DateTime& t, int energy) {
        EnergyMgr& e = StartEnergy();
        NetworkAnswers(t);
        SetEnergy(energy);
        return e;
    }
};

struct AwayCase {
    const char* name;
    int below;       // energy under the limit when the game was left
    double away;     // seconds until the next start's network time
    int gained;
    float countdown;  // seconds left to the next point afterwards
};

class EnergyAwayTest : public EnergyCatchUpTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(EnergyAwayTest, NextStartCreditsTheTimeAway) {
    const AwayCase c = GetParam();
    const DateTime left = At(9, 0);
    StartOnline(left, kRenewMax - c.below);

    EnergyMgr& e = RestartGame();
    Counter<ev::PLAYERDATACHANGE> changes;
    Counter<ev::ENERGYRECOVERTIME> recovered;
    NetworkAnswers(Plus(left, c.away));

    EXPECT_EQ(e.CurEnergy(), kRenewMax - c.below + c.gained);
    EXPECT_FLOAT_EQ(e.BeginTime(), c.countdown);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(recovered.count, 1);
    EXPECT_EQ(prefs().GetInt("EnergyData_m_curEnergy"), e.CurEnergy());
    EXPECT_EQ(prefs().GetString("EnergyData_lastConnetTime"), EnergyMgr::FormatTime(Plus(left, c.away)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnergyAwayTest,
    ::testing::Values(AwayCase{"PastTheLimitRestartsTheCountdown", 2, 3 * 60 + 10, 2, 60},
                      AwayCase{"OneAndAHalfPeriods", 5, 90, 1, 30},
                      AwayCase{"LessThanAPeriod", 5, 15, 0, 45},
                      AwayCase{"ExactlyToTheLimit", 3, 3 * 60, 3, 60},
                      AwayCase{"AtTheLimitNothingChanges", 0, 10 * 60, 0, 60},
                      AwayCase{"ClockSetBackCountsNothing", 5, -3600, 0, 60},
                      AwayCase{"YearsAway", 30, 5.0 * 365 * 86400, 30, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnergyCatchUpTest, CountdownRunOutOnTheWayKeepsTheRest) {
    const DateTime left = At(9, 0);
    EnergyMgr& e = StartOnline(left, 20);
    RunSeconds(50);  // 10 s to the next point
    NetworkAnswers(Plus(left, 50 + 25));
    // 25 s away: the point due after 10 s, and 15 s of the next period.
    EXPECT_EQ(e.CurEnergy(), 21);
    EXPECT_FLOAT_EQ(e.BeginTime(), 45);
}

TEST_F(EnergyCatchUpTest, TimeRegeneratedInGameIsNotPaidAgain) {
    const DateTime start = At(9, 0);
    EnergyMgr& e = StartOnline(start, 20);

    RunSeconds(2 * kPeriod + 20);
    ASSERT_EQ(e.CurEnergy(), 22);
    ASSERT_FLOAT_EQ(e.BeginTime(), 40);
    // The game went to the background for 30 s and came back.
    Engine::Instance().SetApplicationPaused(true);
    Engine::Instance().SetApplicationPaused(false);
    net->SetTime(Plus(start, 2 * kPeriod + 20 + 30));
    Services::Pump();
    EXPECT_EQ(e.CurEnergy(), 22);
    EXPECT_FLOAT_EQ(e.BeginTime(), 10);

    // Quit with the countdown unsaved and start again 5 s later: what was not saved is
    // credited, once.
    RunSeconds(5);
    const DateTime quit = Plus(start, 2 * kPeriod + 20 + 30 + 5);
    EnergyMgr& again = RestartGame();
    NetworkAnswers(Plus(quit, 5));
    EXPECT_EQ(again.CurEnergy(), 23);
    EXPECT_FLOAT_EQ(again.BeginTime(), 60);
}

TEST_F(EnergyCatchUpTest, WithoutNetworkTimeNothingIsCreditedButTheScreensHear) {
    const DateTime left = At(9, 0);
    StartOnline(left, 10);
    EnergyMgr& e = RestartGame();
    clock().Set(Plus(left, 3600));  // the device clock would pay an hour
    Counter<ev::PLAYERDATACHANGE> changes;
    Counter<ev::ENERGYRECOVERTIME> recovered;
    NetworkUnreachable();
    EXPECT_EQ(e.CurEnergy(), 10);
    EXPECT_EQ(e.LastConnetTime(), left);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(recovered.count, 1);
}

TEST_F(EnergyCatchUpTest, FirstNetworkTimeOnlyStartsTheClock) {
    EnergyMgr& e = StartEnergy();
    SetEnergy(10);
    EXPECT_TRUE(EnergyMgr::IsNever(e.LastConnetTime()));
    EXPECT_EQ(prefs().GetString("EnergyData_lastConnetTime"), "0001-01-01 00:00:00");
    NetworkAnswers(At(9, 0));
    EXPECT_EQ(e.CurEnergy(), 10);
    EXPECT_EQ(e.LastConnetTime(), At(9, 0));
}

TEST_F(EnergyCatchUpTest, LateAnswerToAnOlderRequestIsIgnored) {
    const DateTime start = At(9, 0);
    EnergyMgr& e = StartOnline(start, 10);

    net->SetSkipPumps(1);
    EventBus::Global().send<ev::ENERGYNETTIME>(true);
    net->SetSkipPumps(0);
    EventBus::Global().send<ev::ENERGYNETTIME>(true);
    net->SetTime(Plus(start, 2 * kPeriod));
    Services::Pump();
    ASSERT_EQ(e.CurEnergy(), 12);
    // The first request answers now with a time from before: it must not move the clock back.
    net->SetTime(start);
    Services::Pump();
    EXPECT_EQ(e.LastConnetTime(), Plus(start, 2 * kPeriod));
    net->SetTime(Plus(start, 2 * kPeriod));
    EventBus::Global().send<ev::ENERGYNETTIME>(true);
    Services::Pump();
    EXPECT_EQ(e.CurEnergy(), 12);
}

TEST_F(EnergyCatchUpTest, UnreadableSavedTimeIsNever) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {{"2026-03-10 09:05:07", true}, {"2026-02-30 09:05:07", false},
                          {"2026-03-10 24:00:00", false}, {"2026-03-10 09:05", false},
                          {"2026-03-10 09:05:07x", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto t = EnergyMgr::ParseTime(c.text);
        EXPECT_EQ(t.has_value(), c.valid);
        if (t) {
            EXPECT_EQ(EnergyMgr::FormatTime(*t), c.text);
        }
    }
}

}  // namespace
}  // namespace hl::test
