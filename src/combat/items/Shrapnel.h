#pragma once
// The shrapnel charge of the enemies' shrapnel launcher: leaves the launcher with a random swerve,
// flies slowly, turns toward the player's body for half a second once clear of the launcher, and
// explodes on contact, near its target or in the air once it has gone 150 units.
#include "combat/items/FlyingCharge.h"

namespace hl {

class Random;

class Shrapnel final : public FlyingCharge {
public:
    static constexpr float kSpeed = 10.0f;
    static constexpr float kExplodeDistance = 1.0f;
    static constexpr float kLeap = 0.5f;

    float m_ChangeDis = 4.0f;
    float m_AimTime = 0.5f;
    float m_AimTimeCount = 0.0f;

    void Update() override { fly(kSpeed, kExplodeDistance); }
    void FireShrapnel(const Vector3& target);
    // True once the charge is more than `distance` from where it left.
    bool CheckChangeDistance(float distance) const;
    // Faces the player's body; without a player it keeps its course.
    void RotateToTargetStep();
    void DestoryShrapnel();
    // The swerve's draw; the run's generator unless set.
    void SetRandom(Random* random) { m_random = random; }

private:
    void OnFire(const Vector3& target) override { FireShrapnel(target); }
    void OnSetData() override { m_AimTimeCount = 0.0f; }
    void steer() override;
    void backToPool() override { DestoryShrapnel(); }

    Random* m_random = nullptr;
};

}  // namespace hl
