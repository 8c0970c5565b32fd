/*
 * Plays the first level from the shipped assets and watches one enemy fight by its behaviour tree.
 * The test takes the level's first enemy, steps the game and reads the tree's variables to see it
 * aim, fire and reload, then checks that it stands at its chosen point.
 */
#include <gtest/gtest.h>

#include "EnemyModelFixture.h"
#include "battle/RegisterGameComponents.h"
#include "battle/spawner/EnemyBornManager.h"
#include "enemies/ai/AIBehaviorTreeCache.h"
#include "platform/Resources.h"
#include "platform/scene/SceneManager.h"

using namespace hl;
using hl::test::EnemyFixture;

namespace {

// The first level as shipped: its map, rows, prefabs, animation sets and trees.
class TreeShippedBattleTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        Resources::SetRoot(HOLDLINE_ASSETS_DIR);
        RegisterGameComponents();
    }
    void TearDown() override {
        // The tree source is static, so it would outlast this test if it were not cleared.
        EnemyModel::SetTreeSource(nullptr);
        EnemyFixture::TearDown();
    }
};

// The first rifleman takes his cover, aims at the player and fires, and reloads when his clip is
// empty.
TEST_F(TreeShippedBattleTest, TheFirstRiflemanFightsFromHisCover) {
    EnemyModel* first = FirstEnemyOfLevelOne();
    ASSERT_NE(first, nullptr);
    BehaviorTree* tree = first->GetBehaviorTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->tree(), AIBehaviorTreeCache::Instance().Get(first->enemy_type));

    bool aimed = false, fired = false, reloaded = false;
    const int clip = tree->GetVariable<int>("m_currentBulletCount");
    EXPECT_GT(clip, 0);
    // At most 1200 frames of 0.1 s, two minutes of game time. Each sighting is latched, since the
    // aiming and reloading states pass and the bullet count may rise again.
    for (int frame = 0; frame < 1200 && !(aimed && fired && reloaded); ++frame) {
        Step(1, 0.1f);
        const int state = tree->GetVariable<int>("m_aiState");
        aimed = aimed || state == 1;
        fired = fired || tree->GetVariable<int>("m_currentBulletCount") < clip;
        reloaded = reloaded || state == 12;
        if (first->IsDead()) break;
    }
    EXPECT_TRUE(aimed);
    EXPECT_TRUE(fired);
    EXPECT_TRUE(reloaded);
    // Heights are zeroed so that only the distance along the ground counts.
    const Vector3 point = tree->GetVariable<Vector3>("m_nextTarget");
    const Vector3 at = first->transform().position();
    EXPECT_LT(Vector3::Distance({at.x, 0, at.z}, {point.x, 0, point.z}), 1.0f);
}

}  // namespace
