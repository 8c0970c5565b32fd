// The tutorial's steps over a small table of our own: when a step starts and ends, what it
// pauses and resumes, where it jumps and what is saved.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "arena/LevelLockManager.h"
#include "arena/TimeScale.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "enemies/boss/BossScene.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/Prefs.h"
#include "profile/SaveManager.h"
#include "profile/shop/GuideLinks.h"
#include "progression/ProgressionFixture.h"
#include "progression/guide/GuideEffects.h"
#include "progression/guide/GuideManager.h"
#include "combat/closeup/CloseUpManager.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "profile/PlayerDataManager.h"
#include "profile/GameReports.h"
#include "profile/shop/KindsInfo.h"
#include "weapons/WeaponDataManager.h"

namespace hl::test {
namespace {

// Drives the tutorial manager through small step tables and checks what each event does to it. The
// fixture tests write their rows, start a profile through Start, then send start codes, finish
// codes, taps and stepped frames. They read back the current step, whether one is shown, the pause
// count and the saved step. The managers are singletons, so the loops that run several cases
// restart between passes, and the rows are written before Start. The layout test at the end needs
// none of this: it calls one function on plain rectangles.
constexpr const char* kHeader =
    "ID,guide_order,guide_step,level,level_out,conditions_start,conditions_finish,together,skip,skipNext,ingore,pause,"
    "masking,start_UI,unlock_UI,button,finger,finger_ctrl,finger_X,finger_Y,dialog,dialog_X,dialog_Y,guide_word,"
    "camera,camera_object,camera_word,god_state,BUFF,goods_ID,wpn_ID,send_diamond,musicId";

using Cells = std::map<std::string, std::string>;

// Builds one table line by walking the header, so the cells come out in column order whatever
// order the caller names them in. A column with neither a default nor a caller's value becomes -1.
// Row(1, 1, 1, {{"conditions_start", "5"}}) begins 1,1,1,-1,-1,5,1,-1,-1. Cells are joined without
// quoting, so a comma inside a value would shift the columns after it; a list such as "2|3" uses a
// bar instead.
std::string Row(int id, int order, int inGroup, Cells cells) {
    // These defaults describe a plain step: finished by a tap (conditions_finish 1), no pause, no
    // mask, no finger, no camera. A test then names just the cells it is about.
    std::map<std::string, std::string> c = {{"ID", std::to_string(id)}, {"guide_order", std::to_string(order)},
                                            {"guide_step", std::to_string(inGroup)}, {"guide_word", "word"},
                                            {"pause", "0"}, {"masking", "0"}, {"finger", "0"}, {"camera", "0"},
                                            {"level", "-1"}, {"unlock_UI", "99"}, {"conditions_finish", "1"}};
    // The caller's cells go in after the defaults so that they win. A misspelt column name is not
    // reported: it lands in the map and the header walk never asks for it.
    for (auto& [k, v] : cells) c[k] = v;
    std::stringstream header(kHeader);
    std::string col, line;
    while (std::getline(header, col, ',')) {
        if (!line.empty() || col != "ID") line += ",";
        auto it = c.find(col);
        line += it != c.end() ? it->second : "-1";
    }
    return line;
}

class GuideTest : public ProgressionFixture {
protected:
    void Table(const std::vector<std::string>& rows) { WriteRows("guide", kHeader, rows); }
    // Starts the profile first, then sets the level that the steps' level column is compared with.
    // The returned reference is to the singleton; after RestartGame the tests ask for Instance()
    // again.
    GuideManager& Start(int level = 1) {
        StartProfile();
        GlobalData::Instance().m_levelNum = level;
        SaveManager::Instance().saveLevelStatus(0, 1);
        return GuideManager::Instance();
    }
    // Steps the engine in twentieths of a second. The small tolerance keeps rounding in the summed
    // float from adding a frame: 0.5 gives 10 steps and 4.0 gives 80, even if the sum falls
    // slightly short of the target.
    static void Frames(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) Engine::Instance().Step(0.05f);
    }
    static void Send(int code) { EventBus::Global().send<ev::GUIDE_START>(code); }
    static void Finish(int code) { EventBus::Global().send<ev::GUIDE_FINISH>(code); }
    // A count rather than a flag, so a second pause or an unmatched resume shows up in the number.
    static int Pauses() { return PauseGameManager::Instance().count(); }
};

TEST_F(GuideTest, ATapStepPausesAfterHalfASecondOfRealTimeAndResumesOnce) {
    // Step 1 keeps the default finish of 1, so a tap ends it. Step 2 waits for code 9, which is
    // not sent here, so nothing is shown after the tap.
    Table({Row(1, 1, 1, {{"conditions_start", "5"}, {"pause", "1"}}), Row(2, 1, 2, {{"conditions_start", "9"}})});
    GuideManager& g = Start();
    Send(5);
    ASSERT_TRUE(g.isGuide());
    EXPECT_EQ(Pauses(), 0);
    g.Tap();  // too early: ignored
    EXPECT_EQ(g.GetCurrentID(), 1);
    Frames(0.5f);
    EXPECT_EQ(Pauses(), 1);
    Frames(1.0f);  // the pause does not stop the clock the delay counts
    // Still 1 after twenty more frames: the step takes its pause once, not on each frame.
    EXPECT_EQ(Pauses(), 1);
    g.Tap();
    EXPECT_EQ(Pauses(), 0);
    // The current ID moves to the next step as soon as one ends, while isGuide turns true only
    // when that step is shown. The two are therefore checked separately.
    EXPECT_FALSE(g.isGuide());
    EXPECT_EQ(g.GetCurrentID(), 2);
}

TEST_F(GuideTest, AStepResumesOnlyThePauseItTookItself) {
    // A step shown over the pause board, finished by a code or hidden: the board's pause stays.
    Table({Row(1, 1, 1, {{"conditions_start", "5"}, {"conditions_finish", "45"}}),
           Row(2, 1, 2, {{"conditions_start", "6"}, {"pause", "0"}}), Row(3, 1, 3, {{"conditions_start", "7"}})});
    GuideManager& g = Start();
    // The pause that belongs to someone else. It is taken before any step starts, so the count
    // should stay at 1 through all three endings below: a finish code, a tap and HideGuide.
    PauseGameManager::Instance().PauseGame();
    Send(5);
    Finish(45);
    EXPECT_EQ(Pauses(), 1);
    Send(6);
    ASSERT_TRUE(g.isGuide());
    Frames(0.6f);  // real time runs while the game is paused: the tap is taken
    g.Tap();
    EXPECT_EQ(g.GetCurrentID(), 3);
    EXPECT_EQ(Pauses(), 1);
    Send(7);
    g.HideGuide();
    EXPECT_EQ(Pauses(), 1);
}

TEST_F(GuideTest, ACodeStepWithPausePausesAtOnceAndResumesWhenItsCodeArrives) {
    Table({Row(1, 1, 1, {{"conditions_start", "5"}, {"conditions_finish", "13"}, {"pause", "1"}}),
           Row(2, 1, 2, {{"conditions_start", "9"}})});
    GuideManager& g = Start();
    Send(5);
    // No frame has been stepped yet. A step that ends by a code pauses within the start event,
    // unlike a tap step, which waits half a second.
    EXPECT_EQ(Pauses(), 1);
    Finish(8);  // not this step's code
    EXPECT_EQ(Pauses(), 1);
    EXPECT_EQ(g.GetCurrentID(), 1);
    Finish(13);
    EXPECT_EQ(Pauses(), 0);
    EXPECT_EQ(g.GetCurrentID(), 2);
}

TEST_F(GuideTest, AControlThatIsNotFoundLeavesNoMaskAndATapGoesOn) {
    // 50 is no control; 6 names one no scene holds here. Neither may block the screen.
    for (const char* button : {"50", "6"}) {
        Table({Row(1, 1, 1, {{"conditions_start", "5"}, {"conditions_finish", "13"}, {"masking", "1"}, {"button", button}}),
               Row(2, 1, 2, {{"conditions_start", "9"}})});
        GuideManager& g = Start();
        Send(5);
        EXPECT_FALSE(g.overlay().masked) << button;
        Frames(0.5f);
        // Step 1 asks for finish code 13, yet a tap ends it because its control was not found.
        // Without that the player would be stuck on a step pointing at nothing.
        g.Tap();
        EXPECT_EQ(g.GetCurrentID(), 2) << button;
        // The next pass expects to begin at step 1 with a new table, so the state is reset before
        // the loop goes round.
        Restart();
        InstallNet();
    }
}

TEST_F(GuideTest, ChainedStepsFollowAndProgressIsSavedAtGroupStartsOnly) {
    // Two groups: steps 1 and 2, then 3 to 5. A conditions_start of 1 makes a step follow its
    // predecessor with no code, so a single code carries the player through steps 1 and 2, or 3
    // and 4.
    Table({Row(1, 1, 1, {{"conditions_start", "5"}}), Row(2, 1, 2, {{"conditions_start", "1"}}),
           Row(3, 2, 1, {{"conditions_start", "6"}}), Row(4, 2, 2, {{"conditions_start", "1"}}),
           Row(5, 2, 3, {{"conditions_start", "7"}})});
    GuideManager& g = Start();
    Send(5);
    Frames(0.5f);
    g.Tap();
    EXPECT_TRUE(g.isGuide()) << "step 2 starts on its own";
    EXPECT_EQ(g.GetCurrentID(), 2);
    Frames(0.5f);
    g.Tap();
    // Ending step 2 makes step 3 current, and step 3 opens a group, so 3 is written to the save.
    EXPECT_EQ(SaveManager::Instance().loadGuide(1), 3);
    Send(6);
    Frames(0.5f);
    g.Tap();
    Frames(0.5f);
    g.Tap();
    EXPECT_EQ(g.GetCurrentID(), 5);
    EXPECT_EQ(SaveManager::Instance().loadGuide(1), 3) << "inside a group nothing is saved";
    RestartGame();
    // The player had reached step 5, but the save still says 3, so a restart replays the group
    // from its beginning.
    EXPECT_EQ(GuideManager::Instance().GetCurrentID(), 3);
}

TEST_F(GuideTest, SkipNextFiftyJumpsToStepFifteenAndUnlocksTheFirstControls) {
    std::vector<std::string> rows;
    // Sixteen groups of one step each, with start codes 101 to 116. Steps 3 and 9 carry skipNext
    // 50, step 4 carries 1, and the others carry -1.
    for (int id = 1; id <= 16; ++id)
        rows.push_back(Row(id, id, 1, {{"conditions_start", std::to_string(100 + id)}, {"unlock_UI", "0"},
                                       {"skipNext", id == 3 || id == 9 ? "50" : id == 4 ? "1" : "-1"}}));
    Table(rows);
    // The table is written once for both passes; the loop relies on it outliving the Restart.
    for (int from : {3, 9}) {
        GuideManager& g = Start();
        g.SetCurrentID(from);
        // Checked before the jump, so that finding control 2 open afterwards shows the jump opened
        // it.
        EXPECT_TRUE(LevelLockManager::Instance().GetInterfaceIsLock(2));
        g.skipNext();
        EXPECT_EQ(g.GetCurrentID(), 15) << from;
        for (int c = 1; c <= 4; ++c) EXPECT_FALSE(LevelLockManager::Instance().GetInterfaceIsLock(c)) << c;
        // The upper bound of the unlock: controls 1 to 4 open, and 5 stays locked.
        EXPECT_TRUE(LevelLockManager::Instance().GetInterfaceIsLock(5));
        Restart();
        InstallNet();
    }
    // The other two values: 1 moves one step on, from 4 to 5, and -1 leaves step 6 where it is.
    GuideManager& g = Start();
    g.SetCurrentID(4);
    g.skipNext();
    EXPECT_EQ(g.GetCurrentID(), 5);
    g.SetCurrentID(6);
    g.skipNext();
    EXPECT_EQ(g.GetCurrentID(), 6);
}

TEST_F(GuideTest, GroupSkipsJumpToTheNextGroupByKind) {
    struct Case {
        int skipKind;
        int modeDone;  // GuideLinks mode set before the start code, 0 none
        bool skipped;
    } cases[] = {{1, 2, true}, {1, 1, false}, {2, 1, true}, {3, 3, true}, {3, 0, false}, {7, 1, false}};
    // A skip kind has to meet its own mode: kind 1 skips on mode 2, kind 2 on mode 1, kind 3 on
    // mode 3. The other pairs let the step show, and so does kind 7.
    for (const Case& c : cases) {
        Table({Row(1, 1, 1, {{"conditions_start", "38"}, {"skip", std::to_string(c.skipKind)}}),
               Row(2, 1, 2, {{"conditions_start", "1"}}), Row(3, 2, 1, {{"conditions_start", "18"}})});
        GuideManager& g = Start();
        if (c.modeDone) GuideLinks::SetGuideModeStatus(c.modeDone);
        Send(38);
        EXPECT_EQ(g.GetCurrentID(), c.skipped ? 3 : 1) << c.skipKind << "/" << c.modeDone;
        // After a skip, step 3 is current but not shown, because it waits for code 18 and the code
        // sent was 38.
        EXPECT_EQ(g.isGuide(), !c.skipped);
        if (c.skipped) {
            EXPECT_EQ(SaveManager::Instance().loadGuide(1), 3);
        }
        // Stored preferences are wiped before the restart, so a mode or a step kept by one case
        // cannot decide the next.
        Prefs::Instance().DeleteAll();
        Restart();
        InstallNet();
    }
}

TEST_F(GuideTest, StepsWaitForTheirLevelAndAStepShownKeepsOthersOut) {
    // Both steps start on code 5. Sending it again while step 1 is shown must neither restart it
    // nor let step 2 in.
    Table({Row(1, 1, 1, {{"conditions_start", "5"}, {"level", "2"}}), Row(2, 1, 2, {{"conditions_start", "5"}})});
    GuideManager& g = Start(1);
    Send(5);
    EXPECT_FALSE(g.isGuide());
    // Other code asks over the bus whether a step is shown; value_or(false) treats a question with
    // no answer as no.
    EXPECT_FALSE(EventBus::Global().ask<IsGuideRunning>().value_or(false));
    GlobalData::Instance().m_levelNum = 2;
    Send(5);
    EXPECT_TRUE(g.isGuide());
    EXPECT_TRUE(EventBus::Global().ask<IsGuideRunning>().value_or(false));
    Send(5);
    EXPECT_EQ(g.GetCurrentID(), 1);
}

TEST_F(GuideTest, TogetherGroupsStartWhicheverCodeArrivesFirst) {
    Table({Row(1, 1, 1, {{"conditions_start", "5"}, {"together", "2|3"}, {"level", "1"}}),
           Row(2, 2, 1, {{"conditions_start", "6"}, {"level", "1"}}),
           Row(3, 3, 1, {{"conditions_start", "7"}, {"level", "1"}}),
           Row(4, 4, 1, {{"conditions_start", "7"}, {"level", "1"}})});
    GuideManager& g = Start();
    Send(7);
    // Group 1 is current, but its together list names 2 and 3, so code 7 starts step 3 directly.
    // Step 4 has the same code and level and is not on the list.
    EXPECT_EQ(g.GetCurrentID(), 3);
    EXPECT_TRUE(g.isGuide());
}

TEST_F(GuideTest, DebugStartIsOffUnlessSwitchedOn) {
    Table({Row(1, 1, 1, {{"conditions_start", "5"}})});
    EXPECT_FALSE(GuideManager::IsDebug());
    EXPECT_EQ(Start().GetCurrentID(), 1);
}

TEST_F(GuideTest, TheDebugStartShowsStepsOnAnyLevelAndKeepsATableShorterThanItsStep) {
    Table({Row(1, 1, 1, {{"conditions_start", "5"}, {"level", "7"}}), Row(2, 1, 2, {{"conditions_start", "6"}})});
    // The debug switch is static and would carry over into later tests, so a guard object turns it
    // off when the test ends. It stands before Start, so the switch is already on when the
    // tutorial starts.
    struct DebugOn {
        DebugOn() { GuideManager::SetDebug(true); }
        ~DebugOn() { GuideManager::SetDebug(false); }
    } on;
    GuideManager& g = Start(1);
    EXPECT_EQ(g.GetCurrentID(), 1) << "no step 42 here: the tutorial is not ended by it";
    Send(5);
    EXPECT_TRUE(g.isGuide()) << "a level-7 step on level 1";
}

TEST_F(GuideTest, TheSettingsReplayStartsOverAndTheFirstStepsSkipEndsTheTutorial) {
    Table({Row(1, 1, 1, {{"conditions_start", "5"}}), Row(2, 2, 1, {{"conditions_start", "6"}})});
    GuideManager& g = Start();
    Send(5);
    g.SkipAll();
    EXPECT_FALSE(g.isGuide());
    // isGuide tells whether a step is shown, Running whether the tutorial is still going at all.
    // Skipping clears both, which is why code 6 starts nothing afterwards.
    EXPECT_FALSE(g.Running());
    Send(6);
    EXPECT_FALSE(g.isGuide());
    RestartGame();
    EXPECT_FALSE(GuideManager::Instance().Running()) << "the skip is kept";
    EventBus::Global().send<GuideLinks::ReplayTutorial>();
    EXPECT_EQ(GuideManager::Instance().GetCurrentID(), 1);
    RestartGame();
    EXPECT_EQ(GuideManager::Instance().GetCurrentID(), 1) << "the replay is kept";
}

TEST_F(GuideTest, FinishingGrantsDiamonds) {
    Table({Row(1, 1, 1, {{"conditions_start", "5"}, {"send_diamond", "30"}}), Row(2, 1, 2, {{"conditions_start", "6"}})});
    GuideManager& g = Start();
    const int before = Diamonds();
    Send(5);
    Frames(0.5f);
    g.Tap();
    EXPECT_EQ(Diamonds(), before + 30);
}

TEST_F(GuideTest, AStepsWeaponAndTheLevelFifteenTrialRifleAreThePlayers) {
    Table({Row(1, 1, 1, {{"conditions_start", "5"}, {"wpn_ID", "1201"}}), Row(2, 1, 2, {{"conditions_start", "6"}})});
    GuideManager& g = Start();
    WeaponDataManager& weapons = WeaponDataManager::Instance();
    // The trial rifle's weapon ID is read from the goods table, so the test follows the data if
    // that row changes.
    const int trial = data::goods::Instance().getIntById(std::to_string(int(EN_KindType::e_M4A1)), "object_ID_1");
    // Note the negative sense: IsNoHaveGunById is true while the weapon is missing. Both must be
    // missing now, or the later checks would pass without any grant.
    ASSERT_TRUE(weapons.IsNoHaveGunById(1201));
    ASSERT_TRUE(weapons.IsNoHaveGunById(trial));
    Send(5);
    Frames(0.5f);
    g.Tap();
    EXPECT_FALSE(weapons.IsNoHaveGunById(1201)) << "the step's weapon is in the weapon list";
    EventBus::Global().send<ev::SENDGUIDEAWARD_Int>(GuideManager::kTrialAward);  // the tip's button
    EXPECT_FALSE(weapons.IsNoHaveGunById(trial));
    RestartGame();
    EXPECT_FALSE(WeaponDataManager::Instance().IsNoHaveGunById(1201)) << "kept over a restart";
    EXPECT_FALSE(WeaponDataManager::Instance().IsNoHaveGunById(trial));
}

TEST_F(GuideTest, AnUpgradeReportedByItsScreenSkipsItsGroupAfterARestart) {
    // Quit after the upgrade but before the group's last tap: the save holds the group's start,
    // and the next start skips the group instead of asking for the upgrade again.
    Table({Row(1, 1, 1, {{"conditions_start", "18"}, {"conditions_finish", "29"}, {"skip", "2"}}),
           Row(2, 1, 2, {{"conditions_start", "38"}, {"conditions_finish", "50"}}),
           Row(3, 1, 3, {{"conditions_start", "1"}}), Row(4, 2, 1, {{"conditions_start", "18"}})});
    GuideManager& g = Start();
    Send(18);
    Finish(29);
    Send(38);
    // Reported while step 2 is shown, before the group is finished. This is what the skip on step
    // 1 looks for after the restart.
    GameReports::SetGuideModeStatus(WeaponDataManager::kGuideWeaponUpgrade);
    Finish(50);
    EXPECT_EQ(g.GetCurrentID(), 3);
    EXPECT_EQ(SaveManager::Instance().loadGuide(1), 1);
    RestartGame();
    GuideManager& again = GuideManager::Instance();
    EXPECT_EQ(again.GetCurrentID(), 1);
    // Start is not called after the restart, so the level status it would have set is saved here.
    SaveManager::Instance().saveLevelStatus(0, 1);
    Send(18);
    // Step 1's skip kind 2 finds the upgrade reported and jumps to step 4. That step also starts
    // on code 18, so the same code both skips the old group and shows the new one.
    EXPECT_EQ(again.GetCurrentID(), 4);
    EXPECT_TRUE(again.isGuide()) << "the next group's hint shows";
    EXPECT_EQ(SaveManager::Instance().loadGuide(1), 4);
}

TEST_F(GuideTest, ACloseUpStepFilmsItsObjectAndEndsWithTheCloseUp) {
    Table({Row(1, 1, 1, {{"conditions_start", "64"}, {"conditions_finish", "23"}, {"camera", "1"}, {"camera_object", "1"}}),
           Row(2, 1, 2, {{"conditions_start", "1"}}),
           Row(3, 2, 1, {{"conditions_start", "65"}, {"conditions_finish", "23"}, {"camera", "1"}, {"camera_object", "3"}}),
           Row(4, 2, 2, {{"conditions_start", "1"}})});
    GuideManager& g = Start();
    GameObject* rig = GameObject::Create("CloseUpManager");
    CloseUpManager* closeUp = rig->AddComponent<CloseUpManager>();
    // Stands in the scene before the code is sent, so that the step with camera_object 1 has
    // something to film.
    GameObject* grenadier = GameObject::Create("grenderGuid");
    grenadier->transform().SetPosition({0, 0, 20});
    PlayerDataManager::GetInstance().m_gameState = E_GameState::E_GamePlay;
    Send(64);
    EXPECT_TRUE(g.overlay().closeUp);
    EXPECT_TRUE(closeUp->running());
    EXPECT_EQ(PlayerDataManager::GetInstance().m_gameState, E_GameState::E_God) << "nobody hurts the player meanwhile";
    // Eighty frames. When the close-up ends, step 1 finishes with no code sent by the test, and
    // step 2 follows because its conditions_start is 1.
    Frames(4.0f);  // zoom in, the caption, zoom out
    EXPECT_FALSE(closeUp->running());
    EXPECT_EQ(g.GetCurrentID(), 2) << "the close-up's end finished the step; its follower shows";
    EXPECT_TRUE(g.isGuide());
    Frames(0.5f);
    g.Tap();
    // No sniper in the scene: no close-up, the step waits for its end as any other.
    Send(65);
    EXPECT_EQ(g.GetCurrentID(), 3);
    EXPECT_FALSE(g.overlay().closeUp);
    EXPECT_FALSE(closeUp->running());
}

TEST(GuideLayout, TheHandStaysOnScreenAndTheBoardClearOfTheControl) {
    struct Case {
        const char* what;
        Rect control;
    } cases[] = {
        {"the aiming area, most of the screen", {330, 0, 930, 640}},
        {"a button in the top left corner", {0, 0, 80, 60}},
        {"a button at the bottom right", {1184, 624, 96, 96}},
        {"the menu's weapon button", {150, 620, 180, 90}},
        {"a weapon screen's upgrade button", {900, 560, 200, 70}},
        {"a control partly off the canvas", {1240, 300, 120, 80}},
    };
    const Rect canvas{0, 0, 1280, 720};
    // Edges count as inside, so a hand or board flush with the canvas border passes.
    auto inside = [&](const Rect& r) { return r.x >= canvas.x && r.y >= canvas.y && r.xMax() <= canvas.xMax() && r.yMax() <= canvas.yMax(); };
    // Strict comparisons: rectangles that merely touch along a side do not overlap.
    auto overlap = [](const Rect& a, const Rect& b) { return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax(); };
    for (const Case& c : cases) {
        const GuideLayout l = LayOutGuide(c.control);
        EXPECT_TRUE(inside(l.hand)) << c.what;
        EXPECT_TRUE(inside(l.board)) << c.what;
        // Leaves out the aiming area, 930 by 640 on a 1280 by 720 canvas, which leaves little room
        // for a board beside it. The other controls are at most 200 wide.
        if (c.control.width < 400) {
            EXPECT_FALSE(overlap(l.board, c.control)) << c.what;
            EXPECT_FALSE(overlap(l.board, l.hand)) << c.what;
        }
        // The shade covers everything but the control: no piece over its middle, some piece
        // over each point well away from it.
        const Vector2 mid = c.control.center();
        // The canvas check is for the control partly off screen: x 1240 and width 120 put its
        // middle at 1300, past the right edge, where the shade does not matter.
        for (const Rect& piece : l.shade) EXPECT_FALSE(piece.Contains(mid) && canvas.Contains(mid)) << c.what;
        for (Vector2 p : {Vector2{5, 5}, Vector2{1275, 715}, Vector2{640, 5}, Vector2{5, 715}}) {
            // A probe within 8 units of the control is passed over, since the opening may be a
            // little larger than the control. For the top left button the grown area runs from -8
            // to 88 across, so (5,5) is skipped.
            if (Rect{c.control.x - 8, c.control.y - 8, c.control.width + 16, c.control.height + 16}.Contains(p)) continue;
            bool covered = false;
            for (const Rect& piece : l.shade) covered = covered || piece.Contains(p);
            EXPECT_TRUE(covered) << c.what << " at " << p.x << "," << p.y;
        }
    }
    const GuideLayout none = LayOutGuide(std::nullopt);
    EXPECT_EQ(none.shade[0], canvas) << "without a control the shade is whole";
    EXPECT_TRUE(inside(none.board));
}

}  // namespace
}  // namespace hl::test
