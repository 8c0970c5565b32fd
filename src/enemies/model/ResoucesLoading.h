#pragma once
// The battle's enemy loader: enemies made from their prefabs or taken back from the parked ones.
// Waking it also fills the battle's pool (arena/BattlePool.h) from PREFEB_CONFIG.
// One per battle scene (Instance makes its object when there is none); its parked enemies go
// with the battle.
#include <set>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/pool/ReuseCache.h"

namespace hl {

class EnemyModel;

// What the wave spawner needs from wherever its enemies come from.
class IEnemyCache {
public:
    virtual ~IEnemyCache() = default;
    // A ready, hidden enemy for that enemy row (new or reused); null when none can be made.
    virtual EnemyModel* GetAndSetEnemy(std::string_view enemyId) = 0;
    // Takes a dead or removed enemy back; an enemy already there is not added again.
    virtual void AddModelCache(EnemyModel& enemy) = 0;
    // Destroys every parked enemy.
    virtual void RemoveAllDespawn() = 0;
};

// The animation set of an enemy type: the controller under assets/controllers.
class AnimatorCommon {
public:
    static std::string_view GetAnimator(int enemyType);
};

class ResoucesLoading final : public Component, public IEnemyCache {
public:
    static constexpr std::string_view kObjectName = "ResoucesLoading";
    static constexpr std::string_view kMissingEnemy = "can not find enemy enmey_ID=";

    static ResoucesLoading* Instance();
    static ResoucesLoading* Current();

    // A new enemy object for that row, parked, its model hidden and its animator off. Null (and
    // a log line) when the row's prefab "enemy" + model does not load.
    EnemyModel* CreateEnemy(std::string_view enemyId);
    EnemyModel* GetAndSetEnemy(std::string_view enemyId) override;
    void AddModelCache(EnemyModel& enemy) override;
    void RemoveAllDespawn() override;
    // Parked enemies waiting for reuse.
    std::size_t cachedCount() const { return m_cache.size(); }
    bool IsCached(const EnemyModel& enemy) const;

    // Creation: the pool's preload list; at the start of an endless battle, its enemies made in advance.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static std::string keyOf(int enemyType, std::string_view model);
    void preloadEndless();

    ReuseCache m_cache;
    std::set<std::string> m_keys;
};

}  // namespace hl
