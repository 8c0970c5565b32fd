#pragma once
// The base of the enemies' behaviour-tree tasks: the owner's EnemyModel and its parts, the tree
// variables the tasks share, and small helpers (deadlines in game time, cross-fades, claimed
// points). The owner is bound when the tree is built for it; a task on an object without an
// EnemyModel does nothing and fails.
#include <optional>
#include <string>
#include <string_view>

#include "platform/EventBus.h"
#include "platform/Vector3.h"
#include "platform/bt/Task.h"
#include "platform/bt/TaskRegistry.h"

namespace hl {

class Animator;
class EnemyModel;
class NavMeshAgent;
class EnemyAiHost;

namespace ai {

// The global list of the points every enemy has claimed.
inline constexpr const char* kClaimed = "m_allNextTarget";

class EnemyTaskCore {
public:
    EnemyModel* enemy() const { return enemy_; }
    Animator* animator() const;
    NavMeshAgent* agent() const;
    EnemyAiHost* host() const { return host_; }

    // The enemy's magazine size as a shot count.
    int magazine() const;
    // The enemyAI column as a number (0 without an enemy).
    float aiValue(std::string_view column) const;
    void crossFade(std::string_view state, float seconds) const;
    // The enemy's point: the tree's m_nextTarget and the enemy's NextTarget.
    void setNextTarget(Variables& vars, const Vector3& p) const;
    // Null when no tree declares the shared list.
    static PointList* claimed();

protected:
    void bind(GameObject& owner);

private:
    EnemyModel* enemy_ = nullptr;
    EnemyAiHost* host_ = nullptr;
};

// A deadline `seconds` from now, as the float tree variables hold it.
float DeadlineIn(double now, float seconds);

// Base should be ActionTask or ConditionalTask.
template <class Base>
class EnemyTask : public Base, public EnemyTaskCore {
public:
    void OnAwake() final {
        bind(this->gameObject());
        Created();
    }
    TaskStatus OnUpdate() final { return enemy() || !NeedsEnemy() ? Update() : TaskStatus::Failure; }

protected:
    // False for a task that only reads and writes tree variables, so a turret's tree (which has no
    // EnemyModel) can keep its states and timers with it.
    virtual bool NeedsEnemy() const { return true; }
    // After the owner is bound.
    virtual void Created() {}
    virtual TaskStatus Update() = 0;
    static TaskStatus Result(bool ok) { return ok ? TaskStatus::Success : TaskStatus::Failure; }
    Variables& vars() const { return this->variables(); }
    double now() const { return Task::Now(); }
};

using EnemyAction = EnemyTask<ActionTask>;
using EnemyCondition = EnemyTask<ConditionalTask>;

// A begin task of the timer variable Var: fails while its timer runs, else sets now + seconds().
template <class Self, FixedString Var>
class BeginTimer : public EnemyAction {
public:
    static void UsesTimer(TaskFields<Self>& f) { f.template Uses<float>(std::string(Var.view())); }
    TaskStatus Update() override {
        if (vars().template Get<float>(Var.view()) > 0) return TaskStatus::Failure;
        vars().template Set<float>(Var.view(), DeadlineIn(now(), seconds()));
        return TaskStatus::Success;
    }

protected:
    virtual float seconds() = 0;
};

// A tutorial step written in a text hook; nullopt for "-1" or anything that is not a number.
std::optional<int> GuideStep(std::string_view text);

// The time between two shots of a weapon firing `rate` shots a second. A rate of 0 (or a bad one)
// would never give the next shot; it counts as one shot a second.
float ShotInterval(float rate);

}  // namespace ai

// Every enemy task, the cover record type of the tree variables and the targeting components for
// scene files (once), and the enemy model's tree source (the cache). Safe to call again.
void RegisterEnemyAi();

}  // namespace hl
