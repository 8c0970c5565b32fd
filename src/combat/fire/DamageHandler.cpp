/*
 * Turns an attack on a character into lost hit points and reports the hit or the death. Damage
 * sorts the target by layer and model, GetDamage computes the loss, and the result is written back
 * to the player or enemy model, with m_CurrentHealth as a mirror. Enemy hits then travel as a
 * message to DelaySend, either at once or, for a close-up kill, after waiting in m_pending until
 * the close-up answers or Update runs out of patience. Die passes one death per life to the model,
 * and RestBlood opens the next life.
 */
#include "combat/fire/DamageHandler.h"

#include <algorithm>
#include <cmath>

#include "arena/AudioMusicManager.h"
#include "arena/EnemyTypes.h"
#include "arena/GameMode.h"
#include "arena/TimeScale.h"
#include "combat/fire/AttackSources.h"
#include "combat/fire/Shooter.h"
#include "combat/view/HitFeedback.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/Layers.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderData.h"
#include "profile/PlayerDataManager.h"

namespace hl {

namespace {

// Only the renderers are switched off. The bullet object has to stay alive, because DelaySend
// later sends it the bullet effect event.
void hideRenderers(GameObject* obj) {
    if (!obj) return;
    for (MeshRenderer* r : obj->GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(false);
    for (LineRenderer* r : obj->GetComponentsInChildren<LineRenderer>(true)) r->SetEnabled(false);
}

}  // namespace

IEnemyModel* DamageHandler::enemyModel() const {
    // The reference holds a Component, as the interface itself is not one, so each use casts back.
    // The result is null on objects without an enemy model.
    if (!m_enemyModel)
        if (auto* model = GetComponent<IEnemyModel>()) m_enemyModel = Ref<Component>(dynamic_cast<Component*>(model));
    return dynamic_cast<IEnemyModel*>(m_enemyModel.get());
}

PlayerData* DamageHandler::playerData() const {
    if (!m_playerData) m_playerData = Ref<PlayerData>(GetComponent<PlayerData>());
    return m_playerData.get();
}

void DamageHandler::Awake() {
    if (auto* model = GetComponent<IEnemyModel>()) m_enemyModel = Ref<Component>(dynamic_cast<Component*>(model));
    m_playerData = Ref<PlayerData>(GetComponent<PlayerData>());
    // The model must be looked up before this point: both the starting hit points here and the
    // collider kind below depend on it.
    if (IEnemyModel* model = enemyModel()) MaxHealth = model->GetEnemy_HP();
    m_CurrentHealth = MaxHealth;

    EventBus& bus = gameObject().Events();
    m_subs.push_back(bus.listen<ev::DAMAGE>([this](DamageInfo& d) { Damage(d); }));
    m_subs.push_back(bus.listen<ev::LASTBULLETEND>([this](GameObject*) { closeUpEnded(); }));
    m_subs.push_back(bus.listen<ev::RESURGENCE>([this] { RestBlood(); }));
    registerColliders();
}

void DamageHandler::OnDestroy() { m_subs.clear(); }

void DamageHandler::registerColliders() {
    const auto kind = enemyModel() ? ColliderCache::OwnerKind::Enemy : ColliderCache::OwnerKind::Other;
    ColliderCache& cache = ColliderCache::Instance();
    cache.Add(&gameObject(), &gameObject(), kind);
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true)) cache.Add(*c, &gameObject(), kind);
}

DamageHandler::Kind DamageHandler::kindOf(const DamageInfo& damage) const {
    const GameObject* struck = damage.m_hit.HitObject();
    // A hit that names no struck object falls back to this object's own layer.
    const int layer = struck ? struck->layer() : gameObject().layer();
    const Layers& layers = Layers::Get();
    // The layer alone does not decide: the matching model must exist too. damagePlayer and
    // damageCharacter rely on this and use their model without a null check.
    if (layer == layers.Police && playerData()) return Kind::Player;
    if (layer == layers.Enemy && enemyModel()) return Kind::Enemy;
    if (layer == layers.People && enemyModel()) return Kind::People;
    return Kind::Other;
}

void DamageHandler::Damage(DamageInfo& damage) {
    switch (kindOf(damage)) {
        case Kind::Player: damagePlayer(damage); break;
        case Kind::Enemy: damageCharacter(damage, true); break;
        case Kind::People: damageCharacter(damage, false); break;
        case Kind::Other: {
            if (m_CurrentHealth <= 0.0f) return;
            AttackStu stu;
            GetDamage(damage, stu);
            m_CurrentHealth = std::max(m_CurrentHealth - damage.m_damageF, 0.0f);
            break;
        }
    }
}

void DamageHandler::damagePlayer(DamageInfo& damage) {
    PlayerData* player = playerData();
    const PlayerDataManager& profile = PlayerDataManager::GetInstance();
    if (profile.m_gameState == E_GameState::E_God || profile.m_IsGameOver) return;
    // A crouching player takes nothing from a zombie storm.
    if (damage.m_type == DamageType::ZombieStorm &&
        EventBus::Global().ask<ev::ROLESTATE>() == RoleActionType::E_Crouch)
        return;
    // The model's hit points, not a copy: a revive restores them there.
    const int before = player->GetCurHP();
    if (before <= 0) return;

    AttackStu stu;
    GetDamage(damage, stu);
    if (damage.m_type == DamageType::EnemyBullet) {
        if (AudioMusicManager* audio = AudioMusicManager::Instance())
            audio->PlayEffectByID(GameDefine::player_pain_small, player->Audio(), kHitVoiceDelay);
    }
    // The cast drops the fraction: 100 points less 30.5 leaves 69, and a remainder of 0.4 counts
    // as 0.
    const int hp = static_cast<int>(std::max(static_cast<float>(before) - damage.m_damageF, 0.0f));
    m_CurrentHealth = static_cast<float>(hp);
    player->SetCurHP(hp);
    EventBus::Global().send<ev::UPDATEPROGRESS>(static_cast<float>(hp));
    // The source may be null; the hurt note then carries no position.
    GameObject* source = damage.AttackSource();
    std::optional<Vector3> from;
    if (source) from = source->transform().position();
    HitFeedback::Battle().NoteHurt(Time::time(), from);
    if (DamageInfo::IsEnemy(source)) EventBus::Global().send<ev::ENEMYHITPLAYER>(source);
}

void DamageHandler::damageCharacter(DamageInfo& damage, bool enemy) {
    IEnemyModel* model = enemyModel();
    // Loading and invincibility protect enemies only; hostages skip this check.
    if (enemy && (!model->Loaded() || model->IsInvincible())) return;
    // Hits on a body already at 0 are ignored, also while its kill waits for the close-up, so they
    // cannot start a second report.
    if (model->GetEnemy_CurrentHp() <= 0.0f) return;

    AttackStu stu;
    GetDamage(damage, stu);
    const float hp = std::max(model->GetEnemy_CurrentHp() - damage.m_damageF, 0.0f);
    // The model must be updated before the report, because DelaySend reads the hit points back
    // from it to decide on death.
    model->SetEnemy_CurrentHp(hp);
    m_CurrentHealth = hp;

    // The message copies the damage after GetDamage, so it carries the final value even if it is
    // reported much later.
    MessageStu message{stu.Iscrit, damage.m_hit.hit_pos, damage};
    // Hostages report only their death, without a hit event, hit feedback or close-up.
    if (!enemy) {
        if (hp <= 0.0f) Die(stu.Iscrit, message.damage);
        return;
    }
    if (damage.m_type == DamageType::PlayerBullet || damage.m_type == DamageType::PlayerExplosion)
        HitFeedback::Battle().NoteHit(Time::time(), hp <= 0.0f);
    if (hp <= 0.0f) {
        if (Shooter* gun = gameObject().GetComponentInChildren<Shooter>(true)) gun->ShowEffect(-1);
        // Only a direct player bullet can lead to the close-up; a kill by explosion or by a
        // partner goes straight to DelaySend.
        if (damage.m_type == DamageType::PlayerBullet && isCloseUpKill(*model)) {
            handToCloseUp(std::move(message));
            return;
        }
    }
    DelaySend(message);
}

// Three kills qualify: the last enemy, any kill in dark-kill mode once the count of escape enemies
// is 0, and a soldier boss in boss mode outside the endless mode.
bool DamageHandler::isCloseUpKill(IEnemyModel& enemy) const {
    EventBus& bus = EventBus::Global();
    if (bus.ask<ev::ISLASTENMEY>().value_or(false)) return true;
    const E_MODE mode = CurrentGameMode();
    const int escapeType = static_cast<int>(E_ENEMY_TYPE::ESCAPEENMEY);
    if (mode == E_MODE::DARK_KILL && bus.ask<ev::ENEMY_TYPE_COUNT>(escapeType) == 0) return true;
    return GlobalData::Instance().m_curModeType != EN_MODETYPE::E_Infinite && mode == E_MODE::BOSS &&
           IsSoldierBossType(enemy.EnemyType());
}

void DamageHandler::handToCloseUp(MessageStu message) {
    EventBus& bus = EventBus::Global();
    GameObject* bullet = bus.ask<ev::GETBULLET>().value_or(nullptr);
    if (!bullet) {
        // Nothing would ever answer: the kill is reported now.
        LogSystem::Logger::Warning("m_bulllet is null");
        DelaySend(message);
        return;
    }
    hideRenderers(message.damage.m_attackItem.get());
    // The kill is stored before the events go out, so an answer sent from inside one of them
    // already finds it.
    m_pending = std::move(message);
    m_pendingFor = 0;
    GameObject* self = &gameObject();
    bus.send<ev::BULLETTARGET>(self);
    bus.send<ev::LASTBULLET>();
    bus.send<ev::FIREUP>();
    bus.send<ev::ENEMYTARGET>(self);
}

void DamageHandler::closeUpEnded() {
    // An answer that arrives after the timeout, or a second one, finds nothing pending and does
    // nothing.
    if (!m_pending) return;
    MessageStu message = std::move(*m_pending);
    // Cleared before reporting, so listeners that run during DelaySend cannot report the same kill
    // again.
    m_pending.reset();
    DelaySend(message);
}

void DamageHandler::Update() {
    if (!m_pending || TimeScaleOwner::Instance().paused()) return;
    // Unscaled time keeps the limit in real seconds when the time scale changes; paused time is
    // not counted.
    m_pendingFor += Time::unscaledDeltaTime();
    if (m_pendingFor >= kCloseUpTimeout) {
        LogSystem::Logger::Warning("last-bullet close-up did not end; kill reported without it");
        closeUpEnded();
    }
}

void DamageHandler::GetDamage(DamageInfo& damage, AttackStu& stu) {
    BattleUtil& util = BattleUtil::Instance();
    util.GetAttackStu(damage, stu);
    // Attack 50 against defence 20 with weight 2 and no crit gives 60, plus 0 to 2 for a bullet.
    // Attack 10 against defence 40 still gives 1 before the multipliers.
    damage.m_damageF = util.FinalDamage(stu, GetDef(damage), IsBulletType(damage.m_type) ? 3 : 0);
}

float DamageHandler::GetDef(DamageInfo& damage) {
    const BodyZone zone = ZoneOf(damage.m_hit.HitObject());
    switch (kindOf(damage)) {
        case Kind::Enemy:
        case Kind::People: return GetEnemyDef(zone);
        case Kind::Player:
            // The player's defence works only against enemy bullets and hand attacks; other types
            // land with their full attack value.
            if (damage.m_type == DamageType::EnemyBullet || damage.m_type == DamageType::EnemyHand)
                return GetPlayerDef(zone);
            return 0.0f;
        case Kind::Other: return 0.0f;
    }
    return 0.0f;
}

float DamageHandler::GetEnemyDef(BodyZone zone) {
    IEnemyModel* model = enemyModel();
    if (!model) return 0.0f;
    switch (zone) {
        case BodyZone::Head: return model->Enemy_def_head();
        case BodyZone::Body: return model->Enemy_def_body();
        case BodyZone::Limb: return model->Enemy_def_limbs();
    }
    return 0.0f;
}

float DamageHandler::GetPlayerDef(BodyZone zone) {
    PlayerData* player = playerData();
    if (!player) return 0.0f;
    const HeroData& hero = player->Hero();
    switch (zone) {
        // The zone's defence is scaled by the hero's total factor: 20 with a factor of 0.5
        // protects for 10.
        case BodyZone::Head: return hero.hero_cur_def_head * hero.hero_total_def;
        case BodyZone::Body: return hero.hero_cur_def_body * hero.hero_total_def;
        case BodyZone::Limb: return hero.hero_cur_def_limbs * hero.hero_total_def;
    }
    return 0.0f;
}

void DamageHandler::DelaySend(MessageStu& message) {
    DamageInfo& damage = message.damage;
    if (damage.m_type == DamageType::PlayerBullet || damage.m_type == DamageType::PartnerBullet) {
        // After a close-up the bullet may already be gone, hence the null check.
        if (GameObject* bullet = damage.m_attackItem.get()) bullet->Events().send<ev::SHOW_BULLETEFFECT>(damage);
    }
    const Ref<GameObject> self(&gameObject());
    gameObject().Events().send<ev::PLAYERHITENEMY>(message.hitKind, damage.m_damageF, message.hitPoint);
    // Listeners of the hit event may destroy this object, so it is checked before the model is
    // read.
    if (!self) return;
    IEnemyModel* model = enemyModel();
    if (model && model->GetEnemy_CurrentHp() <= 0.0f) Die(message.hitKind, damage);
}

void DamageHandler::Die(int hitKind, DamageInfo& damage) {
    if (m_deathReported) return;
    // Set before the model is told, so a nested call during Dead returns at once.
    m_deathReported = true;
    if (IEnemyModel* model = enemyModel()) model->Dead(hitKind, damage);
}

void DamageHandler::RestBlood() {
    // A kill still waiting belongs to the earlier life and must not be reported against the new
    // one; clearing the flag lets the new life report its own death.
    m_pending.reset();
    m_deathReported = false;
    if (IEnemyModel* model = enemyModel()) {
        MaxHealth = model->GetEnemy_HP();
        m_CurrentHealth = model->GetEnemy_CurrentHp();
    } else {
        m_CurrentHealth = MaxHealth;
    }
    // A parked enemy taken back from the pool lives a new life: its colliders register again.
    registerColliders();
}

}  // namespace hl
