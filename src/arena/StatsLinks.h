#pragma once
// What the statistics, the score and the result boards ask of parts of the battle they do not
// own, over the global bus: the facts of a killed enemy, the spawner's endless level and the
// ranking's score intake. With nobody answering, a kill counts with no type and no points.
#include <string>

#include "platform/EventBus.h"

namespace hl {

class EnemyModel;

namespace StatsLinks {

// The enemy-table row of a killed enemy, its type and whether it counts as a boss.
struct KilledEnemy {
    std::string enemyId = "-1";
    int enemyType = 0;
    bool isBoss = false;
};
// Answered by the enemy model for one of its own.
using KilledEnemyInfo = Query<"StatsKilledEnemy", KilledEnemy(EnemyModel&)>;
// Answered by the wave spawner of an endless battle: the endless level number being played.
using EndlessLevelCount = Query<"StatsEndlessLevelCount", int()>;
// A finished endless run's score for the weekly ranking (its SetPlayerScore).
using SubmitScore = Event<"RankSetPlayerScore", void(int)>;

inline KilledEnemy Facts(EnemyModel& enemy) {
    return EventBus::Global().ask<KilledEnemyInfo>(enemy).value_or(KilledEnemy{});
}

}  // namespace StatsLinks
}  // namespace hl
