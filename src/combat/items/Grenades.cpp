/*
 * Takes a grenade through hand, lob, fuse and blast, with the stage held in m_following, m_flight
 * and m_fuseLeft. initGrenades clears a reused grenade, OnHand makes it follow the hand,
 * ThrowGrenades fills m_flight, and Update steps that until CleanUp starts the fuse that ends in
 * DoExplosion. A caller using InitInHand, Throw and CleanUp leaves m_flight empty and moves the
 * grenade itself. OnDisable drops flight and fuse, so a pooled grenade does not resume them.
 */
#include "combat/items/Grenades.h"

#include "arena/AudioMusicManager.h"
#include "arena/BattlePool.h"
#include "combat/view/BattleView.h"
#include "data/EventName.h"
#include "data/GameDefine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/audio/AudioSource.h"
#include "platform/pool/ObjectPool.h"

namespace hl {

namespace {

constexpr float kTimeSlack = 1e-4f;

void play(std::string_view sound, GameObject& on) {
    if (AudioMusicManager* audio = AudioMusicManager::Instance())
        if (auto* source = on.GetComponent<AudioSource>()) audio->PlayEffectByID(sound, source);
}

}  // namespace

void GrenadesTail::Awake() {
    if (Transform* t = transform().FindDeep(kTailChild)) m_tail = Ref<GameObject>(&t->gameObject());
}

void GrenadesTail::Fire(bool on) {
    if (GameObject* tail = m_tail.get()) tail->SetActive(on);
}

void Grenades::Awake() {
    m_transform = &transform();
    if (Transform* core = transform().FindDeep(kCoreChild)) m_core = Ref<Transform>(core);
    m_tail = GetComponent<GrenadesTail>();
}

bool Grenades::initGrenades(GameObject* holder, DamageType type, const ItemUseData& record) {
    m_damageType = type;
    m_midPoint = {0, 3, 0};
    m_transform = &transform();
    m_IsThrow = false;
    if (!rightHand) rightHand = Ref<GameObject>(holder);
    m_itemData = record;
    m_flight.reset();
    m_fuseLeft.reset();
    return true;
}

void Grenades::OnHand() {
    m_IsThrow = false;
    m_following = gameObject().activeInHierarchy();
}

void Grenades::InitInHand(GameObject* hand, DamageType type, ItemUseData& item) {
    initGrenades(hand, type, item);
    OnHand();
}

// The part of the throw both routes share: it frees the grenade from the hand and returns the
// transform to raise during the lob, which is the core if there is one and otherwise the whole
// object.
Transform& Grenades::Throw(float height) {
    if (!BattlePool::Pool().ResetParent(&gameObject())) transform().SetParent(nullptr, true);
    if (m_tail) m_tail->Fire(true);
    m_IsThrow = true;
    m_following = false;
    lobHeight = height;
    return m_core ? *m_core : transform();
}

void Grenades::ThrowGrenades(const Vector3& target) { ThrowGrenades(target, m_midPoint); }

void Grenades::ThrowGrenades(const Vector3& target, const Vector3& midPoint) {
    Transform& body = Throw(2.0f);
    play(GameDefine::fight_grenade_fly, gameObject());
    m_midPoint = midPoint;
    // The core's resting place is kept so that each frame's lift is added to it rather than to the
    // previous frame's height, and the core ends exactly where it began.
    const Vector3 rest = m_core ? body.localPosition() : Vector3::zero();
    m_flight = Flight{transform().position(), target, rest, 0.0f};
}

void Grenades::Update() {
    const float dt = Time::deltaTime();
    if (m_following && !m_IsThrow) {
        if (GameObject* hand = rightHand.get())
            transform().SetPosition(hand->transform().position() - transform().up() * kHandOffset);
    }
    // Flight and fuse exclude each other within a frame: a fuse lit by CleanUp on landing first
    // counts down in the next Update.
    if (m_flight) {
        stepFlight(dt);
    } else if (m_fuseLeft) {
        *m_fuseLeft -= dt;
        if (*m_fuseLeft <= kTimeSlack) DoExplosion();
    }
}

void Grenades::stepFlight(float dt) {
    Flight& f = *m_flight;
    f.elapsed += dt;
    const float duration = lobTime > 0.0f ? lobTime : 0.0f;
    // A hair of slack so frame times summed in floats land on the lob's last frame.
    const float t = duration > 0.0f && f.elapsed + kTimeSlack < duration ? f.elapsed / duration : 1.0f;
    transform().SetPosition(f.from + (f.to - f.from) * t);
    // Only the core rises; the root stays on the straight line. At t = 0.25 the lift is 0.75, so a
    // lob height of 2 puts the core 1.5 above its rest.
    if (Transform* core = m_core.get()) core->SetLocalPosition(f.coreRest + Vector3::up() * (lobHeight * LobLift(t)));
    if (t >= 1.0f) {
        // f refers into m_flight and must not be used after this reset.
        m_flight.reset();
        CleanUp();
    }
}

// Both halves meet at 1 when t = 0.5, so the core does not jump at the top. The fall starts slower
// than the rise ended: t = 0.25 gives 0.75, while t = 0.75 still gives 0.875.
float Grenades::LobLift(float t) {
    if (t < 0.5f) {
        const float u = t * 2.0f;
        return 1.0f - (1.0f - u) * (1.0f - u);
    }
    const float u = (t - 0.5f) * 2.0f;
    return 1.0f - u * u * u;
}

void Grenades::CleanUp() {
    // An enemy grenade gets a ground marker and a 2 s fuse, a player's goes off after 0.1 s. Other
    // types leave m_explodeTime as it was, which is 0 on a new grenade.
    if (m_damageType == DamageType::EnemyExplosion) {
        const Vector3 at = m_core ? m_core->position() : transform().position();
        m_waringground = Ref<GameObject>(BattlePool::Spawn("ef_shoulei_yujing", at, Quaternion()));
        m_explodeTime = kEnemyFuse;
        play(GameDefine::fight_grenade_countdown, gameObject());
    } else if (m_damageType == DamageType::PlayerExplosion) {
        m_explodeTime = kPlayerFuse;
    } else {
        LogSystem::Logger::Warning("not SetOwner");
    }
    m_fuseLeft = m_explodeTime;
}

void Grenades::DoExplosion() {
    m_fuseLeft.reset();
    const Ref<GameObject> self(&gameObject());
    gameObject().Events().send<ev::EXPLOSION_CREATE>(m_damageType, m_itemData);
    // The blast may have destroyed this grenade, so nothing below may run unless it survived.
    if (!self) return;
    if (m_damageType == DamageType::PlayerExplosion) EventBus::Global().send<ev::GRENADERBOOM>();
    if (m_tail) m_tail->Fire(false);
    if (GameObject* marker = m_waringground.get()) BattlePool::Despawn(marker);
    m_waringground.reset();
    OnDestroyByCustom();
}

void Grenades::OnDestroyByCustom() {
    m_following = false;
    m_flight.reset();
    m_fuseLeft.reset();
    // A grenade the pool does not take back is switched off instead, so it disappears either way.
    if (!BattlePool::Despawn(&gameObject())) gameObject().SetActive(false);
}

// Joined on enable and left on disable, so the view lists a grenade only while it is active.
void Grenades::OnEnable() { BattleView::Join(*this); }

void Grenades::OnDisable() {
    BattleView::Leave(*this);
    m_following = false;
    m_flight.reset();
    m_fuseLeft.reset();
}

}  // namespace hl
