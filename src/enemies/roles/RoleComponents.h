#pragma once
// The special roles' components by name, for scene and prefab files.
namespace hl {
void RegisterEnemyRoleComponents();
}
