#pragma once
// What the bosses carry and throw: the effects on the boss (dust, shield, warning), the king's
// axe and the cowboy's fire bomb with the ground it sets burning, the blow both kings deal, and
// the one life a delayed boss action belongs to.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "combat/fire/DamageInfo.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"
#include "profile/items/ItemUseData.h"

namespace hl {

class EnemyModel;
class PlayerData;

// A boss in the life it had when a delayed action was planned. Null once the boss died, was
// parked or came back for a new life: a shield, slam or explosion planned for one boss never
// acts for the next one, nor for a dead one.
class BossLife {
public:
    BossLife() = default;
    explicit BossLife(EnemyModel& boss);
    EnemyModel* get() const;
    explicit operator bool() const { return get() != nullptr; }
    // Made for a boss at all (a default one belongs to nobody).
    bool planned() const { return m_planned; }

private:
    Ref<EnemyModel> m_model;
    std::uint32_t m_life = 0;
    bool m_planned = false;
};

// A blow around `at`: the boss's damage on the player within `radius`. True when it struck.
bool BossBlow(GameObject* source, Transform& at, float damage, float radius);

// The boss effects, made hidden on the boss at creation, shown for a while by id.
class EffectOnBoss final : public Component {
public:
    // id -> effect resource.
    static const std::vector<std::pair<std::string_view, std::string_view>>& BossEffectSheet();

    std::map<std::string, Ref<GameObject>, std::less<>> m_effect;

    void Awake() override;
    // False for an id that is not in the map.
    bool SetEff(std::string_view id, bool on);
    GameObject* GetEff(std::string_view id) const;
    // Shown now and hidden `seconds` later; nothing for an unknown id.
    void PlayEffect(std::string_view id, float seconds);
};

// The king's thrown axe: its body rises and falls while it flies straight at the target, and at
// the end it strikes around where it landed and goes back to the pool.
class AxeControl final : public Component {
public:
    static constexpr std::string_view kPoolName = "KingShieldAxe";
    float lobHeight = 2.0f;
    float lobTime = 5.0f;
    float m_radius = 0;
    float m_damage = 0;
    Ref<GameObject> m_core;
    Ref<PlayerData> m_playerData;

    void Awake() override;
    void ThrowAxe(const Vector3& target, float radius, float damage, float time);
    void CleanUp();
    // True when the blow struck the player.
    bool DoHit();
};

// The cowboy's fire bomb: held at his hand, lobbed at the target, and where it lands a burning
// ground that deals the item's damage at once and every Shot_gap seconds for Shot_time seconds.
class FireBomb final : public Component {
public:
    static constexpr std::string_view kPoolName = "FireBomb";
    static constexpr std::string_view kGroundPoolName = "FireGround";
    Ref<GameObject> rightHand;
    Ref<GameObject> m_FireFround;
    Vector3 m_targetPosition;
    bool m_IsThrow = false;
    ItemUseData m_itemData;
    DamageType m_damageType = DamageType::EnemyFireGround;
    float m_explodeTime = 0;
    float lobHeight = 2.0f;
    float lobTime = 0.9f;
    Ref<GameObject> m_fireBombbullet;
    bool m_IsBurnning = false;
    float m_totaltime = 0;
    float m_checktime = 0;
    // Pulses sent to the ground in this burning.
    int m_pulses = 0;
    // The cowboy who threw it: a bomb of a boss who died or came back meanwhile does not explode.
    BossLife m_owner;

    void Awake() override;
    void FixedUpdate() override;

    bool initFireBomb(GameObject* holder, DamageType type, const ItemUseData& item, float flightTime);
    void OnHand();
    void ThrowFireBomb(const Vector3& target);
    void CleanUp();
    void DoExplosion();
    void OnDestroyByCustom();

private:
    void removeGround();
};

void RegisterBossPartComponents();

}  // namespace hl
