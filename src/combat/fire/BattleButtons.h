#pragma once
// What the fire and reload buttons ask of the battle-item controls beside them. The grenade
// throw control implements IGrenadeSlot on its second slot, the special-ammunition button
// ISpecialAmmo; the buttons find them with GetComponent on the objects they are given.
namespace hl {

class GameObject;

class IGrenadeSlot {
public:
    virtual ~IGrenadeSlot() = default;
    // A grenade is in hand, waiting to be thrown at the crosshair.
    virtual bool IsGrenadeHeld() const = 0;
};

class ISpecialAmmo {
public:
    virtual ~ISpecialAmmo() = default;
    virtual bool IsLoadSpecialBullet() const = 0;
    virtual int CurBulletnum() const = 0;
    // Spends one special bullet; a reload follows after `delay` when the clip runs dry.
    virtual void Shoot(float delay) = 0;
    // Back to normal ammunition (the reload button pressed while special ammunition is selected).
    virtual void SelectBullet(bool special) = 0;
};

// Null-safe lookups on an optional object.
bool GrenadeHeld(const GameObject* slot);
ISpecialAmmo* SpecialAmmoOf(const GameObject* button);

}  // namespace hl
