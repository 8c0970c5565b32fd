// Walking to the point the enemy claimed (m_nextTarget) and arriving there.
#include "data/EventName.h"
#include "enemies/ai/EnemyTask.h"
#include "enemies/ai/TaskGroups.h"
#include "enemies/model/EnemyModel.h"
#include "platform/nav/NavMeshAgent.h"

namespace hl::ai {
namespace {

constexpr float kArriveDistance = 0.5f;

// The agent walks to m_nextTarget at `speed`.
bool walk(const EnemyTaskCore& task, Variables& vars, float speed) {
    NavMeshAgent* agent = task.agent();
    if (!agent) return false;
    agent->SetSpeed(speed);
    // AcStop leaves the agent disabled, so it is enabled again before it is given the destination.
    agent->SetEnabled(true);
    agent->SetDestination(vars.Get<Vector3>("m_nextTarget"));
    return true;
}

bool arrived(const EnemyTaskCore& task) {
    // A disabled agent never counts as arrived, nor does one whose path is partial or still being
    // computed, since the remaining distance says nothing final yet. The limit is inclusive: 0.5
    // left is arrival, 0.6 is not.
    const NavMeshAgent* agent = task.agent();
    return agent && agent->enabled() && agent->pathStatus() == NavMeshPathStatus::PathComplete &&
           !agent->pathPending() && agent->remainingDistance() <= kArriveDistance;
}

// MoveToPoint and ZombieAcMove.
class MoveToPoint final : public EnemyAction {
public:
    static void Describe(TaskFields<MoveToPoint>& f) { f.Uses<Vector3>("m_nextTarget"); }
    TaskStatus Update() override {
        // The result of walk() is dropped: without an agent the task still succeeds and the enemy
        // stays where it is.
        walk(*this, vars(), enemy()->Enemy_speed());
        return TaskStatus::Success;
    }
};

class AcMove final : public EnemyAction {
public:
    static void Describe(TaskFields<AcMove>& f) { f.Uses<Vector3>("m_nextTarget"); }
    TaskStatus Update() override {
        walk(*this, vars(), enemy()->Enemy_speed());
        crossFade("Base Layer.Run", 0.1f);
        // Legs and upper body are separate fades; this one puts the DownMask layer into its Empty0
        // state while the base layer runs.
        crossFade("DownMask.Empty0", 0.1f);
        return TaskStatus::Success;
    }
};

// The machine gunner walks with his gun at a quarter of his speed.
class AcPlayMachiWalk final : public EnemyAction {
public:
    static void Describe(TaskFields<AcPlayMachiWalk>& f) { f.Uses<Vector3>("m_nextTarget"); }
    TaskStatus Update() override {
        // An Enemy_speed of 4 walks at 1. The agent keeps this speed until another task sets it.
        walk(*this, vars(), enemy()->Enemy_speed() * 0.25f);
        crossFade("Base Layer.Walk", 0.5f);
        return TaskStatus::Success;
    }
};

class AcStop final : public EnemyAction {
public:
    TaskStatus Update() override {
        if (NavMeshAgent* a = agent()) a->SetEnabled(false);
        return TaskStatus::Success;
    }
};

class AcMoveSpeed final : public EnemyAction {
public:
    float AgentSpeed = 0;
    static void Describe(TaskFields<AcMoveSpeed>& f) { f.Field("AgentSpeed", &AcMoveSpeed::AgentSpeed); }
    TaskStatus Update() override {
        NavMeshAgent* a = agent();
        // 0 means "leave the speed alone". The value holds only until the next walk, which sets
        // the speed from Enemy_speed again.
        if (a && AgentSpeed != 0.0f && a->speed() != AgentSpeed) a->SetSpeed(AgentSpeed);
        return TaskStatus::Success;
    }
};

class IsArriveDestination final : public EnemyCondition {
public:
    TaskStatus Update() override { return Result(arrived(*this)); }
};

// On arrival also the tutorial's arrival step, and a civilian's arrival for the guard mode.
class IsAiArrived final : public EnemyCondition {
public:
    TaskStatus Update() override {
        // Nothing here remembers an earlier arrival, so each update that finds the enemy arrived
        // sends the events again; the tree decides how often this is asked.
        if (!arrived(*this)) return TaskStatus::Failure;
        if (const auto step = GuideStep(enemy()->m_arrived)) EventBus::Global().send<ev::GUIDE_START>(*step);
        if (enemy()->enemy_type == static_cast<int>(E_ENEMY_TYPE::PEOPLE)) EventBus::Global().send<ev::PEOPLE_ARRIVED>();
        return TaskStatus::Success;
    }
};

}  // namespace

void RegisterMoveTasks() {
    TaskRegistry::Register<MoveToPoint>("MoveToPoint");
    // Both names run the same class, so a change to MoveToPoint also changes the zombies' move.
    TaskRegistry::Register<MoveToPoint>("ZombieAcMove");
    TaskRegistry::Register<AcMove>("AcMove");
    TaskRegistry::Register<AcPlayMachiWalk>("AcPlayMachiWalk");
    TaskRegistry::Register<AcStop>("AcStop");
    TaskRegistry::Register<AcMoveSpeed>("AcMoveSpeed");
    TaskRegistry::Register<IsArriveDestination>("IsArriveDestination");
    TaskRegistry::Register<IsAiArrived>("IsAiArrived");
}

}  // namespace hl::ai
