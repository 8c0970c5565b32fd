#pragma once
// The sway of a scoped sniper rifle, on the player root: while "SniperAim" is on, the root drifts
// in 2-second segments by up to the weapon's stability_angle about its right and up axes. The
// sway wanders; it does not bring the root back by itself.
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Vector3.h"

namespace hl {

class Random;

class SniperSway final : public Component {
public:
    static constexpr float kSegment = 2.0f;

    float m_SniperShake = 0;
    float m_SniperShakeFactor = 1.0f;
    bool m_IsShakeSnip = false;
    Vector3 m_RootOrignAngle;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SniperAim(bool on);
    void SetRandom(Random* random) { m_random = random; }

private:
    void startSegment();

    float m_segmentLeft = 0;
    float m_sx = 0;
    float m_sy = 0;
    Random* m_random = nullptr;
    Subscription m_onAim;
};

}  // namespace hl
