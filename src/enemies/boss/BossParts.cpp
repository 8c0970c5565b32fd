/*
 * Runs the effects shown on a boss and the two things bosses throw, from launch to their return to
 * the pool. Both throws go through lob, which moves the object and calls CleanUp at the end of the
 * flight. The axe strikes there and is despawned at once. The fire bomb instead waits a moment,
 * spawns a burning ground and stays active with its body hidden, because its FixedUpdate times the
 * pulses and puts the fire out. BossLife tells a delayed action whether its boss is still in the
 * same life.
 */
#include "enemies/boss/BossParts.h"

#include "arena/AudioMusicManager.h"
#include "combat/fire/BattleUtil.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "data/Layers.h"
#include "enemies/boss/BossUI.h"
#include "enemies/model/EnemyEffects.h"
#include "enemies/model/EnemyModel.h"
#include "arena/BattlePool.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/TimerUtil.h"
#include "platform/audio/AudioSource.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/RenderData.h"
#include "platform/tween/Tween.h"

namespace hl {

namespace {

constexpr int kShakeStrength = 2;

void play(std::string_view sound, GameObject& on) {
    if (AudioMusicManager* audio = AudioMusicManager::Instance())
        if (AudioSource* source = on.GetComponent<AudioSource>()) audio->PlayEffectByID(sound, source);
}

// The body rises by `height` over the first half and falls back over the second while the whole
// object moves straight to `target`; `land` runs at the end unless the object is gone by then.
void lob(GameObject& obj, Transform* body, const Vector3& target, float height, float seconds, std::function<void()> land) {
    // The callback holds a Ref because land captures a component of this object, which may be
    // destroyed in mid-flight.
    Ref<GameObject> ref(&obj);
    auto done = [ref, land = std::move(land)] {
        if (ref) land();
    };
    Tweens::Move(obj.transform(), target, seconds).SetTarget(&obj);
    // Without a body there is no sequence to end the flight, so a timer of the same length runs
    // land.
    if (!body) {
        TimerUtil::In(seconds, TimerCall(&obj, "lob", done));
        return;
    }
    // The arc is in the body's local space, on top of the object's straight move. With height 2
    // and 5 seconds the body climbs 2 in 2.5 seconds, slowing toward the top, and drops back to
    // rest in the other 2.5, gathering speed.
    const Vector3 rest = body->localPosition();
    Tweens::NewSequence()
        .Append(Tweens::MoveLocal(*body, rest + Vector3::up() * height, seconds * 0.5f).SetEase(Ease::OutQuad))
        .Append(Tweens::MoveLocal(*body, rest, seconds * 0.5f).SetEase(Ease::InCubic))
        .OnComplete(done)
        .SetTarget(&obj);
}

Transform* firstChild(Component& c) {
    const auto& children = c.transform().children();
    return children.empty() ? nullptr : children.front();
}

}  // namespace

// ---------------------------------------------------------------------------- one life

BossLife::BossLife(EnemyModel& boss) : m_model(&boss), m_life(boss.Life()), m_planned(true) {}

EnemyModel* BossLife::get() const {
    EnemyModel* boss = m_model.get();
    // The pointer alone does not prove it is the same boss: the object can come back for a new
    // life, and then Life() differs from the number stored at construction.
    if (!boss || boss->Life() != m_life || boss->IsDead() || !boss->Loaded()) return nullptr;
    return boss;
}

bool BossBlow(GameObject* source, Transform& at, float damage, float radius) {
    DamageInfo blow(source, DamageType::EnemyAxe, &at, damage);
    const std::uint32_t mask = Layers::Mask({Layers::Get().Police});
    // Everything inside the radius is struck. A sphere swept 0.01 from the centre, as the blow was
    // first written, passes over whatever it starts in, so it struck only a player standing
    // exactly on its rim.
    return !BattleUtil::Instance().AttackMulti(blow, radius, mask).empty();
}

// ---------------------------------------------------------------------------- boss effects

const std::vector<std::pair<std::string_view, std::string_view>>& EffectOnBoss::BossEffectSheet() {
    static const std::vector<std::pair<std::string_view, std::string_view>> sheet{
        {"dust", "effect/ef_King_shieldatk555"},
        {"shield", "effect/ef_King_Down_idle"},
        {"warn", "effect/ef_King_Axe_Warn"},
    };
    return sheet;
}

void EffectOnBoss::Awake() {
    for (const auto& [id, path] : BossEffectSheet()) {
        if (m_effect.contains(id)) continue;
        GameObject* fx = EnemyEffects::Make(path, &gameObject());
        // An effect that could not be made is left out of the map, so SetEff returns false for its
        // id.
        if (!fx) continue;
        fx->transform().SetLocalPosition({});
        fx->transform().SetLocalRotation(Quaternion::identity());
        fx->SetActive(false);
        m_effect.emplace(std::string(id), Ref<GameObject>(fx));
    }
}

bool EffectOnBoss::SetEff(std::string_view id, bool on) {
    GameObject* fx = GetEff(id);
    if (!fx) return false;
    fx->SetActive(on);
    if (on)
        for (ParticleEffect* p : fx->GetComponentsInChildren<ParticleEffect>(true)) p->Play();
    return true;
}

GameObject* EffectOnBoss::GetEff(std::string_view id) const {
    const auto it = m_effect.find(id);
    return it == m_effect.end() ? nullptr : it->second.get();
}

void EffectOnBoss::PlayEffect(std::string_view id, float seconds) {
    if (!SetEff(id, true)) return;
    // The id is copied into the callback, since the caller's view may be gone when the timer
    // fires.
    TimerUtil::In(seconds, TimerCall(this, "PlayEffect", [this, name = std::string(id)] { SetEff(name, false); }));
}

// ---------------------------------------------------------------------------- the axe

void AxeControl::Awake() {
    if (Transform* core = firstChild(*this)) m_core = Ref<GameObject>(&core->gameObject());
}

void AxeControl::ThrowAxe(const Vector3& target, float radius, float damage, float time) {
    lobTime = time;
    m_radius = radius;
    m_damage = damage;
    play("BOSS_dw_axe_fly", gameObject());
    GameObject* core = m_core.get();
    lob(gameObject(), core ? &core->transform() : nullptr, target, lobHeight, lobTime, [this] { CleanUp(); });
}

void AxeControl::CleanUp() {
    // Strike first: the blow is centred on this transform, and the next line gives the axe back to
    // the pool.
    DoHit();
    BattlePool::Despawn(&gameObject());
}

bool AxeControl::DoHit() {
    if (!BossBlow(&gameObject(), transform(), m_damage, m_radius)) return false;
    EventBus& bus = EventBus::Global();
    bus.send<ev::SHAKECAMERA>(kShakeStrength, transform().position());
    // Nobody answering gives null, and the hit sound is then left out. It plays on the player, not
    // on the axe, which CleanUp despawns right after.
    m_playerData = Ref<PlayerData>(bus.ask<ev::GETPLAYERDATA_Data>().value_or(nullptr));
    if (PlayerData* player = m_playerData.get()) play("BOSS_dw_blade-2", player->gameObject());
    if (BossUIMgr* panel = BossUIMgr::Current()) panel->SetAxeEff();
    return true;
}

// ---------------------------------------------------------------------------- the fire bomb

void FireBomb::Awake() {
    if (Transform* body = firstChild(*this)) m_fireBombbullet = Ref<GameObject>(&body->gameObject());
}

bool FireBomb::initFireBomb(GameObject* holder, DamageType type, const ItemUseData& item, float flightTime) {
    // DoExplosion hides the body, so a bomb reused from the pool may still have it hidden.
    if (GameObject* body = m_fireBombbullet.get(); body && !body->activeSelf()) body->SetActive(true);
    lobTime = flightTime;
    m_damageType = type;
    if (!rightHand) rightHand = Ref<GameObject>(holder);
    m_itemData = item;
    OnHand();
    return true;
}

void FireBomb::OnHand() {
    m_IsThrow = false;
    GameObject* holder = rightHand.get();
    if (holder && gameObject().activeInHierarchy()) transform().SetParent(&holder->transform(), true);
}

void FireBomb::ThrowFireBomb(const Vector3& target) {
    BattlePool::Pool().ResetParent(&gameObject());
    play("fight_grenade_fly", gameObject());
    m_IsThrow = true;
    m_targetPosition = target;
    GameObject* body = m_fireBombbullet.get();
    lob(gameObject(), body ? &body->transform() : nullptr, target, lobHeight, lobTime, [this] { CleanUp(); });
}

void FireBomb::CleanUp() {
    if (m_damageType != DamageType::EnemyFireGround) return;
    m_explodeTime = 0.01f;
    TimerUtil::In(m_explodeTime, TimerCall(this, "DoExplosion", [this] { DoExplosion(); }));
}

void FireBomb::DoExplosion() {
    if (m_damageType != DamageType::EnemyFireGround) return;
    // A bomb without a planned owner still explodes; one whose boss died or began a new life goes
    // back to the pool without fire.
    if (m_owner.planned() && !m_owner) {
        OnDestroyByCustom();
        return;
    }
    removeGround();
    GameObject* ground = BattlePool::Spawn(kGroundPoolName, m_targetPosition, Quaternion::identity());
    m_FireFround = Ref<GameObject>(ground);
    m_totaltime = m_itemData.m_shot_time;
    // Zero makes the first FixedUpdate send a pulse at once.
    m_checktime = 0;
    m_pulses = 0;
    m_IsBurnning = true;
    if (GameObject* body = m_fireBombbullet.get()) body->SetActive(false);
}

void FireBomb::FixedUpdate() {
    if (!m_IsBurnning) return;
    // The end is tested before the countdown. With a shot time of 1 and steps of 0.25, four steps
    // burn and the fifth removes the ground and returns the bomb.
    if (m_totaltime <= 0) {
        m_totaltime = m_itemData.m_shot_time;
        m_IsBurnning = false;
        removeGround();
        OnDestroyByCustom();
        return;
    }
    const float dt = Time::deltaTime();
    m_totaltime -= dt;
    if (m_checktime <= 0) {
        // The gap counts down only on steps without a pulse: with a gap of 0.5 and steps of 0.125,
        // a pulse is followed by four counting steps and the next pulse comes on the fifth.
        m_checktime = m_itemData.m_shot_gap;
        ++m_pulses;
        if (GameObject* ground = m_FireFround.get())
            ground->Events().send<ev::EXPLOSION_CREATE>(DamageType::EnemyFireGround, m_itemData);
    } else {
        m_checktime -= dt;
    }
}

void FireBomb::removeGround() {
    if (GameObject* ground = m_FireFround.get()) BattlePool::Despawn(ground);
    // Forget the ground once despawned: the pool may hand it out again, and a later call here
    // would take it away from its new user.
    m_FireFround.reset();
}

void FireBomb::OnDestroyByCustom() {
    // The check lets this be called again after the bomb is already back in the pool.
    if (BattlePool::Pool().IsSpawned(&gameObject())) BattlePool::Despawn(&gameObject());
}

void RegisterBossPartComponents() {
    ComponentRegistry::Register<EffectOnBoss>("EffectOnBoss");
    ComponentRegistry::Register<AxeControl>("AxeControl");
    ComponentRegistry::Register<FireBomb>("FireBomb");
}

}  // namespace hl
