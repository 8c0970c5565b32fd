// The video-reward board: one video asked at a time, a completed one pays once by type.
#include <gtest/gtest.h>

#include <string>

#include "EnergyTestFixture.h"
#include "profile/EnergyBuyBoard.h"
#include "profile/PlayerDataManager.h"

namespace hl::test {
namespace {

// Drives the board EnergyMgr opens through ShowBuyBoard, with a fake ad service whose answers
// arrive only when it is pumped. A press on the board sends one request, the pump delivers the
// answer, and a completed video pays energy, gold or diamonds by the board's type and closes the
// board. After a payment BuyBoard() is null, so the tests read results from the manager and the
// profile, not from the old board pointer.
class EnergyBuyBoardTest : public EnergyFixture {
protected:
    void SetUp() override {
        EnergyFixture::SetUp();
        WriteEnergyTables();
        StartEnergy();
    }
    static PlayerDataManager& profile() { return PlayerDataManager::GetInstance(); }
};

TEST_F(EnergyBuyBoardTest, CompletedVideoGrantsByTypeThenCloses) {
    struct Case {
        const char* title;
        int type, amount;
        int energy, gold, diamonds, buyCount;
    };
    // Energy starts at kRenewMax, so the energy case ends 60 above it. Only that case raises the
    // buy count from 1 to 2; gold and diamond videos leave it alone.
    const Case cases[] = {
        {"体力", 2, 60, kRenewMax + 60, 0, 0, 2},
        {"黄金", 1, 20000, kRenewMax, 20000, 0, 1},
        {"钻石", 0, 388, kRenewMax, 0, 388, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Without clearing the store, the 60 energy of the first case would still be there in the
        // second, which expects exactly kRenewMax.
        prefs().DeleteAll();
        EnergyMgr& e = RestartGame();
        UIBuyEnergy* board = e.ShowBuyBoard(c.title, c.type, c.amount);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->Tip(), std::string("观看视频获得") + c.title);
        Counter<ev::PLAYERDATACHANGE> changes;

        board->OnBuyClick();
        EXPECT_EQ(ads->VideoRequests().size(), 1u);
        EXPECT_EQ(e.CurEnergy(), kRenewMax);  // nothing before the answer
        Services::Pump();

        EXPECT_EQ(e.CurEnergy(), c.energy);
        EXPECT_EQ(profile().GoldMoney(), c.gold);
        EXPECT_EQ(profile().Diamonds(), c.diamonds);
        EXPECT_EQ(e.MyData()->m_buyCount, c.buyCount);
        EXPECT_GE(changes.count, 1);
        EXPECT_EQ(e.BuyBoard(), nullptr);
    }
}

TEST_F(EnergyBuyBoardTest, SkippedOrFailedVideoGrantsNothingAndTheBoardStays) {
    EnergyMgr& e = EnergyMgr::Instance();
    UIBuyEnergy* board = e.ShowBuyBoard("体力", 2, 60);
    // The scripts are used in order, one per request: a skip, then a failure. Each must also clear
    // the waiting state, or the next press would be ignored.
    ads->Script(FakeAdScript::Skipped());
    ads->Script(FakeAdScript::Fails());
    for (int i = 0; i < 2; ++i) {
        board->OnBuyClick();
        Services::Pump();
        EXPECT_EQ(e.CurEnergy(), kRenewMax);
        EXPECT_EQ(e.BuyBoard(), board);
        EXPECT_FALSE(board->WaitingForVideo());
    }
    EXPECT_EQ(e.MyData()->m_buyCount, 1);
    // A third try that completes pays.
    board->OnBuyClick();
    Services::Pump();
    EXPECT_EQ(e.CurEnergy(), kRenewMax + 60);
}

TEST_F(EnergyBuyBoardTest, OneVideoPaysOnce) {
    EnergyMgr& e = EnergyMgr::Instance();
    UIBuyEnergy* board = e.ShowBuyBoard("体力", 2, 60);
    ads->Script(FakeAdScript::Twice());
    board->OnBuyClick();
    board->OnBuyClick();  // pressed again while the video plays
    EXPECT_EQ(ads->VideoRequests().size(), 1u);
    EXPECT_TRUE(board->WaitingForVideo());
    Services::Pump();
    Services::Pump();
    // One payment gives kRenewMax + 60 and a count of 2; a second answer that paid would show as +
    // 120 and 3.
    EXPECT_EQ(e.CurEnergy(), kRenewMax + 60);
    EXPECT_EQ(e.MyData()->m_buyCount, 2);
}

TEST_F(EnergyBuyBoardTest, OnlyOneBoardAtATime) {
    EnergyMgr& e = EnergyMgr::Instance();
    UIBuyEnergy* first = e.ShowBuyBoard("体力", 2, 60);
    // While a board is open its pointer comes back and the new arguments are dropped, so a caller
    // cannot assume the result has the type it asked for.
    EXPECT_EQ(e.ShowBuyBoard("黄金", 1, 20000), first);
    EXPECT_EQ(first->Type(), 2);
    e.CloseBuyBoard();
    EXPECT_EQ(e.ShowBuyBoard("宝箱", 5, 1), nullptr);
    EXPECT_EQ(e.ShowBuyBoard("体力", 2, 0), nullptr);
    EXPECT_EQ(e.BuyBoard(), nullptr);
}

TEST_F(EnergyBuyBoardTest, VideoAnsweringAfterARestartPaysNothing) {
    EnergyMgr::Instance().ShowBuyBoard("体力", 2, 60)->OnBuyClick();
    auto oldAds = ads;  // the service outlives the game that asked
    EnergyMgr& e = RestartGame();
    // The answer belongs to a request of the earlier game, so the restarted manager must keep its
    // energy and its buy count.
    oldAds->Pump();
    EXPECT_EQ(e.CurEnergy(), kRenewMax);
    EXPECT_EQ(e.MyData()->m_buyCount, 1);
}

}  // namespace
}  // namespace hl::test
