/*
 * Plays shipped campaign levels from the scene load to the win, so that the real tables, maps,
 * prefabs and behaviour trees are tested together. The level is chosen before its scene is loaded,
 * and the spawner is looked up after a step, because it comes with the map. The arrival event then
 * starts the release, and the test kills what the spawner lists as active.
 */
#include <gtest/gtest.h>

#include "SpawnerFixture.h"
#include "arena/GameStatistics.h"
#include "battle/RegisterGameComponents.h"
#include "platform/Resources.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/SceneManager.h"

using namespace hl;
using hl::test::EnemyFixture;

namespace {

// A shipped campaign level on its shipped map, with the game's own enemies, prefabs and trees.
class SpawnerShippedLevelTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        Resources::SetRoot(HOLDLINE_ASSETS_DIR);
        RegisterGameComponents();
    }
};

TEST_F(SpawnerShippedLevelTest, EveryRowOfTheFirstLevelsComesOutAndTheLevelIsWonOnce) {
    for (int level : {1, 5, 10}) {
        SCOPED_TRACE(level);
        TearDown();
        SetUp();
        PlayCampaign(level);
        const std::string scene = level <= 5 ? "PlayScene_Yard" : "PlayScene_Street";
        const SceneLoadResult loaded = SceneManager::LoadScene(scene);
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        Step();
        EnemyBornManager* spawner = EnemyBornManager::Instance();
        ASSERT_NE(spawner, nullptr) << "the map carries its spawner";
        // The kill count is compared with this level's rows below, so it has to start from zero.
        GameStatistics::ResetData();
        Step();
        const int rows = spawner->waveTable().size();
        EXPECT_TRUE(spawner->waveTable().problems.empty());
        EventBus::Global().send<ev::PLAYER_FIRST_ARRIVED>();

        // Shoot whatever has come out and woken up, until the level is over.
        int kills = 0;
        // The limit of 4000 frames, or 400 seconds of game time, makes a level that never
        // completes fail instead of hang.
        for (int frame = 0; frame < 4000 && !spawner->completed(); ++frame) {
            Step(1, 0.1f);
            std::vector<EnemyModel*> targets;
            // The targets are gathered before anyone dies, so the walk over the spawner's list is
            // finished when the deaths begin.
            for (Transform* t : spawner->GetActiveEnemys()) targets.push_back(t->gameObject().GetComponent<EnemyModel>());
            // Shots fall on every tenth frame, which is once per second of game time.
            if (frame % 10 != 0) continue;
            for (EnemyModel* e : targets) {
                DamageInfo blow = Blow(DamageType::PlayerBullet, &e->m_hitPoint->gameObject());
                e->Dead(2, blow);
                ++kills;
            }
        }
        EXPECT_TRUE(spawner->completed());
        // A row that never came out would leave this short, and an enemy killed twice would push
        // it over.
        EXPECT_EQ(kills, rows);
        EXPECT_EQ(GameStatistics::GetKillEnemyCount(), rows);
        EXPECT_EQ(events.won, 1);
    }
}

TEST_F(SpawnerShippedLevelTest, TheFirstEnemyWalksFromItsSpawnPointToItsCover) {
    EnemyModel* first = FirstEnemyOfLevelOne();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->Loaded());
    const Vector3 start = first->transform().position();
    EXPECT_LT(Vector3::Distance(start, GameObject::Find("bornPoint/spawnPoint_1")->transform().position()), 0.5f);
    // Fifty steps of 0.1 s give the enemy five seconds to walk.
    Step(50, 0.1f);
    ASSERT_NE(first->m_navMeshAgent, nullptr);
    EXPECT_TRUE(first->m_navMeshAgent->enabled()) << "its tree sent it to a cover";
    EXPECT_GT(Vector3::Distance(first->transform().position(), start), 3.0f);
}

}  // namespace
