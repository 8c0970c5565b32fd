/*
 * Fires the player's weapon: Fire shows the flash, then spawns pooled bullets, sends each one
 * CREATE_BULLET and draws a single streak for the volley. Two places are kept apart: aimFrom gives
 * the origin of the bullets and of the streak's target ray, muzzle the spot where flash and streak
 * begin. InitByData chooses the effects and the laser from the weapon in hand; Start runs it once,
 * so a weapon change needs another call. m_shootCount is only read here, and whoever changes it
 * decides when the spread begins.
 */
#include "combat/fire/Shoot.h"

#include "combat/fire/TracerLine.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "data/Layers.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/physics/Physics.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/RenderData.h"
#include "platform/scene/FieldReader.h"

namespace hl {

namespace {
constexpr std::string_view kMuzzleFlash = "MuzzleFlash";
constexpr std::string_view kTracerObject = "BulletLine";
constexpr std::string_view kLaserObject = "Laser_Player";
}  // namespace

void Shoot::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    r.Read("ProjectileCount", ProjectileCount);
    r.Read("ProjectileSpread", ProjectileSpread);
    r.Read("gun", m_gunPath);
    r.Read("muzzle", m_muzzlePath);
}

void Shoot::Start() { InitByData(); }

PlayerData* Shoot::playerData() {
    // Asks again on each call until a player answers, and once more if the cached one is gone.
    // Callers must handle null.
    if (!m_playerData) m_playerData = Ref<PlayerData>(EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr));
    return m_playerData.get();
}

Transform& Shoot::aimFrom() {
    // An assigned gun object wins over the path from the fields, and this object is the last
    // resort, so there is always a transform to return.
    if (GameObject* g = gun.get()) return g->transform();
    if (!m_gunPath.empty()) {
        if (Transform* t = transform().Find(m_gunPath)) return *t;
    }
    return transform();
}

Transform& Shoot::muzzle() {
    // The role's weapon may come into the scene after the camera: looked up until found.
    if (!muzzleObject && !m_muzzlePath.empty()) muzzleObject = Ref<GameObject>(GameObject::Find(m_muzzlePath, true));
    if (GameObject* m = muzzleObject.get()) return m->transform();
    return aimFrom();
}

GameObject& Shoot::effectChild(Transform& holder, std::string_view name) {
    // Reuses a child of that name, so repeated shots share one flash object instead of adding a
    // new one each time.
    if (Transform* t = holder.Find(name)) return t->gameObject();
    return *GameObject::Create(std::string(name), &holder.gameObject());
}

void Shoot::Fire() {
    ShowMuzzleFlash();
    SpawnProjectiles();
}

void Shoot::SpawnProjectiles() {
    PlayerData* player = playerData();
    if (!player) return;
    Random& random = m_random ? *m_random : Random::Global();
    SpawnPool& pool = PoolManager::Instance().Pool(kPoolName);
    Transform& from = aimFrom();
    for (int i = 0; i < ProjectileCount; ++i) {
        Quaternion rotation = from.rotation();
        // Counts 0, 1 and 2 skip the weapon's spread; from 3 on it applies. ProjectileSpread below
        // is added in either case.
        if (m_shootCount >= kStraightShots) rotation = player->GetCurWeapon().GetRandomRotation(rotation, random);
        const float roll = static_cast<float>(random.Range(0, 360));
        const float yaw = random.Range(-ProjectileSpread, ProjectileSpread);
        // The roll turns the axis about which the yaw then tilts the bullet, spreading shots
        // around the view line and not just sideways. With roll 90 and yaw 2 the bullet leaves 2
        // degrees off vertically; with ProjectileSpread 0 the roll alone does not change its
        // direction.
        rotation = rotation * Quaternion::Euler(0, 0, roll) * Quaternion::Euler(0, yaw, 0);
        GameObject* bullet = pool.Spawn(kBullet, from.position(), rotation);
        // When the pool hands out nothing, this projectile is skipped and the rest of the volley
        // goes on.
        if (!bullet) continue;
        bullet->Events().send<ev::CREATE_BULLET>(&player->gameObject(), 1);
    }
    // Taken from the unspread view, once per volley, so the streak follows the crosshair even when
    // single bullets stray.
    m_lastTracerEnd = GetTargetPosition(from);
    Transform& start = muzzle();
    if (!m_tracerEffect.empty())
        TracerLine::Of(start.gameObject(), std::string(kTracerObject)).Show(start.position(), m_lastTracerEnd);
}

Vector3 Shoot::GetTargetPosition(const Transform& from) const {
    const Vector3 origin = from.position();
    const Vector3 forward = from.forward();
    const auto hit = Physics::Raycast(origin, forward, kTracerRange, Layers::Get().PlayerBlockers);
    if (hit) {
        // A rocket as the first hit counts as no hit: with one 50 units ahead, the streak ends at
        // 300. An ordinary hit at 450 is returned as it is, beyond the fallback distance.
        const GameObject* struck = hit->gameObject.get();
        if (struck && struck->layer() != Layers::Get().RPG) return hit->point;
    }
    return origin + forward * kTracerFallback;
}

void Shoot::ShowMuzzleFlash() {
    // The name stays empty until InitByData has run, so an earlier shot shows no flash.
    if (m_muzzleEffect.empty()) return;
    GameObject& flash = effectChild(muzzle(), kMuzzleFlash);
    auto* fx = flash.GetComponent<ParticleEffect>();
    if (!fx) fx = flash.AddComponent<ParticleEffect>();
    fx->effect = m_muzzleEffect;
    fx->Play();
}

void Shoot::InitByData() {
    PlayerData* player = playerData();
    // Without a player the value is 1, which takes the default branch along with every number
    // other than 2 and 3.
    const int spark = player ? static_cast<int>(player->GetCurWeapon().spark_type) : 1;
    switch (spark) {
        case 2:
            m_muzzleEffect = "effect/ef_juese_gongji_lanse";
            m_tracerEffect = "effect/bulletlineblue";
            m_hasLaser = true;
            break;
        case 3:
            m_muzzleEffect = "effect/ef_m004_nz_fire";
            // The empty name is what makes SpawnProjectiles leave the streak out.
            m_tracerEffect.clear();
            m_hasLaser = false;
            break;
        default:
            m_muzzleEffect = "effect/MuzzleFlash";
            m_tracerEffect = "effect/bulletlineWhite";
            m_hasLaser = true;
            break;
    }
    // Each shot shows the streak for a moment; a weapon without one never does.
    TracerLine::Of(muzzle().gameObject(), std::string(kTracerObject)).Hide();
    // The laser hangs on the aiming transform, not on the muzzle, so it follows the line the
    // bullets take.
    GameObject& laser = effectChild(aimFrom(), kLaserObject);
    if (!laser.GetComponent<LineRenderer>()) laser.AddComponent<LineRenderer>();
    laser.SetActive(m_hasLaser);
}

}  // namespace hl
