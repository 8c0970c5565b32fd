#pragma once
// The player's gun, on the camera: each shot sends its bullets from the camera along the view
// (through the crosshair); the flash shows at the muzzle of the weapon in the role's hand and
// the streak runs from there to where the bullets go. The first three shots since the camera
// last settled fly straight; later ones take the weapon's spread.
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace hl {

class LineRenderer;
class ParticleEffect;
class PlayerData;
class Random;

class Shoot final : public Component {
public:
    static constexpr std::string_view kBullet = "PlayerGunBullet";
    static constexpr std::string_view kPoolName = "MyGame";
    static constexpr float kTracerRange = 600.0f;
    static constexpr float kTracerFallback = 300.0f;
    // Shots that fly straight before the spread starts.
    static constexpr int kStraightShots = 3;

    int ProjectileCount = 1;
    float ProjectileSpread = 0.0f;
    int m_shootCount = 0;
    // Where the bullets leave from; this object (the camera) unless set, so shots follow the view.
    Ref<GameObject> gun;
    // The held weapon's muzzle, where the flash and the streak start; the bullets' start unless set.
    Ref<GameObject> muzzleObject;

    // Fields: "ProjectileCount", "ProjectileSpread", "gun" (a path below this object), "muzzle"
    // (the path of the held weapon's muzzle in the scene, found when first needed).
    void Deserialize(const nlohmann::json& fields) override;
    void Start() override;

    void Fire();
    void SpawnProjectiles();
    // Where the tracer goes: the first thing ahead of `from` that is not a rocket, else a point
    // 300 units ahead.
    Vector3 GetTargetPosition(const Transform& from) const;
    // The flash's and the streak's start.
    Transform& muzzle();
    void ShowMuzzleFlash();
    // The effects of the weapon in hand by its spark_type.
    void InitByData();

    const std::string& muzzleEffect() const { return m_muzzleEffect; }
    const std::string& tracerEffect() const { return m_tracerEffect; }
    bool hasLaser() const { return m_hasLaser; }
    const Vector3& lastTracerEnd() const { return m_lastTracerEnd; }

    void SetRandom(Random* random) { m_random = random; }
    PlayerData* playerData();

private:
    Transform& aimFrom();
    GameObject& effectChild(Transform& holder, std::string_view name);

    Ref<PlayerData> m_playerData;
    std::string m_gunPath;
    std::string m_muzzlePath;
    std::string m_muzzleEffect;
    std::string m_tracerEffect;
    bool m_hasLaser = false;
    Vector3 m_lastTracerEnd;
    Random* m_random = nullptr;
};

}  // namespace hl
