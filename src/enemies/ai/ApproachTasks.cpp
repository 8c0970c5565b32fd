// Zombies: points around the cover the player holds, followed from cover to cover.
#include "combat/cover/CoversManager.h"
#include "enemies/ai/EnemyTask.h"
#include "enemies/ai/TaskGroups.h"
#include "enemies/model/EnemyModel.h"
#include "enemies/targeting/RoutePoints.h"
#include "platform/GameObject.h"

namespace hl::ai {
namespace {

// Behind the player's covers when the enemy row gives no attack distance.
constexpr float kDefaultBack = 3.0f;

// Lists the covers in the manager's order. That order matters, because SetMoveNextTarget finds a
// cover's points by the cover's index. Empty without a manager.
std::vector<CoverNode> playerCovers() {
    std::vector<CoverNode> out;
    const CoversManager* covers = CoversManager::Instance();
    if (!covers) return out;
    for (int i = 0; i < covers->GetPosListCount(); ++i) {
        const CoverPointEntry* entry = covers->getItemByIndex(i);
        if (!entry) continue;
        CoverNode node;
        node.position = entry->targetPosition;
        // Without a facing object the node keeps its default rotation.
        if (const GameObject* facing = entry->targetTransform.get()) node.rotation = facing->transform().rotation();
        out.push_back(node);
    }
    return out;
}

// Gives 0 when there is no manager, the same value as the first cover's index.
int playerCoverIndex() {
    const CoversManager* covers = CoversManager::Instance();
    return covers ? covers->curIndex : 0;
}

// `m_blindCount` points per player cover, spread over `m_distance`, the enemy's attack distance
// behind each. Built anew on every entry: the player's covers are the level's.
class SetAiBlindageAllTarget final : public EnemyAction {
public:
    // The count exists twice: this field is the task's setting, and the tree variable of the same
    // name is the copy that SetMoveNextTarget reads.
    int m_blindCount = 10;
    float m_distance = 3.0f;
    static void Describe(TaskFields<SetAiBlindageAllTarget>& f) {
        f.Field("m_blindCount", &SetAiBlindageAllTarget::m_blindCount)
            .Field("m_distance", &SetAiBlindageAllTarget::m_distance)
            .Uses<int>("m_blindCount")
            .Uses<PointList>("m_allBlindageTarget");
    }
    void OnStart() override {
        if (!enemy()) return;
        vars().Set<int>("m_blindCount", m_blindCount);
        // Emptied first, so that until Update has built new points SetMoveNextTarget fails its
        // range check instead of choosing an old one.
        vars().Set<PointList>("m_allBlindageTarget", {});
    }
    TaskStatus Update() override {
        if (!enemy()->Loaded()) return TaskStatus::Failure;
        // An attack distance of exactly -1 means none was given: -1 becomes 3, while 5 stays 5.
        const float back = enemy()->atk_distance == -1.0f ? kDefaultBack : enemy()->atk_distance;
        // SetMoveNextTarget relies on the layout of this list: m_blindCount points in a row for
        // each cover, covers in order.
        vars().Set<PointList>("m_allBlindageTarget",
                              BuildApproachPoints(playerCovers(), m_blindCount, back, m_distance, random()));
        return TaskStatus::Success;
    }
};

// Remembers where the player is now. If this stores 2 and the player then moves to cover 3,
// IsCanAttack fails until the task runs again.
class SetNextTargetIndex final : public EnemyAction {
public:
    static void Describe(TaskFields<SetNextTargetIndex>& f) { f.Uses<int>("m_nextTargetIndex"); }
    TaskStatus Update() override {
        vars().Set<int>("m_nextTargetIndex", playerCoverIndex());
        return TaskStatus::Success;
    }
};

// A random one of the points around the cover the enemy follows; none when that cover has no
// points.
class SetMoveNextTarget final : public EnemyAction {
public:
    static void Describe(TaskFields<SetMoveNextTarget>& f) {
        f.Uses<int>("m_blindCount").Uses<PointList>("m_allBlindageTarget").Uses<int>("m_nextTargetIndex").Uses<Vector3>("m_nextTarget");
    }
    TaskStatus Update() override {
        const int count = vars().Get<int>("m_blindCount");
        const PointList& points = vars().Get<PointList>("m_allBlindageTarget");
        const int cover = vars().Get<int>("m_nextTargetIndex");
        // A count below 1 leaves nothing to draw from, and a negative cover would give a negative
        // index, which the upper bound check below would let through.
        if (count < 1 || cover < 0) return TaskStatus::Failure;
        // Skips the blocks of the earlier covers: with 10 points per cover, cover 2 and a draw of
        // 4, the index is 4 + 20 = 24.
        const long index = static_cast<long>(random().Range(0, count)) + static_cast<long>(count) * cover;
        // With 30 points, cover 3 starts at index 30 and fails here. On failure m_nextTarget keeps
        // its earlier value.
        if (index >= static_cast<long>(points.size())) return TaskStatus::Failure;
        vars().Set<Vector3>("m_nextTarget", points[static_cast<std::size_t>(index)]);
        return TaskStatus::Success;
    }
};

// Heads for the position of the player's current cover itself, not a point around it. Succeeds
// even without a current cover, leaving m_nextTarget as it was.
class SetNextTarget final : public EnemyAction {
public:
    static void Describe(TaskFields<SetNextTarget>& f) { f.Uses<Vector3>("m_nextTarget"); }
    TaskStatus Update() override {
        const CoversManager* covers = CoversManager::Instance();
        if (const CoverPointEntry* entry = covers ? covers->getCurItem() : nullptr)
            vars().Set<Vector3>("m_nextTarget", entry->targetPosition);
        return TaskStatus::Success;
    }
};

// The player is still at the cover the enemy follows.
class IsCanAttack final : public EnemyCondition {
public:
    static void Describe(TaskFields<IsCanAttack>& f) { f.Uses<int>("m_nextTargetIndex"); }
    // Compares the index stored by SetNextTargetIndex with a fresh reading, so the answer changes
    // as soon as the player changes cover.
    TaskStatus Update() override { return Result(vars().Get<int>("m_nextTargetIndex") == playerCoverIndex()); }
};

}  // namespace

void RegisterApproachTasks() {
    TaskRegistry::Register<SetAiBlindageAllTarget>("SetAiBlindageAllTarget");
    TaskRegistry::Register<SetNextTargetIndex>("SetNextTargetIndex");
    TaskRegistry::Register<SetMoveNextTarget>("SetMoveNextTarget");
    TaskRegistry::Register<SetNextTarget>("SetNextTarget");
    TaskRegistry::Register<IsCanAttack>("IsCanAttack");
}

}  // namespace hl::ai
