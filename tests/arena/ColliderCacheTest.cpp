/*
 * Checks a lookup from collision nodes to the object that owns them and to the components there
 * that take damage. Nodes are registered with an owner and an owner kind; an unregistered node
 * counts as its own root and has no damage root. The tests then destroy, park, reuse and clear
 * objects to show that entries follow the owner's life and that a stale one does not lead to
 * another object.
 */
#include "arena/ColliderCache.h"
#include "platform/EngineFixture.h"
#include "platform/pool/ReuseCache.h"

using namespace hl;
using hl::test::EngineTest;

namespace {
// Adds nothing to the interface: being an IDamageReceiver on the owner is enough for the cache to
// find it.
class DamageHandler : public Component, public IDamageReceiver {};
class Renderer : public Component {};

class ColliderCacheTest : public EngineTest {
protected:
    ColliderCache& cache() { return ColliderCache::Instance(); }

    // An enemy root with a damage handler and head and body collision nodes below a bone.
    GameObject* Enemy(const char* name) {
        GameObject* root = GameObject::Create(name);
        root->AddComponent<DamageHandler>();
        GameObject* bone = GameObject::Create("Bip001", root);
        head = GameObject::Create("head", bone);
        body = GameObject::Create("body", bone);
        cache().Add(head, root, ColliderCache::OwnerKind::Enemy);
        cache().Add(body, root, ColliderCache::OwnerKind::Enemy);
        return root;
    }
    // Each Enemy call overwrites both nodes, so a test with two enemies must copy the first one's
    // node before making the second.
    GameObject* head = nullptr;
    GameObject* body = nullptr;
};
}  // namespace

TEST_F(ColliderCacheTest, MapsNodesToTheirOwnerAndItsReceivers) {
    GameObject* enemy = Enemy("enemy");
    GameObject* crate = GameObject::Create("crate");
    crate->AddComponent<Renderer>();
    GameObject* crateNode = GameObject::Create("box", crate);
    cache().Add(crateNode, crate);
    GameObject* wall = GameObject::Create("wall");

    EXPECT_EQ(cache().GetRoot(head), enemy);
    EXPECT_EQ(cache().GetRootDamages(body), enemy);
    ASSERT_EQ(cache().GetDamageReceivers(head).size(), 1u);
    EXPECT_EQ(cache().GetDamageReceivers(head)[0], static_cast<IDamageReceiver*>(enemy->GetComponent<DamageHandler>()));

    EXPECT_EQ(cache().GetRoot(crateNode), crate);  // an owner, but nothing there takes damage
    EXPECT_EQ(cache().GetRootDamages(crateNode), nullptr);
    EXPECT_EQ(cache().GetRoot(wall), wall);  // never registered: its own root
    EXPECT_EQ(cache().GetRootDamages(wall), nullptr);
    EXPECT_EQ(cache().GetRoot(nullptr), nullptr);

    EXPECT_FALSE(cache().Add(head, crate));  // registered once; the first owner stays
    EXPECT_EQ(cache().GetRoot(head), enemy);
}

TEST_F(ColliderCacheTest, DestroyedOwnersAndReceiversMapNothing) {
    GameObject* enemy = Enemy("enemy");
    // Only the component goes, so the node keeps its owner but no longer leads to anything that
    // takes damage.
    Destroy(enemy->GetComponent<DamageHandler>());
    Step();
    EXPECT_EQ(cache().GetRoot(head), enemy);
    EXPECT_EQ(cache().GetRootDamages(head), nullptr);  // the receiver went away

    // A node outliving its owner (moved off it before the owner was destroyed).
    GameObject* other = Enemy("other");
    GameObject* loose = head;
    // Detached first, because a child would be destroyed along with its owner and there would be
    // no node left to look up.
    loose->transform().SetParent(nullptr);
    Destroy(other);
    Step();
    EXPECT_EQ(cache().GetRoot(loose), loose);
    EXPECT_EQ(cache().GetRootDamages(loose), nullptr);

    // New objects that take the destroyed ones' slots are not mapped to anything.
    GameObject* newcomer = GameObject::Create("newcomer");
    GameObject::Create("n1", newcomer);
    EXPECT_EQ(cache().GetRoot(newcomer), newcomer);
    // Four nodes were registered. The two of the destroyed owner no longer count, even though one
    // of those nodes still lives.
    EXPECT_EQ(cache().size(), 2u);  // the first enemy's two nodes
}

TEST_F(ColliderCacheTest, ReusedEnemyIsUnmappedUntilItRegistersAgain) {
    GameObject* enemy = Enemy("enemy");
    GameObject* oldHead = head;
    ReuseCache parked;
    // Parking and taking back returns the same object, but its nodes lose their mapping, so a
    // reused enemy has to register them again, and Add accepts them as new.
    parked.Add(enemy, "1/soldier");
    ASSERT_EQ(parked.Take("1/soldier"), enemy);

    EXPECT_EQ(cache().GetRoot(oldHead), oldHead);
    EXPECT_EQ(cache().GetRootDamages(oldHead), nullptr);
    EXPECT_TRUE(cache().Add(oldHead, enemy, ColliderCache::OwnerKind::Enemy));
    EXPECT_EQ(cache().GetRootDamages(oldHead), enemy);
}

TEST_F(ColliderCacheTest, ClearKeepsOnlyLivingEnemies) {
    GameObject* enemy = Enemy("enemy");
    GameObject* enemyHead = head;
    GameObject* gone = Enemy("gone");
    GameObject* barrel = GameObject::Create("barrel");
    barrel->AddComponent<DamageHandler>();
    // Registered without the Enemy kind, so Clear drops it although it is alive and can take
    // damage.
    cache().Add(barrel, barrel);
    Destroy(gone);
    Step();

    cache().Clear();
    EXPECT_EQ(cache().GetRootDamages(enemyHead), enemy);
    EXPECT_EQ(cache().GetRoot(barrel), barrel);
    EXPECT_EQ(cache().GetRootDamages(barrel), nullptr);
    // Six enemy and barrel entries come down to the living enemy's head and body; RemoveOwner then
    // reports those same two.
    EXPECT_EQ(cache().size(), 2u);

    EXPECT_EQ(cache().RemoveOwner(enemy), 2u);
    EXPECT_EQ(cache().GetRoot(enemyHead), enemyHead);
}
