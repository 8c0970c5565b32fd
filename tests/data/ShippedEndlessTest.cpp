// The shipped endless tables hold together: every level has its waves and they grow harder, a
// continued run starts with more the later it starts, the score bands cover every score from the
// best down with ranks that meet, and the rewards the ranking names exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ShippedTables.h"

namespace hl::data {
namespace {

using test::Shipped;

// The enemy points a level's rows send in all, and how many rows it has.
struct LevelWeight {
    int rows = 0;
    float points = 0;
};

TEST(ShippedEndless, EveryLevelHasWavesAndTheyGrowHarder) {
    const CSVReader levels = Shipped("endless_level"), all = Shipped("endless_level_all"), enemy = Shipped("enemy");
    ASSERT_GE(levels.num(), 10);
    LevelWeight before;
    for (int level = 1; level <= levels.num(); ++level) {
        SCOPED_TRACE(level);
        LevelWeight w;
        for (int k = 1; k <= 20; ++k) {
            const std::string key = std::to_string(level) + "_" + std::to_string(k);
            if (!all.hasId(key)) continue;
            w.rows += 1;
            w.points += enemy.getFloatById(all.getById(key, "enemy_ID").value_or("-1"), "enemy_points");
        }
        EXPECT_GE(w.rows, 3);
        EXPECT_GE(w.rows, before.rows);
        EXPECT_GE(w.points, before.points) << "no level sends fewer points than the one before";
        EXPECT_GT(levels.getFloatById(level, "reward_coin"), 0.0f);
        before = w;
    }
}

TEST(ShippedEndless, LaterStartsBeginWithMoreAndTheLastRowNamesTheHighest) {
    const CSVReader points = Shipped("endless_point");
    ASSERT_GE(points.num(), 3);
    EXPECT_FALSE(points.hasId("0")) << "a run from wave 0 starts at 0";
    int lastStart = 0, lastScore = 0;
    for (int i = 0; i < points.num(); ++i) {
        const int start = std::stoi(points.get(i, "ID").value_or("0"));
        const int score = points.getInt(i, "level_point").value_or(-1);
        EXPECT_EQ(start % 10, 0) << "a continued run starts at a multiple of 10";
        EXPECT_GT(start, lastStart);
        EXPECT_GT(score, lastScore);
        lastStart = start;
        lastScore = score;
    }
    EXPECT_EQ(points.getInt(points.num() - 1, "endless_level").value_or(-1), lastStart);
}

TEST(ShippedEndless, BandsRunFromTheBestDownWithRanksThatMeet) {
    const CSVReader bands = Shipped("ranking_list"), reward = Shipped("reward");
    ASSERT_GE(bands.num(), 10);
    for (int b = 1; b <= bands.num(); ++b) {
        SCOPED_TRACE(b);
        const int low = bands.getIntById(b, "player_points1"), high = bands.getIntById(b, "player_points2");
        const int rank = bands.getIntById(b, "points_ranking2"), step = bands.getIntById(b, "ranking_points");
        EXPECT_LT(low, high);
        ASSERT_GT(step, 0);
        if (b > 1) {
            EXPECT_EQ(high, bands.getIntById(b - 1, "player_points1")) << "no gap between bands";
            // The best score of this band ranks just below the band above's lowest.
            const int best = rank - (high - 1 - low) / step;
            EXPECT_GE(best, bands.getIntById(b - 1, "points_ranking2"));
            EXPECT_LE(best, bands.getIntById(b - 1, "points_ranking2") + 2);
        }
        for (int id = bands.getIntById(b, "reward_ID1"); id <= bands.getIntById(b, "reward_ID2"); ++id)
            EXPECT_TRUE(reward.hasId(std::to_string(id))) << id;
    }
    EXPECT_EQ(bands.getIntById(bands.num(), "player_points1"), 0);
    for (const char* prize : {"10100", "10500"}) EXPECT_TRUE(reward.hasId(prize)) << prize;
}

}  // namespace
}  // namespace hl::data
