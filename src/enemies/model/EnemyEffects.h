#pragma once
// The effects an enemy shows: warnings, hit sparks, the drone's glow and the damage numbers that
// float up from a hit. Presentation only; all of it comes and goes with the enemy or the pool.
#include <string_view>

#include "platform/Vector3.h"

namespace hl {

class GameObject;

namespace EnemyEffects {

inline constexpr std::string_view kPool = "MyGame";
inline constexpr std::string_view kRedAlert = "effect/ef_direnyujing_hong";
inline constexpr std::string_view kYellowAlert = "effect/ef_direnyujing_huang";
inline constexpr std::string_view kGunfire = "effect/ef_gunfire";
inline constexpr std::string_view kDroneIdle = "effect/ef_m009_uav_idle";
// Pool names (PREFEB_CONFIG rows).
inline constexpr std::string_view kHitSpark = "ef_shouji_diren_hongse";
inline constexpr std::string_view kDroneSpark = "ef_wurenji_shouji";
inline constexpr std::string_view kDamageNumber = "DamageNum";
// How long a damage number drifts before it goes back to the pool.
inline constexpr float kDamageNumberTime = 0.8f;

// The effect prefab at `path` under `parent`; without a prefab, an object of that name carrying
// a ParticleEffect of that name, so the renderer still has something to draw.
GameObject* Make(std::string_view path, GameObject* parent);

// A pooled number one unit from `hitPoint` toward the main camera, facing it, sized by its
// distance, white for hit kind 0, orange for 1, red for 2, drifting off to a random side.
// Nothing without a main camera.
GameObject* ShowDamageNumber(const Vector3& hitPoint, float damage, int hitKind);

}  // namespace EnemyEffects
}  // namespace hl
