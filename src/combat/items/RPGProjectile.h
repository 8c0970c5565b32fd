#pragma once
// The rocket of the player and of the rocket soldiers: loaded in the launcher, then flies
// straight, probes ahead and explodes on contact, near its target, or in the air once it has
// gone 150 units.
#include "combat/items/FlyingCharge.h"

namespace hl {

class RPGProjectile final : public FlyingCharge {
public:
    static constexpr float kExplodeDistance = 2.0f;

    float speed = 50.0f;

    void Update() override { fly(speed, kExplodeDistance); }
    void Fire(const Vector3& target);
    void DestoryRPG() { putBack(); }

private:
    void OnFire(const Vector3& target) override { Fire(target); }
    void backToPool() override { DestoryRPG(); }
};

}  // namespace hl
