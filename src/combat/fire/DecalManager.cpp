/*
 * Caps what shots leave in the scene with two separate first-in, first-out lists, one for bullets
 * and one for impact effects. HitScanBullet feeds both, and each addition drops dead entries
 * before it evicts from the front.
 */
#include "combat/fire/DecalManager.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ProcessState.h"
#include "platform/pool/ObjectPool.h"

namespace hl {

namespace {
void giveBack(GameObject* obj) {
    if (!obj) return;
    SpawnPool& pool = PoolManager::Instance().Pool(DecalManager::kPoolName);
    if (pool.IsSpawned(obj)) {
        pool.Despawn(obj);
    } else {
        Destroy(obj);
    }
}

// Dead entries stay listed until the next add, so the list size alone may be too high.
std::size_t liveCount(const std::deque<Ref<GameObject>>& list) {
    return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const auto& r) { return r.alive(); }));
}
}  // namespace

DecalManager& DecalManager::Instance() { return ProcessSingleton<DecalManager>::Instance(); }

void DecalManager::add(std::deque<Ref<GameObject>>& list, GameObject* obj) {
    if (!obj) return;
    // Entries already given back or destroyed no longer count.
    std::erase_if(list, [](const Ref<GameObject>& r) { return !r.alive(); });
    const Ref<GameObject> ref(obj);
    // A second entry for the same object would let the older one recycle it while the newer still
    // counts on it.
    if (std::find(list.begin(), list.end(), ref) != list.end()) return;
    list.push_back(ref);
    // With five live entries, adding a sixth gives back the first.
    while (list.size() > kMaxLive) {
        GameObject* oldest = list.front().get();
        list.pop_front();
        giveBack(oldest);
    }
}

void DecalManager::Add(GameObject* bullet) { add(m_bullets, bullet); }
void DecalManager::AddEffect(GameObject* effect) { add(m_effects, effect); }
std::size_t DecalManager::bulletCount() const { return liveCount(m_bullets); }
std::size_t DecalManager::effectCount() const { return liveCount(m_effects); }

}  // namespace hl
