/*
 * Checks how level states and stars are kept per mode, and how the highest open level is found.
 * The mode table sets how many levels a mode has, and SaveManager keeps lists of that length in
 * memory, backed by one key per level. Levels are counted from 1 in the calls but from 0 in the
 * keys, while modes are counted from 0 in both. The table is read once per process, so a test that
 * changes it calls Restart() before using save() again.
 */
#include <gtest/gtest.h>

#include "ProfileFixture.h"
#include "profile/SaveManager.h"

namespace hl::test {
namespace {

class SaveManagerLevelTest : public ProfileFixture {
protected:
    // The campaign with its 80 levels, one mode without levels and a small third mode.
    void SetUp() override {
        // The base setup comes first, because it creates the folder that the mode table is written
        // to.
        ProfileFixture::SetUp();
        WriteTable("mode", "ID,ModeName,LevelCount,LockState",
                   {"1,campaign,80,0", "2,endless,0,1", "3,zombie,3,1"});
    }
    SaveManager& save() { return SaveManager::Instance(); }
};

TEST_F(SaveManagerLevelTest, FreshStoreOpensOnlyTheFirstLevelOfEachMode) {
    EXPECT_EQ(save().loadLevelStatusForLevel(1), 1);
    for (int level = 2; level <= 80; ++level) EXPECT_EQ(save().loadLevelStatusForLevel(level), 0) << level;
    EXPECT_EQ(save().GetMaxLevel(), 1);
    EXPECT_EQ(save().GetAllStarCount(), 0);

    const auto& modes = save().ModeGroup();
    // The size is asserted before the modes are indexed, so a short list ends the test instead of
    // being read past its end.
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(modes[1].ModeName, "endless");
    // A mode with a level count of 0 has no first level to open, so its list stays empty.
    EXPECT_TRUE(modes[1].LevelStates.empty());
    EXPECT_EQ(modes[2].LevelStates, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(modes[2].LockState, 1);
}

TEST_F(SaveManagerLevelTest, MaxLevelsScanEachDifficulty) {
    // The levels saved into an empty store, and the three maxima expected from them.
    struct Case {
        std::vector<std::pair<int, int>> saved;  // level, state
        int general, difficult, max;
    };
    // Level 41 is the first hard level, so opening it makes the hard maximum 1.
    const Case cases[] = {
        {{}, 1, 0, 1},
        {{{5, 2}}, 5, 0, 5},
        {{{40, 1}}, 40, 0, 40},
        {{{41, 1}}, 1, 1, 1},
        {{{12, 2}, {43, 1}}, 12, 3, 3},
        {{{80, 2}}, 1, 40, 40},
    };
    for (const auto& c : cases) {
        // Restart drops the levels loaded for the previous case, and DeleteAll then empties the
        // store before the new manager reads it. Either step alone would let old progress into
        // this case.
        Restart();
        prefs().DeleteAll();
        for (auto [level, state] : c.saved) save().saveLevelStatus(level, state);
        EXPECT_EQ(save().getGeneralMaxLevel(), c.general);
        EXPECT_EQ(save().getDifficultMaxLevel(), c.difficult);
        EXPECT_EQ(save().GetMaxLevel(), c.max);
    }
}

TEST_F(SaveManagerLevelTest, LevelsAndStarsUseTheirKeysAndSurviveARestart) {
    save().saveLevelStatus(2, 2);
    save().saveLevelStar(2, 3);
    save().saveLevelStar(80, 2);
    // Mode index 2 is the third mode and level 3 its last, so the value goes to Mode2LevelStates2.
    save().SetModeLevel(2, 3, 1);
    save().SetModeStar(2, 3, 1);

    EXPECT_EQ(prefs().GetInt("Mode0LevelStates1"), 2);
    EXPECT_EQ(prefs().GetInt("Mode0LevelStars1"), 3);
    EXPECT_EQ(prefs().GetInt("Mode0LevelStars79"), 2);
    EXPECT_EQ(prefs().GetInt("Mode2LevelStates2"), 1);
    EXPECT_EQ(prefs().GetInt("Mode0LevelStates0"), 1);  // the forced-open first level is written too
    EXPECT_FALSE(prefs().HasKey("Mode1LevelStates0"));  // no levels, no keys

    Restart();
    EXPECT_EQ(save().loadLevelStatusForLevel(2), 2);
    EXPECT_EQ(save().loadLevelStarForLevel(2), 3);
    // 3 + 2 stars from the campaign make 5. The star saved in the third mode is not counted.
    EXPECT_EQ(save().GetAllStarCount(), 5);
    EXPECT_EQ(save().loadLevelStar().size(), 80u);
    EXPECT_EQ(save().ModeGroup()[2].LevelStates, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(save().ModeGroup()[2].LevelStars, (std::vector<int>{0, 0, 1}));
}

TEST_F(SaveManagerLevelTest, LevelsOutsideTheModeChangeNothing) {
    // 0 and 81 lie just outside the 80 levels, level 4 is one past the third mode's end, and there
    // is no mode 7. Such calls must neither write a key nor grow a list.
    save().saveLevelStatus(0, 2);
    save().saveLevelStatus(81, 2);
    save().SetModeLevel(2, 4, 2);
    save().SetModeLevel(7, 1, 2);
    EXPECT_FALSE(prefs().HasKey("Mode0LevelStates80"));
    EXPECT_FALSE(prefs().HasKey("Mode2LevelStates3"));
    EXPECT_EQ(save().loadLevelStatusForLevel(81), 0);
    EXPECT_EQ(save().loadLevelStatusForLevel(-3), 0);
}

TEST_F(SaveManagerLevelTest, ShortCampaignTableNeverReadsPastItsLevels) {
    WriteTable("mode", "ID,ModeName,LevelCount,LockState", {"1,campaign,10,0"});
    Restart();
    save().saveLevelStatus(10, 2);
    save().saveLevelStar(10, 3);
    // With 10 levels the hard range from 41 on does not exist, so its maximum is 0 and GetMaxLevel
    // falls back to the general one.
    EXPECT_EQ(save().getDifficultMaxLevel(), 0);
    EXPECT_EQ(save().GetMaxLevel(), 10);
    EXPECT_EQ(save().GetAllStarCount(), 3);
}

TEST_F(SaveManagerLevelTest, NoModeTableMeansNoProgress) {
    std::filesystem::remove(AssetsRoot() / "tables" / "mode.csv");
    Restart();
    EXPECT_EQ(save().ModeCount(), 0);
    // Without the table there is no list at all, so even the first level, open in any mode that
    // has levels, reads as 0.
    EXPECT_EQ(save().loadLevelStatusForLevel(1), 0);
    EXPECT_EQ(save().GetMaxLevel(), 0);
    save().saveLevelStatus(1, 2);  // nothing to change, nothing breaks
    EXPECT_TRUE(save().loadLevelStatus().empty());
}

TEST_F(SaveManagerLevelTest, EndlessBestAndChapterFlags) {
    // The best is put straight into the store, so the 7 has to be compared with the stored 9 and
    // lose.
    prefs().SetInt("maxInfinite", 9);
    save().SaveMaxInfinite(7);
    EXPECT_EQ(save().GetMaxInfinite(), 9);
    save().SaveMaxInfinite(12);
    EXPECT_EQ(save().GetMaxInfinite(), 12);

    // The chapter number goes into the key unchanged, without the shift by one used for levels,
    // and a chapter never set reads as 0.
    save().SetChapterDimandFlag(3, 1);
    EXPECT_EQ(prefs().GetInt("Chapter_3"), 1);
    EXPECT_EQ(save().GetChapterDimandFlag(3), 1);
    EXPECT_EQ(save().GetChapterDimandFlag(4), 0);
}

}  // namespace
}  // namespace hl::test
