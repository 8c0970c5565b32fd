#pragma once

namespace hl::GameSetting {

// Target frame rate set when the game starts.
inline constexpr int GAME_FPS = 30;

// Enemies alive at once in a battle; a wave's others wait until one of them falls.
inline constexpr int MAX_ALIVE_ENEMIES = 12;

}  // namespace hl::GameSetting
