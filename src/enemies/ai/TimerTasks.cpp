// Deadlines. A timer variable holds an absolute game time; 0 (or below) means no timer runs. A
// begin task sets its deadline only when none runs and then succeeds, else fails; an over-test
// succeeds, and resets the variable to 0, once the clock is strictly past the deadline.
#include <algorithm>

#include "enemies/ai/EnemyTask.h"
#include "enemies/ai/TaskGroups.h"
#include "enemies/model/EnemyModel.h"
#include "platform/EventBus.h"

namespace hl::ai {
namespace {

template <FixedString Var>
class IsTimeOver final : public EnemyCondition {
public:
    static void Describe(TaskFields<IsTimeOver>& f) { f.template Uses<float>(std::string(Var.view())); }
    bool NeedsEnemy() const override { return false; }
    TaskStatus Update() override {
        if (!(now() > vars().template Get<float>(Var.view()))) return TaskStatus::Failure;
        vars().template Set<float>(Var.view(), 0.0f);
        return TaskStatus::Success;
    }
};

// Succeeds `before` seconds ahead of a running deadline (named by m_times), leaving it running.
class IsAiTimeOverBefore final : public EnemyCondition {
public:
    float before = 0;
    std::string m_times;
    static void Describe(TaskFields<IsAiTimeOverBefore>& f) {
        f.Field("before", &IsAiTimeOverBefore::before).Field("m_times", &IsAiTimeOverBefore::m_times);
    }
    TaskStatus Update() override {
        const float deadline = vars().Get<float>(m_times.empty() ? "m_aiTime" : m_times);
        return Result(deadline > 0 && now() > deadline - before);
    }
};

class IsAiTimeZero final : public EnemyCondition {
public:
    static void Describe(TaskFields<IsAiTimeZero>& f) { f.Uses<float>("m_aiTime"); }
    bool NeedsEnemy() const override { return false; }
    TaskStatus Update() override { return Result(vars().Get<float>("m_aiTime") == 0.0f); }
};

// A fixed duration, or a random one between two enemyAI columns (m_lowtime .. m_uppertime).
class SetAiTimeBegin final : public BeginTimer<SetAiTimeBegin, "m_aiTime"> {
public:
    float m_aiTime = 0;
    std::string m_lowtime;
    std::string m_uppertime;
    static void Describe(TaskFields<SetAiTimeBegin>& f) {
        UsesTimer(f);
        f.Field("m_aiTime", &SetAiTimeBegin::m_aiTime)
            .Field("m_lowtime", &SetAiTimeBegin::m_lowtime)
            .Field("m_uppertime", &SetAiTimeBegin::m_uppertime);
    }

private:
    float seconds() override {
        if (m_lowtime.empty()) return m_aiTime;
        const float low = aiValue(m_lowtime);
        const float high = aiValue(m_uppertime);
        return random().Range(std::min(low, high), std::max(low, high));
    }
};

class SetAniTimeBegin final : public BeginTimer<SetAniTimeBegin, "m_aniTime"> {
public:
    float m_aniTime = 0;
    static void Describe(TaskFields<SetAniTimeBegin>& f) {
        UsesTimer(f);
        f.Field("m_aniTime", &SetAniTimeBegin::m_aniTime);
    }

private:
    float seconds() override { return m_aniTime; }
};

// The next shot of the enemy's weapon.
class SetAttackTimeBegin final : public BeginTimer<SetAttackTimeBegin, "m_aniTime"> {
public:
    static void Describe(TaskFields<SetAttackTimeBegin>& f) { UsesTimer(f); }

private:
    float seconds() override { return ShotInterval(enemy()->GetWeaponData().Weapon_fire_rate()); }
};

// The pause between bursts: gap_lowerlimit .. gap_upperlimit, kept within 1 to 30 seconds.
class SetCdTimeBegin final : public BeginTimer<SetCdTimeBegin, "m_cdTime"> {
public:
    static constexpr float kMin = 1.0f;
    static constexpr float kMax = 30.0f;
    static void Describe(TaskFields<SetCdTimeBegin>& f) { UsesTimer(f); }

private:
    float seconds() override {
        const float low = aiValue("gap_lowerlimit");
        const float high = aiValue("gap_upperlimit");
        return std::clamp(random().Range(std::min(low, high), std::max(low, high)), kMin, kMax);
    }
};

}  // namespace

void RegisterTimerTasks() {
    TaskRegistry::Register<IsTimeOver<"m_aiTime">>("IsAiTimeOver");
    TaskRegistry::Register<IsTimeOver<"m_aniTime">>("IsAniTimeOver");
    TaskRegistry::Register<IsTimeOver<"m_cdTime">>("IsCdTimeOver");
    TaskRegistry::Register<IsTimeOver<"m_sheetTime">>("IsSheetTimeOver");
    TaskRegistry::Register<IsTimeOver<"m_flyTim">>("IsFlyTimeEnd");
    TaskRegistry::Register<IsAiTimeOverBefore>("IsAiTimeOverBefore");
    TaskRegistry::Register<IsAiTimeZero>("IsAiTimeZero");
    TaskRegistry::Register<SetAiTimeBegin>("SetAiTimeBegin");
    TaskRegistry::Register<SetAniTimeBegin>("SetAniTimeBegin");
    TaskRegistry::Register<SetAttackTimeBegin>("SetAttackTimeBegin");
    TaskRegistry::Register<SetCdTimeBegin>("SetCdTimeBegin");
}

}  // namespace hl::ai
