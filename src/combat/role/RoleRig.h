#pragma once
// Parts of the player's rig the role drives but does not own, found by the role when it starts
// anywhere on its rig (its root and everything below). The aim camera is the firing code's
// IShotCamera. Without any of them the role still runs its actions: nothing is thrown and no
// crosshair or shake changes.
#include "platform/Vector3.h"

namespace hl {

// The grenade and the rocket launcher in the role's hand.
class RoleThrowables {
public:
    virtual ~RoleThrowables() = default;
    // A grenade into the right hand; false when none could be taken.
    virtual bool InitGrenades() = 0;
    // The grenade in hand leaves for the target.
    virtual void ThrowGrenades(const Vector3& target) = 0;
    // The grenade in hand is put away unthrown.
    virtual void DestoryGrenades() = 0;
    // The launcher into the right hand, loaded.
    virtual void InitRPG() = 0;
    virtual void FireRPG() = 0;
    // The launcher and an unfired projectile are put away.
    virtual void DestoryRPG() = 0;
};

// The crosshair and screen effects the role's actions switch.
class RoleScreenEffects {
public:
    virtual ~RoleScreenEffects() = default;
    virtual void ShowSniperAimCross(bool show) = 0;
    // The skill call's big screen shake, on and off again.
    virtual void BeginShock() = 0;
    virtual void EndShock() = 0;
};

}  // namespace hl
