#pragma once
// What the role asks of the camera rig: the view changes its actions make and the camera work of
// one shot. FPSCameraController on "Main Camera" implements it; the role finds it with
// GetComponent<IShotCamera>() on that object, so it never depends on the camera's internals.
namespace hl {

class IShotCamera {
public:
    virtual ~IShotCamera() = default;

    // Type 1: the rocket aim (field of view 15); type 0 only clears the rocket flag.
    virtual void CameraMoveFirst(int type) = 0;
    // Scoped (first-person) view with the weapon's aim_fov.
    virtual void CameraMoveFirst() = 0;
    virtual void CameraMoveThird() = 0;
    // One shot: the recoil kick starts, the gun fires its bullets, the shot counter counts it.
    virtual void ShootFire() = 0;
    // After a weapon swap: the gun's muzzle, tracer and laser follow the new weapon.
    virtual void ChangeWeapon() = 0;
    virtual bool IsFirstPerson() const = 0;
};

}  // namespace hl
