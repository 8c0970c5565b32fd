// The tree's state number and the random draw of a state.
#include "enemies/ai/EnemyTask.h"
#include "enemies/ai/TaskGroups.h"

namespace hl::ai {
namespace {

// Every change of state, even to the same one, restarts the state's timers and draw.
class SetAiState final : public EnemyAction {
public:
    int m_status = 0;
    static void Describe(TaskFields<SetAiState>& f) {
        f.Field("m_status", &SetAiState::m_status)
            .Uses<int>("m_aiState")
            .Uses<float>("m_aiTime")
            .Uses<float>("m_aiRandom")
            .Uses<float>("m_aniTime");
    }
    // Only tree variables are touched, so the task has no use for an enemy.
    bool NeedsEnemy() const override { return false; }
    TaskStatus Update() override {
        vars().Set<float>("m_aiTime", 0.0f);
        // Back to "not drawn", which makes the next SetAiRandom draw a new value for this state.
        vars().Set<float>("m_aiRandom", 0.0f);
        vars().Set<float>("m_aniTime", 0.0f);
        vars().Set<int>("m_aiState", m_status);
        return TaskStatus::Success;
    }
};

// The reading side of m_aiState, whether SetAiState, SetStateBySkillID or SetAiRevertState wrote
// it.
class IsAiState final : public EnemyCondition {
public:
    int m_status = 0;
    static void Describe(TaskFields<IsAiState>& f) { f.Field("m_status", &IsAiState::m_status).Uses<int>("m_aiState"); }
    bool NeedsEnemy() const override { return false; }
    TaskStatus Update() override { return Result(vars().Get<int>("m_aiState") == m_status); }
};

// Back to the state a hit interrupted.
class SetAiRevertState final : public EnemyAction {
public:
    static void Describe(TaskFields<SetAiRevertState>& f) { f.Uses<int>("m_aiState").Uses<int>("m_lastAiState"); }
    TaskStatus Update() override {
        // Timers and draw are not reset as they are in SetAiState, so the state goes on with the
        // values they hold now. m_lastAiState is only read and keeps its value.
        vars().Set<int>("m_aiState", vars().Get<int>("m_lastAiState"));
        return TaskStatus::Success;
    }
};

// Draws once per state: a value in [0, 1), 0 standing for "not drawn yet".
class SetAiRandom final : public EnemyAction {
public:
    static void Describe(TaskFields<SetAiRandom>& f) { f.Uses<float>("m_aiRandom"); }
    TaskStatus Update() override {
        // Keeps the first draw however often the task runs within a state, so that IsAiRandom
        // gives a steady answer.
        if (vars().Get<float>("m_aiRandom") != 0.0f) return TaskStatus::Success;
        // Starting at 1 makes the loop draw at least once, and a draw of exactly 1 is thrown away
        // so that a probability of 1 beats every stored value. A draw of exactly 0 is stored but
        // reads as not drawn, so the next run draws again.
        float r = 1.0f;
        while (r >= 1.0f) r = random().Value();
        vars().Set<float>("m_aiRandom", r);
        return TaskStatus::Success;
    }
};

// A probability column of the enemy's enemyAI row: the branch happens with that probability once
// per state.
class IsAiRandom final : public EnemyCondition {
public:
    // The name of the enemyAI column; the tree variable of the same name holds the draw.
    std::string m_aiRandom;
    static void Describe(TaskFields<IsAiRandom>& f) {
        f.Field("m_aiRandom", &IsAiRandom::m_aiRandom).Uses<float>("m_aiRandom");
    }
    // With 0.3 in the column a draw of 0.25 succeeds and one of 0.3 fails; a column of 0 never
    // succeeds. SetAiRandom has to run first, since an undrawn 0 lets any positive column pass.
    // Checks in one state share the draw: at 0.4, a column of 0.6 succeeds and one of 0.3 fails.
    TaskStatus Update() override { return Result(aiValue(m_aiRandom) > vars().Get<float>("m_aiRandom")); }
};

// Writes m_ActType, a second number kept apart from m_aiState; changing it resets no timer or
// draw.
class SetActState final : public EnemyAction {
public:
    int m_ActStatus = 0;
    static void Describe(TaskFields<SetActState>& f) {
        f.Field("m_ActStatus", &SetActState::m_ActStatus).Uses<int>("m_ActType");
    }
    TaskStatus Update() override {
        vars().Set<int>("m_ActType", m_ActStatus);
        return TaskStatus::Success;
    }
};

// Compares the number that SetActState stored, leaving m_aiState out of it.
class IsActStete final : public EnemyCondition {
public:
    int m_ActStatus = 0;
    static void Describe(TaskFields<IsActStete>& f) {
        f.Field("m_ActStatus", &IsActStete::m_ActStatus).Uses<int>("m_ActType");
    }
    TaskStatus Update() override { return Result(vars().Get<int>("m_ActType") == m_ActStatus); }
};

// The melee blow, 1 or 2.
class SetAttactIndex final : public EnemyAction {
public:
    static void Describe(TaskFields<SetAttactIndex>& f) { f.Uses<int>("m_attactId"); }
    TaskStatus Update() override {
        // The upper bound is exclusive, so 3 is never drawn. Each run draws anew, without the
        // once-per-state guard of SetAiRandom.
        vars().Set<int>("m_attactId", random().Range(1, 3));
        return TaskStatus::Success;
    }
};

// Picks the branch for the blow drawn by SetAttactIndex. The default m_index of 0 matches neither
// blow, so it has to be set to 1 or 2.
class IsAttactIndex final : public EnemyCondition {
public:
    int m_index = 0;
    static void Describe(TaskFields<IsAttactIndex>& f) {
        f.Field("m_index", &IsAttactIndex::m_index).Uses<int>("m_attactId");
    }
    TaskStatus Update() override { return Result(vars().Get<int>("m_attactId") == m_index); }
};

}  // namespace

void RegisterStateTasks() {
    TaskRegistry::Register<SetAiState>("SetAiState");
    TaskRegistry::Register<IsAiState>("IsAiState");
    TaskRegistry::Register<SetAiRevertState>("SetAiRevertState");
    TaskRegistry::Register<SetAiRandom>("SetAiRandom");
    TaskRegistry::Register<IsAiRandom>("IsAiRandom");
    TaskRegistry::Register<SetActState>("SetActState");
    TaskRegistry::Register<IsActStete>("IsActStete");
    TaskRegistry::Register<SetAttactIndex>("SetAttactIndex");
    TaskRegistry::Register<IsAttactIndex>("IsAttactIndex");
}

}  // namespace hl::ai
