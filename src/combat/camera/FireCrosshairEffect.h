#pragma once
// The four arms of the fire crosshair open with each shot and close again; how far they stand
// open is the bullet spread the weapon draws from ("GetCrossHairDistance"). The hit marker shows
// while a player bullet has just struck an enemy.
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace hl {

class PlayerData;
class RectTransform;

class FireCrosshairEffect final : public Component {
public:
    enum Arm { Left, Right, Up, Down, ArmCount };

    float m_fireDistance = 0;
    float m_recoverDistance = 0;
    float m_fireTime = 0;
    double m_scaleTime = 0;
    float m_hitV = 1.0f;

    // Fields: "hitSize".
    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void FireEffect();
    float GetMaxDistance();
    float GetCrossHairDistance() const;
    void ShowHit();
    bool hitShown() const;

    // Offset of an arm from its rest position along its own direction.
    float ArmOffset(Arm arm) const;

private:
    PlayerData* player();
    Vector2 armPos(Arm arm) const;
    void setArmPos(Arm arm, Vector2 p);

    std::array<Ref<RectTransform>, ArmCount> m_arms{};
    std::array<Vector2, ArmCount> m_rest{};
    Ref<GameObject> m_crossFireHit;
    Ref<PlayerData> m_playerData;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
