/*
 * Finds the enemy a task works for and answers the task's questions about it. bind() stores the
 * model and creates its host; animator(), agent(), magazine() and aiValue() then read from that
 * model and give null or zero without one. The free functions below hold no state.
 */
#include "enemies/ai/EnemyTask.h"

#include <charconv>
#include <cmath>

#include "enemies/ai/EnemyAiHost.h"
#include "enemies/model/EnemyModel.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/bt/Variables.h"
#include "platform/nav/NavMeshAgent.h"

namespace hl::ai {

void EnemyTaskCore::bind(GameObject& owner) {
    enemy_ = owner.GetComponentInParent<EnemyModel>(true);
    if (enemy_) host_ = &EnemyAiHost::On(enemy_->gameObject());
}

// The model's own animator wins; the search through the children is a fallback that runs again on
// each call.
Animator* EnemyTaskCore::animator() const {
    if (!enemy_) return nullptr;
    return enemy_->m_animator ? enemy_->m_animator : enemy_->gameObject().GetComponentInChildren<Animator>(true);
}

NavMeshAgent* EnemyTaskCore::agent() const {
    if (!enemy_) return nullptr;
    return enemy_->m_navMeshAgent ? enemy_->m_navMeshAgent
                                  : enemy_->gameObject().GetComponentInChildren<NavMeshAgent>(true);
}

int EnemyTaskCore::magazine() const {
    return enemy_ ? static_cast<int>(enemy_->GetWeaponData().Weapon_magazine_size()) : 0;
}

float EnemyTaskCore::aiValue(std::string_view column) const { return enemy_ ? enemy_->GetAiFloatValue(column) : 0.0f; }

void EnemyTaskCore::crossFade(std::string_view state, float seconds) const {
    if (Animator* a = animator()) a->CrossFade(state, seconds);
}

void EnemyTaskCore::setNextTarget(Variables& vars, const Vector3& p) const {
    vars.Set<Vector3>("m_nextTarget", p);
    if (enemy_) enemy_->SetNextTarget(p);
}

PointList* EnemyTaskCore::claimed() { return GlobalVariables().Find<PointList>(kClaimed); }

// The whole text must be one integer: "12" gives 12, while "12a", " 12", an empty text and "-1"
// give nullopt.
std::optional<int> GuideStep(std::string_view text) {
    int step = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), step);
    if (ec != std::errc() || end != text.data() + text.size() || step == -1) return std::nullopt;
    return step;
}

float DeadlineIn(double now, float seconds) { return static_cast<float>(now + seconds); }

// Written as !(rate > 0) so NaN is caught too. A rate of 4 gives 0.25 s.
float ShotInterval(float rate) {
    if (!(rate > 0.0f) || !std::isfinite(rate)) return 1.0f;
    return 1.0f / rate;
}

}  // namespace hl::ai
