// The battle's counters: what a kill and a head shot feed beyond the battle, the head shots by
// enemy kind, the kill banner, and the fresh start of every battle.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "StatsFixture.h"
#include "arena/FlowLinks.h"
#include "arena/GameStatistics.h"
#include "battle/stats/KillBanner.h"
#include "battle/stats/MissionInfo.h"
#include "battle/stats/PlayTimeCount.h"
#include "profile/GameReports.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"

namespace hl::test {
namespace {

class StatsCountersTest : public StatsFixture {
protected:
    void SetUp() override {
        StatsFixture::SetUp();
        WriteAllTables();
        StartGame();
        // Reports are kept in order of arrival as pairs of activity kind and amount, so the tests
        // can check the sequence as well as the numbers.
        reports_ = EventBus::Global().listen<GameReports::Statistics>(
            [this](int kind, int n) { activity_.emplace_back(kind, n); });
    }

    std::vector<std::pair<int, int>> activity_;
    Subscription reports_;
};

TEST_F(StatsCountersTest, KillsAndHeadShotsReachTheLifetimeRecordTodayAndTheActivities) {
    GameStatistics::addKillEnemyCount(2);
    GameStatistics::addHitHeadCount(1, GameStatistics::kSnipeType);

    EXPECT_EQ(GameStatistics::GetKillEnemyCount(), 2);
    SaveManager& save = SaveManager::Instance();
    // One call has to reach three places: the lifetime record, today's record and the activity
    // report.
    EXPECT_EQ(save.LoadGameData().m_KillNum, 2);
    EXPECT_EQ(save.LoadGameData().m_HeadShootNum, 1);
    EXPECT_EQ(save.loadDailyDataByType(DailyDataType::e_killNum), 2);
    EXPECT_EQ(save.loadDailyDataByType(DailyDataType::e_headShoot), 1);
    // Kills are reported as kind 7 and head shots as kind 4, each with the amount passed in and
    // not one report per kill.
    EXPECT_EQ(activity_, (std::vector<std::pair<int, int>>{{7, 2}, {4, 1}}));

    GameStatistics::addGreanadeCount(1);
    GameStatistics::addHpItemCount(1);
    GameStatistics::addRPGCount(1);
    GameStatistics::addCrateCount(1);
    EXPECT_EQ(activity_.size(), 4u);  // rockets and barrels only count
    EXPECT_EQ(activity_[2], std::make_pair(9, 1));
    EXPECT_EQ(activity_[3], std::make_pair(6, 1));
}

TEST_F(StatsCountersTest, KillsPastTheTenthSendTheTutorialStep) {
    int steps = 0;
    // Adding the comparison counts this one step and ignores other tutorial steps sent on the same
    // event.
    auto sub = EventBus::Global().listen<ev::GUIDE_START>([&](int step) { steps += step == 15; });
    // Eleven kills send nothing yet; the step goes out with the twelfth.
    for (int i = 0; i < 11; ++i) GameStatistics::addKillEnemyCount(1);
    EXPECT_EQ(steps, 0);
    GameStatistics::addKillEnemyCount(1);
    EXPECT_EQ(steps, 1);
}

TEST_F(StatsCountersTest, HeadShotsCountByEnemyKindAndEachTaskTypeReadsItsOwn) {
    // Enemy type -> the task type that reads its head shots.
    const std::pair<int, int> kinds[] = {{2, 13}, {3, 6}, {4, 5}, {5, 16}, {6, 14}};
    // Each pass makes one head shot on the kind under test and one on a plain soldier. The kind's
    // own task type then reads 1, while task type 3 and the call without an argument read the
    // total of 2.
    for (const auto& [enemyType, taskType] : kinds) {
        SCOPED_TRACE(enemyType);
        GameStatistics::ResetData();
        GameStatistics::addHitHeadCount(1, enemyType);
        GameStatistics::addHitHeadCount(1, 1);  // a plain soldier: the total only
        EXPECT_EQ(GameStatistics::GetHitHeadCount(taskType), 1);
        EXPECT_EQ(GameStatistics::GetHitHeadCount(3), 2);
        EXPECT_EQ(GameStatistics::GetHitHeadCount(), 2);
        for (const auto& [other, otherTask] : kinds) {
            if (other != enemyType) {
                // A shot booked under the wrong kind would show up here as a count above 0.
                EXPECT_EQ(GameStatistics::GetHitHeadCount(otherTask), 0);
            }
        }
    }
    // The last pass leaves two head shots behind, yet a task type that has nothing to do with head
    // shots reads 0.
    EXPECT_EQ(GameStatistics::GetHitHeadCount(7), 0);
}

TEST_F(StatsCountersTest, TheBannerCountsAHeadShotByTheKilledEnemysTypeAndPicksItsPicture) {
    GameObject* go = GameObject::Create("banner");
    go->AddComponent<Image>();
    HitHeadEffect* banner = go->AddComponent<HitHeadEffect>();
    FakeEnemy sniper{{"e3", 3, false}};

    // The second death event is sent directly, so no combo component is needed and the test picks
    // the chain count itself.
    EventBus::Global().send<ev::ENEMYDEAD_SHOW2>(sniper.model(), 1, 2);
    EXPECT_EQ(banner->shownPicture(), "Head_1");
    // Task type 6 reads the head shots on enemy type 3, the type in this enemy's facts.
    EXPECT_EQ(GameStatistics::GetHitHeadCount(6), 1);

    // For a body kill the chain count picks the picture number, held between 1 and 7: 0 gives
    // Dead_1, 4 gives Dead_4 and 9 gives Dead_7. The head shot total stays at 1.
    EventBus::Global().send<ev::ENEMYDEAD_SHOW2>(sniper.model(), 0, 9);
    EXPECT_EQ(banner->shownPicture(), "Dead_7");
    EXPECT_EQ(GameStatistics::GetHitHeadCount(), 1);
    EXPECT_EQ(HitHeadEffect::PictureFor(0, 0), "Dead_1");
    EXPECT_EQ(HitHeadEffect::PictureFor(0, 4), "Dead_4");
}

TEST_F(StatsCountersTest, ANewBattleStartsWithNoCountersLeftFromTheLastOne) {
    GameStatistics::SetKillAllEnemy();
    GameStatistics::addHitHeadCount(5, 3);
    GameStatistics::addCrateCount(2);
    GameStatistics::setMaxCommboCount(6);
    GameStatistics::setHpPercent(90);
    GameStatistics::setCostTime(40);
    GameStatistics::setOnlyUseWeapon(true);

    // The next battle's interface makes its clock.
    GameObject::Create("clock")->AddComponent<PlayTimeCount>();

    // No frame runs after the clock is made, so the counters must be cleared while the component
    // is being added. The parameter of 1 is low enough for a leftover combo of 6 or health of 90
    // to finish its task. Type 9, the one-weapon task, is left out because its flag survives the
    // clearing.
    for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 16}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(MissionInfo::isFinishMission(type, 1));
    }
    // The one-weapon flag belongs to the role, which sets it when the battle starts.
    EXPECT_TRUE(GameStatistics::getIsOnlyWeapon());
}

TEST_F(StatsCountersTest, TheFlowsRequestsResetTheCountersAndMarkAllEnemiesKilled) {
    BattleResultLinks::Install();
    EventBus& bus = EventBus::Global();
    bus.send<FlowLinks::KillAllEnemy>();
    EXPECT_TRUE(GameStatistics::GetKillAllEnemy());
    // Kills are added between the two requests, so the reset is seen on a number as well as on the
    // flag.
    GameStatistics::addKillEnemyCount(3);
    bus.send<FlowLinks::ResetStatistics>();
    EXPECT_FALSE(GameStatistics::GetKillAllEnemy());
    EXPECT_EQ(GameStatistics::GetKillEnemyCount(), 0);
}

}  // namespace
}  // namespace hl::test
