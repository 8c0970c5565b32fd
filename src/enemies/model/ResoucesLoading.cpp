/*
 * Supplies a battle's enemies, reusing parked ones before building new ones. A request is turned
 * into a key of enemy type and model; a parked body under that key is given the new row's data,
 * otherwise one is instantiated from its prefab. Enemies come back through AddModelCache, which
 * also notes their keys so that RemoveAllDespawn can later drain the cache. Waking registers the
 * loader in process-wide state and fills the pool; in an endless battle, Start then parks a stock
 * of hidden enemies.
 */
#include "enemies/model/ResoucesLoading.h"

#include "arena/BattlePool.h"
#include "arena/PoolPreload.h"
#include "arena/SceneLookup.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "enemies/ai/AIBehaviorTreeCache.h"
#include "enemies/model/EnemyModel.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/Ref.h"
#include "platform/anim/Animator.h"
#include "platform/scene/PrefabCache.h"

namespace hl {

namespace {
struct LoaderState {
    Ref<ResoucesLoading> current;
};
LoaderState& state() { return ProcessSingleton<LoaderState>::Instance(); }
}  // namespace

// Types outside the listed cases share the soldier set: 9 and 12 fall between the civilian and
// boss groups and still get "enemy_soldier".
std::string_view AnimatorCommon::GetAnimator(int enemyType) {
    switch (enemyType) {
        case 8:
        case 10:
        case 11: return "enemy_civilian";
        case 13:
        case 14:
        case 15: return "enemy_boss";
        case 16: return "enemy_drone";
        case 17: return "enemy_cannon";
        case 18:
        case 19:
        case 20:
        case 21:
        case 22:
        case 23: return "enemy_zombie";
        default: return "enemy_soldier";
    }
}

ResoucesLoading* ResoucesLoading::Current() { return state().current.get(); }

ResoucesLoading* ResoucesLoading::Instance() {
    if (ResoucesLoading* r = Current()) return r;
    return SceneLookup::Single<ResoucesLoading>(kObjectName);
}

void ResoucesLoading::Awake() {
    state().current = Ref<ResoucesLoading>(this);
    AIBehaviorTreeCache::Instance().Init();
    PreloadPrefebConfig(BattlePool::Pool());
}

// After every object of the scene woke: a body made during the scene's own waking never fought.
// Only an endless battle takes them: a campaign battle makes what its own wave table names.
void ResoucesLoading::Start() {
    if (GlobalData::Instance().m_curModeType == EN_MODETYPE::E_Infinite) preloadEndless();
}

void ResoucesLoading::OnDestroy() {
    // A newer loader may already have registered itself when an old one is destroyed, so the entry
    // is cleared only while it still points here.
    if (state().current.get() == this) state().current.reset();
}

void ResoucesLoading::preloadEndless() {
    const auto& table = data::enemy_endless::Instance();
    for (int i = 0; i < table.num(); ++i) {
        const std::string id = table.get(i, "enemy_ID").value_or("-1");
        const int count = table.getInt(i, "enemy_nub").value_or(0);
        // Built with CreateEnemy, not GetAndSetEnemy: the latter would take back the body parked a
        // moment before, and a count of 3 could end with one enemy. A missing count reads as 0 and
        // makes none.
        for (int n = 0; n < count; ++n)
            if (EnemyModel* e = CreateEnemy(id)) AddModelCache(*e);
    }
}

// Type 16 with model "3" gives "16_3". The underscore keeps type 1, model "12" apart from type 11,
// model "2".
std::string ResoucesLoading::keyOf(int enemyType, std::string_view model) {
    return std::to_string(enemyType) + "_" + std::string(model);
}

EnemyModel* ResoucesLoading::CreateEnemy(std::string_view enemyId) {
    const auto& enemies = data::enemy::Instance();
    const std::string model = enemies.getById(enemyId, "enemy_model").value_or("-1");
    // A missing row is logged but does not stop here: the path becomes "enemy-1", and the null
    // return below depends on that prefab not loading.
    if (model == "-1") LogSystem::Logger::Error(std::string(kMissingEnemy) + std::string(enemyId));
    const std::string path = "enemy" + model;
    GameObject* obj = PrefabCache::Instance().Fetch(path) ? PrefabCache::Instantiate(path) : nullptr;
    if (!obj) {
        LogSystem::Logger::Error("Resources Can not find " + path);
        return nullptr;
    }
    obj->transform().SetPosition(ReuseCache::kParkPosition);
    EnemyModel* enemy = obj->GetComponent<EnemyModel>();
    if (!enemy) enemy = obj->AddComponent<EnemyModel>();
    enemy->CreateEnemy(enemyId);
    if (enemy->m_animator) {
        enemy->m_animator->SetController(AnimatorCommon::GetAnimator(enemy->enemy_type));
        enemy->m_animator->SetEnabled(false);
    }
    enemy->ShowBody(false);
    return enemy;
}

EnemyModel* ResoucesLoading::GetAndSetEnemy(std::string_view enemyId) {
    const auto& enemies = data::enemy::Instance();
    const int type = enemies.getIntById(enemyId, "enemy_type");
    const std::string model = enemies.getById(enemyId, "enemy_model").value_or("-1");
    if (type == -1) LogSystem::Logger::Error(std::string(kMissingEnemy) + std::string(enemyId));
    // This key comes from the table, while AddModelCache builds its key from the enemy's own
    // fields; both must agree or parked enemies are not found. Rows that share type and model
    // share bodies, hence SetData for the requested row.
    if (GameObject* obj = m_cache.Take(keyOf(type, model))) {
        if (auto* enemy = obj->GetComponent<EnemyModel>()) {
            enemy->SetData(enemyId);
            return enemy;
        }
    }
    return CreateEnemy(enemyId);
}

void ResoucesLoading::AddModelCache(EnemyModel& enemy) {
    std::string key = keyOf(enemy.enemy_type, enemy.enemy_model);
    if (m_cache.Add(&enemy.gameObject(), key)) m_keys.insert(std::move(key));
}

bool ResoucesLoading::IsCached(const EnemyModel& enemy) const { return m_cache.Contains(&enemy.gameObject()); }

void ResoucesLoading::RemoveAllDespawn() {
    // Take needs a key, so the recorded keys drive the drain: each is emptied until it yields
    // null.
    for (const std::string& key : m_keys)
        while (GameObject* obj = m_cache.Take(key)) Destroy(obj);
    m_cache.Clear();
    m_keys.clear();
}

}  // namespace hl
