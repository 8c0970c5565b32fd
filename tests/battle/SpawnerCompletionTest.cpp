/*
 * Checks when a battle counts as won: once all enemy rows are dead, exactly once, and not after a
 * loss. A test writes its waves, starts the spawner, sends the player's arrival and then reports
 * deaths through Kill(), reading the outcome from the fixture's event counters. The level number
 * picks the mode, so the guard and rescue rules are reached by starting level 3 or 2. The endless
 * run is set up by hand from its own tables, and there a finished wave leads to the next one
 * instead of a win.
 */
#include <gtest/gtest.h>

#include "SpawnerFixture.h"
#include "battle/flow/GameModeManager.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"

using namespace hl;
using hl::test::SpawnerFixture;

namespace {

constexpr int NORMAL = 1, SAVE_PEOPLE = 3, GUARD = 5;

class SpawnerCompletionTest : public SpawnerFixture {
protected:
    void SetUp() override {
        SpawnerFixture::SetUp();
        // Pairs of level and mode, so StartCampaign(2) plays SAVE_PEOPLE.
        WriteLevelModes({{1, NORMAL}, {2, SAVE_PEOPLE}, {3, GUARD}});
    }
};

TEST_F(SpawnerCompletionTest, TheLastDeathWinsOnceWhateverArrivesLater) {
    WriteWaves(1, {Row{"1", 1, 0}, Row{"2", 2, 0}});
    StartCampaign(1);
    EnemyModel* last = nullptr;
    Subscription s = EventBus::Global().listen<ev::GAMESUCESS_MODE>([&](EnemyModel& e) { last = &e; });
    Arrive();
    Kill("1");
    EXPECT_EQ(events.success, 0);
    Kill("2");
    EXPECT_EQ(events.success, 1);
    EXPECT_EQ(events.won, 1);
    EXPECT_EQ(last, spawner->GetEnemy("2"));

    // Everything from here on repeats a death or an arrival that was already counted. Neither
    // counter may move, even when the death event is sent past the enemy itself.
    Kill("2");
    EventBus::Global().send<ev::ENEMYDEAD_Model>(*spawner->GetEnemy("2"));
    EventBus::Global().send<ev::ENEMYDEAD_Model>(*spawner->GetEnemy("1"));
    Arrive();
    Step(10);
    EXPECT_EQ(events.success, 1);
    EXPECT_EQ(events.won, 1);
}

TEST_F(SpawnerCompletionTest, AfterALossALateKillNeverWins) {
    // The mode manager's own road to defeat: the battle is over, the enemies stop.
    for (const bool byModeFailure : {true, false}) {
        SCOPED_TRACE(byModeFailure ? "lost by the mode" : "lost by the profile's game-over flag");
        // Rebuilds the world by hand so that the second way of losing starts fresh. The cache is a
        // plain member that SetUp does not renew, so it is emptied separately.
        TearDown();
        SetUp();
        cache = {};
        WriteWaves(1, {Row{"1", 1, 0}, Row{"2", 1, 0}});
        StartCampaign(1);
        GameModeManager* mode = GameModeManager::Current();
        Arrive();
        Step();
        Kill("1");
        if (byModeFailure)
            EventBus::Global().send<ev::GAMEFAIL_NODEAD>();
        else
            PlayerDataManager::GetInstance().m_IsGameOver = true;
        if (byModeFailure) {
            EXPECT_FALSE(spawner->GetEnemy("2")->Loaded()) << "stopped by the loss";
        }
        // This is the last living row, so without the loss this kill would win. completed() must
        // stay false too, although both rows are now dead.
        Kill("2");  // a grenade still in the air
        Step(4);
        EXPECT_EQ(events.success, 0);
        EXPECT_EQ(events.won, 0);
        EXPECT_FALSE(spawner->completed());
        if (byModeFailure) {
            EXPECT_EQ(mode->outcome(), GameModeManager::Outcome::Lost);
        }
    }
}

TEST_F(SpawnerCompletionTest, TheLastEnemyIsTheOnlyOneLeftWithNothingToCome) {
    // The 1 in the last row lets wave 2 out while one enemy of wave 1 still lives. After the first
    // kill rows 2 and 3 remain, and after the second only row 3, with no wave behind it.
    WriteWaves(1, {Row{"1", 1, 0}, Row{"2", 1, 0}, Row{"3", 2, 1}});
    StartCampaign(1);
    int disabled = 0;
    // Adding the bool counts only the events sent with true.
    Subscription s = EventBus::Global().listen<ev::DISABLE_BATTLEUI>([&](bool on) { disabled += on; });
    const auto isLast = [] { return EventBus::Global().ask<ev::ISLASTENMEY>().value_or(false); };
    Arrive();
    EXPECT_FALSE(isLast());
    Kill("1");  // leaves one of wave 1: wave 2 comes out
    EXPECT_FALSE(isLast());
    Kill("2");
    EXPECT_TRUE(isLast());
    EXPECT_EQ(disabled, 1);
}

TEST_F(SpawnerCompletionTest, InTheGuardModeLaterGroupsStillComeOut) {
    WriteWaves(3, {Row{"1", 1, 0}, Row{"2", 2, 0, "grunt", 1, 1.0f}});
    StartCampaign(3);
    Arrive();
    Step(8);
    EXPECT_FALSE(spawner->GetEnemy("1")->Loaded()) << "waits for the guarded person";
    EventBus::Global().send<ev::PEOPLE_ARRIVED>();
    Step();
    EXPECT_TRUE(spawner->GetEnemy("1")->Loaded());
    Kill("1");
    Step(6);
    EXPECT_TRUE(spawner->GetEnemy("2")->Loaded()) << "the person is there: no second wait";
    Kill("2");
    EXPECT_EQ(events.success, 1);
}

TEST_F(SpawnerCompletionTest, PersonsDoNotHoldUpCompletion) {
    // Row 1 carries both an enemy and a person under the same key: GetEnemy("1") and
    // GetPeople("1") return different models, and Kill("1") hits the enemy. The fixture puts the
    // person at spawn point 2, hence x = 2 * 10 = 20.
    WriteWaves(2, {Row{"1", 1, 0, "grunt", 1, 0, "civilian"}, Row{"2", 1, 0}});
    StartCampaign(2);
    EnemyModel* person = spawner->GetPeople("1");
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->enemy_type, 8) << "the person is its own row";
    Arrive();
    Step();
    EXPECT_EQ(spawner->peopleCount(), 1);
    EXPECT_TRUE(person->Loaded());
    EXPECT_EQ(person->transform().position(), (Vector3{20, 0, 20}));
    Kill("1");
    Kill("2");
    EXPECT_EQ(events.won, 1);
    EXPECT_FALSE(person->IsDead());
}

TEST_F(SpawnerCompletionTest, TheEndlessModeCyclesItsLastTwoLevelsAndKeepsTheBest) {
    std::vector<std::string> levels, rows;
    for (int l = 1; l <= 5; ++l) {
        levels.push_back(std::to_string(l) + ",100");
        rows.push_back(std::to_string(l) + "_1,1,0,grunt,1,N1,0,-1,0,0,-1");
        rows.push_back(std::to_string(l) + "_2,1,0,grunt,2,N2,0,-1,0,0,-1");
    }
    WriteRows("endless_level", "ID,reward_coin", levels);
    WriteRows("endless_level_all",
              "ID,wave,enemy_number,enemy_ID,spawn_pos,attack_pos,spawn_delay,pm_ID,pm_spawn,pm_delay,pm_move", rows);
    WriteRows("endless_level_all2",
              "ID,wave,enemy_number,enemy_ID,spawn_pos,attack_pos,spawn_delay,pm_ID,pm_spawn,pm_delay,pm_move", {});
    GlobalData::Instance().m_curModeType = EN_MODETYPE::E_Infinite;
    GlobalData::Instance().InfiniteLevelCount = 0;
    StartSpawner();

    std::vector<int> played;
    // Seven waves over five levels: after level 5 the run goes back to 4, then 5 again.
    // levelCount() names the level being played, while InfiniteLevelCount keeps growing and ends
    // at 7.
    for (int wave = 0; wave < 7; ++wave) {
        SCOPED_TRACE(wave);
        played.push_back(spawner->levelCount());
        Arrive();
        Step(8);  // a frame and 0.1 s per row, then the release
        ASSERT_EQ(spawner->aliveCount(), 2);
        const std::string level = std::to_string(spawner->levelCount());
        Kill(level + "_1");
        Kill(level + "_2");
        EXPECT_TRUE(spawner->completed());
        EXPECT_EQ(events.success, 0) << "an endless run is never won";
        Step(9);  // the 2 s pause, then the next wave begins
        // The third wave has just been cleared, so the saved best is 3.
        if (wave == 2) {
            EXPECT_EQ(SaveManager::Instance().GetMaxInfinite(), 3);
        }
    }
    EXPECT_EQ(played, (std::vector<int>{1, 2, 3, 4, 5, 4, 5}));
    EXPECT_EQ(GlobalData::Instance().InfiniteLevelCount, 7);
}

}  // namespace
