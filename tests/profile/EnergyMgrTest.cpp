// Spending, gaining, regeneration limits, purchases and the countdown display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnergyTestFixture.h"
#include "platform/Log.h"
#include "profile/GameReports.h"
#include "profile/PlayerDataManager.h"

namespace hl::test {
namespace {

using EnergyMgrTest = EnergyFixture;

// Starts one point under the limit of 30, so a single period reaches it.
TEST_F(EnergyMgrTest, RegenerationStopsAtRenewMaxWhileVideoEnergyGoesAbove) {
    WriteEnergyTables();
    EnergyMgr& e = StartEnergy();
    SetEnergy(29);
    Counter<ev::PLAYERDATACHANGE> changes;

    // Stops a quarter second short of the period, so the one frame that follows must bring the
    // point, neither earlier nor later.
    RunSeconds(kPeriod - 0.25);
    EXPECT_EQ(e.CurEnergy(), 29);
    Frames(1);
    EXPECT_EQ(e.CurEnergy(), 30);
    EXPECT_EQ(changes.count, 1);
    // The countdown goes back to a full period even when the point reaches the limit, so a later
    // drop below it waits the whole period.
    EXPECT_FLOAT_EQ(e.BeginTime(), kPeriod);
    EXPECT_TRUE(e.IsRecoverOver());

    // At the limit the countdown stands still.
    RunSeconds(3 * kPeriod);
    EXPECT_EQ(e.CurEnergy(), 30);
    EXPECT_FLOAT_EQ(e.BeginTime(), kPeriod);

    // The renewal limit binds regeneration only: 30 + 60 gives 90, and the next two periods add
    // nothing.
    e.BuyEnergy(60);
    EXPECT_EQ(e.CurEnergy(), 90);
    RunSeconds(2 * kPeriod);
    EXPECT_EQ(e.CurEnergy(), 90);

    // Only below the limit again does it count down.
    ASSERT_TRUE(e.UseEnergy(61));
    // 90 - 61 leaves 29, one under the limit. After 10 seconds 50 remain, and running those brings
    // the single missing point.
    RunSeconds(10);
    EXPECT_FLOAT_EQ(e.BeginTime(), kPeriod - 10);
    RunSeconds(kPeriod - 10);
    EXPECT_EQ(e.CurEnergy(), 30);
}

TEST_F(EnergyMgrTest, AddEnergyNeverPassesStoreMax) {
    struct Case {
        int start, add, expected;
    };
    // With a store maximum of 100, 40 + 60 lands exactly on it and 90 + 60 is cut to it. Zero and
    // negative amounts change nothing. The last case adds the largest 32-bit int, which would
    // overflow if it were summed with 50 before the limit is applied.
    const Case cases[] = {
        {90, 60, 100}, {40, 60, 100}, {40, 59, 99}, {100, 1, 100}, {50, 0, 50}, {50, -20, 50}, {50, 2147483647, 100},
    };
    WriteEnergyTables(kPeriod, kRenewMax, 100);
    EnergyMgr& e = StartEnergy();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.add));
        SetEnergy(c.start);
        ASSERT_EQ(e.CurEnergy(), c.start);
        e.AddEnergy(c.add);
        EXPECT_EQ(e.CurEnergy(), c.expected);
        EXPECT_EQ(prefs().GetInt("EnergyData_m_curEnergy"), c.expected);
    }
}

// Spending is all or nothing: a cost of 6 with 5 points fails and takes none. Costs of 0 and -1
// succeed without a change and without a statistic.
TEST_F(EnergyMgrTest, UseEnergyTakesOnlyWhatIsThere) {
    struct Case {
        int cost;
        bool ok;
        int left;
        bool reported;
    };
    // A level without a cost carries -1: free, not a gain.
    const Case cases[] = {{6, false, 5, false}, {5, true, 0, true}, {0, true, 5, false}, {-1, true, 5, false}};
    WriteEnergyTables();
    EnergyMgr& e = StartEnergy();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        SetEnergy(5);
        std::vector<std::pair<int, int>> stats;
        // The listener holds a reference to stats, which is declared before sub and so is
        // destroyed after it.
        auto sub = EventBus::Global().listen<GameReports::Statistics>(
            [&](int kind, int amount) { stats.emplace_back(kind, amount); });
        EXPECT_EQ(e.UseEnergy(c.cost), c.ok);
        EXPECT_EQ(e.CurEnergy(), c.left);
        EXPECT_EQ(prefs().GetInt("EnergyData_m_curEnergy"), c.left);
        const std::vector<std::pair<int, int>> expected =
            c.reported ? std::vector<std::pair<int, int>>{{14, c.cost}} : std::vector<std::pair<int, int>>{};
        EXPECT_EQ(stats, expected);
    }
}

TEST_F(EnergyMgrTest, PurchaseKUsesRowKAndEveryLaterOneRowTen) {
    WriteEnergyTables();
    EnergyMgr& e = StartEnergy();
    PlayerDataManager& p = PlayerDataManager::GetInstance();
    ASSERT_TRUE(Paid(p.DiamondsChange(1000)));
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        // Purchases 11 and 12 stay on row 10. m_buyCount holds the number of the next purchase,
        // starting at 1, which is why k + 1 is saved after purchase k.
        const int row = k < 10 ? k : 10;
        EXPECT_EQ(e.MyData()->m_needDiamond, RowCost(row));
        EXPECT_EQ(e.MyData()->m_addEnergy, RowEnergy(row));
        const int energy = e.CurEnergy(), diamonds = p.Diamonds();
        ASSERT_TRUE(e.BuyEnergy());
        EXPECT_EQ(e.CurEnergy(), energy + RowEnergy(row));
        EXPECT_EQ(p.Diamonds(), diamonds - RowCost(row));
        EXPECT_EQ(prefs().GetInt("EnergyData_m_buyCount"), k + 1);
    }
    // The reset must also reload the price, or the next purchase would still be charged at row 10.
    e.ResetBuyCount();
    EXPECT_EQ(prefs().GetInt("EnergyData_m_buyCount"), 1);
    EXPECT_EQ(e.MyData()->m_needDiamond, RowCost(1));
}

TEST_F(EnergyMgrTest, VideoTopUpCountsAsAPurchase) {
    WriteEnergyTables();
    EnergyMgr& e = StartEnergy();
    // The overload with an amount takes no diamonds but still advances the count, so the next
    // diamond purchase costs row 2.
    e.BuyEnergy(60);
    EXPECT_EQ(e.MyData()->m_buyCount, 2);
    EXPECT_EQ(e.MyData()->m_needDiamond, RowCost(2));
    EXPECT_EQ(e.CurEnergy(), kRenewMax + 60);
}

TEST_F(EnergyMgrTest, FailedDiamondPurchaseChangesNothing) {
    // Price rows 1 and 2 only: the third purchase has no price at all.
    WriteEnergyTables(kPeriod, kRenewMax, kStoreMax, 2);
    EnergyMgr& e = StartEnergy();
    PlayerDataManager& p = PlayerDataManager::GetInstance();

    EXPECT_FALSE(e.BuyEnergy());  // no diamonds
    EXPECT_EQ(e.CurEnergy(), kRenewMax);
    EXPECT_EQ(e.MyData()->m_buyCount, 1);

    ASSERT_TRUE(Paid(p.DiamondsChange(100)));
    ASSERT_TRUE(e.BuyEnergy());
    ASSERT_TRUE(e.BuyEnergy());
    const int energy = e.CurEnergy(), diamonds = p.Diamonds();
    // A missing row shows as a price of -1. It has to be refused as such, because any balance
    // would cover a price below zero.
    EXPECT_EQ(e.MyData()->m_needDiamond, -1);
    EXPECT_FALSE(e.BuyEnergy());
    EXPECT_EQ(p.Diamonds(), diamonds);
    EXPECT_EQ(e.CurEnergy(), energy);
    EXPECT_EQ(e.MyData()->m_buyCount, 3);
}

TEST_F(EnergyMgrTest, HeroBonusRaisesTheRegenerationLimit) {
    WriteEnergyTables();
    {
        // The manager has no data before StartEnergy, so a bonus sent this early is only logged.
        LogSystem::ScopedLogCapture log;
        EnergyMgr::Instance().UpdateEnergyLimitUp(3);
        EXPECT_TRUE(log.contains("m_myData is null"));
    }
    // Set before the start, which reads the bonus. The fraction is dropped, so 5.7 raises the
    // limit by 5, from 30 to 35, while the starting energy stays 30.
    PlayerDataManager::GetInstance().m_playerData.hero_Energy_max = 5.7f;
    EnergyMgr& e = StartEnergy();
    EXPECT_EQ(e.MyData()->m_recoverLimit, kRenewMax + 5);
    EXPECT_EQ(e.CurEnergy(), kRenewMax);
    // Five periods take 30 to 35, and the extra 30 seconds check that nothing follows at the
    // raised limit.
    RunSeconds(5 * kPeriod + 30);
    EXPECT_EQ(e.CurEnergy(), kRenewMax + 5);

    // The level-up screen's new bonus.
    e.UpdateEnergyLimitUp(7);
    RunSeconds(2 * kPeriod);
    EXPECT_EQ(e.CurEnergy(), kRenewMax + 7);
}

TEST_F(EnergyMgrTest, CountdownDisplay) {
    WriteEnergyTables(360.0f);
    EnergyMgr& e = StartEnergy();
    SetEnergy(10);
    // 360 - 234.5 leaves 125.5 seconds, shown as 2 minutes and 5 seconds with the fraction
    // dropped. The percent is the share still to wait, not the share already passed.
    RunSeconds(234.5);
    EXPECT_FLOAT_EQ(e.BeginTime(), 125.5f);
    EXPECT_EQ(e.GetMinute(), 2);
    EXPECT_EQ(e.GetSecond(), 5);
    EXPECT_FLOAT_EQ(e.GetPercent(), 125.5f / 360.0f);
    EXPECT_FALSE(e.IsRecoverOver());
}

TEST_F(EnergyMgrTest, PeriodThatIsNotPositiveRegeneratesNothing) {
    WriteEnergyTables(0.0f);
    // The capture has to be open before StartEnergy, because the message is logged during the
    // start. GetPercent must answer 0 here, since dividing by the period would divide by zero.
    LogSystem::ScopedLogCapture log;
    EnergyMgr& e = StartEnergy();
    EXPECT_TRUE(log.contains("EnergyData: renew_time is not a positive number, energy does not regenerate"));
    SetEnergy(10);
    RunSeconds(30);
    EXPECT_EQ(e.CurEnergy(), 10);
    EXPECT_EQ(e.GetPercent(), 0.0f);
}

}  // namespace
}  // namespace hl::test
