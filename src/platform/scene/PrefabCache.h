#pragma once
// Prefabs by resource path: assets/resources/<path>.json holds one object entry (see
// SceneLoader.h). A prefab file is read once and kept until ReleaseUnused finds that nothing
// made from it is alive and nobody holds it. Process-wide.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Ref.h"

namespace hl {

class GameObject;
class PrefabAsset {
public:
    const std::string& path() const { return path_; }
    // "resources/<path>.json", as messages name it.
    const std::string& source() const { return source_; }
    const nlohmann::json& entry() const { return entry_; }
    // Copies made from it that still exist.
    std::size_t liveInstances() const;
    // The loader notes each copy it builds.
    void AddInstance(GameObject* copy) const;

private:
    friend class PrefabCache;
    std::string path_;
    std::string source_;
    nlohmann::json entry_;
    mutable std::vector<Ref<GameObject>> instances_;
};

class PrefabCache {
public:
    static PrefabCache& Instance();

    // The prefab at that path, read on first use. Null when the file is missing or is not JSON;
    // `error` (when given) then says why, naming the file.
    std::shared_ptr<PrefabAsset> Fetch(std::string_view path, std::string* error = nullptr);

    // A new copy under `parent` (a root when null). Null, with the reason logged, when the
    // prefab cannot be read or checked.
    static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
    static GameObject* Instantiate(const std::shared_ptr<PrefabAsset>& prefab, GameObject* parent = nullptr);

    // Forgets the prefabs nothing alive was made from and nobody else holds; how many went.
    std::size_t ReleaseUnused();
    bool IsCached(std::string_view path) const { return cache_.find(path) != cache_.end(); }
    std::size_t cachedCount() const { return cache_.size(); }

private:
    std::map<std::string, std::shared_ptr<PrefabAsset>, std::less<>> cache_;
};

}  // namespace hl
