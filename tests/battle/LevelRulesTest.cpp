/*
 * Checks how a level number becomes a tab, page and name, how the flow picks the next scene and
 * records wins, and how a mode's progress record is read and written as text. The numbering and
 * record tests work on plain values, while the flow tests need tables on disk and go through the
 * shared global and save data. Level states are 0 for locked, 1 for open and 2 for won.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "battle/flow/LevelFlow.h"
#include "battle/flow/LevelRules.h"
#include "battle/flow/ModeDataOps.h"
#include "data/GlobalData.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"

using namespace hl;

namespace {

// Pages hold five levels, and the difficult tab starts again at page 1 while pageEx runs on. Level
// 43 is the third difficult level, so page 1, position 3; counted from level 1 it is on page (43 -
// 1) / 5 + 1 = 9. Numbers outside 1 to 80 give zeros and an empty name.
TEST(LevelNumbering, TabPagePositionAndNameOfEachLevel) {
    struct Case {
        int level;
        bool simple;
        int page, pos, pageEx;
        const char* name;
    };
    const Case cases[] = {
        {1, true, 1, 1, 1, "Simple1-1"},       {5, true, 1, 5, 1, "Simple1-5"},
        {7, true, 2, 2, 2, "Simple2-2"},       {40, true, 8, 5, 8, "Simple8-5"},
        {41, false, 1, 1, 9, "Difficult1-1"},  {43, false, 1, 3, 9, "Difficult1-3"},
        {80, false, 8, 5, 16, "Difficult8-5"}, {0, false, 0, 0, 0, ""},
        {81, false, 0, 0, 0, ""},              {-5, false, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(LevelRules::isLevelSimple(c.level), c.simple);
        EXPECT_EQ(LevelRules::getLevelPage(c.level), c.page);
        EXPECT_EQ(LevelRules::getLevelPagePos(c.level), c.pos);
        EXPECT_EQ(LevelRules::getLevelPageEx(c.level), c.pageEx);
        EXPECT_EQ(LevelRules::GetLevel(c.level), c.name);
    }
}

class LevelFlowTest : public test::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // The rows are chosen for their gaps: level 80 names no next level, level 9 has -1 for its
        // scene, and level 41 also unlocks level 1.
        WriteLevels({{.id = 1, .scene = "Yard", .energy = -1, .next = 2},
                     {.id = 12, .scene = "Dock", .next = 13},
                     {.id = 21, .next = 22},
                     {.id = 40, .scene = "Plant", .next = 41},
                     {.id = 41, .next = 42, .unlock2 = 1},
                     {.id = 80, .scene = "Plant", .energy = 8},
                     {.id = 9, .scene = "-1"}});
        WriteModes();
    }
    static GlobalData& g() { return GlobalData::Instance(); }
};

TEST_F(LevelFlowTest, LevelAndModeChooseTheNextScene) {
    ASSERT_TRUE(LevelFlow::SetLevelNum(12));
    EXPECT_EQ(g().m_levelNum, 12);
    EXPECT_EQ(g().m_nextScene, "PlayScene_Dock");
    // The endless mode replaces the scene at once but keeps level 12, so going back to the
    // campaign brings its scene back without setting the level again.
    LevelFlow::SetModeType(EN_MODETYPE::E_Infinite);
    EXPECT_EQ(g().m_nextScene, "PlayScene_Base");
    EXPECT_EQ(LevelFlow::GetCurModeData(), nullptr);
    LevelFlow::SetModeType(EN_MODETYPE::E_Adventure);
    EXPECT_EQ(g().m_nextScene, "PlayScene_Dock");
    const ModeData* campaign = LevelFlow::GetCurModeData();
    ASSERT_NE(campaign, nullptr);
    EXPECT_EQ(campaign->LevelCount, 80);
    LevelFlow::SetModeType(EN_MODETYPE::E_Zombie);
    EXPECT_EQ(LevelFlow::GetCurModeData(), nullptr);
}

// A number outside the range is refused and leaves the old choice standing. One inside the range
// is accepted even without a usable scene, and then the next scene is emptied so that the old one
// cannot be loaded by mistake.
TEST_F(LevelFlowTest, NoSceneIsNamedForMissingLevelsOrCells) {
    LevelFlow::SetLevelNum(12);
    EXPECT_FALSE(LevelFlow::SetLevelNum(81));
    EXPECT_FALSE(LevelFlow::SetLevelNum(0));
    EXPECT_EQ(g().m_levelNum, 12) << "an impossible level number changes nothing";
    EXPECT_EQ(g().m_nextScene, "PlayScene_Dock");
    ASSERT_TRUE(LevelFlow::SetLevelNum(9));
    EXPECT_EQ(g().m_nextScene, "") << "a -1 cell must not become \"PlayScene_-1\"";
    ASSERT_TRUE(LevelFlow::SetLevelNum(33));
    EXPECT_EQ(g().m_nextScene, "") << "no row at all";
}

TEST_F(LevelFlowTest, NextLevelStopsAtTheLastLevel) {
    LevelFlow::SetLevelNum(40);
    EXPECT_EQ(LevelFlow::nextLevelNum(), 41);
    LevelFlow::SetLevelNum(80);
    EXPECT_EQ(LevelFlow::nextLevelNum(), std::nullopt);
}

TEST_F(LevelFlowTest, WinningOpensTheNamedLevelsAndRecordsProgressByDifficulty) {
    SaveManager& save = SaveManager::Instance();
    auto& game = PlayerDataManager::GetInstance().P_gameData;
    save.saveLevelStatus(21, 1);
    save.saveLevelStatus(41, 1);
    save.saveLevelStatus(1, 2);  // the level 41's unlock_2 names, already won

    // True reports a first win.
    EXPECT_TRUE(LevelFlow::WinLevel(21, 2));
    EXPECT_EQ(save.loadLevelStatusForLevel(21), 2);
    EXPECT_EQ(save.loadLevelStatusForLevel(22), 1);
    EXPECT_EQ(game.m_level_no_s, 21) << "21 is a general level";
    EXPECT_EQ(game.m_level_no_d, 0);

    EXPECT_TRUE(LevelFlow::WinLevel(41, 3));
    // The difficult progress is kept in its own field, and the general one stays at 21.
    EXPECT_EQ(game.m_level_no_d, 1);
    EXPECT_EQ(game.m_level_no_s, 21);
    EXPECT_EQ(save.loadLevelStatusForLevel(42), 1);
    EXPECT_EQ(save.loadLevelStatusForLevel(1), 2) << "a won level is not reopened";
    EXPECT_EQ(save.LoadGameData(), game) << "saved as recorded";

    // A replay: stars only rise, the status stays won, the progress is not counted again.
    EXPECT_FALSE(LevelFlow::WinLevel(21, 1));
    EXPECT_EQ(save.loadLevelStarForLevel(21), 2);
    // False although the stars rise from 2 to 3, because the level had been won before.
    EXPECT_FALSE(LevelFlow::WinLevel(21, 3));
    EXPECT_EQ(save.loadLevelStarForLevel(21), 3);
    EXPECT_EQ(save.loadLevelStatusForLevel(21), 2);
}

TEST_F(LevelFlowTest, EndlessStartAndContinueWave) {
    // Wave 37 continues from 30, the whole ten below it; anything under ten, negative numbers
    // included, starts from 0.
    LevelFlow::SetEndlessStart(LevelFlow::ContinueWave(37));
    EXPECT_EQ(g().InfiniteLevelCount, 30);
    EXPECT_EQ(g().m_curModeType, EN_MODETYPE::E_Infinite);
    EXPECT_EQ(g().m_nextScene, "PlayScene_Base");
    EXPECT_EQ(LevelFlow::ContinueWave(9), 0);
    EXPECT_EQ(LevelFlow::ContinueWave(-4), 0);
}

ModeData Record(std::vector<int> states, std::vector<int> stars) {
    ModeData m;
    // The size is taken before the move below, which leaves the parameter without its contents.
    m.LevelCount = static_cast<int>(states.size());
    m.LevelStates = std::move(states);
    m.LevelStars = std::move(stars);
    return m;
}

TEST(ModeDataOpsTest, LastLevelCanBeAskedAbout) {
    ModeData m = Record(std::vector<int>(80, 1), std::vector<int>(80, 0));
    // Levels count from 1 and the arrays from 0, so level 80 is index 79. Levels 0 and 81 fall
    // outside the record and must give false without an access.
    m.LevelStates[79] = 2;
    m.LevelStates[0] = 2;
    EXPECT_TRUE(ModeDataOps::GetlevelIsUnlock(m, 80));
    EXPECT_TRUE(ModeDataOps::GetlevelIsUnlock(m, 1));
    EXPECT_FALSE(ModeDataOps::GetlevelIsUnlock(m, 2)) << "open is not won";
    EXPECT_FALSE(ModeDataOps::GetlevelIsUnlock(m, 81));
    EXPECT_FALSE(ModeDataOps::GetlevelIsUnlock(m, 0));
}

TEST(ModeDataOpsTest, FirstOpenLevelAndChapterStars) {
    // Chapter 1: won with 3, 2; open with 1 star (kept from a won past); locked with 3 (ignored).
    ModeData m = Record({2, 2, 1, 0, 0, 2, 1, 0, 0, 0}, {3, 2, 1, 3, 0, 2, 0, 0, 0, 0});
    // The first state of 1 is at index 2, which is level 3.
    EXPECT_EQ(ModeDataOps::GetUnlockLevel(m), 3);
    // Levels 1 to 5 give 3 + 2 + 1 = 6; the 3 stars of the locked level 4 are left out.
    EXPECT_EQ(ModeDataOps::GetPassLevelStart(m, 1), 6);
    EXPECT_EQ(ModeDataOps::GetPassLevelStart(m, 2), 2);
    EXPECT_EQ(ModeDataOps::GetPassLevelStart(m, 3), 0) << "beyond the record";
    // Four chapters of five levels with three stars each make 60.
    EXPECT_EQ(ModeDataOps::GetChapterTotalStart(4), 60);
    EXPECT_EQ(ModeDataOps::GetUnlockLevel(Record({2, 2}, {1, 1})), 1) << "none open";
}

TEST(ModeDataOpsTest, TextFormRoundTripsAndBadEntriesReadAsLocked) {
    ModeData m = Record({2, 1, 0}, {3, 0, 0});
    // The index counts from 0 here, and an entry is the state, a colon and the stars.
    EXPECT_EQ(ModeDataOps::ToString(m, 0), "2:3");
    EXPECT_EQ(ModeDataOps::ArrayToString(m), "2:3|1:0|0:0");
    ModeData back = Record({0, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(ModeDataOps::StringToArray(back, "2:3|1:0|0:0"));
    EXPECT_EQ(back.LevelStates, m.LevelStates);
    EXPECT_EQ(back.LevelStars, m.LevelStars);

    ModeData bad = Record({1, 1, 1}, {1, 1, 1});
    // The first entry is good and kept. The next two, a letter and a third part, are set to 0:0
    // rather than left at their old 1:1, and the fourth has no level to go to.
    EXPECT_FALSE(ModeDataOps::StringToArray(bad, "2:1|x:2|2:2:2|1:1"));
    EXPECT_EQ(bad.LevelStates, (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(bad.LevelStars, (std::vector<int>{1, 0, 0}));
}

}  // namespace
