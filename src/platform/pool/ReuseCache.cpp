/*
 * Keeps objects in a list, each with a key, and hands back the earliest match under a new life.
 * Add and Take first drop entries whose object is gone or going, so Take can use the pointer it
 * finds without a null check, while the two counts skip dead entries instead. Add neither moves
 * nor deactivates an object; Park is a separate call.
 */
#include "platform/pool/ReuseCache.h"

#include <algorithm>

namespace hl {

void ReuseCache::Park(GameObject* obj) {
    if (obj) obj->transform().SetPosition(kParkPosition);
}

bool ReuseCache::Add(GameObject* obj, std::string key) {
    // An object already kept is refused even under another key, so it cannot be handed out twice.
    if (!obj || Contains(obj)) return false;
    prune();
    entries_.push_back({Ref<GameObject>(obj), std::move(key)});
    return true;
}

GameObject* ReuseCache::Take(std::string_view key) {
    prune();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->key != key) continue;
        GameObject* obj = it->object.get();
        entries_.erase(it);
        // The new life starts before activation, so Refs taken while the object is being activated
        // belong to it and stay good.
        obj->BumpLife();
        if (!obj->activeSelf()) obj->SetActive(true);
        return obj;
    }
    return nullptr;
}

bool ReuseCache::Remove(GameObject* obj) {
    if (!obj) return false;
    const Ref<GameObject> ref(obj);
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.object == ref; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

bool ReuseCache::Contains(const GameObject* obj) const {
    if (!obj) return false;
    const Ref<GameObject> ref(const_cast<GameObject*>(obj));
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.object == ref; });
}

std::size_t ReuseCache::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.object.alive(); }));
}

std::size_t ReuseCache::Count(std::string_view key) const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [key](const Entry& e) { return e.key == key && e.object.alive(); }));
}

// Objects destroyed, or reused through another road, while kept.
void ReuseCache::prune() {
    // alive() is tested first, so an empty Ref is not followed.
    std::erase_if(entries_, [](const Entry& e) { return !e.object.alive() || e.object->IsDestroying(); });
}

}  // namespace hl
