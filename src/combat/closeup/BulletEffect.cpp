/*
 * Flies the last kill's bullet model from the muzzle holder to the struck point and passes the
 * kill on when it gets there. Global events drive it: one stores the enemy and the point, another
 * places and frees the bullet, and Update then moves it frame by frame. Arrival is announced on
 * the global bus, and the bullet's own subscription to that event ends the flight, parks the model
 * and tells the enemy. The target has to be set before the start, because the flight is aimed at
 * the stored point.
 */
#include "combat/closeup/BulletEffect.h"

#include <algorithm>

#include "arena/AudioMusicManager.h"
#include "arena/BattleEventMask.h"
#include "combat/fire/DamageHandler.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"

namespace hl {

namespace {
constexpr std::string_view kFlySound = "fight_bullet_fly";
}

void BulletEffect::Awake() {
    // The holder is remembered here because the bullet has no parent in flight and needs this
    // reference to get back.
    if (Transform* p = transform().parent()) m_parentTransform = Ref<GameObject>(&p->gameObject());
    if (Transform* t = transform().Find("bulletTail")) m_TailObject = Ref<GameObject>(&t->gameObject());
    if (Transform* b = transform().Find("bullet")) m_BulletTransform = Ref<GameObject>(&b->gameObject());
    EventBus& bus = EventBus::Global();
    m_subs.push_back(bus.listen<ev::GETBULLET>([this] { return &gameObject(); }));
    m_subs.push_back(bus.listen<ev::BULLETTARGET>([this](GameObject* enemy) { BulletTarget(enemy); }));
    m_subs.push_back(bus.listen<ev::LASTBULLET>([this] { LastBullet(); }));
    m_subs.push_back(bus.listen<ev::ENEMYTARGET>([this](GameObject* enemy) { m_enemy = Ref<GameObject>(enemy); }));
    m_subs.push_back(bus.listen<ev::LASTBULLETEND>([this](GameObject*) { LastBulletEnd(); }));
    park();
}

// The handlers capture this component, so their subscriptions must not outlive it.
void BulletEffect::OnDestroy() { m_subs.clear(); }

void BulletEffect::BulletTarget(GameObject* enemy) {
    m_ms = Ref<GameObject>(enemy);
    const DamageHandler* handler = enemy ? enemy->GetComponent<DamageHandler>() : nullptr;
    const DamageHandler::MessageStu* kill = handler ? handler->PendingKill() : nullptr;
    // Falls back from the pending kill's hit point to the enemy's position, and without an enemy
    // to the bullet's current position.
    m_hitPoint = kill ? kill->hitPoint : (enemy ? enemy->transform().position() : transform().position());
}

void BulletEffect::aim() {
    const Vector3 to = m_hitPoint - transform().position();
    // The limit is on the squared length: within 0.0001 units of the point the bullet keeps its
    // heading instead of deriving one from a near-zero vector.
    if (to.SqrMagnitude() > 1e-8f) transform().SetForward(to);
}

void BulletEffect::LastBullet() {
    BattleEventMask::HideEventMask(true, kEventMaskOwner);
    EventBus::Global().send<ev::DISABLE_BATTLEUI>(true);
    if (GameObject* b = m_BulletTransform.get()) b->SetActive(true);
    if (GameObject* t = m_TailObject.get()) t->SetActive(true);
    if (AudioMusicManager* audio = AudioMusicManager::Instance())
        audio->PlayEffectByID(kFlySound, GetComponent<AudioSource>());
    m_speedFactor = kStartSpeed;
    m_lastDis = 10000.0f;
    m_slowDownSent = false;
    // Start from the holder's present pose, then detach below, so that later movement of the gun
    // does not drag the bullet along.
    if (GameObject* holder = m_parentTransform.get()) transform().SetParent(&holder->transform(), false);
    transform().SetLocalPosition(m_orgPosition);
    aim();
    transform().SetParent(nullptr, true);
    m_IsMoveBullet = true;
    EventBus::Global().send<ev::BULLETTARGETDIS>(Vector3::Distance(m_hitPoint, transform().position()));
}

void BulletEffect::Update() {
    if (!m_IsMoveBullet) return;
    if (GameObject* b = m_BulletTransform.get()) b->transform().Rotate({0, 0, kSpin});
    aim();
    // A slow frame cannot carry the bullet past its point unnoticed.
    m_limitTime = std::min(Time::deltaTime(), kFrameCap);
    transform().Translate(Vector3::forward() * (m_speedFactor * m_limitTime));
    m_speedFactor += kSpeedUp;
    m_curDis = Vector3::Distance(transform().position(), m_hitPoint);
    EventBus& bus = EventBus::Global();
    // A growing distance means the bullet went past. At speed 100 a capped step is 0.8 units: from
    // 0.3 before the point it lands 0.5 behind it, outside the 0.25 radius, but 0.5 > 0.3 still
    // counts as arrived. Without this test the next aim() would turn it round.
    const bool arrived = m_curDis < kArrived || m_curDis > m_lastDis;
    // The camera's slow motion ends once per close-up, also when the bullet got there in one go.
    if ((m_curDis < kSlowDownAt || arrived) && !m_slowDownSent) {
        m_slowDownSent = true;
        bus.send<ev::MessageType>(0);
    }
    if (arrived && m_IsMoveBullet) {
        bus.send<ev::BULLETCLOSE>(0.0f);
        bus.send<ev::LASTBULLETEND>(m_ms.get());
    }
    m_lastDis = m_curDis;
}

void BulletEffect::LastBulletEnd() {
    if (!m_IsMoveBullet) return;
    m_IsMoveBullet = false;
    if (AudioSource* a = GetComponent<AudioSource>()) a->Stop();
    if (GameObject* t = m_TailObject.get()) t->SetActive(false);
    GameObject* enemy = m_ms.get();
    // The flying flag and m_ms are cleared before the enemy is told, so a repeated end event finds
    // nothing left to hand over.
    m_ms.reset();
    if (enemy) enemy->Events().send<ev::LASTBULLETEND>(enemy);
    park();
}

void BulletEffect::park() {
    if (GameObject* holder = m_parentTransform.get()) transform().SetParent(&holder->transform(), false);
    transform().SetLocalPosition(m_orgPosition);
    transform().SetEulerAngles(m_orgAngles);
    if (GameObject* b = m_BulletTransform.get()) b->SetActive(false);
    if (GameObject* t = m_TailObject.get()) t->SetActive(false);
}

}  // namespace hl
