/*
 * Binds each component class to the text key under which scene and prefab data ask for it, with
 * one registry call per class. The long include list is needed because every call is a template
 * instantiated with the class itself.
 */
#include "combat/fire/FiringComponents.h"

#include "arena/BodyPoints.h"
#include "combat/camera/AimButtons.h"
#include "combat/camera/CameraRootController.h"
#include "combat/camera/CrossHairSight.h"
#include "combat/camera/FPSCameraController.h"
#include "combat/camera/FireCrosshairEffect.h"
#include "combat/camera/Joystick.h"
#include "combat/camera/ShockScreenCtrl.h"
#include "combat/camera/SniperSway.h"
#include "combat/closeup/BulletEffect.h"
#include "combat/closeup/CameraAction.h"
#include "combat/closeup/CloseUpManager.h"
#include "combat/fire/AddBulletButtonPress.h"
#include "combat/fire/BlindageDamage.h"
#include "combat/fire/ChangeWeapon.h"
#include "combat/fire/DamageHandler.h"
#include "combat/fire/FireButtonPress.h"
#include "combat/fire/HitScanBullet.h"
#include "combat/fire/Shoot.h"
#include "combat/fire/Shooter.h"
#include "combat/fire/SimpleDamage.h"
#include "platform/ComponentRegistry.h"

namespace hl {

// The key is a string literal separate from the class name. A class can therefore be renamed
// without touching the data as long as its key stays, while a changed key breaks data that still
// uses the old one.
void RegisterFiringComponents() {
    // HitScanBullet looks for a HitPoint below the player when an enemy shot is aimed, and falls
    // back to the player object itself when there is none.
    ComponentRegistry::Register<HitPoint>("HitPoint");
    ComponentRegistry::Register<BodyPoint>("BodyPoint");
    ComponentRegistry::Register<DamageHandler>("DamageHandler");
    ComponentRegistry::Register<SimpleDamage>("SimpleDamage");
    ComponentRegistry::Register<BlindageDamage>("BlindageDamage");
    ComponentRegistry::Register<BlindageHP>("BlindageHP");
    ComponentRegistry::Register<HitScanBullet>("HitScanBullet");
    // Shooter and Shoot differ by two letters but are different guns: both send CREATE_BULLET to
    // pooled bullets, yet only Shoot reads a "gun" field and only Shooter reads the delay fields.
    ComponentRegistry::Register<Shooter>("Shooter");
    ComponentRegistry::Register<Shoot>("Shoot");
    ComponentRegistry::Register<FireButtonPress>("FireButtonPress");
    ComponentRegistry::Register<AddBulletButtonPress>("AddBulletButtonPress");
    ComponentRegistry::Register<ChangeWeapon>("ChangeWeapon");
    ComponentRegistry::Register<SniperZoomButton>("SniperZoomButton");
    ComponentRegistry::Register<AimSwitchButton>("AimSwitchButton");
    ComponentRegistry::Register<FPSCameraController>("FPSCameraController");
    ComponentRegistry::Register<CameraRootController>("CameraRootController");
    ComponentRegistry::Register<Joystick>("Joystick");
    ComponentRegistry::Register<CrossHairSight>("CrossHairSight");
    ComponentRegistry::Register<CrosshairColorChange>("CrosshairColorChange");
    ComponentRegistry::Register<FireCrosshairEffect>("FireCrosshairEffect");
    ComponentRegistry::Register<SniperSway>("SniperSway");
    ComponentRegistry::Register<ShockShake>("ShockShake");
    ComponentRegistry::Register<BulletEffect>("BulletEffect");
    ComponentRegistry::Register<CameraAction>("CameraAction");
    ComponentRegistry::Register<CameraManager>("CameraManager");
    ComponentRegistry::Register<CloseUpManager>("CloseUpManager");
}

}  // namespace hl
