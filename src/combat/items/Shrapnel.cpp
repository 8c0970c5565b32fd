/*
 * Launches a charge on a random slant and later bends its course toward the enemies' target.
 * FireShrapnel frees it from the launcher, turns it and marks it as fired; steer then allows a
 * limited time of homing through RotateToTargetStep. DestoryShrapnel resets that time and puts the
 * charge back.
 */
#include "combat/items/Shrapnel.h"

#include "arena/AudioMusicManager.h"
#include "enemies/targeting/EnemyTarget.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/audio/AudioSource.h"

namespace hl {

void Shrapnel::FireShrapnel(const Vector3& target) {
    if (AudioMusicManager* audio = AudioMusicManager::Instance())
        audio->PlayEffectByID("fight_rocket", GetComponent<AudioSource>());
    leaveLauncher(target);
    // Each charge leaves on its own slant: left, right or straight, all dipping.
    Random& random = m_random ? *m_random : Random::Global();
    // The upper bound is exclusive, so the draw is 1, 2 or 3 and each slant has a one in three
    // chance; 1 takes the default.
    switch (random.Range(1, 4)) {
        case 3:
            transform().Rotate({0.0f, -10.0f, 0.0f});
            transform().Rotate({30.0f, 0.0f, 0.0f});
            break;
        case 2:
            transform().Rotate({0.0f, 10.0f, 0.0f});
            transform().Rotate({30.0f, 0.0f, 0.0f});
            break;
        default: transform().Rotate({40.0f, 0.0f, 0.0f}); break;
    }
    transform().Translate(Vector3::forward() * kLeap);
    m_AimTimeCount = 0.0f;
    m_IsFire = true;
    lightTail(true);
}

bool Shrapnel::CheckChangeDistance(float distance) const {
    return Vector3::Distance(transform().position(), m_pos) > distance;
}

void Shrapnel::RotateToTargetStep() {
    const GameObject* body = GetEnemyTarget(TargetPart::kBody);
    if (!body) return;
    const Vector3 dir = body->transform().position() - transform().position();
    // A charge exactly on the body has no direction to face, so it keeps its heading.
    if (dir.Magnitude() > 0.0f) transform().SetForward(dir);
}

// Homes for half a second of flight once it is clear of the launcher, then flies on straight.
void Shrapnel::steer() {
    // The time counts only while homing, not over the first 4 units. At frames of 0.125 s the
    // charge turns four times, reaches 0.5 and then holds its course.
    if (!CheckChangeDistance(m_ChangeDis) || m_AimTimeCount >= m_AimTime) return;
    m_AimTimeCount += Time::deltaTime();
    RotateToTargetStep();
}

void Shrapnel::DestoryShrapnel() {
    // A charge used again must start with its full homing time.
    m_AimTimeCount = 0.0f;
    putBack();
}

}  // namespace hl
