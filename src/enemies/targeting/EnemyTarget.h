#pragma once
// What enemies aim at: the player, or in the guard mode the guarded person. Parts of the target:
// 1 its head marker, 2 its first body marker, anything else (the tasks use 3) its root; a missing
// marker gives the root too.
#include <string_view>

namespace hl {

class GameObject;

namespace TargetPart {
inline constexpr int kHead = 1;
inline constexpr int kBody = 2;
inline constexpr int kRoot = 3;
}  // namespace TargetPart

// The spawner's person guarded in the guard mode.
inline constexpr std::string_view kGuardedPerson = "1";

// The aimed-at node, or null without a target (no player, or no guarded person).
GameObject* GetEnemyTarget(int part);
// The player's root; null without a player or once the battle is over.
GameObject* GetEnemyTargetRoot();

// The marker of `part` on `target` (null target: null).
GameObject* TargetPartOf(GameObject* target, int part);

}  // namespace hl
