/*
 * Turns the object this component sits on by small random amounts while the sniper aim is on.
 * SniperAim sets the strength from the current weapon and starts a segment; Update spreads that
 * segment's turn over its two seconds, then starts the next.
 */
#include "combat/camera/SniperSway.h"

#include <cmath>

#include "combat/camera/AimMath.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace hl {

void SniperSway::Awake() {
    m_onAim = EventBus::Global().listen<ev::SNIPERAIM>([this](bool on) { SniperAim(on); });
}

void SniperSway::Start() { m_RootOrignAngle = NormalizeAngles(transform().localEulerAngles()); }

void SniperSway::OnDestroy() { m_onAim.reset(); }

void SniperSway::SniperAim(bool on) {
    m_IsShakeSnip = on;
    if (!on) return;
    PlayerData* p = EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr);
    m_SniperShake = p ? p->GetCurWeapon().stability_angle * m_SniperShakeFactor : 0.0f;
    startSegment();
}

void SniperSway::startSegment() {
    Random& r = m_random ? *m_random : Random::Global();
    const float s = std::fabs(m_SniperShake);
    const Vector3& o = m_RootOrignAngle;
    m_sx = NormalizeAngle(r.Range(o.x - s, o.x + s) - o.x);
    m_sy = NormalizeAngle(r.Range(o.y - s, o.y + s) - o.y);
    if (std::fabs(m_sx) > 2.0f * s || std::fabs(m_sy) > 2.0f * s) m_sx = m_sy = 0.0f;
    m_segmentLeft = kSegment;
}

// Switching the aim off only stops new segments, so a running one still plays out. With m_sx at
// 0.5, a 0.02 s frame turns the root 0.02 / 2 * 0.5 = 0.005 degrees.
void SniperSway::Update() {
    if (m_segmentLeft <= 0.0f) return;
    const float dt = Time::deltaTime();
    transform().Rotate(Vector3{dt / kSegment * m_sx, dt / kSegment * m_sy, 0.0f});
    m_segmentLeft -= dt;
    if (m_segmentLeft <= 0.0f && m_IsShakeSnip) startSegment();
}

}  // namespace hl
