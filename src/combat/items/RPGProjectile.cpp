/*
 * Releases the rocket, then marks it flying and lights its tail.
 */
#include "combat/items/RPGProjectile.h"

namespace hl {

void RPGProjectile::Fire(const Vector3& target) {
    leaveLauncher(target);
    m_IsFire = true;
    lightTail(true);
}

}  // namespace hl
