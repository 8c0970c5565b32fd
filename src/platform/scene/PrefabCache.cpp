/*
 * Keeps parsed prefab files by path and makes objects from them. Fetch reads a file on first
 * request, while Instantiate checks the kept JSON anew for each copy and hands the result to
 * BuildObject. That reports the new object to its asset through AddInstance, and ReleaseUnused
 * later reads those records to decide what may go.
 */
#include "platform/scene/PrefabCache.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/Resources.h"
#include "platform/scene/SceneLoader.h"

namespace hl {

// Dead references are dropped while counting, so this const call shortens the mutable list.
std::size_t PrefabAsset::liveInstances() const {
    std::erase_if(instances_, [](const Ref<GameObject>& r) { return !r.alive(); });
    return instances_.size();
}

void PrefabAsset::AddInstance(GameObject* copy) const { instances_.emplace_back(copy); }

PrefabCache& PrefabCache::Instance() { return ProcessSingleton<PrefabCache>::Instance(); }

std::shared_ptr<PrefabAsset> PrefabCache::Fetch(std::string_view path, std::string* error) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    const std::string source = "resources/" + std::string(path) + ".json";
    auto fault = [&](const std::string& what) -> std::shared_ptr<PrefabAsset> {
        if (error) *error = what;
        return nullptr;
    };
    if (path.empty() || path.front() == '/' || !Resources::Resolve(source))
        return fault("prefab \"" + std::string(path) + "\" is not a resource path");
    std::optional<std::string> text = Resources::LoadText(source);
    if (!text) return fault(source + ": no such prefab");
    auto asset = std::make_shared<PrefabAsset>();
    std::string why;
    auto doc = ParseJson(*text, source, &why);
    if (!doc) return fault(why);
    asset->entry_ = std::move(*doc);
    if (!asset->entry_.is_object()) return fault(source + ": a prefab file holds one object entry");
    asset->path_ = std::string(path);
    asset->source_ = source;
    // Stored only once the checks above have passed, so a failed path is tried afresh on the next
    // call.
    cache_.emplace(asset->path_, asset);
    return asset;
}

GameObject* PrefabCache::Instantiate(std::string_view path, GameObject* parent) {
    std::string error;
    std::shared_ptr<PrefabAsset> prefab = Instance().Fetch(path, &error);
    if (!prefab) {
        LogSystem::Logger::Error(error);
        return nullptr;
    }
    return Instantiate(prefab, parent);
}

GameObject* PrefabCache::Instantiate(const std::shared_ptr<PrefabAsset>& prefab, GameObject* parent) {
    if (!prefab) return nullptr;
    std::unique_ptr<PreparedObject> obj;
    try {
        // Each copy is prepared afresh because building moves the components out. The chain starts
        // with this prefab's own path, so a child entry naming it is refused.
        obj = ObjectPreparer(prefab->source(), {prefab->path()}).Prepare(prefab->entry());
    } catch (const SceneFormatError& e) {
        LogSystem::Logger::Error(e.what());
        return nullptr;
    }
    // Lets buildNode record the new object with this asset.
    obj->prefab = prefab;
    return BuildObject(*obj, parent);
}

// A prefab with three copies stays until the third is gone; one held by a prepared but unbuilt
// object stays through its use_count.
std::size_t PrefabCache::ReleaseUnused() {
    // Held elsewhere means use_count above the cache's own reference.
    return std::erase_if(cache_, [](const auto& kv) {
        return kv.second.use_count() == 1 && kv.second->liveInstances() == 0;
    });
}

}  // namespace hl
