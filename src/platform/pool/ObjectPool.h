#pragma once
// Pools of objects that come and go in battle (bullets, grenades, projectiles, markers, effects):
// taken by object name from a named pool ("MyGame") and given back instead of destroyed.
//
// A given-back object is deactivated, parked under its pool's group object and starts a new
// life (GameObject::BumpLife): every Ref taken during its use goes empty, so a timer, tween or
// callback from that use does nothing to the object's next use.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace hl {

// One line of the preload list: `count` objects of prefab `path`, spawned as `name`.
struct PoolPreloadEntry {
    std::string name;
    std::string path;
    int count = 0;
};

class SpawnPool {
public:
    // Makes a new object from a prefab's resource path; null when it cannot.
    using Factory = std::function<GameObject*(const std::string& path)>;

    explicit SpawnPool(std::string name);
    ~SpawnPool();
    SpawnPool(const SpawnPool&) = delete;
    SpawnPool& operator=(const SpawnPool&) = delete;

    const std::string& name() const { return name_; }
    // The object everything of this pool sits under, named like the pool; made in the current
    // scene on first use and again after a scene change took it away (with its objects).
    GameObject* group();

    // This pool's factory; without one the manager's default is used, and without that the
    // prefab at the path (assets/resources/<path>.json) is instantiated.
    void SetFactory(Factory factory) { factory_ = std::move(factory); }

    // Names a prefab; an object name never registered is taken as its own resource path.
    void Register(std::string name, std::string path);
    std::string PathOf(std::string_view name) const;

    // Registers the name and creates `count` objects parked for later. Returns how many it made.
    int Preload(const PoolPreloadEntry& entry);
    int Preload(const std::vector<PoolPreloadEntry>& entries);

    // A parked object of that name (the oldest first) or a new one, placed at the pose under
    // `parent` (the pool's group when null) and active. Null (and a log line) when none can be made.
    GameObject* Spawn(std::string_view name, const Vector3& position = {}, const Quaternion& rotation = {},
                      GameObject* parent = nullptr);
    // Back to the pool. False for an object this pool did not hand out (or already took back).
    bool Despawn(GameObject* obj);
    // The same after `delay` seconds of game time, unless the object went back (or away) before.
    bool Despawn(GameObject* obj, float delay);
    // Back under the group without giving it back (a thrown object leaving the hand).
    bool ResetParent(GameObject* obj);

    bool IsSpawned(const GameObject* obj) const;
    std::size_t SpawnedCount(std::string_view name) const;
    std::size_t ParkedCount(std::string_view name) const;

    // Takes back everything handed out.
    void DespawnAll();
    // Destroys every parked object (the handed-out ones stay).
    void DestroyParked();

private:
    GameObject* create(const std::string& path);
    void prune();
    struct Lent {
        std::string name;
        std::uint64_t order;  // DespawnAll parks in the order things were handed out
    };

    std::string name_;
    Factory factory_;
    Ref<GameObject> group_;
    std::unordered_map<std::string, std::string> paths_;
    std::unordered_map<Ref<GameObject>, Lent> spawned_;
    std::uint64_t nextOrder_ = 0;
    std::size_t pruneAt_ = 64;
    std::unordered_map<std::string, std::deque<Ref<GameObject>>> parked_;
};

// The pools by name. Process-wide; created on first use.
class PoolManager {
public:
    static PoolManager& Instance();

    // The pool of that name, made on first use.
    SpawnPool& Pool(std::string_view name);
    SpawnPool* Find(std::string_view name);
    // Used by pools without a factory of their own.
    void SetDefaultFactory(SpawnPool::Factory factory) { defaultFactory_ = std::move(factory); }
    const SpawnPool::Factory& defaultFactory() const { return defaultFactory_; }

private:
    std::vector<std::unique_ptr<SpawnPool>> pools_;
    SpawnPool::Factory defaultFactory_;
};

}  // namespace hl
