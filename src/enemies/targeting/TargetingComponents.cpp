/*
 * Binds component type names to their classes, so it has to run before scene or prefab files that
 * use these names are loaded.
 */
#include "enemies/targeting/TargetingComponents.h"

#include "enemies/targeting/BattleGroundCenter.h"
#include "enemies/targeting/PathHandle.h"
#include "enemies/targeting/RoleFigure.h"
#include "enemies/targeting/ScanEnemyUI.h"
#include "enemies/targeting/WaringEffect.h"
#include "platform/ComponentRegistry.h"

namespace hl {

void RegisterTargetingComponents() {
    ComponentRegistry::Register<PathHandle>("PathHandle");
    // Adds "BaseEnemy", "RoleBehave" and "PathManager", which are registered beside their own
    // classes.
    RegisterRoleFigureComponents();
    ComponentRegistry::Register<BattleGroundCenter>("BattleGroundCenter");
    ComponentRegistry::Register<WaringEffect>("WaringEffect");
    ComponentRegistry::Register<ScanEnemyUI>("ScanEnemyUI");
    ComponentRegistry::Register<EnemyScan>("EnemyScan");
}

}  // namespace hl
