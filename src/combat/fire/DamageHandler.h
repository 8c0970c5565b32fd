#pragma once
// The receiver of the player, the enemies and the hostages (and of any other character with hit
// points): "DAMAGE" on its object turns an attack into lost hit points by the layer of the struck
// collider (Police the player, Enemy an enemy, People a hostage or civilian).
//
// A killing player shot on the last enemy is handed to the last-bullet close-up, which answers
// with "LastBulletEnd" when its bullet arrives; the kill is reported then. When no close-up bullet
// exists, or the close-up never answers, the kill is reported anyway, so the battle always ends;
// it is reported exactly once whatever arrives later.
#include <optional>
#include <vector>

#include "arena/BodyPoints.h"
#include "arena/ColliderCache.h"
#include "combat/fire/BattleUtil.h"
#include "combat/fire/DamageInfo.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class IEnemyModel;
class PlayerData;

class DamageHandler final : public Component, public IDamageReceiver {
public:
    // The kill or hit handed to the delayed report.
    struct MessageStu {
        int hitKind = kHitNormal;
        Vector3 hitPoint;
        DamageInfo damage;
    };

    // Real seconds the close-up may take before the kill is reported without it.
    static constexpr float kCloseUpTimeout = 10.0f;
    static constexpr float kHitVoiceDelay = 0.25f;

    float MaxHealth = 5.0f;
    float m_CurrentHealth = 5.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The "DAMAGE" handler.
    void Damage(DamageInfo& damage);
    // Final damage into damage.m_damageF: max(attack - defence, 1) x weight x crit (+0..2 for
    // bullets).
    void GetDamage(DamageInfo& damage, AttackStu& stu);
    float GetDef(DamageInfo& damage);
    float GetEnemyDef(BodyZone zone);
    float GetPlayerDef(BodyZone zone);
    // "EnemyHurt" to the enemy and, at 0 hit points, its death.
    void DelaySend(MessageStu& message);
    // Hit points back from the model ("Resurgence").
    void RestBlood();
    void Die(int hitKind, DamageInfo& damage);

    // The kill waiting for the close-up's bullet, if any.
    const MessageStu* PendingKill() const { return m_pending ? &*m_pending : nullptr; }
    bool deathReported() const { return m_deathReported; }

    IEnemyModel* enemyModel() const;
    PlayerData* playerData() const;

private:
    enum class Kind { Player, Enemy, People, Other };
    Kind kindOf(const DamageInfo& damage) const;
    void damagePlayer(DamageInfo& damage);
    void damageCharacter(DamageInfo& damage, bool enemy);
    bool isCloseUpKill(IEnemyModel& enemy) const;
    void handToCloseUp(MessageStu message);
    void closeUpEnded();
    void registerColliders();

    // Found again when empty: a body taken back from the reuse cache starts a new life, which
    // empties every Ref of the earlier one.
    mutable Ref<Component> m_enemyModel;
    mutable Ref<PlayerData> m_playerData;
    std::optional<MessageStu> m_pending;
    float m_pendingFor = 0;
    bool m_deathReported = false;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
