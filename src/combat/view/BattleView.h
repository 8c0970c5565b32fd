#pragma once
// What the screen shows of the running battle beyond its objects: the sniper scope and the path
// of a held grenade or rocket. The battle's parts join while they are enabled, so the screen
// asks here each frame instead of searching the scene and reading the parts' fields.
#include <optional>

#include "platform/Vector3.h"

namespace hl {

class CrossHairSight;
class Grenades;
class PlayerData;
class ThrowGrenades;

namespace BattleView {

// The field of view the rifle's scope narrows to, while a sniper rifle is in hand in first
// person and no grenade or rocket is being aimed (a rocket aims through the same narrowed view,
// without the scope).
std::optional<float> ScopeAimFov();

// A grenade or rocket button held in aim, with the crosshair's sight point to aim at.
struct ItemAim {
    bool rocket = false;
    Vector3 target;
    // The player's grenade in the hand, where a lob starts; none: from the hand's place.
    std::optional<Vector3> grenade;
    float lobHeight = 2.0f;
};
std::optional<ItemAim> HeldItem();

// The parts, from their OnEnable to their OnDisable.
void Join(PlayerData& part);
void Join(CrossHairSight& part);
void Join(ThrowGrenades& part);
void Join(Grenades& part);
void Leave(PlayerData& part);
void Leave(CrossHairSight& part);
void Leave(ThrowGrenades& part);
void Leave(Grenades& part);

}  // namespace BattleView
}  // namespace hl
