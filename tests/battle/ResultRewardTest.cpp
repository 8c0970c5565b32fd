// The campaign success board: what a win pays and when, the doubled reward, replays, and the
// experience bar over several levels up to the last one.
#include <gtest/gtest.h>

#include <vector>

#include "ResultFixture.h"
#include "arena/GameStatistics.h"
#include "profile/items/LuckBagManager.h"
#include "profile/shop/VipManage.h"

namespace hl::test {
namespace {

// Checks what a campaign win pays and how the success board presents it. A test sets up the
// profile with StartAt, the victory with Won and the drops with Loot, then either calls
// SucessBoardManager's static calculations directly or opens the board. Opening the board pays
// everything at once; the seconds that follow only drive the stars, the buttons and the experience
// bar. The checks therefore compare the profile right after opening and again later, to show that
// the presentation pays nothing more.
class ResultRewardTest : public ResultFixture {
protected:
    // A snapshot of the purse, so that tests check differences and not absolute amounts.
    struct Purse {
        int gold;
        int diamonds;
    };
    Purse Now() { return {profile().GoldMoney(), profile().Diamonds()}; }
};

TEST_F(ResultRewardTest, CoinsAndDiamondsWithAndWithoutVipAndTheDropRatio) {
    StartAt();
    Won(7);
    Loot(8888, 3);
    struct Case {
        bool vip;
        float dropRatio;
        // The first pair is what the profile receives; the shown pair is what the board prints,
        // which leaves out the VIP bonus but includes the drop ratio.
        int coins, diamonds, coinsShown, diamondsShown;
    };
    // The ratio works on the whole 105, not on 105.7: 105 x 1.5 = 157.5 gives 157, where 105.7
    // would give 158. Fractions are cut only after both factors: 3 x 1.5 x 2 = 9 diamonds, where
    // cutting 4.5 first would give 8.
    const Case cases[] = {
        {false, 1.0f, 105, 3, 105, 3},  // 105.7 truncated
        {true, 1.0f, 126, 6, 105, 3},   // 105.7 x 1.2 = 126.84; 3 x 2
        {false, 1.5f, 157, 4, 157, 4},
        {true, 1.5f, 189, 9, 157, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vip " << c.vip << " ratio " << c.dropRatio);
        // VIP and the ratio are global state that outlives a row, so each row sets both before
        // computing.
        VipManage::Instance().SetIsBuyVip(c.vip);
        GlobalData::Instance().m_dropRatio = c.dropRatio;
        const SucessBoardManager::Reward r = SucessBoardManager::ComputeReward(7);
        EXPECT_EQ(r.coins, c.coins);
        EXPECT_EQ(r.diamonds, c.diamonds);
        EXPECT_EQ(r.coinsShown, c.coinsShown);
        EXPECT_EQ(r.diamondsShown, c.diamondsShown);
    }
}

TEST_F(ResultRewardTest, LootIsGrantedByTheDropRatioButLuckyBagsAsCollected) {
    StartAt();
    Won(7);
    Loot(2001, 3);
    Loot(1234, 3);
    GlobalData::Instance().m_dropRatio = 1.5f;
    SucessBoardManager::Grant(SucessBoardManager::ComputeReward(7));
    // 3 x 1.5 = 4.5, cut to 4; the lucky bags below stay at 3 under the same ratio.
    EXPECT_EQ(ItemManager::instance().getItemNumById(2001), 4);
    EXPECT_EQ(LuckBagManager::getNumber(), 3);
    EXPECT_EQ(SaveManager::Instance().loadLuckBag(), 3);
    // Lucky bags have their own count and must not turn up among the ordinary items too.
    EXPECT_EQ(ItemManager::instance().getItemNumById(1234), 0);
}

TEST_F(ResultRewardTest, TheWinIsPaidInFullWhenTheBoardOpensSoLeavingAtOnceLosesNothing) {
    StartAt();  // level 5 with 30 experience
    Won(7);
    Loot(8888, 3);
    Loot(2001, 2);
    const Purse before = Now();
    SucessBoardManager* board = OpenBoard();

    EXPECT_EQ(Now().gold, before.gold + 105);
    EXPECT_EQ(Now().diamonds, before.diamonds + 3);
    EXPECT_EQ(ItemManager::instance().getItemNumById(2001), 2);
    EXPECT_EQ(profile().m_playerData.hero_cur_EXP, 70);
    // The stored value has to match already, or quitting at this point would lose the experience.
    EXPECT_EQ(prefs().GetInt(SaveKeys::PlayerCurExp), 70);
    // Status 2 means won and 1 means open, so winning level 7 also opens level 8.
    EXPECT_EQ(SaveManager::Instance().loadLevelStatusForLevel(7), 2);
    EXPECT_EQ(SaveManager::Instance().loadLevelStatusForLevel(8), 1);
    EXPECT_EQ(SaveManager::Instance().loadLevelStarForLevel(7), 0);  // no task finished
    EXPECT_EQ(TextAt(BoardObject(board), "passImg/goldImg/coin_value"), "105");
    EXPECT_EQ(TextAt(BoardObject(board), "award_text_2"), "爆头 2 个敌人");
    EXPECT_FALSE(ButtonOf(board, "exitButtonFirst")->interactable());

    // The board goes before its buttons unlock; the six seconds run past its timeline to show that
    // nothing was left to be paid by it.
    Destroy(BoardObject(board));
    Seconds(6);
    EXPECT_EQ(Now().gold, before.gold + 105);
    EXPECT_EQ(profile().m_playerData.hero_cur_EXP, 70);
}

TEST_F(ResultRewardTest, TheButtonsWaitFourAndAHalfSecondsAndNothingIsPaidTwice) {
    StartAt();
    Won(7);
    int pops = 0;
    auto sub = EventBus::Global().listen<ev::SENDPOP>([&] { ++pops; });
    const Purse before = Now();
    SucessBoardManager* board = OpenBoard();
    // 4.4 and then 4.6 seconds lie on either side of the 4.5 second wait.
    Seconds(4.4f);
    EXPECT_FALSE(ButtonOf(board, "nextLevel")->interactable());
    Seconds(0.2f);
    for (const char* b : {"exitButtonFirst", "nextLevel", "rewNext"}) EXPECT_TRUE(ButtonOf(board, b)->interactable()) << b;
    EXPECT_EQ(pops, 1);
    Seconds(5);
    EXPECT_EQ(Now().gold, before.gold + 105);
}

TEST_F(ResultRewardTest, TheExitAndNextLevelButtonsTakeTheFlowsRoads) {
    StartAt();
    Won(7);
    Write("scenes/loading.json", R"({"objects": []})");
    std::vector<int> guide;
    auto sub = EventBus::Global().listen<ev::GUIDE_FINISH>([&](int step) { guide.push_back(step); });
    SucessBoardManager* board = OpenBoard();
    Seconds(4.6f);
    ButtonOf(board, "nextLevel")->Click();
    EXPECT_EQ(GlobalData::Instance().m_levelNum, 8);

    ButtonOf(board, "exitButtonFirst")->Click();
    // Checked after both clicks, so the order of the two guide steps matters as well as their
    // values.
    EXPECT_EQ(guide, (std::vector<int>{14, 56}));
    EXPECT_EQ(GlobalData::Instance().m_nextScene, "MenuScene");
    EXPECT_TRUE(GlobalData::Instance().m_isExitFormBattle);
}

TEST_F(ResultRewardTest, StarsShowOneByOneAndAReplayPaysTheSameWhileSavedStarsOnlyRise) {
    StartAt();
    Won(7);
    GameStatistics::SetKillAllEnemy();
    GameStatistics::setHpPercent(80);
    const Purse before = Now();
    SucessBoardManager* board = OpenBoard();
    // The finished tasks by number: 2 is missing because no head shot was made, so its star must
    // stay hidden below.
    EXPECT_EQ(board->m_missionArray, (std::vector<int>{1, 3}));
    // Saved on opening, before the first star has been revealed.
    EXPECT_EQ(SaveManager::Instance().loadLevelStarForLevel(7), 2);
    Seconds(1.1f);
    EXPECT_TRUE(ShownAt(BoardObject(board), "awardNode_1"));
    EXPECT_FALSE(ShownAt(BoardObject(board), "awardNode_3"));
    Seconds(0.4f);
    EXPECT_TRUE(ShownAt(BoardObject(board), "awardNode_3"));
    EXPECT_FALSE(ShownAt(BoardObject(board), "awardNode_2"));
    Destroy(BoardObject(board));
    Frames(1);

    // The replay finishes one task only.
    GameStatistics::ResetData();
    // Health is not set again after the reset, so this run earns one star against the two already
    // saved.
    GameStatistics::SetKillAllEnemy();
    Won(7);
    OpenBoard();
    EXPECT_EQ(Now().gold, before.gold + 2 * 105);
    EXPECT_EQ(profile().m_playerData.hero_cur_level, 6);  // 30 + 40 + 40 over a need of 100
    EXPECT_EQ(profile().m_playerData.hero_cur_EXP, 10);
    EXPECT_EQ(SaveManager::Instance().loadLevelStarForLevel(7), 2);
}

TEST_F(ResultRewardTest, TheDoubledRewardIsPaidOnceForACompletedVideo) {
    StartAt();
    Won(7);
    Loot(8888, 3);
    VipManage::Instance().SetIsBuyVip(true);
    const Purse before = Now();
    SucessBoardManager* board = OpenBoard();
    EXPECT_EQ(Now().diamonds, before.diamonds + 6);
    EXPECT_EQ(TextAt(BoardObject(board), "passImg/diamondImg/diamond_value"), "3");
    EXPECT_EQ(TextAt(BoardObject(board), "passImg/goldImg/goldPercent/vipValue"), "+20%");
    Seconds(4.6f);

    // A skipped video earns nothing, but must release the button that the click locked.
    ads().Script(FakeAdScript::Skipped());
    ButtonOf(board, "rewNext")->Click();
    EXPECT_FALSE(ButtonOf(board, "rewNext")->interactable());  // asked once
    Frames(1);
    EXPECT_EQ(Now().gold, before.gold + 126);
    EXPECT_TRUE(ButtonOf(board, "rewNext")->interactable());   // nothing earned: try again

    ads().Script(FakeAdScript::Twice());
    ButtonOf(board, "rewNext")->Click();
    ButtonOf(board, "rewNext")->Click();
    Frames(3);
    // One request for the skipped video and one for the completed one; the second click in a row
    // asked for none.
    EXPECT_EQ(ads().VideoRequests().size(), 2u);
    EXPECT_EQ(Now().gold, before.gold + 2 * 126);
    EXPECT_EQ(Now().diamonds, before.diamonds + 2 * 6);
    // The board doubles its own figure without VIP, 2 x 105, while the purse received 2 x 126.
    EXPECT_EQ(TextAt(BoardObject(board), "passImg/goldImg/coin_value"), "210");
    EXPECT_EQ(TextAt(BoardObject(board), "passImg/diamondImg/diamond_value"), "6");
    EXPECT_TRUE(board->doubled());
    EXPECT_FALSE(ButtonOf(board, "rewNext")->interactable());
    ButtonOf(board, "rewNext")->Click();
    EXPECT_EQ(ads().VideoRequests().size(), 2u);
    // The experience is not doubled.
    EXPECT_EQ(profile().m_playerData.hero_cur_EXP, 30 + 60);
}

TEST_F(ResultRewardTest, ExperienceGoesLevelByLevelAndStopsAtTheLastLevel) {
    struct Case {
        int level, exp;
        float gain;
        int endLevel, endExp;
        std::vector<float> targets;  // of the bar's stretches
    };
    // A level needs 100 here. From 30, a gain of 250 makes 280: two full bars and 80 left over,
    // hence stretches to 1, 1 and 0.8.
    const Case cases[] = {
        {5, 30, 50, 5, 80, {0.8f}},
        {5, 30, 250, 7, 80, {1, 1, 0.8f}},
        {38, 50, 500, 40, 0, {1, 1}},  // the rest past level 40 is dropped
        {39, 0, 100, 40, 0, {1}},
        {40, 0, 100, 40, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " gain " << c.gain);
        // Every row needs a fresh profile, or the levels gained in the row before would carry
        // over.
        Restart();
        StartAt(c.level, c.exp);
        const auto segments = SucessBoardManager::GrantExperience(c.gain);
        EXPECT_EQ(profile().m_playerData.hero_cur_level, c.endLevel);
        EXPECT_EQ(profile().m_playerData.hero_cur_EXP, c.endExp);
        ASSERT_EQ(segments.size(), c.targets.size());
        for (std::size_t i = 0; i < segments.size(); ++i) EXPECT_NEAR(segments[i].target, c.targets[i], 1e-6);
        // At the last level there are no stretches, and front() on an empty vector is undefined.
        if (!segments.empty()) {
            EXPECT_FLOAT_EQ(segments.front().start, c.exp / 100.0f);
        }
    }
}

TEST_F(ResultRewardTest, VipAndActivitiesRaiseTheExperienceOfAWin) {
    StartAt();
    EXPECT_FLOAT_EQ(SucessBoardManager::ExperienceOf(7), 40);
    VipManage::Instance().SetIsBuyVip(true);
    // The bonuses multiply: 40 x 1.5 = 60 for VIP, then x 1.5 = 90 with the activity ratio.
    EXPECT_FLOAT_EQ(SucessBoardManager::ExperienceOf(7), 60);
    GlobalData::Instance().m_expRatio = 1.5f;
    EXPECT_FLOAT_EQ(SucessBoardManager::ExperienceOf(7), 90);
}

TEST_F(ResultRewardTest, TheBarReplaysTheLevelsGainedAndOpensTheLevelUpOnce) {
    StartAt(38, 50);
    Won(8);  // 250 experience: 50 to level 39, 100 to 40, the rest dropped
    int popUps = 0;
    auto sub = EventBus::Global().listen<ev::LEVELUPMESSAGE>([&] { ++popUps; });
    SucessBoardManager* board = OpenBoard();
    // The profile is at its final level as soon as the board opens; the label and the bar start
    // from the old values and catch up.
    EXPECT_EQ(profile().m_playerData.hero_cur_level, 40);
    EXPECT_EQ(TextAt(BoardObject(board), "lvBG/lvNumber"), "38");
    Image* bar = At<Image>(BoardObject(board), "prgressUnderboard/currentProgress");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);

    Seconds(1.7f + 0.4f);  // title, star reveal, the bar's delay, half a stretch
    // Halfway from 0.5 to 1 is about 0.75; the wide bounds leave room for frame steps.
    EXPECT_GT(bar->fillAmount(), 0.6f);
    EXPECT_LT(bar->fillAmount(), 0.9f);
    EXPECT_EQ(popUps, 0);
    Seconds(0.5f);
    // The second stretch holds the last of the gain, so the level-up opens as it begins.
    EXPECT_EQ(TextAt(BoardObject(board), "lvBG/lvNumber"), "39");
    EXPECT_EQ(popUps, 1);
    Seconds(0.8f);
    EXPECT_EQ(TextAt(BoardObject(board), "lvBG/lvNumber"), "40");
    EXPECT_EQ(popUps, 1);
    Seconds(3);
    EXPECT_EQ(popUps, 1);
}

TEST_F(ResultRewardTest, AtTheLastLevelTheStarsShowButNoExperienceIsGiven) {
    StartAt(40, 0);
    Won(7);
    GameStatistics::SetKillAllEnemy();
    SucessBoardManager* board = OpenBoard();
    // Long enough for the bar to have started, had there been any experience to show.
    Seconds(5);
    EXPECT_TRUE(ShownAt(BoardObject(board), "awardNode_1"));
    EXPECT_FALSE(board->m_isStartLv);
    EXPECT_EQ(TextAt(BoardObject(board), "lvBG/lvNumber"), "40");
    EXPECT_EQ(profile().m_playerData.hero_cur_EXP, 0);
}

}  // namespace
}  // namespace hl::test
