#pragma once
// Registration of the enemy tasks, one function per group of tasks.
namespace hl::ai {

void RegisterTimerTasks();
void RegisterStateTasks();
void RegisterMoveTasks();
void RegisterAimTasks();
void RegisterGestureTasks();
void RegisterThrowTasks();
void RegisterItemTasks();
void RegisterSignalTasks();
void RegisterPointTasks();
void RegisterApproachTasks();
void RegisterWarnTasks();
void RegisterSkillTasks();
// The bosses' tasks and their camera and screen tasks.
void RegisterBossTasks();
void RegisterBossScreenTasks();
// Kidnappers, bomb carriers, bomb zombies and throwers, turrets.
void RegisterRoleTasks();
// Scripted player-side figures.
void RegisterFigureTasks();

}  // namespace hl::ai
