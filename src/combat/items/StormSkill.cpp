/*
 * Runs one storm attack as a chain of timers and fixed steps. InitSkill arms the first delay,
 * ShowWarning aims at the player and arms the second, and Destroy trades the warning for the storm
 * effect and sets m_skilling. From then on FixedUpdate calls FireSkill until the duration is used
 * up, then gives the object back to the pool. InitSkill has to come first, since the later stages
 * read the durations, scale, damage and caster it stores.
 */
#include "combat/items/StormSkill.h"

#include "arena/BattlePool.h"
#include "arena/BodyPoints.h"
#include "combat/fire/BattleUtil.h"
#include "combat/fire/DamageInfo.h"
#include "data/Layers.h"
#include "enemies/model/EffectOnEnemy.h"
#include "enemies/targeting/EnemyTarget.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/pool/ObjectPool.h"

namespace hl {

namespace {

// A linear search of the effect sheet. With no "warn" row the result is empty, and ShowWarning
// then shows no band but still arms the timer that starts the storm.
std::string_view warningPath() {
    for (const auto& [id, path] : EffectOnEnemy::EnemyEffectSheet())
        if (id == "warn") return path;
    return {};
}

}  // namespace

void StormSkill::InitSkill(float earlyBt, float earlyDt, float skillDt, float skillScale, float skillDamage,
                           GameObject* own) {
    m_earlyDuration = earlyDt;
    m_skillDuration = skillDt;
    m_skillScale = skillScale;
    m_skillDamage = skillDamage;
    m_own = Ref<GameObject>(own);
    m_skilling = false;
    // Timers left from an earlier cast would otherwise fire into this one, with the new durations
    // already set.
    cancelTimers();
    m_showTimer = TimerUtil::In(earlyBt, Method(this, "ShowWarning", &StormSkill::ShowWarning));
}

void StormSkill::ShowWarning() {
    m_player = Ref<GameObject>(GetEnemyTarget(TargetPart::kRoot));
    GameObject* player = m_player.get();
    // With no target the chain ends here: the second timer is not armed, so no storm follows.
    if (!player) return;
    const Vector3 target = player->transform().position();
    transform().LookAt(target);

    GameObject* warning = nullptr;
    if (const std::string_view path = warningPath(); !path.empty()) {
        Vector3 at = transform().position();
        if (GameObject* own = m_own.get())
            if (auto* body = own->GetComponentInChildren<BodyPoint>()) at = body->transform().position();
        // The band starts under the caster's body point but at the target's height, so the LookAt
        // below turns it level instead of tilting it.
        at.y = target.y;
        warning = BattlePool::Spawn(path, at, Quaternion());
        if (warning) {
            warning->transform().LookAt(target);
            warning->transform().SetLocalScale({m_skillScale, 1, 1});
        }
    }
    // Either object may be gone when the delay ends, so both are held as Refs and looked up again
    // on firing.
    m_endWarningTimer = TimerUtil::In(m_earlyDuration, [self = Ref<StormSkill>(this), w = Ref<GameObject>(warning)] {
        if (StormSkill* s = self.get()) s->Destroy(w.get());
    });
}

void StormSkill::Destroy(GameObject* warning) {
    // An object the pool does not take back is destroyed outright. The hl:: is needed because this
    // method hides the free function of the same name.
    if (warning && !BattlePool::Despawn(warning)) hl::Destroy(warning);
    TimerUtil::CancelAll("ShowWarning");
    m_showTimer = {};
    m_skilling = true;
    GameObject* own = m_own.get();
    HitPoint* head = own ? own->GetComponentInChildren<HitPoint>() : nullptr;
    if (GameObject* effect = BattlePool::Spawn(kEffectPool, {}, Quaternion(), head ? &head->gameObject() : nullptr)) {
        effect->transform().SetLocalPosition(Vector3::zero());
        effect->transform().SetLocalRotation(Quaternion());
        effect->transform().SetLocalScale(Vector3::one());
        effect->SetActive(true);
        m_effect = Ref<GameObject>(effect);
    }
}

void StormSkill::FixedUpdate() {
    if (!m_skilling) return;
    // The time is tested before it is reduced, so a duration of exactly 0 still deals a hit. With
    // 0.5 s left and a 0.25 s step, hits land at 0.5, 0.25 and 0, and the fourth step ends the
    // storm.
    if (m_skillDuration < 0.0f) {
        m_skilling = false;
        if (!BattlePool::Despawn(&gameObject())) gameObject().SetActive(false);
        return;
    }
    m_skillDuration -= Time::fixedDeltaTime();
    FireSkill();
}

void StormSkill::FireSkill() {
    GameObject* player = m_player.get();
    if (!player) return;
    const Vector3 to = player->transform().position() - transform().position();
    // A zero vector has no direction, so the old facing is kept when the player stands on this
    // very point. The distance is measured anew on each call and serves as the reach of the
    // attack.
    if (to.Magnitude() > 0.0f) transform().SetForward(to);
    DamageInfo damage(&gameObject(), DamageType::ZombieStorm, &transform(), m_skillDamage);
    BattleUtil::Instance().AttackOneScope(damage, m_skillScale, Layers::Mask({Layers::Get().Police}), to.Magnitude());
}

void StormSkill::cancelTimers() {
    if (m_showTimer) TimerUtil::Cancel(m_showTimer);
    if (m_endWarningTimer) TimerUtil::Cancel(m_endWarningTimer);
    m_showTimer = m_endWarningTimer = {};
}

void StormSkill::OnDisable() {
    // A pooled object can be disabled in the middle of a cast; a pending timer would otherwise
    // start the storm on an object no longer in use.
    cancelTimers();
    m_skilling = false;
}

}  // namespace hl
