#pragma once
// The rule the running battle is won or lost by. The battle's mode manager sets it when a
// battle starts; the rest of the fight only reads it.
namespace hl {

// The rule a campaign level is won or lost by (the level's level_mode cell).
enum class E_MODE : int { NONE = -1, NORMAL = 1, BUST = 2, SAVE_PEOPLE = 3, DARK_KILL = 4, GUARD = 5, BOSS = 6 };

// The mode of the running battle; kept across scenes until the next battle sets its own.
E_MODE CurrentGameMode();
void SetCurrentGameMode(E_MODE mode);

}  // namespace hl
