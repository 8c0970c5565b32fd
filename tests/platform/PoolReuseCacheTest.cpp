#include "EngineFixture.h"
#include "platform/Log.h"
#include "platform/TimerUtil.h"
#include "platform/pool/ReuseCache.h"

using namespace hl;
using hl::test::EngineTest;

using PoolReuseCacheTest = EngineTest;

namespace {
// The part of an enemy that parks its body some seconds after death.
class Body : public Component {
public:
    void Disappear() { ReuseCache::Park(&gameObject()); }
};

GameObject* Enemy(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Body>();
    return go;
}
}  // namespace

TEST_F(PoolReuseCacheTest, TakesTheFirstObjectOfTheKeyInTheOrderAdded) {
    ReuseCache cache;
    GameObject* rifle1 = Enemy("rifle1");
    GameObject* sniper = Enemy("sniper");
    GameObject* rifle2 = Enemy("rifle2");
    EXPECT_TRUE(cache.Add(rifle1, "1/soldier"));
    EXPECT_TRUE(cache.Add(sniper, "3/soldier"));
    EXPECT_TRUE(cache.Add(rifle2, "1/soldier"));
    EXPECT_FALSE(cache.Add(rifle1, "1/soldier"));  // already kept
    EXPECT_FALSE(cache.Add(nullptr, "1/soldier"));
    EXPECT_EQ(cache.Count("1/soldier"), 2u);

    EXPECT_EQ(cache.Take("1/soldier"), rifle1);
    EXPECT_EQ(cache.Take("1/zombie"), nullptr);  // same type, other model
    EXPECT_EQ(cache.Take("1/soldier"), rifle2);
    EXPECT_EQ(cache.Take("1/soldier"), nullptr);
    EXPECT_TRUE(cache.Contains(sniper));
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(PoolReuseCacheTest, ReusedObjectStartsANewLifeActiveAndUntouchedByItsOldTimers) {
    ReuseCache cache;
    GameObject* enemy = Enemy("enemy");
    enemy->transform().SetPosition({4, 0, 9});
    Ref<GameObject> oldLife(enemy);
    // Died: the body is to be parked in 4 s; the spawner keeps the enemy for reuse at once.
    TimerUtil::In(4.0f, Method(enemy->GetComponent<Body>(), "Disappear", &Body::Disappear));
    enemy->SetActive(false);
    cache.Add(enemy, "1/soldier");

    GameObject* reused = cache.Take("1/soldier");
    ASSERT_EQ(reused, enemy);
    EXPECT_TRUE(reused->activeSelf());
    EXPECT_FALSE(oldLife);
    reused->transform().SetPosition({0, 0, 20});  // placed on its spawn point
    LogSystem::ScopedLogCapture log;
    Step(24);  // 6 s: the old life's park call is dropped
    EXPECT_EQ(reused->transform().position(), Vector3(0, 0, 20));
    EXPECT_EQ(log.count("Error: (TimerUtil) Aborted event because function is null."), 1);

    ReuseCache::Park(reused);
    EXPECT_EQ(reused->transform().position(), ReuseCache::kParkPosition);
}

TEST_F(PoolReuseCacheTest, DestroyedOrRemovedObjectsAreNotHandedOut) {
    ReuseCache cache;
    GameObject* a = Enemy("a");
    GameObject* b = Enemy("b");
    GameObject* c = Enemy("c");
    cache.Add(a, "k");
    cache.Add(b, "k");
    cache.Add(c, "k");
    Destroy(a);  // queued: already not handed out
    EXPECT_TRUE(cache.Remove(b));
    EXPECT_FALSE(cache.Remove(b));
    EXPECT_EQ(cache.Take("k"), c);
    Step();
    EXPECT_EQ(cache.size(), 0u);
}
