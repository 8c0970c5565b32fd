#pragma once
// The gun of everything that shoots besides the player (enemies, cannons, partners): a volley of
// pooled bullets with the weapon's spread, after the trigger's sound and spawn delays.
#include <string>
#include <string_view>
#include <utility>

#include "combat/fire/TracerLine.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"
#include "weapons/WeaponData.h"

namespace hl {

class Shooter final : public Component {
public:
    static constexpr std::string_view kEnemyBullet = "EnemyGunBullet";
    static constexpr std::string_view kPlayerBullet = "PlayerGunBullet";
    static constexpr std::string_view kPoolName = "MyGame";
    static constexpr std::string_view kDefaultFireEffect = "ef_diren_gongji";
    static constexpr std::string_view kTracer = "effect/BulletLine";
    static constexpr float kTracerRange = 600.0f;

    float ProjectileFiringRate = 0.3f;
    float ProjectileSpawnDelay = 0.0f;
    float SoundFireDelay = 0.0f;
    int ProjectileCount = 1;
    float ProjectileSpread = 0.0f;
    std::pair<float, float> SoundFirePitch{1.0f, 1.0f};
    int m_attackCount = -1;
    // Where the bullets leave from: the muzzle object, this object when unset.
    Ref<GameObject> m_muzzle;
    // The laser sight and the muzzle flash of the hand weapon, switched with the gun's effects.
    Ref<GameObject> m_laser;
    Ref<GameObject> m_muzzleFlash;

    // Fields: "ProjectileFiringRate", "ProjectileSpawnDelay", "SoundFireDelay", "ProjectileCount",
    // "ProjectileSpread", "muzzle" (a path below this object).
    void Deserialize(const nlohmann::json& fields) override;

    // Takes the weapon of an enemy or cannon source (another source keeps the weapon set before).
    void SetWeaponData(GameObject* attackSource);
    void SetWeaponData(const WeaponData& weapon) { m_weaponData = weapon; }
    WeaponData& weapon();
    GameObject* attackSource() const { return m_attackSource.get(); }

    void Fire();
    void PlayFireSound();
    void SpawnProjectiles();
    // -1 switches the gun's effects off (its owner died), anything else on.
    void ShowEffect(int count);
    void ShowLaser(bool show);
    void ShowFireEffect(bool show);
    bool effectsOn() const { return m_effectsOn; }
    bool laserOn() const { return m_laserOn; }
    const std::string& fireEffect() const { return m_fireEffect; }
    // The streak of the last volley's first bullet (none before the first shot).
    TracerLine* tracer() const { return m_tracer.get(); }

private:
    Transform& muzzle() const;
    void showTracer(const Vector3& from, const Vector3& forward, GameObject* bullet);

    Ref<GameObject> m_attackSource;
    WeaponData m_weaponData;
    std::string m_fireEffect = "effect/" + std::string(kDefaultFireEffect);
    std::string m_muzzlePath;
    bool m_effectsOn = true;
    bool m_laserOn = false;
    bool m_fireEffectOn = false;
    Ref<TracerLine> m_tracer;
};

}  // namespace hl
