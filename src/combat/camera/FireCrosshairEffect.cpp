/*
 * Opens the four crosshair arms during a short timed window after a shot and closes them at a
 * steady rate otherwise. FireEffect copies the current weapon's speeds and sets the end of the
 * window; FixedUpdate compares that end with the clock and moves the arms out or back. The spread
 * is held in the arms' own anchored positions, so the distance answered over the event bus is read
 * straight from the right arm. Awake has to come first, because it records the rest positions that
 * offsets are measured from.
 */
#include "combat/camera/FireCrosshairEffect.h"

#include <algorithm>
#include <cmath>

#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/scene/FieldReader.h"
#include "platform/ui/RectTransform.h"

namespace hl {

namespace {
// Both tables are indexed by Arm, so their order must stay left, right, up, down.
constexpr const char* kArmNames[] = {"crossFireLeft", "crossFireRight", "crossFireUp", "crossFireDown"};
constexpr Vector2 kArmDirs[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
}  // namespace

void FireCrosshairEffect::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    r.Read("hitSize", m_hitV);
}

void FireCrosshairEffect::Awake() {
    Transform* image = transform().Find("CrosshairImage");
    Transform& base = image ? *image : transform();
    for (int i = 0; i < ArmCount; ++i) {
        Transform* t = base.Find(kArmNames[i]);
        RectTransform* rt = t ? t->gameObject().GetComponent<RectTransform>() : nullptr;
        m_arms[static_cast<std::size_t>(i)] = Ref<RectTransform>(rt);
        // A missing arm gets a zero rest, and armPos falls back to that rest, so its offset reads
        // 0.
        m_rest[static_cast<std::size_t>(i)] = rt ? rt->anchoredPosition : Vector2{};
    }
    if (Transform* hit = transform().FindDeep("CrossFireHit")) m_crossFireHit = Ref<GameObject>(&hit->gameObject());
    m_subs.push_back(EventBus::Global().listen<ev::GETCROSSHAIRDISTANCE>([this] { return GetCrossHairDistance(); }));
    m_subs.push_back(EventBus::Global().listen<ev::PLAYER_GUN_ENEMY>([this] { ShowHit(); }));
}

void FireCrosshairEffect::OnDestroy() { m_subs.clear(); }

PlayerData* FireCrosshairEffect::player() {
    if (!m_playerData) m_playerData = Ref<PlayerData>(EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr));
    return m_playerData.get();
}

Vector2 FireCrosshairEffect::armPos(Arm arm) const {
    const RectTransform* rt = m_arms[arm].get();
    return rt ? rt->anchoredPosition : m_rest[arm];
}

void FireCrosshairEffect::setArmPos(Arm arm, Vector2 p) {
    if (RectTransform* rt = m_arms[arm].get()) rt->anchoredPosition = p;
}

float FireCrosshairEffect::ArmOffset(Arm arm) const {
    return Vector2::Dot(armPos(arm) - m_rest[arm], kArmDirs[arm]);
}

float FireCrosshairEffect::GetMaxDistance() {
    PlayerData* p = player();
    if (!p) return 0.0f;
    HeroWeaponData& w = p->GetCurWeapon();
    // Accuracy 0.8 with para_2 at 100 gives 0.2 * 100 * 0.5 = 10. A negative product, as from an
    // accuracy above 1, is held at 0.
    return std::max(0.0f, (1.0f - w.Weapon_accuracy()) * w.para_2 * 0.5f);
}

float FireCrosshairEffect::GetCrossHairDistance() const { return armPos(Right).x - m_rest[Right].x; }

void FireCrosshairEffect::FireEffect() {
    PlayerData* p = player();
    if (!p) return;
    HeroWeaponData& w = p->GetCurWeapon();
    const float rate = w.Weapon_fire_rate();
    m_fireTime = rate > 0.0f ? 0.5f / rate : 0.0f;
    m_fireDistance = w.increase_spped;
    m_recoverDistance = w.decrease_speed;
    // The left arm stands for all four, which move by equal steps. At full spread the window is
    // not extended, so the arms start closing once the running one ends. A rate of 10 makes the
    // window 0.05 s.
    if (ArmOffset(Left) < GetMaxDistance()) m_scaleTime = Time::time() + m_fireTime;
}

void FireCrosshairEffect::FixedUpdate() {
    const float dt = Time::deltaTime();
    if (Time::time() < m_scaleTime) {
        const float max = GetMaxDistance();
        for (int i = 0; i < ArmCount; ++i) {
            const Arm arm = static_cast<Arm>(i);
            const float off = ArmOffset(arm);
            // The limit follows the current weapon and can shrink below an arm's offset; such an
            // arm waits here for the closing phase instead of snapping inward.
            if (off >= max) continue;
            const float next = std::min(off + m_fireDistance * dt, max);
            setArmPos(arm, m_rest[arm] + kArmDirs[arm] * next);
        }
        return;
    }
    // Reached once the opening window is over, so a marker shown during it stays visible until
    // then.
    if (GameObject* hit = m_crossFireHit.get(); hit && hit->activeSelf()) hit->SetActive(false);
    for (int i = 0; i < ArmCount; ++i) {
        const Arm arm = static_cast<Arm>(i);
        const float off = ArmOffset(arm);
        if (off <= 0.0f) continue;
        const float next = std::max(off - m_recoverDistance * dt, 0.0f);
        setArmPos(arm, m_rest[arm] + kArmDirs[arm] * next);
    }
}

bool FireCrosshairEffect::hitShown() const {
    const GameObject* hit = m_crossFireHit.get();
    return hit && hit->activeSelf();
}

void FireCrosshairEffect::ShowHit() {
    GameObject* hit = m_crossFireHit.get();
    if (!hit || hit->activeSelf()) return;
    hit->SetActive(true);
    if (auto* rt = hit->GetComponent<RectTransform>()) rt->sizeDelta = {m_hitV, m_hitV};
}

}  // namespace hl
