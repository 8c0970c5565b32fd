#pragma once
// Campaign level numbering and the level rows the flow reads. 80 levels: 1-40 general, 41-80
// difficult, each difficulty shown as 8 pages of 5.
#include <optional>
#include <string>

namespace hl::LevelRules {

inline constexpr int kLevelCount = 80;
inline constexpr int kGeneralCount = kLevelCount / 2;  // the last general level
inline constexpr int kLevelsPerPage = 5;
inline constexpr int kPagesPerTab = kGeneralCount / kLevelsPerPage;
inline constexpr int kStarsPerLevel = 3;

// 1 to 80.
bool IsCampaignLevel(int level);
// Levels 1-40. Everything else, out-of-range numbers included, is not general.
bool isLevelSimple(int level);
// The level's number within its tab, 1-40; 0 outside the campaign.
int NumberInTab(int level);
// Page 1-8 within the level's tab; 0 outside the campaign.
int getLevelPage(int level);
// Position 1-5 within the page; 0 outside the campaign.
int getLevelPagePos(int level);
// Page over all 80 levels, 1-16 (the level_title row); 0 outside the campaign.
int getLevelPageEx(int level);
// "Simple2-2" for level 7, "Difficult1-3" for 43; empty outside the campaign.
std::string GetLevel(int level);

// --- the `level` row of a campaign level ---
// "PlayScene_" + playscene; nullopt when the row has no usable cell.
std::optional<std::string> BattleScene(int level);
// The energy cell: -1 (free) or the cost.
int EnergyCell(int level);
// What a start or retry takes: the energy cell, 0 when it is -1 (or missing).
int EnergyCost(int level);
// The level_mode cell; -1 (NONE) when missing.
int LevelMode(int level);
// The level offered after this one (unlock_1_param); nullopt when there is none, as for level 80.
std::optional<int> NextLevel(int level);

// --- its wave table `level_N` ---
// Why the level cannot be fought: its wave table is missing, has no rows, or every row's
// enemy_ID is "-1". Empty when at least one row names an enemy. Such a battle would be complete at the
// first arrival, won without a kill.
std::string WaveProblem(int level);

}  // namespace hl::LevelRules
