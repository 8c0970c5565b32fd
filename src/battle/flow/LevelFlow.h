#pragma once
// The choice of mode and level that crosses scene changes: GlobalData's level and mode with the
// scene name they lead to, and the campaign progress a win writes.
#include <optional>

#include "data/GameDefine.h"
#include "profile/SaveRecords.h"

namespace hl::LevelFlow {

// The campaign level chosen (GlobalData::m_levelNum).
int levelNum();
// Stores the level and points m_nextScene at its battle scene. A number outside 1-80 changes
// nothing (false); a level whose row names no scene is stored with m_nextScene emptied, so no
// battle scene called "PlayScene_-1" is ever asked for.
bool SetLevelNum(int level);

EN_MODETYPE CurModeType();
// Stores the mode, then GetCurModeData.
void SetModeType(EN_MODETYPE mode);
// Endless: m_nextScene = the endless battle, no record. Campaign: the current level is applied
// again and the campaign record (mode 0) returned. Other modes: none.
const ModeData* GetCurModeData();

// The level offered after the current one; none after level 80.
std::optional<int> nextLevelNum();

// The level is won with `stars`: status 1 becomes 2 (recorded in the game data's progress),
// the stars are kept when not fewer than the saved ones, and the levels its unlock columns name
// open (0 -> 1). Returns whether this was the level's first win.
bool WinLevel(int level, int stars);

// Sets up the endless run that starts at `startWave` and points m_nextScene at it.
void SetEndlessStart(int startWave);
// The wave a "continue" starts at: the best result down to a multiple of 10, never below 0.
int ContinueWave(int bestWaves);

}  // namespace hl::LevelFlow
