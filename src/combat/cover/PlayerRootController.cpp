/*
 * Steers the player root's navigation agent to the role's target, reports the arrival and turns
 * the root toward the battleground centre. AGENTMOVE arms the arrival check, and Update then
 * watches the agent until it can send REACHTARGET. ROTATETOCENTER only works out the goal of a
 * turn; FixedUpdate carries it out in steps.
 */
#include "combat/cover/PlayerRootController.h"

#include "arena/BattleEventMask.h"
#include "combat/camera/CameraRootController.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "profile/PlayerDataManager.h"

namespace hl {

void PlayerRootController::Start() {
    m_agent = Ref<NavMeshAgent>(gameObject().GetComponentInChildren<NavMeshAgent>(true));
    m_curposition = transform().position();
    auto& bus = EventBus::Global();
    m_subs.push_back(bus.listen<ev::AGENTMOVE>([this] {
        m_beginMove = true;
        m_equCount = 0;
    }));
    m_subs.push_back(bus.listen<ev::ROTATETOCENTER>([this](int tag) { RotateToCenter(tag); }));
}

void PlayerRootController::OnDestroy() { m_subs.clear(); }

PlayerData* PlayerRootController::playerData() {
    // Asked for again on each call until a role answers. The static cast below holds because
    // nothing but a PlayerData is stored in this Ref.
    if (!m_playerdata) {
        PlayerData* pd = EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr);
        m_playerdata = Ref<Component>(pd);
    }
    return static_cast<PlayerData*>(m_playerdata.get());
}

void PlayerRootController::Update() {
    NavMeshAgent* agent = m_agent.get();
    if (!agent) return;
    PlayerData* pd = playerData();
    if (!pd) {
        LogSystem::Logger::Error("playerdata is null");
        return;
    }
    if (PlayerDataManager::GetInstance().m_IsGameOver) {
        agent->Stop();
        return;
    }
    // Undoes the stop above once the game-over flag is cleared, so the run goes on.
    if (agent->isStopped()) agent->Resume();
    if (agent->isOnNavMesh()) agent->SetDestination(pd->m_TargetPos);
    if (!m_beginMove) return;
    const Vector3 now = agent->nextPosition();
    if (now == m_curposition) ++m_equCount;
    m_curposition = now;
    // With kStillFrames at 5 the sixth unmoved frame is the first that can report. Standing still
    // is not enough, as an agent waiting for its path does not move either.
    if (m_equCount > kStillFrames && !agent->pathPending() &&
        agent->pathStatus() == NavMeshPathStatus::PathComplete && agent->remainingDistance() <= kArriveRemaining) {
        // Cleared before the send, so a listener that starts the next run at once does not have
        // its flag wiped afterwards.
        m_beginMove = false;
        EventBus::Global().send<ev::REACHTARGET>();
    }
}

void PlayerRootController::RotateToCenter(int tag) {
    if (tag == 1) return;
    m_RotateTag = tag;
    GameObject* center = EventBus::Global().ask<ev::BATTLEGROUNDCENTER>().value_or(nullptr);
    if (!center) return;
    Vector3 target = center->transform().position();
    // Taking the root's own height keeps the turn level, with no tilt toward a higher or lower
    // centre.
    target.y = transform().position().y;
    m_relativePos = target - transform().position();
    // The limit is on the squared length, so it means closer than 0.001 units: too short to give a
    // direction to look in.
    if (m_relativePos.SqrMagnitude() < 1e-6f) return;
    m_targetRotation = Quaternion::LookRotation(m_relativePos);
    BattleEventMask::HideEventMask(true, HideMaskType::E_Turn);
    m_IsSmoothRotate = true;
}

void PlayerRootController::FixedUpdate() {
    if (!m_IsSmoothRotate) return;
    // Each step covers a share of the angle still left: a step of 0.02 s gives 0.02 * 5 = 0.1, a
    // tenth of it. The turn slows toward its goal, which is why it ends within kTurnDoneDegrees
    // and not on an exact match.
    transform().SetRotation(Quaternion::Slerp(transform().rotation(), m_targetRotation, Time::deltaTime() * kTurnFactor));
    if (Quaternion::Angle(transform().rotation(), m_targetRotation) > kTurnDoneDegrees) return;
    m_IsSmoothRotate = false;
    if (m_RotateTag != 2) return;
    // Then the camera root turns its own way.
    if (auto* cameraRoot = gameObject().GetComponentInChildren<CameraRootController>(true)) cameraRoot->RotateToCenter();
}

}  // namespace hl
