// Warnings of heavy attacks: a marker on the ground under the enemy aimed at the target, and the
// crack line of a ground attack toward the player.
#include "data/Layers.h"
#include "enemies/ai/EnemyTask.h"
#include "enemies/ai/TaskGroups.h"
#include "enemies/model/EnemyModel.h"
#include "enemies/targeting/EnemyTarget.h"
#include "enemies/targeting/PlayEffectView.h"
#include "platform/physics/Physics.h"

namespace hl::ai {
namespace {

constexpr float kWarnRay = 10.0f;
constexpr float kWarnTime = 2.0f;

// Remembers where the target's head is and marks the ground below the enemy, facing the target.
class SetTargetWarn final : public EnemyAction {
public:
    static void Describe(TaskFields<SetTargetWarn>& f) { f.Uses<Vector3>("m_target"); }
    TaskStatus Update() override {
        GameObject* head = GetEnemyTarget(TargetPart::kHead);
        if (!head) return TaskStatus::Failure;
        vars().Set<Vector3>("m_target", head->transform().position());
        const Vector3 root = enemy()->transform().position();
        const Vector3 from = enemy()->m_hitPoint ? enemy()->m_hitPoint->transform().position() : root;
        const auto hit = Physics::Raycast(from, root - from, kWarnRay, Layers::Get().EnemyBlockers);
        GameObject* facing = GetEnemyTarget(TargetPart::kRoot);
        if (hit && facing) PlayEffectView::Play("warn", kWarnTime, hit->point, *facing);
        return TaskStatus::Success;
    }
};

// The crack runs from the enemy to the skill's reach in front of the player.
class SetCrackWarn final : public EnemyAction {
public:
    std::string m_effId;
    float m_delay = 0;
    static void Describe(TaskFields<SetCrackWarn>& f) {
        f.Field("m_effId", &SetCrackWarn::m_effId)
            .Field("m_delay", &SetCrackWarn::m_delay)
            .Uses<Vector3>("m_from")
            .Uses<Vector3>("m_to")
            .Uses<std::string>("m_curSkillId");
    }
    TaskStatus Update() override {
        GameObject* root = GetEnemyTargetRoot();
        if (!root) return TaskStatus::Failure;
        Transform& t = root->transform();
        PlayEffectView::Play(m_effId, m_delay, *root, t.rotation());
        const float reach = EnemyModel::GetSkillFloatValue(vars().Get<std::string>("m_curSkillId"), "param_4");
        vars().Set<Vector3>("m_to", t.position() + t.forward() * reach);
        vars().Set<Vector3>("m_from", enemy()->transform().position());
        return TaskStatus::Success;
    }
};

}  // namespace

void RegisterWarnTasks() {
    TaskRegistry::Register<SetTargetWarn>("SetTargetWarn");
    TaskRegistry::Register<SetCrackWarn>("SetCrackWarn");
}

}  // namespace hl::ai
