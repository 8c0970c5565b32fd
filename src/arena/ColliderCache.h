#pragma once
// Which object a struck collider belongs to, and whether that object takes damage. Every hit test
// asks this once per hit with the collider's node (the object carrying the collider).
//
// Entries are kept by handle: once the node or its owner is destroyed, or parked and reused
// (GameObject::BumpLife), the entry is dead and the node reads as unregistered, so a hit never
// reaches an owner from an earlier life. An object reused from a pool registers its nodes again.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace hl {

// Marks a component that takes the damage aimed at its object (the damage handlers of the player
// and the enemies, simple and cover damage). Damage itself travels as the target event "DAMAGE".
class IDamageReceiver {
public:
    virtual ~IDamageReceiver() = default;
};

class ColliderCache {
public:
    // Enemy entries outlive Clear: enemy objects are reused from battle to battle.
    enum class OwnerKind { Other, Enemy };

    static ColliderCache& Instance();

    // Registers `node` as a part of `owner`; ignored (false) for null arguments or a node already
    // registered in its current life. The owner's damage receivers are noted now.
    bool Add(GameObject* node, GameObject* owner, OwnerKind kind = OwnerKind::Other);
    bool Add(Component& collider, GameObject* owner, OwnerKind kind = OwnerKind::Other) {
        return Add(&collider.gameObject(), owner, kind);
    }
    bool Remove(GameObject* node);
    // Every node registered for this owner.
    std::size_t RemoveOwner(GameObject* owner);

    // The registered owner, or the node itself when it has none (null for null).
    GameObject* GetRoot(GameObject* node);
    GameObject* GetRoot(Component& collider) { return GetRoot(&collider.gameObject()); }
    // The owner when it has a damage receiver still there; null otherwise.
    GameObject* GetRootDamages(GameObject* node);
    GameObject* GetRootDamages(Component& collider) { return GetRootDamages(&collider.gameObject()); }
    // The owner's receivers noted at registration that still exist.
    std::vector<IDamageReceiver*> GetDamageReceivers(GameObject* node);

    // Drops every entry except those of enemies that still exist.
    void Clear();
    // Entries whose node and owner still exist in the lives they were registered in.
    std::size_t size() const;

private:
    struct Entry {
        Ref<GameObject> owner;
        std::vector<Ref<Component>> receivers;
        OwnerKind kind = OwnerKind::Other;
    };
    // The live entry of `node`; a dead one is dropped on the way.
    Entry* live(GameObject* node);
    void prune();

    std::unordered_map<Ref<GameObject>, Entry> entries_;
    std::size_t pruneAt_ = 256;
};

}  // namespace hl
