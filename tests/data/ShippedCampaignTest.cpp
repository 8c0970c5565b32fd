// The shipped campaign holds together: every level is reached by winning the one before, a player
// going in order meets the conditions the boards show, and the rewards fit the hero's levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "ShippedTables.h"

namespace hl::data {
namespace {

// Ids 1 to 40 are the general levels and 41 to 80 the difficult ones, so difficult level l mirrors
// level l - 40: 41 mirrors 1 and 80 mirrors 40.
constexpr int kLevels = 80;
constexpr int kGeneral = 40;

using test::Shipped;

// Both tables are parsed once for the whole suite and shared by its tests, which must therefore
// only read them.
class ShippedCampaign : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        level_ = new CSVReader(Shipped("level"));
        heroUp_ = new CSVReader(Shipped("hero_up"));
    }
    static void TearDownTestSuite() {
        delete level_;
        delete heroUp_;
    }
    static int cell(int id, const char* column) { return level_->getIntById(id, column); }
    static float decimal(int id, const char* column) { return level_->getFloatById(id, column); }

    // The hero level reached with that much experience from level 1 (hero 1's rows).
    static int heroLevel(float exp) {
        int best = 1;
        // Hero 1's rows have ids 1001 to 1040. The scan doesn't stop at the first total out of
        // reach, so the highest level that fits wins. Negative totals are skipped, and level 1 is
        // the answer when nothing fits.
        for (int lv = 1; lv <= 40; ++lv) {
            const float total = heroUp_->getFloatById(1000 + lv, "hero_TotalEXP");
            if (total >= 0 && total <= exp) best = lv;
        }
        return best;
    }

    static CSVReader* level_;
    static CSVReader* heroUp_;
};
CSVReader* ShippedCampaign::level_ = nullptr;
CSVReader* ShippedCampaign::heroUp_ = nullptr;

TEST_F(ShippedCampaign, RowsRunInLevelOrder) {
    // The time limit is read by row position, so row n must be level n + 1.
    ASSERT_EQ(level_->num(), kLevels);
    for (int i = 0; i < kLevels; ++i) EXPECT_EQ(level_->get(i, "ID"), std::to_string(i + 1));
}

TEST_F(ShippedCampaign, WinningEachLevelOpensTheNextUntilTheLast) {
    std::set<int> seen;
    int at = 1;
    // The insert fails on a level already visited, so a link that leads back ends the walk instead
    // of looping forever. The size check below then fails if levels were left out.
    while (at != -1 && seen.insert(at).second) {
        const int next = cell(at, "unlock_1_param");
        if (next != -1) {
            EXPECT_EQ(cell(at, "unlock_1_type"), 1) << "level " << at;
        }
        at = next;
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(kLevels));
    EXPECT_EQ(cell(kLevels, "unlock_1_param"), -1);
    // The last general level leads straight into the first difficult one, which makes both halves
    // a single chain.
    EXPECT_EQ(cell(kGeneral, "unlock_1_param"), kGeneral + 1);
}

TEST_F(ShippedCampaign, EveryLevelIsWonByItsFirstTaskAndOffersTwoMore) {
    // Type 1 is left out because it is the winning task, which the first slot must hold.
    const std::set<int> tasks = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16};
    for (int l = 1; l <= kLevels; ++l) {
        EXPECT_EQ(cell(l, "obj_1_type"), 1) << "level " << l;
        for (const char* k : {"2", "3"}) {
            const std::string type = std::string("obj_") + k + "_type", param = std::string("obj_") + k + "_param";
            EXPECT_TRUE(tasks.count(cell(l, type.c_str()))) << "level " << l << " task " << k;
            EXPECT_GT(cell(l, param.c_str()), 0) << "level " << l << " task " << k;
        }
        EXPECT_GT(cell(l, "time"), 0) << "level " << l;
    }
}

TEST_F(ShippedCampaign, APlayerGoingInOrderMeetsEveryConditionTheBoardShows) {
    float exp = 0;
    for (int l = 1; l <= kLevels; ++l) {
        for (const char* k : {"2", "3", "4"}) {
            const int type = cell(l, (std::string("condition_") + k + "_type").c_str());
            const int p = cell(l, (std::string("condition_") + k + "_param").c_str());
            // Condition types other than 1, 2 and 3 pass unchecked.
            if (type == 1) {
                EXPECT_LT(p, l) << "level " << l << " waits for a later level";
            } else if (type == 2) {
                EXPECT_LE(p, heroLevel(exp)) << "level " << l << " asks for a hero level not reached yet";
            } else if (type == 3) {
                // Each earlier level counts for three stars at most, so level 5 may ask for no
                // more than 12.
                EXPECT_LE(p, 3 * (l - 1)) << "level " << l << " asks for more stars than exist before it";
            }
        }
        // Added only after the conditions are checked, so level l is judged on the rewards of
        // levels 1 to l - 1, each won once.
        exp += decimal(l, "reward_exp");
    }
}

TEST_F(ShippedCampaign, WinningTheGeneralLevelsOnceBringsTheHeroToLevelTwenty) {
    float exp = 0;
    for (int l = 1; l <= kGeneral; ++l) exp += decimal(l, "reward_exp");
    EXPECT_GE(heroLevel(exp), 20);
    EXPECT_LE(heroLevel(exp), 22);
}

TEST_F(ShippedCampaign, DifficultLevelsCostMoreAndPayMoreThanTheLevelTheyMirror) {
    EXPECT_EQ(cell(1, "energy"), -1);
    // Starts at 2 because level 1 has its own value, -1.
    for (int l = 2; l <= kGeneral; ++l) EXPECT_EQ(cell(l, "energy"), cell(l, "level_mode") == 6 ? 6 : 5) << l;
    for (int l = kGeneral + 1; l <= kLevels; ++l) {
        const int mirror = l - kGeneral;
        EXPECT_EQ(cell(l, "energy"), 8) << l;
        EXPECT_EQ(level_->getById(std::to_string(l), "playscene"), level_->getById(std::to_string(mirror), "playscene"));
        EXPECT_EQ(cell(l, "level_mode"), cell(mirror, "level_mode")) << l;
        // The tolerance leaves room for rounded rewards: a mirror paying 130 gives 195, so 185 to
        // 205 passes.
        EXPECT_NEAR(decimal(l, "reward_coin"), 1.5f * decimal(mirror, "reward_coin"), 10.0f) << l;
        EXPECT_LT(cell(l, "time"), cell(mirror, "time")) << l;
        EXPECT_GT(decimal(l, "enemy_blindageHP"), decimal(mirror, "enemy_blindageHP")) << l;
    }
    // Equal pay is allowed, and only general levels are compared with their predecessor.
    for (int l = 2; l <= kGeneral; ++l)
        EXPECT_GE(decimal(l, "reward_coin"), decimal(l - 1, "reward_coin")) << "level " << l << " pays less";
}

}  // namespace
}  // namespace hl::data
