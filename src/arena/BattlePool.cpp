/*
 * Forwards spawns and despawns to one named pool, looked up through PoolManager on each call, so
 * no reference to it is kept here.
 */
#include "arena/BattlePool.h"

#include "platform/pool/ObjectPool.h"

namespace hl {

SpawnPool& BattlePool::Pool() { return PoolManager::Instance().Pool(kPoolName); }

GameObject* BattlePool::Spawn(std::string_view name, const Vector3& position, const Quaternion& rotation,
                              GameObject* parent) {
    return Pool().Spawn(name, position, rotation, parent);
}

bool BattlePool::Despawn(GameObject* obj) { return Pool().Despawn(obj); }

}  // namespace hl
