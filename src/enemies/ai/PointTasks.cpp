// Where a soldier stands and walks: its candidate points behind the covers of its attack points,
// the points it claims, and the orders its routes are walked in.
#include "data/EventName.h"
#include "enemies/ai/EnemyTask.h"
#include "enemies/ai/TaskGroups.h"
#include "enemies/model/EnemyModel.h"
#include "enemies/targeting/EnemyTarget.h"
#include "enemies/targeting/RoutePoints.h"
#include "enemies/targeting/SceneNodes.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/tween/Tween.h"

namespace hl::ai {
namespace {

// Supplies the tree tasks that choose points for enemies and send them there. The tasks do not
// call each other but pass data through the tree's variables: an init task fills m_allTarget from
// the enemy's attack_pos, a picking task writes one of those points to m_nextTarget, and the
// movement and arrival tasks read it. An init task therefore has to run before a stepping task,
// which fails on an empty list. Soldiers also record the point they hold in a claimed list, which
// is handed to the functions that pick the next one.
constexpr float kAgentRadius = 0.1f;
// The test uses >=, so a drone exactly 0.5 away has not arrived yet, while one at 0.49 has.
constexpr float kFlyArrive = 0.5f;
// A duration, not a speed: a flight of 10 units averages 2 units per second, one of 50 units
// averages 10.
constexpr float kFlyTime = 5.0f;

// Leaves an enemy without a nav agent alone. The enemy itself is not checked here, which is why
// both OnStart callers return early when enemy() is null.
void readyAgent(const EnemyTaskCore& task) {
    if (NavMeshAgent* a = task.agent()) {
        a->SetSpeed(task.enemy()->Enemy_speed());
        a->SetRadius(kAgentRadius);
    }
}

// The init tasks call this as the last step of Update, once the points are stored.
void enableAnimator(const EnemyTaskCore& task) {
    if (Animator* a = task.animator()) a->SetEnabled(true);
}

// A soldier's points: three behind each cover of its attack points, a first pick among the first
// cover's points no one else holds.
class SetAiAllTarget final : public EnemyAction {
public:
    // IsFirstArrived takes indices 0 to 2 as the first cover's points, which fits three points per
    // cover. A different count here needs that bound changed too.
    int m_blindCount = 3;
    float m_back_distance = 1.5f;
    float m_distance = 1.5f;
    // Field pairs a name with a member of the task, and Uses names a tree variable the task works
    // with. The same strings are given to vars() below and in other tasks, so renaming a variable
    // has to cover all of them.
    static void Describe(TaskFields<SetAiAllTarget>& f) {
        f.Field("m_blindCount", &SetAiAllTarget::m_blindCount)
            .Field("m_back_distance", &SetAiAllTarget::m_back_distance)
            .Field("m_distance", &SetAiAllTarget::m_distance)
            .Uses<PointList>("m_allTarget")
            .Uses<BlindageMap>("m_allTargetDic")
            .Uses<PointList>(kClaimed)
            .Uses<Vector3>("m_nextTarget")
            .Uses<Vector3>("m_lastTarget")
            .Uses<int>("m_aiState")
            .Uses<int>("m_currentBulletCount")
            .Uses<float>("m_aiTime")
            .Uses<float>("m_cdTime")
            .Uses<float>("m_aniTime");
    }

    void OnStart() override {
        if (!enemy()) return;
        readyAgent(*this);
        // Emptying the list is what makes the next Update build the points again.
        vars().Set<PointList>("m_allTarget", {});
        vars().Set<BlindageMap>("m_allTargetDic", {});
        vars().Set<int>("m_aiState", 0);
        vars().Set<int>("m_currentBulletCount", magazine());
        vars().Set<float>("m_aiTime", 0.0f);
        vars().Set<float>("m_cdTime", 0.0f);
        vars().Set<float>("m_aniTime", 0.0f);
    }

    TaskStatus Update() override {
        // Fails before anything is built, so the list stays empty and a later run can still build
        // it from a loaded enemy.
        if (!enemy()->Loaded()) return TaskStatus::Failure;
        // Built once per start: later Updates find the list filled and only pick again from
        // points_. A list that came out empty is built again on the next run.
        if (vars().Get<PointList>("m_allTarget").empty()) build();
        // Stands in for the claimed list when there is none, so the pick then treats every point
        // as free.
        const PointList none;
        const PointList* taken = claimed();
        // Without a pick, m_nextTarget keeps its earlier value and the task still succeeds.
        if (const auto pick = PickFirstPoint(points_, taken ? *taken : none, random())) {
            setNextTarget(vars(), *pick);
            // There is no earlier point to let go of here, so the pick is passed as both the old
            // and the new one.
            if (PointList* list = claimed()) MoveClaim(*list, *pick, *pick);
        }
        enableAnimator(*this);
        return TaskStatus::Success;
    }

private:
    // Makes one entry per name in attack_pos, in the same order, then publishes the result to the
    // tree variables.
    void build() {
        std::vector<std::optional<CoverNode>> covers;
        for (const std::string& name : enemy()->attack_pos) {
            if (GameObject* node = FindRootCover(name)) {
                covers.push_back(ToCoverNode(*node));
            } else {
                LogSystem::Logger::Error("can not find " + CoverNodeName(name));
                // The empty entry keeps the later covers at their own index: with names A, B, C
                // and B missing, C stays at index 2.
                covers.push_back(std::nullopt);
            }
        }
        points_ = BuildSoldierPoints(covers, m_blindCount, m_back_distance, m_distance);
        vars().Set<PointList>("m_allTarget", points_.all);
        vars().Set<BlindageMap>("m_allTargetDic", points_.records);
        // Without a last point the variable is left as it was. IsLastPoint compares against it.
        if (points_.lastTarget) vars().Set<Vector3>("m_lastTarget", *points_.lastTarget);
    }

    // Kept because PickFirstPoint takes the whole structure, while the variables hold its parts
    // separately. After OnStart empties m_allTarget, this still holds the old points until build()
    // replaces them.
    SoldierPoints points_;
};

// Claims a point further down the line and lets go of the one held. Nothing to move to without
// points.
class AcMoveToNext final : public EnemyAction {
public:
    static void Describe(TaskFields<AcMoveToNext>& f) {
        f.Uses<PointList>("m_allTarget").Uses<PointList>(kClaimed).Uses<Vector3>("m_nextTarget");
    }
    TaskStatus Update() override {
        const PointList& all = vars().Get<PointList>("m_allTarget");
        // Read before setNextTarget overwrites it, because this is the point the soldier holds and
        // has to give up.
        const Vector3 current = vars().Get<Vector3>("m_nextTarget");
        const PointList none;
        const PointList* taken = claimed();
        const auto pick = PickNextPoint(all, current, taken ? *taken : none, random());
        // Leaves before the claim is touched, so a soldier with nowhere to go keeps the point it
        // has.
        if (!pick) return TaskStatus::Failure;
        if (PointList* list = claimed()) MoveClaim(*list, current, *pick);
        setNextTarget(vars(), *pick);
        return TaskStatus::Success;
    }
};

// Once per life: the enemy stands at one of its first cover's points.
class IsFirstArrived final : public EnemyCondition {
public:
    static void Describe(TaskFields<IsFirstArrived>& f) {
        f.Uses<PointList>("m_allTarget").Uses<Vector3>("m_nextTarget").Uses<bool>("m_firstArrive");
    }
    TaskStatus Update() override {
        // Looks up the chosen target, not the enemy's position. A target at index 2 counts as the
        // first cover's, one at index 3 does not, and a target missing from the list gives a
        // negative index and fails.
        const int index = IndexOf(vars().Get<PointList>("m_allTarget"), vars().Get<Vector3>("m_nextTarget"));
        if (index < 0 || index > 2 || vars().Get<bool>("m_firstArrive")) return TaskStatus::Failure;
        // Set only on success, so failed checks beforehand do not use up the single arrival.
        vars().Set<bool>("m_firstArrive", true);
        return TaskStatus::Success;
    }
};

// Compares the chosen point with the stored last one, not the enemy's position. KidnapPeople
// writes the same point to both variables, so the check holds right after it.
class IsLastPoint final : public EnemyCondition {
public:
    static void Describe(TaskFields<IsLastPoint>& f) { f.Uses<Vector3>("m_nextTarget").Uses<Vector3>("m_lastTarget"); }
    TaskStatus Update() override {
        return Result(vars().Get<Vector3>("m_nextTarget") == vars().Get<Vector3>("m_lastTarget"));
    }
};

// A walker's route: the cover nodes of its attack points, in order.
class PointInit final : public EnemyAction {
public:
    static void Describe(TaskFields<PointInit>& f) {
        f.Uses<int>("m_aiState").Uses<PointList>("m_allTarget").Uses<Vector3>("m_lastTarget");
    }
    void OnStart() override {
        if (!enemy()) return;
        vars().Set<int>("m_aiState", 0);
        readyAgent(*this);
        vars().Set<PointList>("m_allTarget", {});
    }
    TaskStatus Update() override {
        if (!enemy()->Loaded()) return TaskStatus::Failure;
        if (vars().Get<PointList>("m_allTarget").empty()) {
            PointList route;
            for (const std::string& name : enemy()->attack_pos) {
                const std::string node = CoverNodeName(name);
                // A missing cover is logged and left out, with no empty place as in
                // SetAiAllTarget: names A, B, C without B give two points, and C gets index 1.
                if (GameObject* cover = FindSceneNode(node))
                    route.push_back(cover->transform().position());
                else
                    LogSystem::Logger::Error(node + " is null");
            }
            // Has to come before the next line, which moves the route away and leaves nothing to
            // read the last point from.
            if (!route.empty()) vars().Set<Vector3>("m_lastTarget", route.back());
            vars().Set<PointList>("m_allTarget", std::move(route));
        }
        enableAnimator(*this);
        return TaskStatus::Success;
    }
};

// One step along the route by an index rule: SetNextPoint stops at the last point, SetFlyNextPoint
// loops. Nothing to step to without a route.
template <int (*Next)(int index, int count)>
class StepRoute final : public EnemyAction {
public:
    // The class depends on the Next parameter, so calls to member templates need the template
    // keyword here and in Update.
    static void Describe(TaskFields<StepRoute>& f) {
        f.template Uses<PointList>("m_allTarget").template Uses<Vector3>("m_nextTarget");
    }
    TaskStatus Update() override {
        const PointList& all = vars().template Get<PointList>("m_allTarget");
        if (all.empty()) return TaskStatus::Failure;
        // The index is negative when m_nextTarget is not on the route, so Next has to accept that
        // as well as 0 to count - 1. Its result is used unchecked and must be a valid index.
        const int next = Next(IndexOf(all, vars().template Get<Vector3>("m_nextTarget")), static_cast<int>(all.size()));
        setNextTarget(vars(), all[static_cast<std::size_t>(next)]);
        return TaskStatus::Success;
    }
};

// Picks among a filtered part of the points by a configurable rule. NextPointDir is a tree
// variable, so the walking direction lasts from one run to the next.
class SetNextPointByType final : public EnemyAction {
public:
    PointContainerType m_PointContainerType = PointContainerType::T_All;
    PointType m_nextPointType = PointType::T_OrderUp;
    static void Describe(TaskFields<SetNextPointByType>& f) {
        f.Field("m_PointContainerType", &SetNextPointByType::m_PointContainerType)
            .Field("m_nextPointType", &SetNextPointByType::m_nextPointType)
            .Uses<int>("NextPointDir")
            .Uses<PointList>("m_allTarget")
            .Uses<Vector3>("m_nextTarget");
    }
    TaskStatus Update() override {
        // The filter can leave nothing even when m_allTarget has points, so the check below is
        // made on the filtered list. The indices that follow refer to that list too.
        const PointList points = FilterPoints(vars().Get<PointList>("m_allTarget"), m_PointContainerType);
        if (points.empty()) return TaskStatus::Failure;
        int dir = vars().Get<int>("NextPointDir");
        const int index = IndexOf(points, vars().Get<Vector3>("m_nextTarget"));
        const int next = NextIndexByType(m_nextPointType, index, static_cast<int>(points.size()), dir, random());
        // Stored back after the call, so a direction changed by the index rule holds for the next
        // step.
        vars().Set<int>("NextPointDir", dir);
        // Limits the upper end only: with four points, an index of 4 becomes 3. NextIndexByType
        // has to return 0 or more.
        setNextTarget(vars(), points[static_cast<std::size_t>(std::min(next, static_cast<int>(points.size()) - 1))]);
        return TaskStatus::Success;
    }
};

// Only T_Move is tested for, so any other value is handled as a jump.
enum class MoveType : int { T_Flash = 0, T_Move = 1 };

// Jumps to m_nextTarget (the agent takes it as its place) or walks there.
class MoveToPointByType final : public EnemyAction {
public:
    MoveType m_moveType = MoveType::T_Flash;
    static void Describe(TaskFields<MoveToPointByType>& f) {
        f.Field("m_moveType", &MoveToPointByType::m_moveType).Uses<Vector3>("m_nextTarget");
    }
    TaskStatus Update() override {
        const Vector3 point = vars().Get<Vector3>("m_nextTarget");
        NavMeshAgent* a = agent();
        if (m_moveType == MoveType::T_Move) {
            if (a) {
                a->SetSpeed(enemy()->Enemy_speed());
                // A jump leaves the agent switched off, so walking has to switch it on before
                // giving it a destination.
                a->SetEnabled(true);
                a->SetDestination(point);
            }
            // Success means the walk was ordered, not that the enemy has arrived.
            return TaskStatus::Success;
        }
        // The transform moves first, so the agent wakes up at the new place. Its destination is
        // that same point, which leaves it nothing to walk, and it is switched off again
        // afterwards.
        enemy()->transform().SetPosition(point);
        if (a) {
            a->SetEnabled(true);
            a->SetDestination(point);
            a->SetEnabled(false);
        }
        return TaskStatus::Success;
    }
};

// A drone's fly-in: points behind the covers of its attack points, starting at the last.
class FlyPointInit final : public EnemyAction {
public:
    float m_back_distance = 1.5f;
    static void Describe(TaskFields<FlyPointInit>& f) {
        f.Field("m_back_distance", &FlyPointInit::m_back_distance)
            .Uses<PointList>("m_allTarget")
            .Uses<Vector3>("m_nextTarget")
            .Uses<int>("m_currentBulletCount")
            .Uses<int>("m_aiState");
    }
    void OnStart() override {
        if (!enemy()) return;
        vars().Set<PointList>("m_allTarget", {});
        vars().Set<int>("m_currentBulletCount", magazine());
        vars().Set<int>("m_aiState", 0);
    }
    TaskStatus Update() override {
        if (vars().Get<PointList>("m_allTarget").empty()) {
            PointList route;
            // Keeps the order of attack_pos. A cover that is not found is left out without a log
            // entry.
            for (const std::string& name : enemy()->attack_pos)
                if (GameObject* cover = FindSceneNode(CoverNodeName(name)))
                    route.push_back(BehindCover(ToCoverNode(*cover), m_back_distance));
            // Gives the first flight its goal and SetFlyNextPoint an index to step from. It has to
            // be read before the route is moved away below.
            if (!route.empty()) vars().Set<Vector3>("m_nextTarget", route.back());
            vars().Set<PointList>("m_allTarget", std::move(route));
        }
        enableAnimator(*this);
        return TaskStatus::Success;
    }
};

// Starts the flight and succeeds at once, so the tree learns of the arrival from IsFlyAiArrived.
// The tween moves the transform directly, without the nav agent.
class FlyMoveToPoint final : public EnemyAction {
public:
    static void Describe(TaskFields<FlyMoveToPoint>& f) { f.Uses<Vector3>("m_nextTarget"); }
    TaskStatus Update() override {
        Transform& self = enemy()->transform();
        Tweens::Move(self, vars().Get<Vector3>("m_nextTarget"), kFlyTime).SetEase(Ease::InOutQuart).SetTarget(&self);
        return TaskStatus::Success;
    }
};

class IsFlyAiArrived final : public EnemyCondition {
public:
    static void Describe(TaskFields<IsFlyAiArrived>& f) { f.Uses<Vector3>("m_nextTarget"); }
    TaskStatus Update() override {
        if (Vector3::Distance(enemy()->transform().position(), vars().Get<Vector3>("m_nextTarget")) >= kFlyArrive)
            return TaskStatus::Failure;
        // The guide event goes out only when GuideStep gives a step for m_arrived. The arrival
        // counts either way.
        if (const auto step = GuideStep(enemy()->m_arrived)) EventBus::Global().send<ev::GUIDE_START>(*step);
        return TaskStatus::Success;
    }
};

// Where a grenade or rocket goes: a part of the target (its first body marker unless set).
class SetAiRpgTarget final : public EnemyAction {
public:
    int m_head = TargetPart::kBody;
    static void Describe(TaskFields<SetAiRpgTarget>& f) {
        f.Field("m_head", &SetAiRpgTarget::m_head).Uses<Vector3>("m_rpg_target");
    }
    TaskStatus Update() override {
        GameObject* target = GetEnemyTarget(m_head);
        // A failed lookup leaves the previous m_rpg_target in place.
        if (!target) return TaskStatus::Failure;
        // Stores the position of this moment, so a target that moves afterwards is not followed
        // until the task runs again.
        vars().Set<Vector3>("m_rpg_target", target->transform().position());
        return TaskStatus::Success;
    }
};

}  // namespace

// The string is the key a task is registered under. StepRoute appears twice, as SetNextPoint and
// SetFlyNextPoint, which differ only in their index rule.
void RegisterPointTasks() {
    TaskRegistry::Register<SetAiAllTarget>("SetAiAllTarget");
    TaskRegistry::Register<AcMoveToNext>("AcMoveToNext");
    TaskRegistry::Register<IsFirstArrived>("IsFirstArrived");
    TaskRegistry::Register<IsLastPoint>("IsLastPoint");
    TaskRegistry::Register<PointInit>("PointInit");
    TaskRegistry::Register<StepRoute<NextOrderedIndex>>("SetNextPoint");
    TaskRegistry::Register<SetNextPointByType>("SetNextPointByType");
    TaskRegistry::Register<MoveToPointByType>("MoveToPointByType");
    TaskRegistry::Register<FlyPointInit>("FlyPointInit");
    TaskRegistry::Register<StepRoute<NextFlyIndex>>("SetFlyNextPoint");
    TaskRegistry::Register<FlyMoveToPoint>("FlyMoveToPoint");
    TaskRegistry::Register<IsFlyAiArrived>("IsFlyAiArrived");
    TaskRegistry::Register<SetAiRpgTarget>("SetAiRpgTarget");
}

}  // namespace hl::ai
