#pragma once

namespace hl {

// "PathHandle", "BattleGroundCenter", "WaringEffect", "ScanEnemyUI" and "EnemyScan" for scene and
// prefab files.
void RegisterTargetingComponents();

}  // namespace hl
