// Boss skills: the skill ids of the enemy's enemyAI row, their cool-downs, the skill in use and
// what its boss_skill row says (type, durations, reach), and the jump between two points.
#include <charconv>

#include "enemies/ai/EnemyTask.h"
#include "enemies/ai/TaskGroups.h"
#include "enemies/boss/BossLog.h"
#include "enemies/model/EnemyModel.h"
#include "enemies/targeting/EnemyTarget.h"
#include "platform/EventBus.h"
#include "platform/anim/Animator.h"
#include "platform/tween/Tween.h"

namespace hl::ai {
namespace {

// The id is read from the variable at each call, so a task that uses this follows whichever skill
// was stored there last.
float skillValue(const Variables& vars, std::string_view var, std::string_view column) {
    return EnemyModel::GetSkillFloatValue(vars.Get<std::string>(var), column);
}

// The whole text has to parse as a number above zero: "12" passes, while an empty text, "0", "-3"
// and "12a" do not. The check on end is what turns "12a" away, since from_chars alone would stop
// after the 12 and report no error.
bool positiveNumber(std::string_view text) {
    float v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() && v > 0;
}

// The skills of columns "skill_1" .. "skill_<m_skillNum>" that name one.
class SetSkillId final : public EnemyAction {
public:
    // Number of the last column tried. At 0 no column is read and an empty list is stored, on
    // which SetAllSkillCdBegin fails.
    int m_skillNum = 0;
    static void Describe(TaskFields<SetSkillId>& f) { f.Field("m_skillNum", &SetSkillId::m_skillNum).Uses<TextList>("m_lskillIds"); }
    TaskStatus Update() override {
        TextList ids;
        for (int n = 1; n <= m_skillNum; ++n) {
            const std::string id = enemy()->GetAiStrValue("skill_" + std::to_string(n));
            // A column without a usable id is skipped and does not end the search: "101", "0",
            // "103" give the list 101, 103.
            if (positiveNumber(id)) ids.push_back(id);
        }
        // The list is replaced whole, even by an empty one, so running the task again does not
        // pile up ids.
        vars().Set<TextList>("m_lskillIds", std::move(ids));
        return TaskStatus::Success;
    }
};

// Every skill starts cooling down for its m_param column.
class SetAllSkillCdBegin final : public EnemyAction {
public:
    std::string m_param;
    static void Describe(TaskFields<SetAllSkillCdBegin>& f) {
        f.Field("m_param", &SetAllSkillCdBegin::m_param).Uses<TextList>("m_lskillIds").Uses<TextFloatMap>("m_skillCdTime");
    }
    TaskStatus Update() override {
        const TextList& ids = vars().Get<TextList>("m_lskillIds");
        // SetSkillId has to fill the list first. Failing here leaves the deadlines of an earlier
        // run untouched.
        if (ids.empty()) return TaskStatus::Failure;
        // Starting from an empty map drops the deadlines of skills that are no longer in the list.
        // The ids go in by list order, which gives the lower numbered columns precedence in
        // SetCurSkillId.
        TextFloatMap deadlines;
        for (const std::string& id : ids) deadlines.Set(id, DeadlineIn(now(), EnemyModel::GetSkillFloatValue(id, m_param)));
        vars().Set<TextFloatMap>("m_skillCdTime", std::move(deadlines));
        return TaskStatus::Success;
    }
};

// The first skill, in the order they were entered, whose cool-down is over.
class SetCurSkillId final : public EnemyAction {
public:
    static void Describe(TaskFields<SetCurSkillId>& f) { f.Uses<TextFloatMap>("m_skillCdTime").Uses<std::string>("m_curSkillId"); }
    TaskStatus Update() override {
        // The comparison is strict: a deadline of 15 still blocks the skill at time 15 and frees
        // it just after. With deadlines 20, 12 and 11 at time 15 the second skill is taken,
        // although the third has been ready for longer. A deadline of 0, as IsSkillCdTimeOver
        // leaves it, counts as over once the clock is above 0.
        for (const auto& [id, deadline] : vars().Get<TextFloatMap>("m_skillCdTime"))
            if (now() > deadline) {
                // The deadline itself is not changed, so the same skill is picked again until
                // SetCurSkillCdBegin restarts it. When no skill is ready, m_curSkillId keeps its
                // former value.
                vars().Set<std::string>("m_curSkillId", id);
                return TaskStatus::Success;
            }
        return TaskStatus::Failure;
    }
};

// Puts the skill in m_curSkillId back into cool-down after its use, so that SetCurSkillId passes
// it over and other skills get their turn.
class SetCurSkillCdBegin final : public EnemyAction {
public:
    std::string m_param;
    static void Describe(TaskFields<SetCurSkillCdBegin>& f) {
        f.Field("m_param", &SetCurSkillCdBegin::m_param).Uses<TextFloatMap>("m_skillCdTime").Uses<std::string>("m_curSkillId");
    }
    TaskStatus Update() override {
        TextFloatMap* deadlines = vars().Find<TextFloatMap>("m_skillCdTime");
        const std::string id = vars().Get<std::string>("m_curSkillId");
        // The deadline is changed in place through this pointer, and only for a skill that already
        // has an entry. A missing map or an unknown id fails without adding one.
        float* deadline = deadlines ? deadlines->Find(id) : nullptr;
        if (!deadline) return TaskStatus::Failure;
        *deadline = DeadlineIn(now(), EnemyModel::GetSkillFloatValue(id, m_param));
        return TaskStatus::Success;
    }
};

// Enters a skill's cool-down, or restarts it once over (at 0 or below).
class SetSkillCdBegain final : public EnemyCondition {
public:
    // The skill is fixed on the task itself; m_curSkillId plays no part here.
    std::string m_skillId;
    std::string m_param;
    static void Describe(TaskFields<SetSkillCdBegain>& f) {
        f.Field("m_skillId", &SetSkillCdBegain::m_skillId).Field("m_param", &SetSkillCdBegain::m_param).Uses<TextFloatMap>("m_skillCdTime");
    }
    TaskStatus Update() override {
        if (TextFloatMap* deadlines = vars().Find<TextFloatMap>("m_skillCdTime")) {
            const float* deadline = deadlines->Find(m_skillId);
            // A missing entry means the skill has never cooled down, and 0 means IsSkillCdTimeOver
            // has seen the last cool-down end. A deadline above 0 is left alone even when it has
            // passed, so running this repeatedly never pushes the end further away.
            if (!deadline || *deadline <= 0)
                deadlines->Set(m_skillId, DeadlineIn(now(), EnemyModel::GetSkillFloatValue(m_skillId, m_param)));
        }
        // Success comes in every case, even without a map, so this condition never blocks the
        // branch it stands in.
        return TaskStatus::Success;
    }
};

// Tests one skill's cool-down and marks a finished one with 0, the value from which
// SetSkillCdBegain starts the next. Until that happens the 0 still counts as over, so further
// checks succeed as well.
class IsSkillCdTimeOver final : public EnemyCondition {
public:
    std::string m_skillId;
    static void Describe(TaskFields<IsSkillCdTimeOver>& f) {
        f.Field("m_skillId", &IsSkillCdTimeOver::m_skillId).Uses<TextFloatMap>("m_skillCdTime");
    }
    TaskStatus Update() override {
        TextFloatMap* deadlines = vars().Find<TextFloatMap>("m_skillCdTime");
        float* deadline = deadlines ? deadlines->Find(m_skillId) : nullptr;
        // A skill without an entry counts as not ready, so SetSkillCdBegain or SetAllSkillCdBegin
        // must have entered it before this can succeed.
        if (!deadline || !(now() > *deadline)) return TaskStatus::Failure;
        *deadline = 0;
        return TaskStatus::Success;
    }
};

// Turns the chosen skill into the tree's state: the skill's type is used directly as the state
// number that IsAiState compares. Unlike SetAiState, this leaves the state's timers and random
// draw as they are.
class SetStateBySkillID final : public EnemyAction {
public:
    static void Describe(TaskFields<SetStateBySkillID>& f) { f.Uses<std::string>("m_curSkillId").Uses<int>("m_aiState"); }
    TaskStatus Update() override {
        vars().Set<int>("m_aiState", static_cast<int>(skillValue(vars(), "m_curSkillId", "skill_type")));
        if (enemy()->IsBoss())
            BossLog::Instance().SkillUsed(enemy()->enemy_ID, enemy()->enemy_type, vars().Get<std::string>("m_curSkillId"));
        return TaskStatus::Success;
    }
};

// Branches on the type of the skill in use without changing any variable. The column is cut to a
// whole number first, so 4.7 would count as type 4.
class IsCurSkillIdType final : public EnemyCondition {
public:
    int m_skillType = 0;
    static void Describe(TaskFields<IsCurSkillIdType>& f) {
        f.Field("m_skillType", &IsCurSkillIdType::m_skillType).Uses<std::string>("m_curSkillId");
    }
    TaskStatus Update() override {
        return Result(static_cast<int>(skillValue(vars(), "m_curSkillId", "skill_type")) == m_skillType);
    }
};

// Compares two variables' worth of data, the type of the skill in m_skillStr and the number in
// m_skillType. Both stay floats, so 4.7 does not match 4 here, unlike in IsCurSkillIdType.
class CheckSkillID final : public EnemyCondition {
public:
    static void Describe(TaskFields<CheckSkillID>& f) { f.Uses<std::string>("m_skillStr").Uses<float>("m_skillType"); }
    TaskStatus Update() override {
        return Result(skillValue(vars(), "m_skillStr", "skill_type") == vars().Get<float>("m_skillType"));
    }
};

// Copies one column of a skill into m_targetParam. Here m_skillId is a tree variable, while in
// SetAxeTimeBegin it is a field of the task.
class GetSkillParam final : public EnemyAction {
public:
    std::string m_param;
    static void Describe(TaskFields<GetSkillParam>& f) {
        f.Field("m_param", &GetSkillParam::m_param).Uses<std::string>("m_skillId").Uses<float>("m_targetParam");
    }
    TaskStatus Update() override {
        vars().Set<float>("m_targetParam", skillValue(vars(), "m_skillId", m_param));
        return TaskStatus::Success;
    }
};

enum class SheetName : int { None = 0, EnemyAI = 1, Skill = 2, Max = 3 };

// A number from the enemy's enemyAI row, or from the boss_skill row of a skill it names.
class GetValueFromSheet final : public EnemyAction {
public:
    // None and Max select no sheet: m_sharedValue then keeps its old value and the task still
    // succeeds.
    SheetName m_sheetName = SheetName::None;
    // For EnemyAI this is the column to read, and m_param2 is not used. For Skill it is the
    // enemyAI column that holds a skill id, and m_param2 is the column of that skill: "skill_2"
    // and "param_3" first fetch the id in skill_2, then param_3 of its row.
    std::string m_param1;
    std::string m_param2;
    static void Describe(TaskFields<GetValueFromSheet>& f) {
        f.Field("m_sheetName", &GetValueFromSheet::m_sheetName)
            .Field("m_param1", &GetValueFromSheet::m_param1)
            .Field("m_param2", &GetValueFromSheet::m_param2)
            .Uses<float>("m_sharedValue");
    }
    TaskStatus Update() override {
        if (m_sheetName == SheetName::EnemyAI)
            vars().Set<float>("m_sharedValue", aiValue(m_param1));
        else if (m_sheetName == SheetName::Skill)
            vars().Set<float>("m_sharedValue", EnemyModel::GetSkillFloatValue(enemy()->GetAiStrValue(m_param1), m_param2));
        return TaskStatus::Success;
    }
};

// A skill timer from a column of the skill in use.
template <FixedString Var>
class SkillTimerBegin final : public BeginTimer<SkillTimerBegin<Var>, Var> {
public:
    std::string m_param;
    static void Describe(TaskFields<SkillTimerBegin>& f) {
        SkillTimerBegin::UsesTimer(f);
        f.Field("m_param", &SkillTimerBegin::m_param).template Uses<std::string>("m_curSkillId");
    }

private:
    // The this-> is required because vars() comes from a base class that depends on Var.
    float seconds() override { return skillValue(this->vars(), "m_curSkillId", m_param); }
};

// The axe arrives after its flight to the target part at the skill's speed. A skill without a
// speed would never arrive; its axe lands at once.
class SetAxeTimeBegin final : public EnemyAction {
public:
    int m_head = TargetPart::kHead;
    std::string m_skillId;
    std::string m_param;
    static void Describe(TaskFields<SetAxeTimeBegin>& f) {
        f.Field("m_head", &SetAxeTimeBegin::m_head)
            .Field("m_skillId", &SetAxeTimeBegin::m_skillId)
            .Field("m_param", &SetAxeTimeBegin::m_param)
            .Uses<float>("m_axeTime");
    }
    TaskStatus Update() override {
        // A value above 0 means an axe is already on its way, so a second throw is refused until
        // SetAxeEnd has put the timer back to 0.
        if (vars().Get<float>("m_axeTime") > 0) return TaskStatus::Failure;
        GameObject* target = GetEnemyTarget(m_head);
        if (!target) return TaskStatus::Failure;
        const float speed = EnemyModel::GetSkillFloatValue(m_skillId, m_param);
        // Measured once, from the enemy's own position; a target that moves afterwards does not
        // change the arrival time.
        const float distance = Vector3::Distance(enemy()->transform().position(), target->transform().position());
        // A distance of 12 at speed 8 gives a flight of 1.5 seconds. The test on speed also keeps
        // the division away from zero.
        vars().Set<float>("m_axeTime", DeadlineIn(now(), speed > 0 ? distance / speed : 0.0f));
        return TaskStatus::Success;
    }
};

// Closes the flight that SetAxeTimeBegin opened, failing until the arrival time has passed. A
// timer at 0 passes the test too once the clock is above 0, so success does not prove that an axe
// was in flight.
class SetAxeEnd final : public EnemyAction {
public:
    static void Describe(TaskFields<SetAxeEnd>& f) { f.Uses<float>("m_axeTime").Uses<Vector3>("m_target"); }
    TaskStatus Update() override {
        if (!(now() > vars().Get<float>("m_axeTime"))) return TaskStatus::Failure;
        vars().Set<float>("m_axeTime", 0.0f);
        vars().Set<Vector3>("m_target", Vector3::zero());
        return TaskStatus::Success;
    }
};

// A jump over a raised mid point to m_to (or back to m_from), lasting the skill's param_3.
class JumpToTarget final : public EnemyAction {
public:
    bool m_bToTar = false;
    // A share of the jump's length, not a height: 0.3 on a jump of 10 raises the mid point by 3.
    float m_high = 0;
    static void Describe(TaskFields<JumpToTarget>& f) {
        f.Field("m_bToTar", &JumpToTarget::m_bToTar)
            .Field("m_high", &JumpToTarget::m_high)
            .Uses<Vector3>("m_from")
            .Uses<Vector3>("m_to")
            .Uses<std::string>("m_curSkillId");
    }
    TaskStatus Update() override {
        Transform& self = enemy()->transform();
        // The jump begins wherever the enemy stands now, also on the way back to m_from.
        const Vector3 start = self.position();
        const Vector3 end = vars().Get<Vector3>(m_bToTar ? "m_to" : "m_from");
        const float seconds = skillValue(vars(), "m_curSkillId", "param_3");
        // The rise is counted from the start's height, not from the middle of both heights. From
        // (0, 0, 0) to (6, 0, 8) with m_high 0.5 the distance is 10 and the mid point (3, 5, 4).
        const Vector3 mid{(start.x + end.x) / 2, start.y + Vector3::Distance(start, end) * m_high, (start.z + end.z) / 2};
        Animator* a = animator();
        // The check keeps a jump animation that is already playing from being started over.
        // Without an animator the enemy still moves.
        if (a && !a->GetCurrentState(0).IsName("Base Layer.jump2")) a->CrossFade("Base Layer.jump2", 0.1f);
        // Success is returned as soon as the path is started, so the tree has to wait out the
        // param_3 seconds by other means.
        Tweens::Path(self, {start, mid, end}, seconds, PathType::Linear).SetTarget(&self);
        return TaskStatus::Success;
    }
};

}  // namespace

// The strings are the keys the tasks are registered under and are independent of the class names,
// so renaming a class must not alter its string.
void RegisterSkillTasks() {
    TaskRegistry::Register<SetSkillId>("SetSkillId");
    TaskRegistry::Register<SetAllSkillCdBegin>("SetAllSkillCdBegin");
    TaskRegistry::Register<SetCurSkillId>("SetCurSkillId");
    TaskRegistry::Register<SetCurSkillCdBegin>("SetCurSkillCdBegin");
    TaskRegistry::Register<SetSkillCdBegain>("SetSkillCdBegain");
    TaskRegistry::Register<IsSkillCdTimeOver>("IsSkillCdTimeOver");
    TaskRegistry::Register<SetStateBySkillID>("SetStateBySkillID");
    TaskRegistry::Register<IsCurSkillIdType>("IsCurSkillIdType");
    TaskRegistry::Register<CheckSkillID>("CheckSkillID");
    TaskRegistry::Register<GetSkillParam>("GetSkillParam");
    TaskRegistry::Register<GetValueFromSheet>("GetValueFromSheet");
    // One template serves two timers: this key fills m_sheetTime and the next fills m_flyTim, both
    // from the skill in m_curSkillId.
    TaskRegistry::Register<SkillTimerBegin<"m_sheetTime">>("SetSheetTimeBegain");
    TaskRegistry::Register<SkillTimerBegin<"m_flyTim">>("SetFlyTimeBegin");
    TaskRegistry::Register<SetAxeTimeBegin>("SetAxeTimeBegin");
    TaskRegistry::Register<SetAxeEnd>("SetAxeEnd");
    TaskRegistry::Register<JumpToTarget>("JumpToTarget");
}

}  // namespace hl::ai
