/*
 * Fires volleys for a given attack source. SetWeaponData ties the gun to that source and derives
 * the firing interval, spawn delay and flash name from its weapon; Fire then starts the sound and
 * the bullets on two independent delays. SpawnProjectiles sends each bullet CREATE_BULLET, which
 * makes it cast its ray at once, so showTracer can read back where the first one stopped.
 * ShowEffect switches laser, flash and streak, but does not stop the bullets.
 */
#include "combat/fire/Shooter.h"

#include <algorithm>

#include "arena/AudioMusicManager.h"
#include "combat/fire/AttackSources.h"
#include "combat/fire/DamageInfo.h"
#include "combat/fire/HitScanBullet.h"
#include "combat/fire/TracerLine.h"
#include "data/EventName.h"
#include "data/Layers.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/TimerUtil.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/RenderData.h"
#include "platform/scene/FieldReader.h"

namespace hl {

void Shooter::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    r.Read("ProjectileFiringRate", ProjectileFiringRate);
    r.Read("ProjectileSpawnDelay", ProjectileSpawnDelay);
    r.Read("SoundFireDelay", SoundFireDelay);
    r.Read("ProjectileCount", ProjectileCount);
    r.Read("ProjectileSpread", ProjectileSpread);
    r.Read("muzzle", m_muzzlePath);
}

Transform& Shooter::muzzle() const {
    // The assigned object comes first, then the path below this object, then this object itself.
    if (GameObject* m = m_muzzle.get()) return m->transform();
    if (!m_muzzlePath.empty()) {
        if (Transform* t = transform().Find(m_muzzlePath)) return *t;
    }
    return transform();
}

WeaponData& Shooter::weapon() {
    // Looked up on each call, so a delayed shot uses the weapon its source has at that moment. The
    // gun's own data serves when the source is gone or is neither enemy nor cannon.
    if (GameObject* source = m_attackSource.get()) {
        if (auto* enemy = source->GetComponent<IEnemyModel>()) return enemy->GetWeaponData();
        if (auto* cannon = source->GetComponent<ICannonSource>()) return cannon->GetWeaponData();
    }
    return m_weaponData;
}

void Shooter::SetWeaponData(GameObject* attackSource) {
    // Must be stored before weapon() is called, which reads it.
    m_attackSource = Ref<GameObject>(attackSource);
    WeaponData& w = weapon();
    const float rate = w.Weapon_fire_rate();
    // Turns shots per second into seconds per shot: a rate of 4 gives 0.25. A rate of zero or less
    // keeps the previous interval and avoids the division.
    if (rate > 0.0f) ProjectileFiringRate = 1.0f / rate;
    // Keeps the delay at least 0.1 s shorter than the interval, but not below zero: with interval
    // 0.25 a delay of 0.3 becomes 0.15, and with interval 0.08 it becomes 0. The result overwrites
    // the field, so a later, slower weapon does not bring back a longer delay.
    ProjectileSpawnDelay = std::max(0.0f, std::min(ProjectileSpawnDelay, ProjectileFiringRate - 0.1f));
    const std::string& effect = w.FireEffect();
    m_fireEffect = "effect/" + (effect.empty() || effect == "-1" ? std::string(kDefaultFireEffect) : effect);
}

void Shooter::Fire() {
    if (SoundFireDelay > 0.0f) {
        TimerUtil::In(SoundFireDelay, Method(this, "PlayFireSound", &Shooter::PlayFireSound));
    } else {
        PlayFireSound();
    }
    // A zero delay spawns within this call; otherwise the bullets leave later, from wherever the
    // muzzle is by then.
    if (ProjectileSpawnDelay > 0.0f) {
        TimerUtil::In(ProjectileSpawnDelay, Method(this, "SpawnProjectiles", &Shooter::SpawnProjectiles));
    } else {
        SpawnProjectiles();
    }
}

void Shooter::PlayFireSound() {
    AudioMusicManager* audio = AudioMusicManager::Instance();
    const std::string& sound = weapon().sound_fire;
    // An empty name or "-1" means the weapon has no fire sound.
    if (!audio || sound.empty() || sound == "-1") return;
    audio->PlayEffectByID(sound, gameObject().GetComponentInParent<AudioSource>());
}

void Shooter::SpawnProjectiles() {
    GameObject* source = m_attackSource.get();
    // Cannons and partners share the player's bullet object. The key does not settle the damage
    // type, which the bullet works out from the source.
    const std::string_view key = DamageInfo::IsEnemy(source) ? kEnemyBullet : kPlayerBullet;
    SpawnPool& pool = PoolManager::Instance().Pool(kPoolName);
    Random& random = Random::Global();
    const Transform& from = muzzle();
    // Sits outside the loop, so the flash plays once per volley whatever the projectile count.
    if (m_effectsOn) ShowFireEffect(true);
    for (int i = 0; i < ProjectileCount; ++i) {
        // The weapon's spread applies from the first shot on, unlike the player's gun, and
        // ProjectileSpread is added on top of it.
        Quaternion rotation = weapon().GetRandomRotation(from.rotation(), random);
        const float roll = static_cast<float>(random.Range(0, 360));
        const float yaw = random.Range(-ProjectileSpread, ProjectileSpread);
        rotation = rotation * Quaternion::Euler(0, 0, roll) * Quaternion::Euler(0, yaw, 0);
        GameObject* bullet = pool.Spawn(key, from.position(), rotation);
        if (!bullet) continue;
        // Sending the event fires the ray, during which the bullet may turn or be destroyed. The
        // ref and the forward are therefore taken first.
        const Ref<GameObject> shot(bullet);
        const Vector3 forward = bullet->transform().forward();
        bullet->Events().send<ev::CREATE_BULLET>(source, m_attackCount);
        // Only the first projectile draws a streak; if the pool gave none for it, the volley has
        // no streak.
        if (i == 0) showTracer(from.position(), forward, shot.get());
    }
}

void Shooter::showTracer(const Vector3& from, const Vector3& forward, GameObject* bullet) {
    // The streak follows the shot that was fired: an aimed shot turns after it leaves the muzzle,
    // and it stops where that shot stopped.
    const HitScanBullet* shot = bullet ? bullet->GetComponent<HitScanBullet>() : nullptr;
    Vector3 end;
    bool struck = false;
    if (shot) {
        end = shot->lastEnd();
        struck = shot->lastOutcome() != HitScanBullet::Outcome::Missed;
    } else {
        // Reached when the bullet is gone or carries no HitScanBullet: a separate ray along the
        // original forward estimates the end, up to 600 units away.
        const auto hit = Physics::Raycast(from, forward, kTracerRange, Layers::Get().BulletBlockers);
        end = hit ? hit->point : from + forward * kTracerRange;
        struck = hit.has_value();
    }
    TracerLine& tracer = TracerLine::Of(gameObject(), std::string(kTracer));
    m_tracer = Ref<TracerLine>(&tracer);
    tracer.Show(from, end);
    // Sent only when the shot stopped on something, so a miss leaves the streak without an end
    // event.
    if (struck) tracer.gameObject().Events().send<ev::PROJECTEND>(end);
}

void Shooter::ShowEffect(int count) {
    // Any negative count switches the effects off, not just -1. Switching on brings back the laser
    // at once, while flash and streak wait for the next volley.
    m_effectsOn = count >= 0;
    ShowLaser(m_effectsOn);
    if (m_effectsOn) return;
    ShowFireEffect(false);
    if (TracerLine* tracer = m_tracer.get()) tracer->Hide();
}

void Shooter::ShowLaser(bool show) {
    m_laserOn = show;
    if (GameObject* laser = m_laser.get()) laser->SetActive(show);
}

void Shooter::ShowFireEffect(bool show) {
    m_fireEffectOn = show;
    if (GameObject* flash = m_muzzleFlash.get()) {
        flash->SetActive(show);
        // Play is called on every show, so a flash still active from the last volley starts again.
        if (auto* fx = flash->GetComponent<ParticleEffect>(); fx && show) fx->Play();
    }
}

}  // namespace hl
