#pragma once

namespace hl::GameSetting {

// Target frame rate set when the game starts.
inline constexpr int GAME_FPS = 30;

}  // namespace hl::GameSetting
