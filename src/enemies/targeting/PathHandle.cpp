/*
 * Each flight is steered afresh every frame: Update aims the object at the landing point, tips its
 * nose up by a share of the distance left, and moves it along its own forward axis. Fly stores the
 * request and must run after the object is at its start, since the start distance is measured
 * there. land then ends the flight.
 */
#include "enemies/targeting/PathHandle.h"

#include <algorithm>

#include "arena/AudioMusicManager.h"
#include "arena/BattlePool.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/pool/ObjectPool.h"

namespace hl {

void PathHandle::Awake() {
    m_subs.push_back(gameObject().Events().listen<ev::DOPATHHANDLE>(
        [this](PathHandleinfo& info, const PathCallback& callback, GameObject* argument) { Fly(info, callback, argument); }));
}

void PathHandle::OnDestroy() { m_subs.clear(); }

void PathHandle::Fly(const PathHandleinfo& info, PathCallback callback, GameObject* argument) {
    m_info = info;
    m_callback = std::move(callback);
    m_argument = Ref<GameObject>(argument);
    m_hasArgument = argument != nullptr;
    m_distance = Vector3::Distance(transform().position(), info.m_target);
    m_flying = true;
    m_finished = false;
    if (AudioMusicManager* audio = AudioMusicManager::Instance())
        if (auto* source = GetComponent<AudioSource>()) audio->PlayEffectByID("Zombie_Throw_Att1", source);
}

void PathHandle::Update() {
    if (!m_flying) return;
    if (m_finished) {
        land();
        return;
    }
    // LookAt wipes last frame's pitch, so the climb angle never adds up. With a start distance of
    // 10 and 5 left, share is 0.5 and the pitch is -12.5 degrees.
    Transform& t = transform();
    const float left = Vector3::Distance(t.position(), m_info.m_target);
    if (left > 1e-6f) t.LookAt(m_info.m_target);
    const float share = m_distance > 0 ? std::min(1.0f, left / m_distance) : 0.0f;
    const float pitch = std::clamp(-kClimbDegrees * share, -kMaxPitch, kMaxPitch);
    t.Rotate({pitch, 0, 0}, Transform::Space::Self);
    if (left < kArrive) m_finished = true;
    t.Translate(Vector3::forward() * std::min(m_info.m_speed * Time::deltaTime(), left), Transform::Space::Self);
}

void PathHandle::land() {
    m_flying = false;
    m_finished = false;
    PathCallback callback = std::move(m_callback);
    m_callback = nullptr;
    // An argument that went away meanwhile is not handed on as a stale object.
    if (callback) callback(m_hasArgument ? m_argument.get() : nullptr);
    SpawnPool& pool = BattlePool::Pool();
    // The callback may already have despawned the object, so its pool state is asked only
    // afterwards.
    if (pool.IsSpawned(&gameObject())) pool.Despawn(&gameObject());
}

}  // namespace hl
