#pragma once
// Objects kept for reuse by a key (enemies: their type and model). Enemies are never destroyed in
// battle: a dead one is parked far below the scene and, when a later spawn wants the same key,
// taken back instead of being created anew.
//
// Taking an object starts its new life (GameObject::BumpLife): a Ref, timer or registration left
// from the earlier life (a pending "park me" 4 s after death, a collider's owner entry) goes empty
// and must not act on the new one. Whoever takes it registers again what it needs.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace hl {

class ReuseCache {
public:
    static constexpr Vector3 kParkPosition{-255.0f, -255.0f, -255.0f};

    // Moves the object to the park position; it stays allocated (and as active as it was).
    static void Park(GameObject* obj);

    // Keeps the object for `key`; false for null or an object already kept.
    bool Add(GameObject* obj, std::string key);
    // The first kept object of that key, in the order they were added: removed from the cache,
    // given a new life and activated if it was inactive. Null when none is kept.
    GameObject* Take(std::string_view key);
    bool Remove(GameObject* obj);
    bool Contains(const GameObject* obj) const;
    // Kept objects that still exist.
    std::size_t size() const;
    std::size_t Count(std::string_view key) const;
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        Ref<GameObject> object;
        std::string key;
    };
    void prune();
    std::vector<Entry> entries_;
};

}  // namespace hl
