/*
 * Checks how loot is drawn from weighted table rows, first through the bare roll function with
 * fixed draws, then through a model whose row is set again and again. The second half writes its
 * tables before making the enemy, since they are read once per process.
 */
#include <gtest/gtest.h>

#include <set>

#include "EnemyModelFixture.h"
#include "data/CSVReader.h"
#include "enemies/model/Loot.h"
#include "platform/Random.h"

using namespace hl;
using hl::test::EnemyFixture;

namespace hl {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in DropItem's own
// namespace; a failed comparison then prints the item readably.
inline void PrintTo(const DropItem& d, std::ostream* os) { *os << "(" << d.ToString() << ")"; }
}  // namespace hl

namespace {

// In "split" the weights 30 and 70 give 101 the draws from 0 up to 0.3 and 102 the rest.
data::CSVReader DropTable() {
    data::CSVReader t;
    t.ReadText(
        "drops\n"
        "drop_ID,drop_ID1,drop_nub1,drop_weight1,drop_ID2,drop_nub2,drop_weight2,drop_ID3,drop_nub3,drop_weight3\n"
        "split,101,1,30,102,-2,70,-1,-1,-1\n"
        "weightless,101,1,0,102,1,0,-1,-1,-1\n"
        "single,8888,5,10,-1,-1,-1,-1,-1,-1\n");
    t.RefreshDataDic();
    return t;
}

TEST(EnemyLootTest, WeightsShareTheDrawLowerBoundInclusive) {
    const data::CSVReader drops = DropTable();
    struct {
        const char* row;
        float r;
        DropItem loot;
    } cases[] = {
        {"split", 0.0f, {101, 1}},
        {"split", 0.299f, {101, 1}},
        {"split", 0.3f, {102, 0}},  // the second entry from its lower bound; a negative count is 0
        {"split", 0.999f, {102, 0}},
        {"split", 1.0f, {102, 0}},  // a draw of exactly 1 still lands in the last entry
        {"single", 0.5f, {8888, 5}},
        {"-1", 0.5f, {kNoDropId, 0}},
        {"weightless", 0.5f, {0, 0}},
        {"no such row", 0.5f, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " at " + std::to_string(c.r));
        EXPECT_EQ(RollDropItem(drops, c.row, c.r), c.loot);
    }
}

class EnemyLootModelTest : public EnemyFixture {};

TEST_F(EnemyLootModelTest, EveryLifeRollsItsOwnLootAndReadsTheLuckyBag) {
    WriteEnemies({{"a", 1, 100, 10, "1", "split"}, {"b", 1, 100, 10, "1", "-1"}});
    WriteRows("drop", "drop_ID,drop_ID1,drop_nub1,drop_weight1,drop_ID2,drop_nub2,drop_weight2",
              {"split,101,1,50,102,3,50"});
    WriteRows("drop_bless", "ID,drop_ID1,drop_nub1", {"1,1234,1"});
    Random seeded(7);
    Body b = MakeEnemy("a");
    // The roll made inside MakeEnemy came before this generator was set, so the loop sets the row
    // again to draw from it.
    b.model->SetRandom(&seeded);
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        b.model->SetData("a");
        seen.insert(b.model->m_eDropItem.itemId);
        EXPECT_EQ(b.model->m_eDropLuckyBag, (DropItem{1234, 1}));
    }
    EXPECT_EQ(seen, (std::set<int>{101, 102}));
    // A row with drop "-1" replaces the loot left from the life before.
    b.model->SetData("b");
    EXPECT_EQ(b.model->m_eDropItem, (DropItem{kNoDropId, 0}));
}

}  // namespace
