#pragma once
// What the level flow asks of the battle's other parts (statistics, spawner, enemies, tutorial,
// result boards), over the global bus, so the flow does not depend on them: with nobody
// listening a request is simply unheard.
#include <string>

#include "platform/EventBus.h"

namespace hl {

class EnemyModel;
class GameObject;

namespace FlowLinks {

// The battle statistics start over (every road out of a battle).
using ResetStatistics = Event<"FlowResetStatistics", void()>;
// The battle ended with every enemy counted as killed.
using KillAllEnemy = Event<"FlowKillAllEnemy", void()>;
// Every activated enemy stops where it is.
using StopAllEnemys = Event<"FlowStopAllEnemys", void()>;
// An endless run left from the pause board is settled (score, coins, diamonds, loot).
using SettleEndlessRun = Event<"FlowSettleEndlessRun", void()>;
// The campaign level of the tutorial's current step was left: won (true) or not.
using LevelGuideFinish = Event<"FlowLevelGuideFinish", void(bool)>;
// The menu opened on a tutorial step marked to be passed over there.
using GuideSkipStep = Event<"FlowGuideSkipStep", void()>;
// The object of an enemy or person, for close-ups.
using EnemyObject = Query<"FlowEnemyObject", GameObject*(EnemyModel&)>;
// Target event to a person's object: it dies where it stands (the middle of its close-up).
using CloseUpKill = Event<"FlowCloseUpKill", void()>;
// The text of task k (1-3) of a campaign level.
using MissionText = Query<"FlowMissionText", std::string(int, int)>;

}  // namespace FlowLinks
}  // namespace hl
