/*
 * Ties the battle items' component classes to the text names under which the component registry
 * knows them.
 */
#include "combat/items/ItemComponents.h"

#include "combat/items/AddHpButton.h"
#include "combat/items/AvatarBomb.h"
#include "combat/items/Explosion.h"
#include "combat/items/Grenades.h"
#include "combat/items/LaserScope.h"
#include "combat/items/PlaySkills.h"
#include "combat/items/PlayerThrowables.h"
#include "combat/items/RPGGun.h"
#include "combat/items/RPGProjectile.h"
#include "combat/items/Shrapnel.h"
#include "combat/items/ShrapnelGun.h"
#include "combat/items/SpecialBulletButtonPress.h"
#include "combat/items/StormSkill.h"
#include "combat/items/ThrowGrenades.h"
#include "platform/ComponentRegistry.h"

namespace hl {

// Scenes and prefabs refer to components by these strings, so a name has to stay exactly as
// spelled, odd spellings such as LaserOwer included; a class can be renamed in code as long as its
// string is kept. Launcher and FlyingCharge have no entry because their pure virtual methods mean
// they cannot be created themselves. A new component that a prefab should name needs its own line
// here.
void RegisterItemComponents() {
    ComponentRegistry::Register<Explosion>("Explosion");
    ComponentRegistry::Register<Grenades>("Grenades");
    ComponentRegistry::Register<GrenadesTail>("GrenadesTail");
    ComponentRegistry::Register<RPGGun>("RPGGun");
    ComponentRegistry::Register<RPGProjectile>("RPGProjectile");
    ComponentRegistry::Register<ShrapnelGun>("ShrapnelGun");
    ComponentRegistry::Register<Shrapnel>("Shrapnel");
    ComponentRegistry::Register<LaserOwer>("LaserOwer");
    ComponentRegistry::Register<LaserScope>("LaserScope");
    ComponentRegistry::Register<MuzzleFlashOwer>("MuzzleFlashOwer");
    ComponentRegistry::Register<AvatarBomb>("AvatarBomb");
    ComponentRegistry::Register<PlaySkills>("PlaySkills");
    ComponentRegistry::Register<StormSkill>("StormSkill");
    ComponentRegistry::Register<PlayerThrowables>("PlayerThrowables");
    ComponentRegistry::Register<ThrowGrenades>("ThrowGrenades");
    ComponentRegistry::Register<AddHpButton>("AddHpButton");
    ComponentRegistry::Register<SpecialBulletButtonPress>("SpecialBulletButtonPress");
}

}  // namespace hl
