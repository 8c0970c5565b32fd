/*
 * Finds the behaviour tree for an enemy type number and keeps it, so enemies of one type share one
 * loaded asset. A request goes from the type's number to its name and tree resource, then to a map
 * that falls back to the tree loader on a miss. Instance() registers the tasks before it hands out
 * the cache, so they are known before a tree is loaded through it. It also makes the cache the
 * enemy model's source of trees.
 */
#include "enemies/ai/AIBehaviorTreeCache.h"

#include <array>
#include <utility>

#include "arena/EnemyTypes.h"
#include "enemies/ai/EnemyTask.h"
#include "enemies/ai/TaskGroups.h"
#include "enemies/model/EnemyModel.h"
#include "enemies/targeting/Blindage.h"
#include "enemies/targeting/TargetingComponents.h"
#include "platform/ProcessState.h"
#include "platform/bt/TreeLoader.h"

namespace hl {
namespace {

// The array size must follow the list: a longer list does not compile, and a shorter one leaves
// blank pairs at the end. A type left out here gets a null tree from Get().
constexpr std::array<std::pair<E_ENEMY_TYPE, std::string_view>, 24> kTrees{{
    {E_ENEMY_TYPE::NORMAL, "N_NormalAi"},
    {E_ENEMY_TYPE::CURE, "N_CureAi"},
    {E_ENEMY_TYPE::SNIPE, "N_SnipeAi"},
    {E_ENEMY_TYPE::GRENADE, "N_GrendAi"},
    {E_ENEMY_TYPE::MACHI, "N_MachiAi"},
    {E_ENEMY_TYPE::RPG, "N_RocketAi"},
    {E_ENEMY_TYPE::BUST, "BustAi"},
    {E_ENEMY_TYPE::PEOPLE, "People1Ai"},
    {E_ENEMY_TYPE::ESCAPEENMEY, "EscapeAi"},
    {E_ENEMY_TYPE::ESCAPCOMMON, "EscapeModeAi"},
    {E_ENEMY_TYPE::FLEEPEOPLE, "FleePeopleAi"},
    {E_ENEMY_TYPE::SURRENDERPEOPLE, "SurrenderPeopleAi"},
    {E_ENEMY_TYPE::KIDNAP, "KidnapAi"},
    {E_ENEMY_TYPE::KINGSHIELD, "KingShield"},
    {E_ENEMY_TYPE::COWBOY, "CowBoy"},
    {E_ENEMY_TYPE::BOSSSHOOTER, "BossShooter"},
    {E_ENEMY_TYPE::UAV, "UavCureAi"},
    {E_ENEMY_TYPE::CANNON, "CannonAi"},
    {E_ENEMY_TYPE::ZOMBIE_NM1, "N_zombie_nm1Ai"},
    {E_ENEMY_TYPE::ZOMBIE_NF1, "N_zombie_nf1Ai"},
    {E_ENEMY_TYPE::ZOMBIE_BOMB, "N_zombie_bombAi"},
    {E_ENEMY_TYPE::ZOMBIE_SHEILD, "N_zombie_sheildAi"},
    {E_ENEMY_TYPE::ZOMBIE_BOSS1, "N_zombie_boss1Ai"},
    {E_ENEMY_TYPE::ZOMBIE_THROW, "N_zombie_throwAi"},
}};

}  // namespace

void RegisterEnemyAi() {
    // The static initialiser runs these registrations a single time per process, however often
    // Instance() is called.
    static const bool once = [] {
        RegisterBlindageVarType();
        ai::RegisterTimerTasks();
        ai::RegisterStateTasks();
        ai::RegisterMoveTasks();
        ai::RegisterAimTasks();
        ai::RegisterGestureTasks();
        ai::RegisterThrowTasks();
        ai::RegisterItemTasks();
        ai::RegisterSignalTasks();
        ai::RegisterPointTasks();
        ai::RegisterApproachTasks();
        ai::RegisterWarnTasks();
        ai::RegisterSkillTasks();
        ai::RegisterBossTasks();
        ai::RegisterBossScreenTasks();
        ai::RegisterRoleTasks();
        ai::RegisterFigureTasks();
        RegisterTargetingComponents();
        return true;
    }();
    (void)once;
    // Set again on each call, unlike the registrations. The lambda asks for the cache when a tree
    // is wanted, so it keeps no pointer to one cache object.
    EnemyModel::SetTreeSource([](int type) { return AIBehaviorTreeCache::Instance().Get(type); });
}

AIBehaviorTreeCache& AIBehaviorTreeCache::Instance() {
    RegisterEnemyAi();
    return ProcessSingleton<AIBehaviorTreeCache>::Instance();
}

std::string_view AIBehaviorTreeCache::TreeResource(int enemyType) {
    for (const auto& [type, resource] : kTrees)
        if (static_cast<int>(type) == enemyType) return resource;
    return {};
}

void AIBehaviorTreeCache::Init() {
    // Drops only the cache's own references; a tree still held elsewhere through its shared_ptr
    // stays alive.
    m_trees.clear();
    for (E_ENEMY_TYPE type : kAllEnemyTypes) Get(static_cast<int>(type));
}

std::shared_ptr<const TreeAsset> AIBehaviorTreeCache::Get(int enemyType) {
    const std::string_view name = EnemyTypeName(enemyType);
    const std::string_view resource = TreeResource(enemyType);
    // Both the name and the resource are needed: one is the map key, the other is what gets
    // loaded.
    if (name.empty() || resource.empty()) return nullptr;
    return load(std::string(name), resource);
}

std::shared_ptr<const TreeAsset> AIBehaviorTreeCache::GetByPath(std::string_view path) {
    return load(std::string(path), path);
}

std::shared_ptr<const TreeAsset> AIBehaviorTreeCache::load(const std::string& key, std::string_view resource) {
    if (auto it = m_trees.find(key); it != m_trees.end()) return it->second;
    auto loaded = TreeLoader::Load(resource);
    // Stored whatever the loader gave, so a null tree is remembered too and not tried again until
    // Init() clears the map.
    m_trees.emplace(key, loaded.tree);
    return loaded.tree;
}

}  // namespace hl
