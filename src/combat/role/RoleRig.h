#pragma once
// The grenade and the rocket launcher in the role's hand: the battle items' code implements it
// on a component anywhere on the player's rig (its root and everything below), where the role
// finds it when it starts. Without it the role still runs its grenade and rocket actions;
// nothing leaves the hand.
#include "platform/Vector3.h"

namespace hl {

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

}  // namespace hl
