#pragma once
// The sights and flashes of an enemy's hand weapon. A laser owner holds the weapon's bullet lines
// (one steady line for a sniper rifle, nine flickering ones for a machine gun), each a LaserScope
// that casts its ray every late frame and keeps the line's two ends, widths and scroll in a
// LineRenderer for the renderer to draw. A line's look (its flicker draws, its shimmer) never
// touches the battle's random numbers.
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class LineRenderer;
class Random;
class WeaponData;

// Marks the muzzle flash of a hand weapon.
class MuzzleFlashOwer final : public Component {};

class LaserScope final : public Component {
public:
    static constexpr float kRayLength = 100.0f;
    static constexpr float kOpenLength = 200.0f;
    static constexpr int kFlickerLines = 5;
    static constexpr int kFlickerOdds = 49;  // of 1..99

    float scrollSpeed = 0.5f;
    float pulseSpeed = 1.5f;
    float noiseSize = 1.0f;
    float maxWidth = 0.003f;
    float minWidth = 0.002f;
    Ref<LineRenderer> lRenderer;
    float aniDir = 1.0f;
    double m_enableTime = 0.0;
    float m_enableTimeC = 0.2f;
    int m_number = 0;
    // 1: flickers with the shots; 2: always shown.
    int m_laserType = 1;
    // How far the line's texture has scrolled, for the renderer.
    float m_textureOffset = 0.0f;
    // The line's length as last cast.
    float m_length = 0.0f;

    // Fields: "laserType", "maxWidth", "minWidth", "scrollSpeed".
    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override { m_subs.clear(); }

    // Shot number `count` of the magazine; -1 puts a flickering line out.
    void Shoot(int count);
    void SetNumber(int number) { m_number = number; }
    bool Shown() const;

    // The generator of the lines' looks; a fixed one of their own unless set.
    static void SetRandom(Random* random);

private:
    void show(bool on);
    std::vector<Subscription> m_subs;
    float m_baseMinWidth = 0.002f;
};

class LaserOwer final : public Component {
public:
    // Collects every line below it, inactive ones too.
    void SetLaserScope();
    // Shown for any count but -1, and every line told the count.
    void Shoot(int count);
    const std::vector<LaserScope*>& scopes() const { return m_scopes; }

private:
    std::vector<LaserScope*> m_scopes;
};

// The weapon's bullet lines under `slot`: for a sniper rifle (type 2) one "effect/Laser2", for a
// machine gun (type 3) nine "effect/Laser1" fanned 0.3 degrees apart; each told its index with
// "BulletLine" (source, index). Other weapons get none.
void CreateLaser(const WeaponData& weapon, GameObject* source, GameObject* slot);

}  // namespace hl
