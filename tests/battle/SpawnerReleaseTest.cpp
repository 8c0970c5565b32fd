/*
 * Plays small wave tables through the enemy spawner and checks when each row comes out, where its
 * enemy stands, and when the level counts as won. A test writes its table first and then starts
 * the campaign, because the table is read and its problems are logged at that point. The player's
 * arrival lets the first rows out, and from then on deaths drive the release. After each event the
 * world is stepped before the spawner's counters are read, while wins and enemies handed back are
 * read from the fixture's own records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "SpawnerFixture.h"
#include "battle/flow/GameModeManager.h"
#include "platform/Log.h"

using namespace hl;
using hl::test::SpawnerFixture;

namespace {

class SpawnerReleaseTest : public SpawnerFixture {
protected:
    void SetUp() override {
        SpawnerFixture::SetUp();
        WriteLevelModes({{1, 1}});
    }
};

// After each step of the script: how many rows are out, how many released enemies live, and
// whether the level is complete. Steps: "A" the player's first arrival, "K<key>" a death,
// "W<seconds>" game time passing.
struct Expect {
    const char* step;
    int released;
    int alive;
    // Left out of a script row it means not complete, so just the last step of each script sets
    // it.
    bool done = false;
};
struct ReleaseCase {
    const char* what;
    std::vector<SpawnerFixture::Row> rows;
    std::vector<Expect> script;
};

TEST_F(SpawnerReleaseTest, GroupsComeOutByTheReleaseRule) {
    using R = SpawnerFixture::Row;
    // In the first case K1 leaves two living, above the threshold of 1, so nothing comes; K2
    // leaves one, rows 4 and 5 come out, and 1 + 2 = 3 live. The threshold is held against the
    // living of the earlier wave, not against everyone alive: in the third case K3 ends wave 1 and
    // brings row 5 with threshold 0, although row 4 still lives. In the last case rows without an
    // enemy count as released but never as living, hence 3 and 1.
    const ReleaseCase cases[] = {
        {"three in wave 1, then two with threshold 1",
         {R{"1", 1, 0}, R{"2", 1, 0}, R{"3", 1, 0}, R{"4", 2, 1}, R{"5", 2, 1}},
         {{"A", 3, 3}, {"K1", 3, 2}, {"K2", 5, 3}, {"K3", 5, 2}, {"K4", 5, 1}, {"K5", 5, 0, true}}},
        {"an enemy waiting for its delay counts as living",
         {R{"1", 1, 0}, R{"2", 1, 0, "grunt", 2, 30}, R{"3", 2, 0}},
         {{"A", 2, 2}, {"W1", 2, 2}, {"K1", 2, 1}, {"K2", 3, 1}, {"K3", 3, 0, true}}},
        {"two wave-2 groups, thresholds 2 then 0",
         {R{"1", 1, 0}, R{"2", 1, 0}, R{"3", 1, 0}, R{"4", 2, 2}, R{"5", 2, 0}},
         {{"A", 3, 3}, {"K1", 4, 3}, {"K2", 4, 2}, {"K3", 5, 2}, {"K4", 5, 1}, {"K5", 5, 0, true}}},
        {"a second group inside wave 1 comes at the first death",
         {R{"1", 1, 0}, R{"2", 1, 0}, R{"3", 1, 1}},
         {{"A", 2, 2}, {"K1", 3, 2}, {"K2", 3, 1}, {"K3", 3, 0, true}}},
        {"a group without enemies is passed over",
         {R{"1", 1, 0, "-1"}, R{"2", 2, 0}, R{"3", 2, 0, "nobody"}},
         {{"A", 3, 1}, {"K2", 3, 0, true}}},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh world, so the fixture is rebuilt by hand inside the loop. The
        // fixture object itself lives on, which is why the cache record is emptied separately.
        TearDown();
        SetUp();
        cache = {};
        WriteWaves(1, c.rows);
        StartCampaign(1);
        for (const Expect& e : c.script) {
            SCOPED_TRACE(e.step);
            const std::string step = e.step;
            if (step == "A") Arrive();
            if (step[0] == 'K') Kill(step.substr(1));
            // A step is a quarter of a second, so "W1" runs four of them, and the step shared by
            // all script entries follows.
            if (step[0] == 'W') Step(static_cast<int>(std::stof(step.substr(1)) * 4));
            Step();
            EXPECT_EQ(spawner->releasedRows(), e.released);
            EXPECT_EQ(spawner->aliveCount(), e.alive);
            EXPECT_EQ(spawner->completed(), e.done);
        }
        // This is a count and not a flag, so a win reported twice would fail here.
        EXPECT_EQ(events.won, 1) << "won once, at the end";
    }
}

// A table that brings no enemy is no battle: it is never complete nor won, and the mode manager
// ends it unfought before the first arrival.
TEST_F(SpawnerReleaseTest, ATableWithoutEnemiesIsNeverWon) {
    using R = SpawnerFixture::Row;
    const std::pair<const char*, std::vector<R>> cases[] = {
        {"every row without an enemy", {R{"1", 1, 0, "-1"}, R{"2", 2, 0, "-1"}}},
        {"no rows", {}},
    };
    for (const auto& [what, rows] : cases) {
        SCOPED_TRACE(what);
        TearDown();
        SetUp();
        cache = {};
        WriteWaves(1, rows);
        StartCampaign(1);
        const GameModeManager* mode = GameModeManager::Current();
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->lossCause(), GameModeManager::LossCause::Unplayable);
        // The arrival is still sent after the battle has ended, to show that it cannot turn an
        // empty table into a win.
        Arrive();
        Step();
        EXPECT_FALSE(spawner->completed());
        EXPECT_EQ(events.won, 0);
    }
}

TEST_F(SpawnerReleaseTest, ReleasedEnemiesStandAtTheirSpawnPointsAndWakeAfterTheirDelay) {
    WriteWaves(1, {Row{"1", 1, 0, "grunt", 2, 0}, Row{"2", 1, 0, "grunt", 3, 1.5f}});
    StartCampaign(1);
    EnemyModel* first = spawner->GetEnemy("1");
    EnemyModel* second = spawner->GetEnemy("2");
    EXPECT_FALSE(first->BodyShown()) << "loaded hidden";
    Arrive();
    Step();
    // Both enemies are placed at release, including the second one, which is still waiting for its
    // delay.
    EXPECT_EQ(first->transform().position(), (Vector3{20, 0, 20}));
    EXPECT_EQ(second->transform().position(), (Vector3{30, 0, 20}));
    EXPECT_EQ(first->attack_pos, (std::vector<std::string>{"N1", "N2"}));
    EXPECT_EQ(first->m_wave, 1);
    EXPECT_TRUE(first->Loaded());
    EXPECT_TRUE(first->BodyShown());
    EXPECT_FALSE(second->Loaded());
    // Six steps of a quarter second make the 1.5 seconds of the second row's delay, on top of the
    // step already taken.
    Step(6);
    EXPECT_TRUE(second->Loaded());
    EXPECT_EQ(second->Enemy_CurrentHp(), 100.0f);
}

TEST_F(SpawnerReleaseTest, WhatIsWrongWithATableIsSaidAtLoad) {
    // Row 2 falls back from wave 2 to wave 1, row 3 has another threshold than row 2 within the
    // same wave, and row 4 names no enemy.
    WriteWaves(1, {Row{"1", 2, 0}, Row{"2", 1, 0}, Row{"3", 1, 1}, Row{"4", 1, 0, "-1"}});
    // The capture has to be open before the campaign starts, since the messages are written during
    // the load.
    LogSystem::ScopedLogCapture log;
    StartCampaign(1);
    EXPECT_TRUE(log.contains("level_1 ID=2: wave 1 follows wave 2; rows must go up by wave"));
    EXPECT_TRUE(log.contains("level_1 ID=3: a second group in wave 1; it comes at the first death of the group before"));
    EXPECT_TRUE(log.contains("can not find enemy in level_1 ID=4"));
}

TEST_F(SpawnerReleaseTest, EachDeadEnemyGoesBackToTheCacheOnce) {
    WriteWaves(1, {Row{"1", 1, 0}, Row{"2", 1, 0}});
    StartCampaign(1);
    Arrive();
    EnemyModel* e = spawner->GetEnemy("1");
    Kill("1");
    EventBus::Global().send<ev::ENEMYDEAD_Model>(*e);  // a stray second report
    Step();
    EXPECT_EQ(cache.handedBack[e], 1);
    // Row 2 still lives. If the stray report were counted too, the number would drop to 0 and the
    // level would look complete.
    EXPECT_EQ(spawner->aliveCount(), 1);
    EXPECT_FALSE(spawner->completed());
}

}  // namespace

// A group bigger than the live cap comes out up to the cap, then one enemy per death; the
// bodies sharing a spawn point stand apart.
TEST_F(SpawnerReleaseTest, ABigGroupComesOutUpToTheLiveCapAndSpreadsAroundItsPoint) {
    std::vector<Row> rows;
    // Odd rows go to point 2 and even rows to point 1, so the first twelve put six bodies on each.
    for (int i = 1; i <= 30; ++i) rows.push_back(Row{std::to_string(i), 1, 0, "grunt", 1 + i % 2});
    rows.push_back(Row{"31", 2, 0, "grunt", 3});
    WriteWaves(1, rows);
    StartCampaign(1);
    // The numbers below rest on a cap of 12, so the test stops here if it differs.
    ASSERT_EQ(spawner->liveEnemyCap(), 12);
    Arrive();
    Step();
    EXPECT_EQ(spawner->releasedRows(), 12);
    EXPECT_EQ(spawner->aliveCount(), 12);
    for (int i = 1; i <= 12; ++i) {
        for (int j = i + 1; j <= 12; ++j) {
            const Vector3 d = spawner->GetEnemy(std::to_string(i))->transform().position() -
                              spawner->GetEnemy(std::to_string(j))->transform().position();
            // The distance is taken on the ground plane, without height, and the one percent of
            // slack absorbs float rounding.
            EXPECT_GE(std::sqrt(d.x * d.x + d.z * d.z), EnemyBornManager::kSpawnSpacing * 0.99f) << i << " and " << j;
        }
    }
    // Every death frees one place; wave 2 waits for the end of wave 1.
    for (int k = 1; k <= 18; ++k) {
        Kill(std::to_string(k));
        Step();
        EXPECT_EQ(spawner->releasedRows(), 12 + k);
        EXPECT_EQ(spawner->aliveCount(), 12);
    }
    // After 18 deaths all 30 rows of wave 1 are out, so these twelve deaths bring no replacement
    // until the last one, which lets row 31 out.
    for (int k = 19; k <= 30; ++k) {
        Kill(std::to_string(k));
        Step();
    }
    EXPECT_EQ(spawner->releasedRows(), 31);
    Kill("31");
    Step();
    EXPECT_TRUE(spawner->completed());
    EXPECT_EQ(events.won, 1);
}
