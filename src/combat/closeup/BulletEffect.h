#pragma once
// The slow-motion bullet of the last kill. It waits under the gun's muzzle holder; on
// "LastBullet" it flies at the struck point, speeding up every frame, and the camera rides
// behind it. It tells the camera to end the slow motion once (within 5 units of the point) and
// hands the kill to the enemy when it arrives or passes the point ("LastBulletEnd").
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace hl {

class AudioSource;

class BulletEffect final : public Component {
public:
    static constexpr float kFrameCap = 0.008f;
    static constexpr float kStartSpeed = 50.0f;
    static constexpr float kSpeedUp = 10.0f;
    static constexpr float kSlowDownAt = 5.0f;
    static constexpr float kArrived = 0.25f;
    static constexpr float kSpin = 5.0f;
    static constexpr int kEventMaskOwner = 12;

    Ref<GameObject> m_parentTransform;
    Ref<GameObject> m_TailObject;
    Ref<GameObject> m_BulletTransform;
    bool m_IsMoveBullet = false;
    // The enemy whose kill this bullet carries, and the point it flies at.
    Ref<GameObject> m_ms;
    Vector3 m_hitPoint;
    Vector3 m_orgPosition{0.0f, 0.35f, 0.0f};
    Vector3 m_orgAngles{90.0f, 0.0f, 0.0f};
    float m_limitTime = 0;
    float m_speedFactor = kStartSpeed;
    Ref<GameObject> m_enemy;
    float m_curDis = 0;
    float m_lastDis = 10000.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void BulletTarget(GameObject* enemy);
    void LastBullet();
    void LastBulletEnd();
    bool flying() const { return m_IsMoveBullet; }

private:
    void park();
    void aim();

    bool m_slowDownSent = false;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
