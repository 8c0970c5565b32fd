/*
 * Lends out game objects by name and takes them back inactive, so a later request can reuse one
 * instead of creating it. A pool tracks lent objects in a map keyed by handle and holds returned
 * ones in a queue per name, by default under one group object. Spawning tries the queue before
 * creating; despawning uses the name stored at lending to find the right queue. The manager keeps
 * the pools and finds them by name.
 */
#include "platform/pool/ObjectPool.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/TimerUtil.h"
#include "platform/scene/PrefabCache.h"

namespace hl {

SpawnPool::SpawnPool(std::string name) : name_(std::move(name)) {}
SpawnPool::~SpawnPool() = default;

// May empty both maps, so callers fetch the group before they look up or add entries. A group
// already being destroyed counts as gone.
GameObject* SpawnPool::group() {
    if (GameObject* g = group_.get(); g && !g->IsDestroying()) return g;
    // The old group went with a scene: whatever sat under it went too.
    spawned_.clear();
    parked_.clear();
    group_ = GameObject::Create(name_);
    return group_.get();
}

void SpawnPool::Register(std::string name, std::string path) { paths_[std::move(name)] = std::move(path); }

// An unregistered name serves as its own path.
std::string SpawnPool::PathOf(std::string_view name) const {
    auto it = paths_.find(std::string(name));
    return it == paths_.end() ? std::string(name) : it->second;
}

// The pool's own factory wins, then the manager's default, then the prefab cache.
GameObject* SpawnPool::create(const std::string& path) {
    if (factory_) return factory_(path);
    if (const Factory& f = PoolManager::Instance().defaultFactory()) return f(path);
    return PrefabCache::Instantiate(path);
}

// Returns how many were made and stops at the first failure: with a count of 5 and the third
// creation failing, the result is 2.
int SpawnPool::Preload(const PoolPreloadEntry& entry) {
    if (entry.name.empty()) return 0;
    Register(entry.name, entry.path.empty() ? entry.name : entry.path);
    GameObject* g = group();
    int made = 0;
    for (int i = 0; i < entry.count; ++i) {
        GameObject* obj = create(PathOf(entry.name));
        if (!obj) {
            LogSystem::Logger::Error(name_ + ": cannot create '" + entry.name + "' from '" + PathOf(entry.name) + "'");
            break;
        }
        obj->transform().SetParent(&g->transform(), false);
        obj->SetActive(false);
        parked_[entry.name].emplace_back(obj);
        ++made;
    }
    return made;
}

int SpawnPool::Preload(const std::vector<PoolPreloadEntry>& entries) {
    int made = 0;
    for (const auto& e : entries) made += Preload(e);
    return made;
}

GameObject* SpawnPool::Spawn(std::string_view name, const Vector3& position, const Quaternion& rotation,
                             GameObject* parent) {
    GameObject* g = group();
    const std::string key(name);
    GameObject* obj = nullptr;
    if (auto it = parked_.find(key); it != parked_.end()) {
        // Oldest first: with A and B parked, A goes out, and once returned it waits behind B.
        auto& queue = it->second;
        while (!obj && !queue.empty()) {
            obj = queue.front().get();  // a parked object destroyed meanwhile is skipped
            queue.pop_front();
            if (obj && obj->IsDestroying()) obj = nullptr;
        }
    }
    if (!obj) {
        obj = create(PathOf(key));
        if (!obj) {
            LogSystem::Logger::Error(name_ + ": cannot create '" + key + "' from '" + PathOf(key) + "'");
            return nullptr;
        }
    }
    // Parent and pose are set before activation, so a reused object is already in place when it
    // turns active.
    obj->transform().SetParent(parent ? &parent->transform() : &g->transform(), false);
    obj->transform().SetPositionAndRotation(position, rotation);
    obj->SetActive(true);
    prune();
    spawned_[Ref<GameObject>(obj)] = Lent{key, nextOrder_++};
    return obj;
}

// False for null or an object not currently lent by this pool, so a second return cannot queue it
// twice.
bool SpawnPool::Despawn(GameObject* obj) {
    if (!obj) return false;
    auto it = spawned_.find(Ref<GameObject>(obj));
    if (it == spawned_.end()) return false;
    // Taken out before the erase destroys the entry; the erase in turn precedes group(), which may
    // clear the map.
    const std::string key = std::move(it->second.name);
    spawned_.erase(it);
    if (obj->IsDestroying()) return true;  // going anyway; nothing to park
    obj->SetActive(false);
    obj->transform().SetParent(&group()->transform(), false);
    obj->BumpLife();
    parked_[key].emplace_back(obj);
    return true;
}

bool SpawnPool::Despawn(GameObject* obj, float delay) {
    if (!IsSpawned(obj)) return false;
    // Written this way round so that NaN, like zero or a negative delay, despawns at once.
    if (!(delay > 0.0f)) return Despawn(obj);
    // By handle and pool name: an object given back (or gone) before the delay is left alone,
    // and so is a pool dropped meanwhile.
    TimerUtil::In(delay, [ref = Ref<GameObject>(obj), pool = name_] {
        if (GameObject* o = ref.get())
            if (SpawnPool* p = PoolManager::Instance().Find(pool)) p->Despawn(o);
    });
    return true;
}

bool SpawnPool::ResetParent(GameObject* obj) {
    if (!IsSpawned(obj)) return false;
    obj->transform().SetParent(&group()->transform(), true);
    return true;
}

bool SpawnPool::IsSpawned(const GameObject* obj) const {
    return obj && spawned_.count(Ref<GameObject>(const_cast<GameObject*>(obj))) > 0;
}

std::size_t SpawnPool::SpawnedCount(std::string_view name) const {
    // Destroyed objects stay in the map until a prune, hence the alive check.
    return static_cast<std::size_t>(std::count_if(spawned_.begin(), spawned_.end(), [name](const auto& e) {
        return e.second.name == name && e.first.alive();
    }));
}

std::size_t SpawnPool::ParkedCount(std::string_view name) const {
    auto it = parked_.find(std::string(name));
    if (it == parked_.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const Ref<GameObject>& r) { return r.alive(); }));
}

void SpawnPool::DespawnAll() {
    // Copied out first because Despawn erases from the map being walked. Sorting by lending number
    // refills the queues in spawn order.
    std::vector<std::pair<std::uint64_t, GameObject*>> out;
    for (const auto& [ref, lent] : spawned_)
        if (GameObject* o = ref.get()) out.emplace_back(lent.order, o);
    std::sort(out.begin(), out.end());
    for (const auto& [order, o] : out) Despawn(o);
    spawned_.clear();
}

void SpawnPool::DestroyParked() {
    for (auto& [key, queue] : parked_)
        for (const auto& ref : queue) Destroy(ref.get());
    parked_.clear();
}

// Handles of objects destroyed while handed out would pile up otherwise.
void SpawnPool::prune() {
    if (spawned_.size() < pruneAt_) return;
    std::erase_if(spawned_, [](const auto& e) { return !e.first.alive(); });
    // The threshold follows the survivors: 20 left gives 64, 100 left gives 200, so full scans
    // stay rare.
    pruneAt_ = std::max<std::size_t>(64, spawned_.size() * 2);
}

PoolManager& PoolManager::Instance() { return ProcessSingleton<PoolManager>::Instance(); }

SpawnPool& PoolManager::Pool(std::string_view name) {
    if (SpawnPool* p = Find(name)) return *p;
    // Held by pointer, so references handed out earlier survive growth of the vector.
    pools_.push_back(std::make_unique<SpawnPool>(std::string(name)));
    return *pools_.back();
}

// Unlike Pool, creates nothing and returns null for an unknown name, which the delayed despawn
// relies on.
SpawnPool* PoolManager::Find(std::string_view name) {
    for (auto& p : pools_)
        if (p->name() == name) return p.get();
    return nullptr;
}

}  // namespace hl
