#pragma once
// The spread of one shot, shared by the player's and everyone else's weapons.
#include "platform/Math.h"

namespace hl {

class Random;

// aim turned about its x and y Euler angles by independent uniform draws in [-spread, spread].
Quaternion WeaponSpreadRotation(const Quaternion& aim, float spread, Random& random);

// How far the crosshair has opened, as the crosshair answers "GetCrossHairDistance"; 0 when
// nothing answers.
float CrossHairDistance();

}  // namespace hl
