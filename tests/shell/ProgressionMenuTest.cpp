// Missions, sign-in and activities the way a player meets them: from the menu by taps, after a
// battle, with the rewards still there after the game starts again.
#include <gtest/gtest.h>

#include <string>

#include "ScriptFixture.h"
#include "arena/SceneLookup.h"
#include "battle/menus/Screens.h"
#include "data/EventName.h"
#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"
#include "progression/Attendance.h"
#include "progression/MissionManager.h"
#include "progression/UDActMgr.h"

namespace hl::test {
namespace {

class ProgressionMenu : public ScriptGame {
protected:
    static std::string TextAt(const std::string& path) {
        const Text* t = SceneLookup::Get<Text>(path);
        return t ? t->text : "(none)";
    }
    static bool Shows(const std::string& path) {
        const GameObject* go = SceneLookup::FindPath(path);
        return go && go->activeInHierarchy();
    }
    static bool CanTap(const std::string& path) {
        const Button* b = SceneLookup::Get<Button>(path);
        return b && b->IsInteractable();
    }
    static int Gold() { return PlayerDataManager::GetInstance().GoldMoney(); }
    // The mission row showing that text, or 0.
    static int RowOf(const std::string& describe) {
        for (int k = 1; k <= 5; ++k)
            if (TextAt("MissionScreen/row_" + std::to_string(k) + "/describe") == describe) return k;
        return 0;
    }
    // The activity tab of that name, or 0.
    static int TabOf(const std::string& name) {
        for (int k = 1; k <= 8; ++k)
            if (TextAt("ActivityScreen/act_" + std::to_string(k) + "/Text") == name) return k;
        return 0;
    }
};

TEST_F(ProgressionMenu, ClaimsMadeByTapsAfterABattleAreKeptAndASecondSignInIsRefused) {
    // A player who has won the first level: from now on the sign-in board opens by itself once a day.
    ASSERT_TRUE(Play("tap startButton\nsee TopBar\nwait 5\n"));
    SaveManager::Instance().saveLevelStatus(1, 2);
    SaveManager::Instance().saveLevelStatus(2, 1);
    Restart();
    ASSERT_TRUE(Play("tap startButton\nsee AttendanceBoard\nwait 3\n"));
    int gold = Gold();
    ASSERT_TRUE(CanTap("AttendanceBoard/board/month/signButton"));
    ASSERT_TRUE(Play("tap AttendanceBoard/board/month/signButton\nsee RewardBoard\ntap RewardBoard/board/okButton\nwait 2\n"));
    EXPECT_GT(Gold(), gold);
    EXPECT_TRUE(Shows("AttendanceBoard/board/month/scroll/attItem_1/done"));
    EXPECT_FALSE(CanTap("AttendanceBoard/board/month/signButton"));
    EXPECT_EQ(AttendanceMonth::TotalDays(), 1);

    // One battle of level 2, lost: a battle fought today, and its 5 energy spent.
    ASSERT_TRUE(Play("tap AttendanceBoard/board/closeButton\ntap SceneButton\ntap level_2\ntap battleStart\nsee fireButton\n"));
    EventBus::Global().send<ev::POPFAILBOARD>();
    ASSERT_TRUE(Play("tap exit\nsee TopBar\ntap LevelScreen/BackBtn\nwait 30\n"));
    ASSERT_EQ(Scene(), "MenuScene");
    EXPECT_TRUE(Shows("Imagefuc4/badge")) << "a mission is waiting";
    EXPECT_TRUE(Shows("Icon1/badge")) << "an activity task is waiting";

    // The daily mission for one battle.
    ASSERT_TRUE(Play("tap Imagefuc4\nsee MissionScreen\nwait 2\n"));
    const int row = RowOf("完成1场战斗");
    ASSERT_NE(row, 0);
    const std::string r = "MissionScreen/row_" + std::to_string(row);
    EXPECT_TRUE(Shows(r + "/claimButton"));
    EXPECT_TRUE(Shows("MissionScreen/dailyTab/badge"));
    gold = Gold();
    ASSERT_TRUE(Play("tap " + r + "/claimButton\nsee RewardBoard\n"));
    EXPECT_EQ(TextAt("RewardBoard/board/entry_1/amount"), "x300");
    ASSERT_TRUE(Play("tap RewardBoard/board/okButton\nwait 2\n"));
    EXPECT_EQ(Gold(), gold + 300);
    // Taken, it goes to the end of the list.
    EXPECT_NE(RowOf("完成1场战斗"), row);
    EXPECT_TRUE(MissionManager::IsMissionAwardGet(2));
    gold = Gold();

    // The activity task for the energy the battle spent.
    ASSERT_TRUE(Play("tap MissionScreen/BackBtn\ntap Icon1\nsee ActivityScreen\nwait 2\n"));
    const int tab = TabOf("指挥官之路");
    ASSERT_NE(tab, 0);
    EXPECT_TRUE(Shows("ActivityScreen/act_" + std::to_string(tab) + "/badge"));
    ASSERT_TRUE(Play("tap ActivityScreen/act_" + std::to_string(tab) + "\nwait 2\n"));
    EXPECT_EQ(TextAt("ActivityScreen/page/taskPage/task_1/text"), "消耗5点体力");
    EXPECT_EQ(TextAt("ActivityScreen/page/taskPage/task_1/progress"), "5/5");
    ASSERT_TRUE(Shows("ActivityScreen/page/taskPage/task_1/claim"));
    ASSERT_TRUE(Play("tap ActivityScreen/page/taskPage/task_1/claim\nsee RewardBoard\ntap RewardBoard/board/okButton\nwait 2\n"));
    EXPECT_EQ(Gold(), gold + 600);
    EXPECT_TRUE(Shows("ActivityScreen/page/taskPage/task_1/taken"));
    gold = Gold();

    // The sign-in button again, the same day: spent.
    ASSERT_TRUE(Play("tap ActivityScreen/BackBtn\ntap Imagefuc5\nsee AttendanceBoard\nwait 3\n"));
    EXPECT_FALSE(CanTap("AttendanceBoard/board/month/signButton"));
    EXPECT_EQ(TextAt("AttendanceBoard/board/month/signButton/Text"), "已签到");

    // A new start: no board (signed in today), everything taken stays taken.
    Restart();
    ASSERT_TRUE(Play("tap startButton\nsee TopBar\nwait 30\n"));
    EXPECT_FALSE(Shows("AttendanceBoard"));
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(AttendanceMonth::TotalDays(), 1);
    EXPECT_EQ(AttendanceMonth::MonthCount(), 1);
    ASSERT_TRUE(Play("tap Imagefuc5\nsee AttendanceBoard\nwait 3\n"));
    EXPECT_FALSE(CanTap("AttendanceBoard/board/month/signButton"));
    ASSERT_TRUE(Play("tap AttendanceBoard/board/closeButton\ntap Imagefuc4\nsee MissionScreen\nwait 2\n"));
    EXPECT_TRUE(MissionManager::IsMissionAwardGet(2));
    EXPECT_EQ(RowOf("完成1场战斗"), 0) << "taken: on the last page";
    ASSERT_TRUE(Play("tap MissionScreen/BackBtn\ntap Icon1\nsee ActivityScreen\ntap ActivityScreen/act_" + std::to_string(tab) +
                     "\nwait 2\n"));
    EXPECT_TRUE(Shows("ActivityScreen/page/taskPage/task_1/taken"));
    EXPECT_FALSE(Shows("ActivityScreen/page/taskPage/task_1/claim"));
    EXPECT_EQ(Gold(), gold);
}

TEST_F(ProgressionMenu, NewPlayerMeetsNoBoardButSignsInFromTheButton) {
    ASSERT_TRUE(Play("tap startButton\nsee TopBar\nwait 10\n"));
    EXPECT_EQ(Screens::Find("AttendanceBoard"), nullptr) << "a new player goes to the first battle first";
    EXPECT_TRUE(Shows("Imagefuc5/badge"));
    ASSERT_TRUE(Play("tap Imagefuc5\nsee AttendanceBoard\nwait 3\ntap AttendanceBoard/board/month/signButton\n"
                     "see RewardBoard\ntap RewardBoard/board/okButton\ntap AttendanceBoard/board/closeButton\nwait 30\n"));
    EXPECT_EQ(AttendanceMonth::MonthCount(), 1);
    EXPECT_FALSE(Shows("Imagefuc5/badge"));
}

}  // namespace
}  // namespace hl::test
