// The camera root's victory view: it turns to look slightly down over the battle ground and
// backs away behind the player.
#include <algorithm>

#include "combat/camera/AimMath.h"
#include "combat/camera/CameraRootController.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace hl {

namespace {
constexpr float kVictoryPitch = -8.0f;
constexpr float kTurnFor = 1.0f;
constexpr float kBackFor = 3.0f;
}  // namespace

void CameraRootController::GameSucess() {
    const Vector3 e = NormalizeAngles(transform().localEulerAngles());
    m_RotationDis = {Mathf::DeltaAngle(kVictoryPitch, e.x), Mathf::DeltaAngle(m_limitOrgAngles.y, e.y), e.z};
    m_victoryTurn = kTurnFor;
    m_victoryMove = kBackFor;
    aimStatus = AssistAimStatus::Finish;
}

void CameraRootController::stepVictory(float dt) {
    if (m_victoryTurn > 0.0f) {
        const float t = std::min(dt, m_victoryTurn);
        m_victoryTurn -= t;
        transform().SetLocalEulerAngles(NormalizeAngles(transform().localEulerAngles()) - m_RotationDis * t);
    }
    if (m_victoryMove > 0.0f) {
        m_victoryMove -= dt;
        transform().SetLocalPosition(Vector3::Lerp(transform().localPosition(), m_vectoyPosition, 3.0f * dt));
    }
}

}  // namespace hl
