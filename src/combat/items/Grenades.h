#pragma once
// The thrown grenade, the player's and the enemies': held in the hand, lobbed to a point (the
// body rises and falls while the whole grenade travels straight), then a fuse and the blast.
#include <optional>
#include <string_view>

#include "combat/fire/DamageInfo.h"
#include "enemies/ai/ThrowItems.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"
#include "profile/items/ItemUseData.h"

namespace hl {

class GrenadesTail final : public Component {
public:
    static constexpr std::string_view kTailChild = "tail";
    Ref<GameObject> m_tail;
    Ref<GameObject> m_GrenadeWarnning;

    void Awake() override;
    void Fire(bool on);
};

class Grenades final : public Component, public IEnemyGrenade {
public:
    static constexpr std::string_view kCoreChild = "core";
    static constexpr float kPlayerFuse = 0.1f;
    static constexpr float kEnemyFuse = 2.0f;
    static constexpr float kHandOffset = 0.11f;

    Ref<Transform> m_core;
    Ref<GameObject> rightHand;
    Transform* m_transform = nullptr;
    float lobHeight = 2.0f;
    float lobTime = 1.2f;
    Vector3 m_midPoint{0, 3, 0};
    bool m_IsThrow = false;
    float m_explodeTime = 0;
    GrenadesTail* m_tail = nullptr;
    ItemUseData m_itemData;
    DamageType m_damageType = DamageType::Unknown;
    Ref<GameObject> m_waringground;

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    bool initGrenades(GameObject* holder, DamageType type, const ItemUseData& record);
    void OnHand();
    void ThrowGrenades(const Vector3& target);
    void ThrowGrenades(const Vector3& target, const Vector3& midPoint);
    void CleanUp() override;
    void DoExplosion();
    void OnDestroyByCustom();

    // IEnemyGrenade: the enemies' throw task flies the grenade itself.
    void InitInHand(GameObject* hand, DamageType type, ItemUseData& item) override;
    Transform& Throw(float height) override;
    float LobTime() const override { return lobTime; }

    // How high the body stands over its straight path at `t` (0..1) of the lob, as a share of
    // the lob height: up with a quadratic ease-out over the first half, down with a cubic ease-in.
    static float LobLift(float t);

    bool flying() const { return m_flight.has_value(); }
    bool fuseBurning() const { return m_fuseLeft.has_value(); }

private:
    struct Flight {
        Vector3 from, to, coreRest;
        float elapsed = 0;
    };
    void stepFlight(float dt);

    bool m_following = false;
    std::optional<Flight> m_flight;
    std::optional<float> m_fuseLeft;
};

}  // namespace hl
