// Healing the enemies around, and the enemy's own item.
#include <algorithm>
#include <vector>

#include "arena/ColliderCache.h"
#include "data/EventName.h"
#include "data/Layers.h"
#include "enemies/ai/EnemyTask.h"
#include "enemies/ai/TaskGroups.h"
#include "enemies/model/EnemyModel.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace hl::ai {
namespace {

constexpr int kRocketItem = 402;
constexpr int kMedicalKit = 403;

EnemyModel* enemyOf(GameObject* node) {
    GameObject* root = ColliderCache::Instance().GetRoot(node);
    return root ? root->GetComponentInParent<EnemyModel>(true) : nullptr;
}

// Every living, hurt enemy within `radius` (the healer too) gets a share of its maximum hit points
// drawn between the healer's item damage bounds. An enemy counts once however many of its body
// parts are in range. True when anyone was healed.
bool cureAround(EnemyModel& healer, float radius, Random& random) {
    const auto hits = Physics::OverlapSphere(healer.transform().position(), radius, Layers::Mask({Layers::Get().Enemy}));
    std::vector<EnemyModel*> healed;
    const ItemUseData& item = healer.ItemData();
    for (const RaycastHit& hit : hits) {
        EnemyModel* target = enemyOf(hit.gameObject.get());
        if (!target || target->IsDead() || target->Enemy_CurrentHp() <= 0.0f) continue;
        if (target->Enemy_CurrentHp() >= target->enemy_HP) continue;
        if (std::find(healed.begin(), healed.end(), target) != healed.end()) continue;
        healed.push_back(target);
        const float low = item.Item_damage_lower();
        const float high = item.Item_damage_upper();
        const float share = random.Range(std::min(low, high), std::max(low, high));
        target->gameObject().Events().send<ev::ADDENEMYHP>(share);
    }
    return !healed.empty();
}

class AcCureEnemys final : public EnemyAction {
public:
    float m_radius = 100.0f;
    static void Describe(TaskFields<AcCureEnemys>& f) { f.Field("m_radius", &AcCureEnemys::m_radius); }
    TaskStatus Update() override { return Result(cureAround(*enemy(), m_radius, random())); }
};

// A rocket is used by firing it; a medical kit heals like the healers do.
class AcUseItem final : public EnemyAction {
public:
    float m_radius = 100.0f;
    static void Describe(TaskFields<AcUseItem>& f) { f.Field("m_radius", &AcUseItem::m_radius); }
    TaskStatus Update() override {
        const int item = enemy()->GetItemValue();
        if (item == kRocketItem) return TaskStatus::Success;
        if (item == kMedicalKit) return Result(cureAround(*enemy(), m_radius, random()));
        return TaskStatus::Failure;
    }
};

class IsHaveItemId final : public EnemyCondition {
public:
    TaskStatus Update() override { return Result(enemy()->GetItemValue() > 0); }
};

// IsHaveLifeAdd and IsHaveRpg: read the item and go on.
class ReadsItem final : public EnemyCondition {
public:
    TaskStatus Update() override {
        enemy()->GetItemValue();
        return TaskStatus::Success;
    }
};

}  // namespace

void RegisterItemTasks() {
    TaskRegistry::Register<AcCureEnemys>("AcCureEnemys");
    TaskRegistry::Register<AcUseItem>("AcUseItem");
    TaskRegistry::Register<IsHaveItemId>("IsHaveItemId");
    TaskRegistry::Register<ReadsItem>("IsHaveLifeAdd");
    TaskRegistry::Register<ReadsItem>("IsHaveRpg");
}

}  // namespace hl::ai
