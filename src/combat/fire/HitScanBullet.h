#pragma once
// A pooled bullet: "EnemyBullet" (attack source, attack count) fires one ray at once from the
// bullet along its forward and hands what it struck one DamageInfo.
#include <string_view>
#include <vector>

#include "combat/fire/DamageInfo.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace hl {

class HitScanBullet final : public Component {
public:
    static constexpr std::string_view kImpactEffect = "ef_bullet_impact";

    static constexpr float kDefaultRange = 200.0f;

    float m_range = kDefaultRange;
    // Layers that get no impact mark.
    std::vector<int> NoDecalOnTheseLayers;
    Ref<GameObject> m_attackSource;
    int m_attackCount = -1;
    bool m_Initialized = false;

    void Awake() override;
    void OnDestroy() override;

    // The "EnemyBullet" handler; fires the ray at once.
    void SetDmp(GameObject* attackSource, int attackCount);
    // The impact mark and sound at the struck point, once per shot.
    void PlayEffect(DamageInfo& damage);

    // What the last shot did.
    enum class Outcome { None, Missed, NoReceiver, Receiver };
    Outcome lastOutcome() const { return m_outcome; }
    // Where the last shot stopped: what it struck, else the end of its range.
    const Vector3& lastEnd() const { return m_endPoint; }

private:
    void showRenderers(bool show);

    Outcome m_outcome = Outcome::None;
    Vector3 m_endPoint;
    bool m_effectShown = false;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
