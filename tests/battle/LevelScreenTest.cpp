/*
 * Checks the level selection screen by feeding it saved progress and tables, opening it, and
 * reading back its widgets, GlobalData and the events it sends. Progress goes in through
 * SaveManager before the screen opens, because opening picks the tab, the page and the selected
 * level. The first fixture writes nine levels and a matching prefab; the second runs the screen on
 * the shipped tables and layouts, opened through MenuScreens. The tests of control locks answer
 * the tutorial's current-step query themselves, so no tutorial has to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "FlowLayouts.h"
#include "arena/LevelLockManager.h"
#include "battle/menus/FlowComponents.h"
#include "battle/menus/LevelScreen.h"
#include "battle/menus/MenuScreens.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "platform/scene/PrefabCache.h"
#include "platform/ui/Widgets.h"
#include "profile/SaveManager.h"
#include "profile/shop/GuideLinks.h"

using namespace hl;
using namespace hl::test::layout;

namespace {

class LevelScreenTest : public test::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        RegisterFlowComponents();
        WriteModes();
        std::vector<LevelRow> rows;
        // The image number is the chapter, by integer division: levels 1 to 5 give 1, level 6
        // gives (6 - 1) / 5 + 1 = 2, and levels 41 to 43 give 9.
        for (int id : {1, 2, 3, 4, 5, 6, 41, 42, 43})
            rows.push_back({.id = id, .next = id + 1, .image = std::to_string((id - 1) / 5 + 1)});
        rows[4].conditions = {{1, 4}, {2, 99}, {3, 1}};  // level 5
        rows[5].conditions = {{-1, 0}, {2, 99}};         // level 6: the first -1 ends the list
        WriteLevels(rows);
        // Rows 1 and 9 are the chapters of levels 1 to 5 and 41 to 43. The "d%" in the second text
        // must come out as a line break on the screen.
        WriteTable("level_title", "ID,level_name,level_unlock", {"1,Yard,open it", "9,Hard yard,win all d%general levels"});
        WritePrefab("mainUI/LevelScreen", LevelScreen().dump());
    }

    static LevelManager* Open() {
        GameObject* screen = PrefabCache::Instantiate("mainUI/LevelScreen");
        return screen ? screen->GetComponent<LevelManager>() : nullptr;
    }
    // Finds inactive children too, which the checks for hidden locks, stars and panels depend on.
    static GameObject* Below(LevelManager* screen, std::string_view path) {
        Transform* t = screen->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    static std::string TextOf(LevelManager* screen, std::string_view path) {
        GameObject* go = Below(screen, path);
        return go ? go->GetComponent<Text>()->text : "<none>";
    }
    // Status 0 is locked, 1 open, 2 won. Stars are written on each call, so leaving them out sets
    // them back to 0.
    static void Progress(int level, int status, int stars = 0) {
        SaveManager::Instance().saveLevelStatus(level, status);
        SaveManager::Instance().saveLevelStar(level, stars);
    }
};

TEST_F(LevelScreenTest, ButtonsShowLockedOpenAndWonLevels) {
    Progress(1, 2, 3);
    Progress(2, 2, 1);
    Progress(3, 1, 2);  // stars of an open level are not shown
    LevelManager* screen = Open();
    ASSERT_NE(screen, nullptr);
    struct Case {
        int k;
        bool clickable, lock;
        int stars;
    };
    for (const Case c : {Case{1, true, false, 3}, Case{2, true, false, 1}, Case{3, true, false, 0}, Case{4, false, true, 0}}) {
        SCOPED_TRACE(c.k);
        GameObject* b = Below(screen, "level_" + std::to_string(c.k));
        EXPECT_EQ(b->GetComponent<Button>()->interactable(), c.clickable);
        EXPECT_EQ(Below(screen, "level_" + std::to_string(c.k) + "/lock")->activeSelf(), c.lock);
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(Below(screen, "level_" + std::to_string(c.k) + "/star_" + std::to_string(s))->activeSelf(), s <= c.stars);
    }
    EXPECT_EQ(screen->page(), 1);
    EXPECT_EQ(screen->selectedLevel(), 3) << "the page's highest level that is not locked";
    EXPECT_EQ(GlobalData::Instance().m_levelNum, 3);
    EXPECT_EQ(GlobalData::Instance().m_nextScene, "PlayScene_Yard");
    // Level 5 is locked but belongs to page 1, so its button stays; a lock alone does not hide a
    // button.
    EXPECT_TRUE(Below(screen, "level_5")->activeSelf());
    EXPECT_FALSE(Below(screen, "level_6")->activeSelf()) << "another page";
    EXPECT_EQ(Below(screen, "chapterImage")->GetComponent<Image>()->sprite, "chapter/chapter_1");
    EXPECT_EQ(TextOf(screen, "info/title"), "L3");
}

TEST_F(LevelScreenTest, FirstPageFollowsAReplayedLevelIntoItsTab) {
    Progress(43, 2, 1);
    // The finished flag together with level 43 brings the player back to the difficult tab, where
    // levels 41 to 43 are, although m_isSimple is not touched here.
    GlobalData::Instance().m_levelNum = 43;
    GlobalData::Instance().m_isfinishLevel = true;
    LevelManager* screen = Open();
    EXPECT_FALSE(screen->general());
    EXPECT_FALSE(GlobalData::Instance().m_isSimple);
    EXPECT_EQ(screen->selectedLevel(), 43);
    EXPECT_FALSE(GlobalData::Instance().m_isfinishLevel) << "used once";
}

TEST_F(LevelScreenTest, ALockedPageShowsItsTitleAndUnlockText) {
    GlobalData::Instance().m_isSimple = false;  // nothing open in the difficult tab
    std::vector<int> chapters;
    // Subscribed before Open() because the chapter is announced while the screen opens.
    Subscription sub = EventBus::Global().listen<ev::CURCHAPTER>([&](int c) { chapters.push_back(c); });
    LevelManager* screen = Open();
    EXPECT_EQ(screen->page(), 1);
    // 0 stands for no selection: levels 41 to 43 have no saved progress, so there is nothing open
    // to pick.
    EXPECT_EQ(screen->selectedLevel(), 0);
    EXPECT_TRUE(Below(screen, "chapterLock")->activeSelf());
    EXPECT_EQ(TextOf(screen, "chapterLock/title"), "Hard yard");
    EXPECT_EQ(TextOf(screen, "chapterLock/unlock"), "win all \ngeneral levels");
    // Page 1 of this tab begins at level 41, and (41 - 1) / 5 + 1 = 9.
    EXPECT_EQ(chapters.back(), 9);
    screen->SetDifficulty(true);
    EXPECT_FALSE(Below(screen, "chapterLock")->activeSelf()) << "level 1 is always open";
    EXPECT_EQ(screen->selectedLevel(), 1);
}

TEST_F(LevelScreenTest, ChoosingTellsTheTutorial) {
    for (int level = 1; level <= 8; ++level) Progress(level, 1);
    LevelManager* screen = Open();
    std::vector<int> codes;
    Subscription sub = EventBus::Global().listen<ev::GUIDE_FINISH>([&](int c) { codes.push_back(c); });
    for (int k = 1; k <= 8; ++k) screen->ChooseLevel(k);
    // Eight choices give seven codes, so one of the buttons has none. Button 3 is the 16, as the
    // jump to level 43 shows again below.
    EXPECT_EQ(codes, (std::vector<int>{3, 15, 16, 17, 18, 19, 20}));
    codes.clear();
    // Nothing was saved for level 43, yet gotoLevel() selects it: the target does not have to be
    // open. It changes the tab first and then chooses button 43 - 40 = 3, and both steps send
    // their code.
    screen->gotoLevel(43);
    EXPECT_FALSE(screen->general());
    EXPECT_EQ(screen->selectedLevel(), 43);
    EXPECT_EQ(codes, (std::vector<int>{47, 16})) << "the tab switch, then button 3";
    codes.clear();
    screen->SetDifficulty(false);
    EXPECT_TRUE(codes.empty()) << "already on the difficult tab";
}

TEST_F(LevelScreenTest, InitialInfoHandsOutTheFirstLevelsAsWon) {
    // The 3 is the last level handed out. Opening the screen marks levels 1 to 3 as won in the
    // save as well, and leaves level 4 locked.
    WriteTable("initial_info", "ID,level_no", {"1,3"});
    LevelManager* screen = Open();
    for (int level = 1; level <= 3; ++level) {
        EXPECT_EQ(screen->Status(level), 2) << level;
        EXPECT_EQ(SaveManager::Instance().loadLevelStatusForLevel(level), 2) << level;
    }
    EXPECT_EQ(screen->Status(4), 0);
}

TEST_F(LevelScreenTest, ConditionsStillToMeetAreListedInOrder) {
    Progress(1, 2, 3);
    LevelManager* screen = Open();
    LevelInfoBoard* board = Below(screen, "info")->GetComponent<LevelInfoBoard>();
    GlobalData::Instance().m_levelNum = 5;
    board->Refresh();
    EXPECT_TRUE(Below(screen, "info/levelLockPanel")->activeSelf());
    EXPECT_EQ(TextOf(screen, "info/levelLockPanel/condition_1"), "1.Mission Completed Simple1-4 Unlock");
    EXPECT_EQ(TextOf(screen, "info/levelLockPanel/condition_2"), "2.Role Level Reached 99 LV");
    EXPECT_EQ(TextOf(screen, "info/levelLockPanel/condition_3"), "") << "3 stars reach the goal of 1";

    Progress(4, 2);
    EXPECT_EQ(board->JudgeConditionFinish(5), 1);
    EXPECT_EQ(TextOf(screen, "info/levelLockPanel/condition_1"), "1.Role Level Reached 99 LV");
    EXPECT_EQ(TextOf(screen, "info/levelLockPanel/condition_2"), "");

    // The leading -1 stops the list before {2, 99} is read, so nothing is left to meet and the
    // panel closes.
    EXPECT_EQ(board->JudgeConditionFinish(6), 0);
    EXPECT_FALSE(Below(screen, "info/levelLockPanel")->activeSelf());
}

TEST_F(LevelScreenTest, ItemBoardsStayGreyWhileTheirControlIsLocked) {
    WriteTable("BUILD_CONFIG", "ID,isGuide,sdk", {"0,1,0"});
    // Step 7 unlocks controls up to number 5, so 4 and 2 are open while 11 and 7 stay locked.
    WriteTable("guide", "ID,unlock_UI", {"7,5"});
    Subscription step = EventBus::Global().listen<GuideLinks::CurrentStep>([] { return 7; });
    LevelLockManager& locks = LevelLockManager::Instance();
    LevelManager* screen = Open();
    // Boards 1-4 wait for controls 11, 4, 7 and 2.
    const auto grey = [&](int k) { return Below(screen, "info/itemChooseBoard_" + std::to_string(k) + "/greyShader")->activeSelf(); };
    EXPECT_TRUE(grey(1));
    EXPECT_FALSE(grey(2));
    EXPECT_TRUE(grey(3));
    EXPECT_FALSE(grey(4));
    // Lifts the lock of control 11 alone: board 1 loses its grey after the refresh, board 3 still
    // waits for 7.
    locks.unLockUIButton(11);
    Below(screen, "info")->GetComponent<LevelInfoBoard>()->Refresh();
    EXPECT_FALSE(grey(1));
    EXPECT_TRUE(grey(3));
}

TEST_F(LevelScreenTest, ControlLocksFollowTheTutorialsStep) {
    WriteTable("BUILD_CONFIG", "ID,isGuide,sdk", {"0,1,0"});
    WriteTable("guide", "ID,unlock_UI", {"7,5"});
    LevelLockManager& locks = LevelLockManager::Instance();
    // Nobody answers the CurrentStep query yet. Without a step control 6 is open, even though the
    // tutorial is switched on.
    EXPECT_FALSE(locks.GetInterfaceIsLock(6)) << "no current step";
    Subscription step = EventBus::Global().listen<GuideLinks::CurrentStep>([] { return 7; });
    // The limit is inclusive: control 5 is open at unlock_UI 5.
    EXPECT_FALSE(locks.GetInterfaceIsLock(5));
    EXPECT_TRUE(locks.GetInterfaceIsLock(LevelLockManager::btnId_Medikit));
    EXPECT_TRUE(GuideLinks::IsControlLocked(LevelLockManager::btnId_bazooka)) << "answered over the bus";
    locks.unLockUIButton(LevelLockManager::btnId_Medikit);
    EXPECT_FALSE(locks.GetInterfaceIsLock(LevelLockManager::btnId_Medikit));
}

TEST_F(LevelScreenTest, NoControlIsLockedWithoutTheTutorial) {
    WriteTable("BUILD_CONFIG", "ID,isGuide,sdk", {"0,0,0"});
    WriteTable("guide", "ID,unlock_UI", {"7,5"});
    Subscription step = EventBus::Global().listen<GuideLinks::CurrentStep>([] { return 7; });
    // Control 12 lies past the 5 of step 7, so it is isGuide 0 that keeps it open.
    EXPECT_FALSE(LevelLockManager::Instance().GetInterfaceIsLock(12));
}

}  // namespace

namespace {

// The level screen and information board as shipped, over the shipped campaign tables.
class ShippedLevelScreenTest : public test::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        RegisterFlowComponents();
        for (const char* t : {"level", "level_title", "mode", "initial_info", "item_shop"}) CopyShippedTable(t);
        for (const char* p : {"mainUI/LevelScreen", "mainUI/LevelInfoBoard", "mainUI/StarAward", "mainUI/StarAwardPg"})
            CopyShippedFile(std::string("resources/") + p + ".json");
    }
};

TEST_F(ShippedLevelScreenTest, FindsEveryNamedPartOfTheLayout) {
    GameObject* menu = GameObject::Create("MainSceneControl");
    GameObject* go = MenuScreens::Open(*menu, MenuScreens::kLevel);
    ASSERT_NE(go, nullptr);
    LevelManager* screen = go->GetComponent<LevelManager>();
    ASSERT_NE(screen, nullptr) << "the screen's behaviour is added to its layout";
    // A name anywhere below the screen, then an optional path below that.
    const auto find = [&](std::string_view path) -> GameObject* {
        // For "level_2/lock" this finds level_2 at any depth and then lock directly below it.
        // Without a slash the position is npos, and substr(0, npos) is the whole name. A missing
        // part is reported by name and returned as null.
        const std::size_t slash = path.find('/');
        Transform* t = go->transform().FindDeep(path.substr(0, slash));
        if (t && slash != std::string_view::npos) t = t->Find(path.substr(slash + 1));
        if (!t) ADD_FAILURE() << "no " << path;
        return t ? &t->gameObject() : nullptr;
    };
    ASSERT_NE(find("page_1"), nullptr);
    ASSERT_NE(find("level_2/lock"), nullptr);
    EXPECT_TRUE(find("page_1")->activeSelf());
    EXPECT_FALSE(find("page_2")->activeSelf());
    EXPECT_FALSE(find("level_1/lock")->activeSelf());
    EXPECT_TRUE(find("level_2/lock")->activeSelf());
    EXPECT_FALSE(find("level_2")->GetComponent<Button>()->interactable());
    EXPECT_EQ(find("chapterTitle")->GetComponent<Text>()->text, data::level_title::Instance().getById(1, "level_name"));

    GameObject* board = find("levelInfoBoard");
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->activeSelf()) << "shown when a level is chosen";
    find("level_1")->GetComponent<Button>()->Click();
    EXPECT_TRUE(board->activeSelf());
    EXPECT_EQ(board->transform().FindDeep("title")->gameObject().GetComponent<Text>()->text,
              data::level::Instance().getById(1, "name"));
    EXPECT_FALSE(board->transform().Find("board/battleStart/energy")->gameObject().activeSelf()) << "level 1 is free";
    board->transform().FindDeep("closeButton")->gameObject().GetComponent<Button>()->Click();
    EXPECT_FALSE(board->activeSelf());
    // Buttons keep their names on both tabs: after the switch level_1 stands for level 41.
    find("difficult")->GetComponent<Button>()->Click();
    EXPECT_FALSE(screen->general());
    EXPECT_TRUE(find("level_1/lock")->activeSelf()) << "level 41 is locked on a new save";
}

// The first chapter's star box comes with the screen and follows the stars its five levels hold.
TEST_F(ShippedLevelScreenTest, TheChaptersStarBoxShowsItsStars) {
    struct Case {
        int stars;
        const char* text;
        bool box;
    };
    for (const Case c : {Case{14, "14/15", false}, Case{15, "15/15", true}}) {
        SCOPED_TRACE(c.stars);
        // Deals the stars out three at a time: 14 becomes 3, 3, 3, 3, 2 and 15 becomes five
        // threes.
        for (int level = 1, left = c.stars; level <= 5; ++level, left -= 3) {
            SaveManager::Instance().saveLevelStatus(level, 2);
            SaveManager::Instance().saveLevelStar(level, std::min(3, left));
        }
        GameObject* menu = GameObject::Create("MainSceneControl");
        GameObject* go = MenuScreens::Open(*menu, MenuScreens::kLevel);
        ASSERT_NE(go, nullptr);
        Transform* box = go->transform().Find("StarAward");
        ASSERT_NE(box, nullptr) << "the box is made on the screen";
        EXPECT_NE(go->transform().Find("StarAwardPg"), nullptr);
        EXPECT_EQ(box->Find("StarCount")->gameObject().GetComponent<Text>()->text, c.text);
        EXPECT_EQ(box->Find("Box")->gameObject().activeSelf(), c.box);
        // A full chapter sets its flag to 1 just by opening the screen; at 14 of 15 it is still 0.
        EXPECT_EQ(SaveManager::Instance().GetChapterDimandFlag(1), c.box ? 1 : 0);
        Destroy(menu);
    }
}

}  // namespace
