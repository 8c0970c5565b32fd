/*
 * Maps collider nodes to their owners. Add notes the owner's damage receivers once; the queries go
 * through live and check each receiver again, since it may have been destroyed after registration.
 */
#include "arena/ColliderCache.h"

#include <algorithm>

#include "platform/ProcessState.h"

namespace hl {

ColliderCache& ColliderCache::Instance() { return ProcessSingleton<ColliderCache>::Instance(); }

bool ColliderCache::Add(GameObject* node, GameObject* owner, OwnerKind kind) {
    // live also erases an entry whose owner is dead, so such a node can be registered anew.
    if (!node || !owner || live(node)) return false;
    prune();
    Entry e;
    e.owner = Ref<GameObject>(owner);
    e.kind = kind;
    // A receiver added to the owner later is not seen until the node is removed and added again.
    for (const auto& c : owner->components())
        if (dynamic_cast<IDamageReceiver*>(c.get())) e.receivers.emplace_back(c.get());
    entries_[Ref<GameObject>(node)] = std::move(e);
    return true;
}

bool ColliderCache::Remove(GameObject* node) { return node && entries_.erase(Ref<GameObject>(node)) > 0; }

std::size_t ColliderCache::RemoveOwner(GameObject* owner) {
    if (!owner) return 0;
    const Ref<GameObject> ref(owner);
    return std::erase_if(entries_, [&](const auto& kv) { return kv.second.owner == ref; });
}

// The pointer leads into the map and holds only until that entry is erased.
ColliderCache::Entry* ColliderCache::live(GameObject* node) {
    if (!node) return nullptr;
    auto it = entries_.find(Ref<GameObject>(node));
    if (it == entries_.end()) return nullptr;
    if (!it->second.owner.alive()) {
        entries_.erase(it);
        return nullptr;
    }
    return &it->second;
}

GameObject* ColliderCache::GetRoot(GameObject* node) {
    const Entry* e = live(node);
    // An unregistered node counts as its own root here, whereas GetRootDamages gives null for it.
    return e ? e->owner.get() : node;
}

GameObject* ColliderCache::GetRootDamages(GameObject* node) {
    const Entry* e = live(node);
    if (!e) return nullptr;
    const bool receives = std::any_of(e->receivers.begin(), e->receivers.end(),
                                      [](const Ref<Component>& r) { return r.alive() && !r->IsDestroying(); });
    return receives ? e->owner.get() : nullptr;
}

std::vector<IDamageReceiver*> ColliderCache::GetDamageReceivers(GameObject* node) {
    std::vector<IDamageReceiver*> out;
    if (const Entry* e = live(node))
        for (const auto& r : e->receivers)
            if (Component* c = r.get(); c && !c->IsDestroying()) out.push_back(dynamic_cast<IDamageReceiver*>(c));
    return out;
}

void ColliderCache::Clear() {
    std::erase_if(entries_, [](const auto& kv) {
        return kv.second.kind != OwnerKind::Enemy || !kv.first.alive() || !kv.second.owner.alive();
    });
}

std::size_t ColliderCache::size() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& kv) {
        return kv.first.alive() && kv.second.owner.alive();
    }));
}

// Nodes that died are never looked up again; drop them once the map has grown.
void ColliderCache::prune() {
    if (entries_.size() < pruneAt_) return;
    std::erase_if(entries_, [](const auto& kv) { return !kv.first.alive() || !kv.second.owner.alive(); });
    // The threshold doubles with what survives, so sweeps stay rare: 300 entries left put the next
    // one at 600, while 50 left put it at the floor of 256.
    pruneAt_ = std::max<std::size_t>(256, entries_.size() * 2);
}

}  // namespace hl
