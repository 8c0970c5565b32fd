/*
 * Registers the role and cover components under string names, so that they can be created by name
 * and not only by type. The registrations do not depend on one another, and RoleController still
 * adds some of these components itself when its object lacks them.
 */
#include "combat/cover/CoverButtons.h"
#include "combat/cover/CoversManager.h"
#include "combat/cover/PlayerRootController.h"
#include "combat/role/ActionManager.h"
#include "combat/role/PlayerData.h"
#include "combat/role/PlayerHpProgress.h"
#include "combat/role/RoleController.h"
#include "platform/ComponentRegistry.h"

namespace hl {

void RegisterRoleComponents() {
    ComponentRegistry::Register<ActionManager>("ActionManager");
    ComponentRegistry::Register<RoleController>("RoleController");
    ComponentRegistry::Register<PlayerData>("PlayerData");
    ComponentRegistry::Register<PlayerHpProgress>("PlayerHpProgress");
    ComponentRegistry::Register<CoversManager>("CoversManager");
    ComponentRegistry::Register<SceneCover>("SceneCover");
    ComponentRegistry::Register<PlayerRootController>("PlayerRootController");
    ComponentRegistry::Register<RunButtonPress>("RunButtonPress");
    ComponentRegistry::Register<CrouchButtonPress>("CrouchButtonPress");
}

}  // namespace hl
