// The endless screen as a player meets it, through the one input path: from the menu's endless
// tile into a run, out again through the pause board, and the week's score, place and stages on
// the screen and in the store after a restart.
#include <gtest/gtest.h>

#include <string>

#include "ScriptFixture.h"
#include "arena/SceneLookup.h"
#include "battle/rank/RankManager.h"
#include "battle/rank/RankUI.h"
#include "battle/result/SucessBoardManager2.h"
#include "data/EventName.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/ui/Widgets.h"
#include "progression/WeeklyReset.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"

namespace hl::test {
namespace {

class EndlessScreen : public ScriptGame {
protected:
    static bool Showing(std::string_view path) {
        GameObject* go = SceneLookup::FindPath(path);
        return go && go->activeInHierarchy();
    }
    static std::string TextAt(std::string_view path) {
        Text* t = SceneLookup::Get<Text>(path);
        return t ? t->text : "<none>";
    }
    // The row of the player's entry on the screen.
    static RankItem* PlayerRow() {
        GameObject* screen = SceneLookup::FindPath("RankScreen");
        RankUI* ui = screen ? screen->GetComponent<RankUI>() : nullptr;
        if (!ui) return nullptr;
        for (RankItem* row : ui->rows())
            if (GameObject* bg = SceneLookup::FindBelow(row->gameObject(), "PlayerBg"); bg && bg->activeSelf()) return row;
        return nullptr;
    }
};

TEST_F(EndlessScreen, ANewPlayerSeesOnlyTheFirstBattleButtonAndFiveRivals) {
    ASSERT_TRUE(Play("tap startButton\ntap InfiniteButton\nsee RankScreen\nwait 5"));
    EXPECT_TRUE(Showing("RankScreen/root/notice/firstBattleButton"));
    EXPECT_FALSE(Showing("RankScreen/root/notice/battleButton"));
    EXPECT_FALSE(Showing("RankScreen/root/notice/continueButton"));
    RankItem* player = PlayerRow();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(TextAt("RankScreen/root/name/nameText"), RankManager::Instance().PlayerRankData.m_nikeName);
    EXPECT_EQ(SceneLookup::GetBelow<Text>(player->gameObject(), "scoreText")->text, "0");
    EXPECT_EQ(RankManager::Instance().PlayerPosition(), 6) << "every rival scores more than nothing";

    // A new name shows at once and is in the store.
    const std::string before = RankManager::Instance().PlayerRankData.m_nikeName;
    for (int i = 0; i < 10 && RankManager::Instance().PlayerRankData.m_nikeName == before; ++i)
        ASSERT_TRUE(Play("tap randomButton\nwait 1"));
    const std::string name = RankManager::Instance().PlayerRankData.m_nikeName;
    EXPECT_NE(name, before);
    EXPECT_EQ(TextAt("RankScreen/root/name/nameText"), name);
    Restart();
    EXPECT_EQ(SaveManager::Instance().LoadRankData().m_nikeName, name);
}

// A player whose best run reached wave 12 continues from wave 10 with row "10"'s starting score,
// leaves from the pause board, and finds that score for the week, the place it gives and the
// stages it reached; they hold after a restart and a stage is claimed from the panel.
TEST_F(EndlessScreen, ARunLeftFromThePauseBoardCountsForTheWeekAndHoldsAfterARestart) {
    ASSERT_TRUE(Play("tap startButton\nwait 5"));
    SaveManager::Instance().SaveMaxInfinite(12);
    const int start = data::endless_point::Instance().getIntById(10, "level_point");
    ASSERT_GT(start, 10000) << "row 10 starts past the first four stages";

    ASSERT_TRUE(Play("tap InfiniteButton\nsee continueButton\ntap continueButton\nsee nextLevelBegin\nwait 60"));
    // The battle: the score starts at row 10's, the banner types wave 11 and the wave number reads it.
    EXPECT_EQ(TextAt("ScoreDes/Score"), std::to_string(start));
    EXPECT_EQ(TextAt("nextLevelBegin/nextLevelT"), "第 11 波");
    EXPECT_EQ(TextAt("waveDes/waveT"), "11");
    ASSERT_TRUE(Play("wait 150"));
    EXPECT_FALSE(Showing("nextLevelBegin")) << "the banner goes after 3 s";
    ASSERT_TRUE(Play("tap pauseButton\ntap returnButton\nsee RankScreen\nwait 5"));
    RankManager& rank = RankManager::Instance();
    EXPECT_EQ(rank.PlayerRankData.m_weekScore, start);
    EXPECT_EQ(TextAt("RankScreen/root/highestScore/scoreText"), std::to_string(start));
    RankItem* player = PlayerRow();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(SceneLookup::GetBelow<Text>(player->gameObject(), "scoreText")->text, std::to_string(start));
    EXPECT_EQ(SceneLookup::GetBelow<Text>(player->gameObject(), "rankText")->text, std::to_string(rank.GetRank(start)));

    ASSERT_TRUE(Play("tap powerStageButton\nsee getAwardButton"));
    int claimable = 0;
    for (const ST_POWERSTAGE& s : rank.PowerStages) claimable += s.m_state == int(EN_AWARDSTATE::e_Complete);
    EXPECT_EQ(claimable, 4);

    Restart();
    EXPECT_EQ(SaveManager::Instance().LoadRankData().m_weekScore, start);
    EXPECT_EQ(Prefs::Instance().GetString("PowerStages"), "1|1|1|1|0|0");
    ASSERT_TRUE(Play("tap startButton\nwait 5"));
    // The sign-in's weekly trigger resets the ranking once in a new week: the week's score goes,
    // the record stays.
    const DateTime monday{2031, 3, 3, 9, 0, 0, 0};
    WeeklyReset::Check(monday);  // a first check only notes the week
    EXPECT_EQ(RankManager::Instance().PlayerRankData.m_weekScore, start);
    EXPECT_TRUE(WeeklyReset::Check(DateTime{2031, 3, 10, 9, 0, 0, 0}));
    EXPECT_FALSE(WeeklyReset::Check(DateTime{2031, 3, 12, 9, 0, 0, 0}));
    EXPECT_EQ(RankManager::Instance().PlayerRankData.m_weekScore, 0);
    EXPECT_EQ(RankManager::Instance().PlayerRankData.m_recodeScore, start);
    EXPECT_EQ(Prefs::Instance().GetString("PowerStages"), "0|0|0|0|0|0");
    EXPECT_EQ(RankManager::Instance().PlayerPosition(), 6);
    Restart();
    // A fresh week's stages: the same run again reaches them, and one is claimed from the panel.
    SaveManager::Instance().SaveMaxInfinite(12);
    ASSERT_TRUE(Play("tap startButton\ntap InfiniteButton\ntap continueButton\nsee nextLevelBegin\nwait 10\n"
                     "tap pauseButton\ntap returnButton\nsee RankScreen\ntap powerStageButton\ntap getAwardButton\n"
                     "see getPowerAward\ntap closeButton\nwait 2"));
    // One stage claimed (the tap takes the front-most claim button: the last reached).
    const auto& stages = RankManager::Instance().PowerStages;
    EXPECT_EQ(stages[3].m_state, int(EN_AWARDSTATE::e_GetAward));
    for (int i : {0, 1, 2}) EXPECT_EQ(stages[static_cast<size_t>(i)].m_state, int(EN_AWARDSTATE::e_Complete)) << i;
    // The front-most cross closed the reward pop-up; the panel stays, the stage marked claimed.
    EXPECT_FALSE(Showing("RankScreen/root/getPowerAward"));
    EXPECT_TRUE(Showing("RankScreen/root/powerStage"));
    RankUI* ui = SceneLookup::FindPath("RankScreen")->GetComponent<RankUI>();
    EXPECT_TRUE(SceneLookup::FindBelow(ui->stageRows()[3]->gameObject(), "completeText")->activeSelf());
    EXPECT_FALSE(SceneLookup::FindBelow(ui->stageRows()[3]->gameObject(), "getAwardButton")->activeSelf());
    Restart();
    EXPECT_EQ(Prefs::Instance().GetString("PowerStages"), "1|1|1|2|0|0");
}

// The endless result board (opened by "ENDLESS_BOARD"): the run's score, the run settled once
// after 1.5 s, and its buttons awake after 1.6 s (a tap finds no button before); "ok" goes back
// to the endless screen.
TEST_F(EndlessScreen, TheEndlessResultBoardShowsTheRunAndSettlesItOnce) {
    ASSERT_TRUE(Play("tap startButton\nwait 5"));
    SaveManager::Instance().SaveMaxInfinite(12);
    const int start = data::endless_point::Instance().getIntById(10, "level_point");
    ASSERT_TRUE(Play("tap InfiniteButton\ntap continueButton\nsee nextLevelBegin\nwait 10"));
    EventBus::Global().send<ev::ENDLESS_BOARD>();
    ASSERT_TRUE(Play("see resultSucessImage2\nwait 60"));
    EXPECT_EQ(TextAt("resultSucessImage2/endCounts/allCount"), std::to_string(start));
    EXPECT_EQ(TextAt("resultSucessImage2/endCounts/headCount"), "爆头 : 0");
    EXPECT_EQ(RankManager::Instance().PlayerRankData.m_weekScore, 0) << "settled only after 1.5 s";
    ASSERT_TRUE(Play("wait 50"));
    EXPECT_EQ(RankManager::Instance().PlayerRankData.m_weekScore, start);
    ASSERT_TRUE(Play("wait 10"));
    EXPECT_FALSE(SucessBoardManager2::LevelEnd()) << "settled once";
    ASSERT_TRUE(Play("tap ok\nsee RankScreen"));
    EXPECT_EQ(RankManager::Instance().PlayerRankData.m_weekScore, start);
}

}  // namespace
}  // namespace hl::test
