// Each level mode played headless through the one input path on a small wave table of its own:
// the bot wins it by the mode's own rule (the hostage lives, the target dies, no bomb goes off,
// the guarded person lives, the boss dies), and left alone the level is lost by the mode's own
// road. Levels that bring no enemy are never fought.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../platform/EngineFixture.h"
#include "SimAssets.h"
#include "arena/GameStatistics.h"
#include "battle/bot/BattleSim.h"
#include "battle/flow/GameModeManager.h"
#include "battle/spawner/EnemyBornManager.h"
#include "enemies/model/EnemyModel.h"
#include "arena/SceneLookup.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Widgets.h"
#include "profile/SaveManager.h"

namespace hl::test {
namespace {

using sim::SimOptions;
using sim::SimResult;
using Cause = GameModeManager::LossCause;

constexpr const char* kHeader =
    "Waves of a test level.\nID,wave,enemy_number,enemy_ID,spawn_pos,attack_pos,spawn_delay,pm_ID,pm_spawn,pm_delay,"
    "pm_move,kidnap_ID\n";

struct ModeLevel {
    const char* name;
    int level;  // a shipped level row of that mode
    const char* rows;
    // The mode's own win, looked at when the battle is decided.
    std::function<void(EnemyBornManager&)> wonByItsRule;
    Cause lostBy;  // the road taken when nobody plays
};

bool dead(const EnemyModel* e) { return !e || e->IsDead(); }

const std::vector<ModeLevel>& Levels() {
    static const std::vector<ModeLevel> levels = {
        {"rescue", 11,
         // The kidnapper comes from the side for row 1's hostage once the hostage has walked to a
         // cover, so the player has a line on him; a rifleman covers them.
         "1,1,0,3012,6,N1,7,3011,2,0,M3|M2,1\n"
         "2,1,0,1001,3,F2|M2|N1,2,-1,-1,-1,-1,-1\n",
         [](EnemyBornManager& s) {
             EXPECT_FALSE(dead(s.GetPeople("1"))) << "the hostage lives";
             EXPECT_TRUE(dead(s.GetEnemy("1"))) << "the kidnapper is dead";
         },
         Cause::HostageDied},
        {"covert kill", 13,
         "1,1,0,3009,1,F2|M2|N1,0,-1,-1,-1,-1,-1\n"
         "2,1,0,3091,2,F4|M4,0,-1,-1,-1,-1,-1\n",
         [](EnemyBornManager& s) {
             ASSERT_NE(s.GetEnemy("1"), nullptr);
             EXPECT_TRUE(s.GetEnemy("1")->IsDead()) << "the marked target is dead";
             EXPECT_FALSE(s.GetEnemy("1")->m_IsEscaped);
         },
         Cause::TargetEscaped},
        {"bust", 14,
         "1,1,0,3007,1,N1,0,-1,-1,-1,-1,-1\n"
         "2,1,0,1001,3,F2|M2|N1,0,-1,-1,-1,-1,-1\n",
         [](EnemyBornManager& s) { EXPECT_TRUE(dead(s.GetEnemy("1"))) << "the bomber is stopped"; },
         Cause::BombExploded},
        {"guard", 16,
         "1,1,0,1001,1,F2|M2|N1,0,3008,2,0,N2|N3,-1\n"
         "2,1,0,1001,3,F4|M4|N4,2,-1,-1,-1,-1,-1\n",
         [](EnemyBornManager& s) { EXPECT_FALSE(dead(s.GetPeople("1"))) << "the guarded person lives"; },
         Cause::GuardedDied},
        {"boss", 15,
         "boss,1,0,1015,4,M3|M4|F3,0,-1,-1,-1,-1,-1\n"
         "2,1,0,1001,1,F2|M2|N1,0,-1,-1,-1,-1,-1\n",
         [](EnemyBornManager& s) { EXPECT_TRUE(dead(s.GetEnemy("boss"))) << "the boss is dead"; },
         Cause::TimeUp},
    };
    return levels;
}

class ModeBattle : public ::testing::TestWithParam<ModeLevel> {
protected:
    void TearDown() override { resetProcessState(); }

    // The level's wave table replaced, and its time limit set.
    void Prepare(const ModeLevel& m, int seconds) {
        assets_.Write("tables/level_" + std::to_string(m.level) + ".csv", std::string(kHeader) + m.rows);
        std::string levels = assets_.Read("tables/level.csv");
        const std::string lead = "\n" + std::to_string(m.level) + ",";
        const auto at = levels.find(lead);
        ASSERT_NE(at, std::string::npos);
        // ID,name,playscene,level_mode,energy,time: the sixth cell.
        size_t cell = at + 1;
        for (int i = 0; i < 5; ++i) cell = levels.find(',', cell) + 1;
        levels.replace(cell, levels.find(',', cell) - cell, std::to_string(seconds));
        assets_.Write("tables/level.csv", levels);
    }

    SimOptions Options(const ModeLevel& m, bool bot, int maxSeconds) const {
        SimOptions o;
        o.level = m.level;
        o.seed = 1;
        o.bot = bot;
        o.assets = assets_.root();
        o.maxBattleSeconds = maxSeconds;
        return o;
    }

    static void PlayToTheEnd(sim::BattleSession& session) {
        std::string error;
        ASSERT_TRUE(session.Start(&error)) << error;
        while (session.Step()) {
        }
    }

    AssetCopy assets_;
};

TEST_P(ModeBattle, TheBotWinsByTheModesRule) {
    const ModeLevel& m = GetParam();
    Prepare(m, 300);
    sim::BattleSession session(Options(m, true, 300));
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(session));
    EnemyBornManager* spawner = EnemyBornManager::Instance();
    ASSERT_NE(spawner, nullptr);
    m.wonByItsRule(*spawner);
    const GameModeManager* mode = GameModeManager::Current();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->lossCause(), Cause::None);
    const sim::SimReport r = session.Finish();
    EXPECT_EQ(r.result, SimResult::Won) << sim::FormatText(r);
    EXPECT_GT(r.kills, 0);
}

TEST_P(ModeBattle, LeftAloneTheLevelIsLostByTheModesRoad) {
    const ModeLevel& m = GetParam();
    Prepare(m, 60);
    sim::BattleSession session(Options(m, false, 90));
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(session));
    const GameModeManager* mode = GameModeManager::Current();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->lossCause(), m.lostBy);
    EXPECT_EQ(mode->outcome(), GameModeManager::Outcome::Lost);
    EXPECT_EQ(session.Finish().result, SimResult::Lost);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeBattle, ::testing::ValuesIn(Levels()), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
});

// A level whose table brings no enemy is refused at its start: no energy taken, no battle.
TEST(UnfoughtLevel, ALevelWithoutEnemiesIsNeverStarted) {
    struct Case {
        const char* name;
        const char* rows;
        const char* why;
    };
    const Case cases[] = {
        {"no rows", "", "level_12 has no rows"},
        {"no enemy in any row", "1,1,0,-1,1,N1,0,-1,-1,-1,-1,-1\n", "no row of level_12 brings an enemy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetCopy assets;
        assets.Write("tables/level_12.csv", std::string(kHeader) + c.rows);
        SimOptions o;
        o.level = 12;
        o.assets = assets.root();
        LogSystem::ScopedLogCapture log;
        const sim::SimReport r = sim::RunBattle(o);
        EXPECT_EQ(r.result, SimResult::Error);
        EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
        resetProcessState();
    }
}

// Rows that name enemies none of which loads: the battle ends at once, not won, and the failure
// board says why.
TEST(UnfoughtLevel, ABattleWhoseRowsAllFailToLoadEndsUnwonAndSaysWhy) {
    AssetCopy assets;
    assets.Write("tables/level_12.csv", std::string(kHeader) + "1,1,0,999999,1,N1,0,-1,-1,-1,-1,-1\n");
    SimOptions o;
    o.level = 12;
    o.assets = assets.root();
    o.maxBattleSeconds = 30;
    LogSystem::ScopedLogCapture log;
    sim::BattleSession session(o);
    std::string error;
    ASSERT_TRUE(session.Start(&error)) << error;
    while (session.Step()) {
    }
    const GameModeManager* mode = GameModeManager::Current();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->lossCause(), Cause::Unplayable);
    EXPECT_NE(mode->FailText().find("no row of level_12 brought an enemy"), std::string::npos) << mode->FailText();
    GameObject* line = SceneLookup::FindPath("resultFailImage/failText");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetComponent<Text>()->text, mode->FailText());
    const sim::SimReport r = session.Finish();
    EXPECT_EQ(r.result, SimResult::Lost);
    EXPECT_LT(r.battleSeconds, 1.0);
    resetProcessState();
}

}  // namespace
}  // namespace hl::test
