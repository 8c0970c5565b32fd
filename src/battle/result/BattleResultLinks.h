#pragma once
// Start-up of the battle's statistics and result boards.
namespace hl {
class GameObject;
}

namespace hl::BattleResultLinks {

// Answers the level flow's requests: statistics reset and "all enemies killed", the endless
// settlement of the pause board's return, and the level task texts of the information board.
// Safe to call often; the battle interface's clock and loot counters call it too.
void Install();

// Gives the battle interface's named objects the behaviour of this part that its layout does
// not carry already: the clock on "timeText", the combo on "combo", the kill banner and sound
// on "killBanner", the failure board's maker on "Canvas", the tasks on "pausePanel"'s board,
// the success board on "resultSucessImage" (made from its layout when the scene has none), the
// lucky-bag counter on "luckBag", and the diamond and item counters (made beside the pause
// button when the layout has none); in the endless mode the score pop-up over "scoreText". A
// battle made this way offers a revive again.
void AttachBattleInterface(GameObject& battleInterface);

// The component types of the statistics, the result boards and the star box, by class name,
// for scene and prefab files.
void RegisterComponents();

}  // namespace hl::BattleResultLinks
