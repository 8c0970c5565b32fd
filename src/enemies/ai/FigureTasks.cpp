// Tasks of scripted player-side figures (BaseEnemy, RoleBehave, PathManager), and two scene
// tasks: the camera action test and hiding an enemy inside the "m007_sqs" model.
#include "combat/closeup/CameraAction.h"
#include "data/GlobalData.h"
#include "enemies/ai/EnemyTask.h"
#include "enemies/ai/TaskGroups.h"
#include "enemies/model/EnemyModel.h"
#include "enemies/targeting/RoleFigure.h"
#include "enemies/targeting/SceneNodes.h"
#include "platform/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/RenderData.h"
#include "profile/PlayerDataManager.h"

namespace hl::ai {
namespace {

// Shared by two opposite checks, both strict: IsInShootRange needs less than 1.5 and IsRoleRun
// more, so a distance of exactly 1.5 satisfies neither.
constexpr float kRunDistance = 1.5f;

// Height is dropped, so a figure on a slope or step still matches its point: (0, 5, 0) and (3, 0,
// 4) are 5 apart.
float groundDistance(const Vector3& a, const Vector3& b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

// The figure's parts, bound when the tree is built.
struct FigureParts {
    BaseEnemy* figure = nullptr;
    RoleBehave* behave = nullptr;
    NavMeshAgent* agent = nullptr;
    PathManager* route = nullptr;

    // Each part is looked up on its own and may be null, so a figure can lack a route or an agent;
    // the users check for that.
    void bind(GameObject& owner) {
        figure = owner.GetComponentInParent<BaseEnemy>(true);
        behave = owner.GetComponentInParent<RoleBehave>(true);
        agent = owner.GetComponentInParent<NavMeshAgent>(true);
        route = owner.GetComponentInParent<PathManager>(true);
    }
    void SetNavAgendEnable(bool on) const {
        if (agent) agent->SetEnabled(on);
    }
    void SetMoveSpeef(float speed) const {
        if (agent) agent->SetSpeed(speed);
    }
};

// Base of the actions. Without a BaseEnemy the action is skipped but reports Success, so a
// sequence carries on. PlayAction may therefore use figure unchecked, while agent and route still
// need a null check.
class RoleBaseAction : public ActionTask, protected FigureParts {
public:
    void OnAwake() override { bind(gameObject()); }
    TaskStatus OnUpdate() final { return figure ? PlayAction() : TaskStatus::Success; }

protected:
    virtual TaskStatus PlayAction() { return TaskStatus::Success; }
};

// Base of the conditions. Unlike RoleBaseAction it runs the check even when no figure was bound,
// so an override that reads figure, behave, agent or route must test it first.
class BaseConditional : public ConditionalTask, protected FigureParts {
public:
    void OnAwake() override { bind(gameObject()); }
    TaskStatus OnUpdate() final { return m_result = ChechCondition(); }

protected:
    virtual TaskStatus ChechCondition() { return TaskStatus::Success; }

private:
    TaskStatus m_result = TaskStatus::Success;
};

class RoleActByType final : public RoleBaseAction {
public:
    RoleActionType m_Acttype = RoleActionType::E_Idle;
    static void Describe(TaskFields<RoleActByType>& f) { f.Field("m_Acttype", &RoleActByType::m_Acttype); }
    TaskStatus PlayAction() override {
        figure->RoleActbyType(m_Acttype);
        return TaskStatus::Success;
    }
};

class RoleInit final : public RoleBaseAction {
public:
    float m_back_distance = 1.5f;
    static void Describe(TaskFields<RoleInit>& f) {
        f.Field("m_back_distance", &RoleInit::m_back_distance).Uses<PointList>("m_allTarget").Uses<Vector3>("m_lastTarget");
    }
    TaskStatus PlayAction() override {
        Variables& v = variables();
        // A filled list is kept, so the scene is searched only until some nodes have been found;
        // an empty result is searched for again on the next run.
        if (!v.Get<PointList>("m_allTarget").empty()) return TaskStatus::Success;
        PointList points;
        // The point lies behind the node, against its forward direction: a node at z = 10 facing
        // +z with the default 1.5 gives z = 8.5.
        for (GameObject* node : FindNodesContaining("blindage_"))
            points.push_back(node->transform().position() - node->transform().forward() * m_back_distance);
        // Must come before the list is moved from on the next line. With no nodes found,
        // m_lastTarget keeps its earlier value.
        if (!points.empty()) v.Set<Vector3>("m_lastTarget", points.back());
        v.Set<PointList>("m_allTarget", std::move(points));
        return TaskStatus::Success;
    }
};

class SetNavMeshAgent final : public RoleBaseAction {
public:
    bool IsEnableAgent = false;
    static void Describe(TaskFields<SetNavMeshAgent>& f) { f.Field("IsEnableAgent", &SetNavMeshAgent::IsEnableAgent); }
    TaskStatus PlayAction() override {
        SetNavAgendEnable(IsEnableAgent);
        return TaskStatus::Success;
    }
};

class SetRoleMoveTarget final : public RoleBaseAction {
public:
    static void Describe(TaskFields<SetRoleMoveTarget>& f) { f.Uses<int>("WayIndex").Uses<Vector3>("m_nextTarget"); }
    TaskStatus PlayAction() override {
        Variables& v = variables();
        const int index = v.Get<int>("WayIndex");
        // WayIndex holds the point last headed for, so the next one is index + 1: from 0 the
        // figure is sent to point 1 and WayIndex becomes 1.
        const Vector3 next = route ? route->GetMovePoint(index + 1) : Vector3{};
        v.Set<Vector3>("m_nextTarget", next);
        v.Set<int>("WayIndex", index + 1);
        if (agent) {
            // Enabled before the destination is set, because SetNavMeshAgent may have switched the
            // agent off earlier in the tree.
            agent->SetEnabled(true);
            agent->SetDestination(next);
        }
        return TaskStatus::Success;
    }
};

class TimeCountBegin final : public RoleBaseAction {
public:
    static void Describe(TaskFields<TimeCountBegin>& f) { f.Uses<float>("m_TotalCountTime").Uses<float>("m_TimeCount"); }
    TaskStatus PlayAction() override {
        Variables& v = variables();
        // Any positive value counts as a running timer, even once its deadline has passed; the
        // timer can start again only after m_TimeCount is back at 0, which IsTimeCountEnd does.
        // Started at 40 with a total of 5, it stores 45.
        if (v.Get<float>("m_TimeCount") > 0) return TaskStatus::Failure;
        v.Set<float>("m_TimeCount", DeadlineIn(Now(), v.Get<float>("m_TotalCountTime")));
        return TaskStatus::Success;
    }
};

class IsInShootRange final : public BaseConditional {
public:
    TaskStatus ChechCondition() override {
        // Without a figure the default target distance stands in, so the check still gives an
        // answer.
        const float d = figure ? figure->GetTargetDis() : BaseEnemy::kTargetDistance;
        return d < kRunDistance ? TaskStatus::Success : TaskStatus::Failure;
    }
};

class IsLastTarget final : public BaseConditional {
public:
    TaskStatus ChechCondition() override {
        if (!figure || !route) return TaskStatus::Failure;
        // A distance of exactly 1 already counts as reached. Only then is the shooting flag
        // cleared, so this condition changes the figure as well as testing it.
        if (groundDistance(figure->transform().position(), route->GetlastPoint()) > 1.0f) return TaskStatus::Failure;
        figure->m_IsShoot = false;
        return TaskStatus::Success;
    }
};

class IsPlayerShoot final : public BaseConditional {
public:
    TaskStatus ChechCondition() override {
        return PlayerDataManager::GetInstance().m_IsPlayerShoot ? TaskStatus::Success : TaskStatus::Failure;
    }
};

class IsRoleArrived final : public BaseConditional {
public:
    static void Describe(TaskFields<IsRoleArrived>& f) { f.Uses<Vector3>("m_nextTarget"); }
    TaskStatus ChechCondition() override {
        if (!figure) return TaskStatus::Failure;
        // Measured against the point SetRoleMoveTarget stored, with the same tolerance of 1 on the
        // ground plane as IsLastTarget.
        if (groundDistance(figure->transform().position(), variables().Get<Vector3>("m_nextTarget")) > 1.0f)
            return TaskStatus::Failure;
        // The agent is stopped only on arrival; a figure without one can still arrive.
        if (agent) agent->Stop();
        figure->m_IsArrived = false;
        return TaskStatus::Success;
    }
};

class IsRoleDead final : public BaseConditional {
public:
    TaskStatus ChechCondition() override {
        // The dead flag is consumed below, so one death gives one Success and later checks fail
        // until the flag is set again.
        if (!figure || !figure->m_IsDead) return TaskStatus::Failure;
        if (agent) agent->Stop();
        figure->m_IsDead = false;
        return TaskStatus::Success;
    }
};

class IsRoleRun final : public BaseConditional {
public:
    TaskStatus ChechCondition() override {
        // Takes its distance from RoleBehave, not from BaseEnemy as IsInShootRange does, and fails
        // when that component is absent.
        return behave && behave->GetTargetDis() > kRunDistance ? TaskStatus::Success : TaskStatus::Failure;
    }
};

class IsTimeCountEnd final : public BaseConditional {
public:
    float m_TotalCountTime = 0;
    static void Describe(TaskFields<IsTimeCountEnd>& f) {
        f.Field("m_TotalCountTime", &IsTimeCountEnd::m_TotalCountTime).Uses<float>("m_TimeCount");
    }
    void OnAwake() override {
        // This override replaces the base version, so the parts stay unbound unless it is called
        // here.
        BaseConditional::OnAwake();
        variables().Set<float>("m_TimeCount", m_TotalCountTime);
    }
    TaskStatus ChechCondition() override {
        const float deadline = variables().Get<float>("m_TimeCount");
        // The variable is an absolute time on the Now() clock. With 45 stored, the check fails at
        // 44.9 and succeeds at 45, then writes 0 so that TimeCountBegin can start the timer again.
        if (Now() < deadline) return TaskStatus::Failure;
        variables().Set<float>("m_TimeCount", 0.0f);
        return TaskStatus::Success;
    }
};

class IsTimeOver final : public BaseConditional {
public:
    static void Describe(TaskFields<IsTimeOver>& f) { f.Uses<float>("m_TimeCount"); }
    TaskStatus ChechCondition() override {
        // Looks only at the sign of the variable, not at the clock. After a Success the 2 written
        // below makes the next check fail until the variable is set back to 0 or less.
        if (variables().Get<float>("m_TimeCount") > 0) return TaskStatus::Failure;
        variables().Set<float>("m_TimeCount", 2.0f);
        return TaskStatus::Success;
    }
};

class IsCamMoveDone final : public ConditionalTask {
public:
    TaskStatus OnUpdate() override {
        // Infinite mode never waits for the camera. In other modes a missing camera manager counts
        // as finished, so the tree is not held up for good.
        if (GlobalData::Instance().m_curModeType == EN_MODETYPE::E_Infinite) return TaskStatus::Success;
        const CameraManager* cam = CameraManager::Instance();
        return !cam || cam->GetActionIsOver() ? TaskStatus::Success : TaskStatus::Failure;
    }
};

// Hides the enemy by moving it far down rather than by switching off its rendering. As an
// EnemyAction it fails before Update when there is no EnemyModel, so enemy() is not null there.
class SetRoleVisible final : public EnemyAction {
public:
    static constexpr float kLift = 1000.0f;
    bool IsShowRole = false;
    static void Describe(TaskFields<SetRoleVisible>& f) { f.Field("IsShowRole", &SetRoleVisible::IsShowRole); }
    TaskStatus Update() override {
        GameObject* model = FindSceneNode("m007_sqs");
        // Without the model, or with no MeshRenderer below it, nothing moves and the task still
        // succeeds.
        if (model && model->GetComponentInChildren<MeshRenderer>(true)) {
            Transform& t = enemy()->transform();
            // The shift is relative, so hiding and showing must be paired: from y = 2 a hide gives
            // -998 and a show brings back 2, while two hides need two shows.
            t.SetPosition(t.position() + Vector3{0, IsShowRole ? kLift : -kLift, 0});
        }
        return TaskStatus::Success;
    }
};

}  // namespace

// The task types sit in an unnamed namespace, so a new one added to this file can be registered
// only from here. The two bases are registered as well; used directly, they do nothing and
// succeed.
void RegisterFigureTasks() {
    TaskRegistry::Register<RoleBaseAction>("RoleBaseAction");
    TaskRegistry::Register<BaseConditional>("BaseConditional");
    TaskRegistry::Register<RoleActByType>("RoleActByType");
    TaskRegistry::Register<RoleInit>("RoleInit");
    TaskRegistry::Register<SetNavMeshAgent>("SetNavMeshAgent");
    TaskRegistry::Register<SetRoleMoveTarget>("SetRoleMoveTarget");
    TaskRegistry::Register<TimeCountBegin>("TimeCountBegin");
    TaskRegistry::Register<IsInShootRange>("IsInShootRange");
    TaskRegistry::Register<IsLastTarget>("IsLastTarget");
    TaskRegistry::Register<IsPlayerShoot>("IsPlayerShoot");
    TaskRegistry::Register<IsRoleArrived>("IsRoleArrived");
    TaskRegistry::Register<IsRoleDead>("IsRoleDead");
    TaskRegistry::Register<IsRoleRun>("IsRoleRun");
    TaskRegistry::Register<IsTimeCountEnd>("IsTimeCountEnd");
    TaskRegistry::Register<IsTimeOver>("IsTimeOver");
    TaskRegistry::Register<IsCamMoveDone>("IsCamMoveDone");
    TaskRegistry::Register<SetRoleVisible>("SetRoleVisible");
}

}  // namespace hl::ai
