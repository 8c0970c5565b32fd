#pragma once
// What a battle shows beyond its own objects: the sniper scope over the narrowed view, and the
// path a held grenade or rocket would take to the sight point. Asked of the game's battle view
// each frame; nothing here changes the game.
#include <vector>

#include "frontend/gl/DrawList2D.h"
#include "frontend/gl/DrawList3D.h"

namespace hl {
class HitFeedback;
}

namespace hl::gfx {

// How far the scope is open, 0 (none) to 1, for a view narrowed from `restFov` toward the rifle's
// `aimFov`. A view at its rest width shows no scope, whatever the aim.
float ScopeAmount(float fov, float restFov, float aimFov);

// The running battle's scope: a sniper rifle in hand in first person, not aiming an item.
float BattleScopeAmount(float cameraFov);

// The scope's round view at the canvas centre; `amount` darkens the rest of the canvas.
inline constexpr float kScopeRadius = 320.0f;
void AddScopeOverlay(float amount, DrawList2D& out);

// A held grenade's lob and a held rocket's straight flight to the sight point.
inline constexpr Color kRocketAimColor{1.0f, 0.45f, 0.15f, 0.9f};
inline constexpr Color kGrenadeAimColor{0.13f, 1.0f, 0.25f, 0.9f};
inline constexpr int kLobSegments = 24;
// The lob from `from` to `to` that rises `height` over its first half, as the thrown grenade flies.
Vector3 LobPoint(const Vector3& from, const Vector3& to, float height, float t);
// The running battle's held item, if any.
void AddItemAim(const Vector3& eye, const Quaternion& eyeRotation, DrawList3D& out);

// The hurt vignette, red toward the canvas edge and strongest on the side the shot came from,
// and the hit and kill marks around the crosshair, from the battle's marks at game time `now`.
inline constexpr Color kHurtColor{0.85f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kHitMarkColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kKillMarkColor{1.0f, 0.15f, 0.1f, 1.0f};
void AddHitFeedback(const HitFeedback& marks, double now, const Vector3& eye, const Quaternion& eyeRotation,
                    DrawList2D& out);

}  // namespace hl::gfx
