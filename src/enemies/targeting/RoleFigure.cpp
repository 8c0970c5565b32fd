/*
 * Drives scripted figures in two different ways and gives them a list of route points. BaseEnemy
 * cross-fades straight to named animator states and remembers the current action, while RoleBehave
 * mostly writes integer parameters and leaves the transitions to the animator. PathManager copies
 * the node positions once per Rebuild and answers lookups by index.
 */
#include "enemies/targeting/RoleFigure.h"

#include "combat/role/PlayerData.h"
#include "enemies/targeting/SceneNodes.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/TimerUtil.h"
#include "platform/anim/Animator.h"

namespace hl {

namespace {
constexpr float kRecover = 0.15f;
// Height is dropped, so a point 5 units above the figure but 0.5 away sideways still counts as
// 0.5.
float groundDistance(const Vector3& a, const Vector3& b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }
}  // namespace

void BaseEnemy::Awake() {
    m_transform = &transform();
    m_animator = gameObject().GetComponentInChildren<Animator>(true);
}

// A dir of 0 counts as right. Actions without sides pass through unchanged.
RoleActionType BaseEnemy::Sided(RoleActionType action, float dir) {
    const bool right = dir >= 0;
    switch (action) {
        case RoleActionType::E_Run: return right ? RoleActionType::E_RunRight : RoleActionType::E_RunLeft;
        case RoleActionType::E_Slide: return right ? RoleActionType::E_SlideRight : RoleActionType::E_SlideLeft;
        case RoleActionType::E_Crouch: return right ? RoleActionType::E_CrouchRight : RoleActionType::E_CrouchLeft;
        case RoleActionType::E_Reload: return right ? RoleActionType::E_ReloadRight : RoleActionType::E_ReloadLeft;
        default: return action;
    }
}

void BaseEnemy::RoleActbyType(RoleActionType action) {
    const RoleActionType sided = Sided(action, runDir);
    // The comparison uses the sided action, so a change of runDir's sign in mid-run does
    // cross-fade to the other side, while a repeated call with the same side does not restart the
    // clip.
    if (sided == m_RoleActionType) return;
    m_RoleActionType = sided;
    if (!m_animator) return;
    if (sided == RoleActionType::E_Reload || sided == RoleActionType::E_ReloadLeft || sided == RoleActionType::E_ReloadRight)
        m_animator->SetLayerWeight(1, 1.0f);
    const std::string_view state = GameDefine::ActionStateName(sided);
    if (!state.empty()) m_animator->CrossFade(state, 0.1f);
}

// The flag stays true for later points as well, so it must be cleared before the next leg of a
// route.
bool BaseEnemy::CheckIsArrived(const Vector3& point) {
    if (groundDistance(transform().position(), point) < kArriveDistance) m_IsArrived = true;
    return m_IsArrived;
}

void RoleBehave::Awake() {
    if (!RoleData) RoleData = gameObject().GetComponentInChildren<PlayerData>(true);
}

void RoleBehave::Start() {
    // Until Start has run there is no animator, and posture calls made earlier have no effect.
    m_animator = gameObject().GetComponentInChildren<Animator>(true);
    if (m_animator) m_animator->SetLayerWeight(1, 1.0f);
}

int RoleBehave::GetRoleState() const { return m_animator ? m_animator->GetInteger(Behave_state) : 0; }

float RoleBehave::GetTargetDis() const { return Vector3::Distance(transform().position(), m_targetPosition); }

void RoleBehave::RoleReload() {
    if (m_animator) m_animator->SetLayerWeight(1, 1.0f);
    ChangeStateRecover(behave_Upstate, 4, true);
}

void RoleBehave::RoleWalk() {
    if (m_animator) m_animator->CrossFade("move_cover", 0.1f);
}

void RoleBehave::ChangeStateRecover(const std::string& name, int value, bool recover) {
    if (!m_animator) return;
    m_animator->SetInteger(name, value);
    if (!recover) return;
    // The figure may be gone when the timer fires, hence the Ref and the copied name.
    const Ref<Animator> animator(m_animator);
    TimerUtil::In(kRecover, TimerCall(this, "ChangeStateRecover", [animator, name] {
                      if (Animator* a = animator.get()) a->SetInteger(name, 0);
                  }));
}

// Both lists are filled in step, so an index means the same node in each. Positions are snapshots:
// a node that moves later needs another Rebuild.
void PathManager::Rebuild() {
    m_targetObj.clear();
    m_WayPointsTr.clear();
    for (GameObject* node : FindNodesContaining("blindage_")) {
        m_targetObj.emplace_back(node);
        m_WayPointsTr.push_back(node->transform().position());
    }
}

Vector3 PathManager::GetlastPoint() const { return m_WayPointsTr.empty() ? Vector3{} : m_WayPointsTr.back(); }

Vector3 PathManager::GetMovePoint(int index) const {
    // The empty check comes first because front and back need at least one point. With 3 points,
    // index -1 gives the first and index 5 the last.
    if (m_WayPointsTr.empty()) return {};
    if (index < 0) return m_WayPointsTr.front();
    if (index >= static_cast<int>(m_WayPointsTr.size())) return m_WayPointsTr.back();
    return m_WayPointsTr[static_cast<std::size_t>(index)];
}

void RegisterRoleFigureComponents() {
    ComponentRegistry::Register<BaseEnemy>("BaseEnemy");
    ComponentRegistry::Register<RoleBehave>("RoleBehave");
    ComponentRegistry::Register<PathManager>("PathManager");
}

}  // namespace hl
