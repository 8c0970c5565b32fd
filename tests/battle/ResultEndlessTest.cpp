// Settling an endless run: the coins of the waves cleared in the run, diamonds and loot, the
// score for the ranking, once, on whichever road leaves the run.
#include <gtest/gtest.h>

#include <vector>

#include "ResultFixture.h"
#include "arena/FlowLinks.h"
#include "battle/result/SucessBoardManager2.h"
#include "battle/stats/EndlessCalculation.h"
#include "profile/items/LuckBagManager.h"
#include "profile/shop/VipManage.h"

namespace hl::test {
namespace {

class ResultEndlessTest : public ResultFixture {
protected:
    void SetUp() override {
        ResultFixture::SetUp();
        WriteTable("endless_level", "ID,reward_coin", {"1,10", "2,20", "3,30", "4,40", "5,50.5"});
        submitted_ = EventBus::Global().listen<StatsLinks::SubmitScore>([this](int s) { scores_.push_back(s); });
    }

    // An endless battle that began at `startWave` and has cleared up to `cleared` waves.
    EndlessCalculation* Run(int startWave, int cleared, float score) {
        GlobalData& g = GlobalData::Instance();
        g.m_curModeType = EN_MODETYPE::E_Infinite;
        g.InfiniteLevelCount = startWave;
        EndlessCalculation* run = GameObject::Create("EnemyBornManager")->AddComponent<EndlessCalculation>();
        g.InfiniteLevelCount = cleared;
        run->SetScore(static_cast<int>(score));
        return run;
    }

    std::vector<int> scores_;
    Subscription submitted_;
};

TEST_F(ResultEndlessTest, CoinsAreCountedForTheWavesClearedInThisRun) {
    struct Case {
        int levelCount, startWave, clearedCount;
        float coins;
    };
    const Case cases[] = {
        {5, 0, 0, 0}, {5, 0, 1, 0},
        {5, 0, 3, 30},        // left during wave 4: rows 1 and 2
        {2, 0, 4, 50},        // rows past the spawner's level repeat its last one
        {5, 0, 7, 201},      // 10 + 20 + 30 + 40 + 50.5 + 50.5
        {5, 30, 30, 0},       // continued from wave 31 and left during it: the earlier waves were paid
        {5, 30, 32, 50.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startWave << " to " << c.clearedCount);
        EXPECT_FLOAT_EQ(SucessBoardManager2::GetCoin(c.clearedCount, c.levelCount, c.startWave), c.coins);
    }
    // Without the spawner's answer the table's last row caps the levels.
    EXPECT_EQ(SucessBoardManager2::CurrentLevelCount(), 5);
    auto spawner = EventBus::Global().listen<StatsLinks::EndlessLevelCount>([] { return 2; });
    EXPECT_EQ(SucessBoardManager2::CurrentLevelCount(), 2);
}

TEST_F(ResultEndlessTest, ADeathEndsTheRunWithItsCoinsDiamondsLootAndScorePaid) {
    StartAt();
    VipManage::Instance().SetIsBuyVip(true);
    EndlessCalculation* run = Run(0, 4, 1000);
    Loot(8888, 2);
    Loot(2001, 3);
    Loot(1234, 1);
    const int gold = profile().GoldMoney();
    const int diamonds = profile().Diamonds();

    // The failure board's exits change the scene; the run goes with it.
    Destroy(&run->gameObject());
    Frames(1);

    EXPECT_EQ(profile().GoldMoney(), gold + 72);  // (10 + 20 + 30) x 1.2
    EXPECT_EQ(profile().Diamonds(), diamonds + 4);
    EXPECT_EQ(ItemManager::instance().getItemNumById(2001), 3);
    EXPECT_EQ(LuckBagManager::getNumber(), 1);
    EXPECT_EQ(scores_, (std::vector<int>{1100}));
    EXPECT_FALSE(SucessBoardManager2::LevelEnd());  // nothing left to settle
}

TEST_F(ResultEndlessTest, ThePauseBoardsReturnSettlesAndTheSceneChangeAfterItPaysNothingMore) {
    StartAt();
    BattleResultLinks::Install();
    EndlessCalculation* run = Run(0, 3, 500);
    const int gold = profile().GoldMoney();
    EventBus::Global().send<FlowLinks::SettleEndlessRun>();
    EXPECT_EQ(profile().GoldMoney(), gold + 30);
    Destroy(&run->gameObject());
    Frames(1);
    EXPECT_EQ(profile().GoldMoney(), gold + 30);
    EXPECT_EQ(scores_, (std::vector<int>{500}));
}

TEST_F(ResultEndlessTest, WithoutARunThereIsNothingToSettle) {
    StartAt();
    const int gold = profile().GoldMoney();
    EXPECT_FALSE(SucessBoardManager2::LevelEnd());
    EXPECT_EQ(profile().GoldMoney(), gold);
    EXPECT_TRUE(scores_.empty());
}

}  // namespace
}  // namespace hl::test
