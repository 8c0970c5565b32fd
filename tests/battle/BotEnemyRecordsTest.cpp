// The bot's record of enemies it left alone follows the enemy, not the object: the loader hands
// a dead enemy's object to the next enemy of its type and model, and that one starts clean.
#include <gtest/gtest.h>

#include "battle/bot/EnemyRecords.h"
#include "enemies/EnemyLoaderFixture.h"

namespace hl {
namespace {

class BotEnemyRecordsTest : public test::EnemyLoaderFixture {
protected:
    sim::EnemyRecords records;
};

TEST_F(BotEnemyRecordsTest, ABlockedEnemyIsLeftAloneUntilItsFrame) {
    EnemyModel* blocked = loader->GetAndSetEnemy("a");
    EnemyModel* other = loader->GetAndSetEnemy("a");
    ASSERT_NE(blocked, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(blocked, other);
    records.BlockUntil(*blocked, 100);
    EXPECT_TRUE(records.Blocked(*blocked, 99));
    EXPECT_FALSE(records.Blocked(*blocked, 100));
    EXPECT_FALSE(records.Blocked(*other, 99));
    records.BlockUntil(*blocked, 150);  // blocked again: the later frame holds
    EXPECT_TRUE(records.Blocked(*blocked, 120));
}

TEST_F(BotEnemyRecordsTest, AReusedEnemyDoesNotInheritTheRecordOfItsObject) {
    EnemyModel* first = loader->GetAndSetEnemy("a");
    ASSERT_NE(first, nullptr);
    first->Activate();
    records.BlockUntil(*first, 1000);
    KillAndHandBack(*first);
    EXPECT_TRUE(records.Blocked(*first, 10)) << "dead and parked, still the same life";

    EnemyModel* next = loader->GetAndSetEnemy("b");  // same type and model: the same object
    ASSERT_EQ(next, first);
    EXPECT_FALSE(records.Blocked(*next, 10));
    records.BlockUntil(*next, 20);
    EXPECT_TRUE(records.Blocked(*next, 10));
    EXPECT_FALSE(records.Blocked(*next, 20));
}

}  // namespace
}  // namespace hl
