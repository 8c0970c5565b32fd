// The typical bot plays the mode's objective on a level rewritten for it: among riflemen coming
// in with it, the kidnapper, the bomber and the marked target are shot first (once noticed), the
// hostage is never hit, a guarded person lives, and the level is won.
#include <gtest/gtest.h>

#include <set>

#include "arena/EnemyTypes.h"
#include "arena/GameStatistics.h"
#include "battle/bot/BattleProbe.h"
#include "battle/bot/BattleSim.h"
#include "battle/spawner/EnemyBornManager.h"
#include "LevelEdits.h"
#include "enemies/model/EnemyModel.h"
#include "platform/ProcessState.h"

namespace hl::test {
namespace {

struct Objective {
    const char* what;
    int mode;
    std::string objectiveRow;
    E_ENEMY_TYPE type;
};

// Riflemen from three sides, coming in together with the objective.
const std::vector<std::string> kRiflemen = {
    "1001,5,F5|M6|N4,6,-1,-1,-1,-1,-1", "1001,8,F1|M1|N2,6,-1,-1,-1,-1,-1", "1001,9,F4|M5|N5,6,-1,-1,-1,-1,-1",
    "1001,7,F2|M2|N1,6,-1,-1,-1,-1,-1"};

struct Outcome {
    sim::SimReport report;
    int killsBefore = -1;  // kills when the objective fell; -1: it never did
    bool hadPerson = false;
    bool personHurt = false;
    bool personDead = false;
};

Outcome Play(const AssetCopy& assets, const Objective& o, std::uint64_t seed) {
    std::vector<std::string> rows = {o.objectiveRow};
    rows.insert(rows.end(), kRiflemen.begin(), kRiflemen.end());
    WriteWaves(assets, 2, rows);
    EXPECT_TRUE(SetMode(assets, 2, o.mode));
    sim::SimOptions options;
    options.level = 2;
    options.seed = seed;
    options.skill = sim::TypicalSkill();
    options.assets = assets.root();
    options.maxBattleSeconds = 150;
    sim::BattleSession session(options);
    std::string error;
    Outcome out;
    if (!session.Start(&error)) {
        ADD_FAILURE() << error;
        return out;
    }
    std::set<const EnemyModel*> objectives;
    auto look = [&] {
        std::set<const EnemyModel*> alive;
        for (const sim::EnemyView& e : session.probe().Enemies()) {
            const auto type = static_cast<E_ENEMY_TYPE>(e.model->EnemyType());
            if (type == o.type) alive.insert(e.model);
        }
        // The person of the first row: the hostage, or the guarded person.
        if (const EnemyBornManager* spawner = EnemyBornManager::Instance()) {
            if (const EnemyModel* person = spawner->GetPeople("1")) {
                out.hadPerson = true;
                if (person->Enemy_CurrentHp() < person->GetEnemy_HP()) out.personHurt = true;
                out.personDead = person->IsDead();
            }
        }
        for (const EnemyModel* e : objectives)
            if (!alive.count(e) && out.killsBefore < 0) out.killsBefore = GameStatistics::GetKillEnemyCount() - 1;
        objectives.insert(alive.begin(), alive.end());
    };
    while (session.Step()) look();
    look();  // the frame that decided the battle
    out.report = session.Finish();
    resetProcessState();
    return out;
}

TEST(BotObjective, TheObjectiveIsShotFirstAndTheLevelWon) {
    AssetCopy assets;
    const Objective cases[] = {
        {"kidnapper", 3, "3012,3,M3,6,3011,3,0,M3|N3,1", E_ENEMY_TYPE::KIDNAP},
        {"bomber", 2, "3007,3,M3|N3,6,-1,-1,-1,-1,-1", E_ENEMY_TYPE::BUST},
        {"marked target", 4, "3009,3,M3|N3,6,-1,-1,-1,-1,-1", E_ENEMY_TYPE::ESCAPEENMEY},
    };
    for (const Objective& o : cases) {
        for (std::uint64_t seed : {1, 2}) {
            SCOPED_TRACE(std::string(o.what) + ", seed " + std::to_string(seed));
            const Outcome r = Play(assets, o, seed);
            EXPECT_EQ(r.report.result, sim::SimResult::Won) << sim::FormatText(r.report);
            EXPECT_EQ(r.killsBefore, 0) << "riflemen killed before the " << o.what;
            // Nobody shoots the hostage but a careless player.
            EXPECT_EQ(r.hadPerson, o.type == E_ENEMY_TYPE::KIDNAP);
            EXPECT_FALSE(r.personHurt) << "the hostage was hit";
        }
    }
}

// Keeping a guarded point: the person walks in with the first rifleman and the riflemen shoot at
// it; the bot wins with the person alive.
TEST(BotObjective, TheGuardedPersonLives) {
    AssetCopy assets;
    const Objective guard{"guarded person", 5, "1001,3,M3|N3,0,3008,3,0,N3,-1", E_ENEMY_TYPE::NORMAL};
    for (std::uint64_t seed : {1, 2}) {
        SCOPED_TRACE(seed);
        const Outcome r = Play(assets, guard, seed);
        EXPECT_EQ(r.report.result, sim::SimResult::Won) << sim::FormatText(r.report);
        EXPECT_TRUE(r.hadPerson);
        EXPECT_FALSE(r.personDead);
    }
}

}  // namespace
}  // namespace hl::test
