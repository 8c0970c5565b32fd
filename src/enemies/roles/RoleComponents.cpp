/*
 * Registers the components by calling each group's own function, so a new group joins with one
 * more call here.
 */
#include "enemies/roles/RoleComponents.h"

#include "enemies/roles/BombModel.h"
#include "enemies/roles/Cannon.h"
#include "enemies/roles/CountDown.h"
#include "enemies/roles/Cure.h"
#include "enemies/roles/ZombieParts.h"

namespace hl {

void RegisterEnemyRoleComponents() {
    RegisterCountDownComponents();
    RegisterBombComponents();
    RegisterZombieComponents();
    RegisterCureComponents();
    RegisterCannonComponents();
}

}  // namespace hl
