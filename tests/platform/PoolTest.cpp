/*
 * Checks the life of pooled objects: made by a factory or from a prefab file, handed out by Spawn,
 * given back by Despawn at once or after a delay, and parked under a group object named after the
 * pool. A recording factory tells reuse from creation, since its list grows only when the pool
 * asks for a new object. Giving an object back ends its current life, so handles taken during that
 * life go empty although the object itself stays. Steps here are a quarter of a second of game
 * time.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/TimerUtil.h"
#include "platform/pool/ObjectPool.h"

using namespace hl;
using hl::test::EngineTest;

namespace {
// Has no behaviour; it only gives the tests a component to hold a handle to.
class Fuse : public Component {};

// Stands in for prefab instantiation: records what it was asked for; the object gets a child and
// a component so handles into its tree can be checked.
class PoolTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        pool().SetFactory([this](const std::string& path) -> GameObject* {
            // Recorded before the failure case, so refused requests are listed as well.
            made.push_back(path);
            if (path == "broken") return nullptr;
            GameObject* go = GameObject::Create(path);
            go->AddComponent<Fuse>();
            GameObject::Create("trail", go);
            return go;
        });
    }
    // Looked up through the manager by name, so SetUp and the tests work on the same pool.
    static SpawnPool& pool() { return PoolManager::Instance().Pool("MyGame"); }
    std::vector<std::string> made;
};
}  // namespace

TEST_F(PoolTest, PreloadedObjectsWaitParkedAndAreHandedOutBeforeNewOnes) {
    // The result is the number of objects made, 2 + 1, and not the number of entries.
    EXPECT_EQ(pool().Preload({{"EnemyGrenade", "items/EnemyGrenade", 2}, {"line", "", 1}}), 3);
    EXPECT_EQ(made, (std::vector<std::string>{"items/EnemyGrenade", "items/EnemyGrenade", "line"}));
    EXPECT_EQ(pool().ParkedCount("EnemyGrenade"), 2u);
    GameObject* group = GameObject::Find("MyGame");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->transform().childCount(), 3);
    for (Transform* c : group->transform().children()) EXPECT_FALSE(c->gameObject().activeSelf());

    made.clear();
    GameObject* hand = GameObject::Create("hand");
    GameObject* a = pool().Spawn("EnemyGrenade", {1, 2, 3}, Quaternion::Euler(0, 90, 0), hand);
    GameObject* b = pool().Spawn("EnemyGrenade");
    GameObject* c = pool().Spawn("EnemyGrenade");  // the parked ones are used up
    // Two of the three spawns used parked objects, so the factory was asked only once.
    EXPECT_EQ(made, (std::vector<std::string>{"items/EnemyGrenade"}));
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform().parent(), &hand->transform());
    EXPECT_EQ(a->transform().position(), Vector3(1, 2, 3));
    // Without a parent argument the object stays under the pool's group.
    EXPECT_EQ(b->transform().parent(), &group->transform());
    EXPECT_EQ(pool().SpawnedCount("EnemyGrenade"), 3u);
    EXPECT_EQ(pool().ParkedCount("EnemyGrenade"), 0u);

    // A name never registered is its own resource path.
    made.clear();
    EXPECT_NE(pool().Spawn("ef_shoulei_yujing"), nullptr);
    EXPECT_EQ(made, (std::vector<std::string>{"ef_shoulei_yujing"}));
}

TEST_F(PoolTest, GivenBackObjectsAreParkedAndTheirOldHandlesGoEmpty) {
    GameObject* g = pool().Spawn("RP_projectile");
    Ref<GameObject> use1(g);
    Ref<Fuse> fuse1(g->GetComponent<Fuse>());
    Ref<GameObject> trail1(&g->transform().GetChild(0)->gameObject());
    int staleCalls = 0;
    // Captures the handle by value: the timer outlives the give-back, and the handle is what tells
    // the callback that this use is over.
    TimerUtil::In(0.5f, [use1, &staleCalls] {
        if (use1) ++staleCalls;
    });

    ASSERT_TRUE(pool().Despawn(g));
    // The object still exists, as the reads through g below show; only the handles to it, its
    // component and its child are cut off.
    EXPECT_FALSE(use1);
    EXPECT_FALSE(fuse1);
    EXPECT_FALSE(trail1);
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(g->transform().parent(), &GameObject::Find("MyGame", true)->transform());
    EXPECT_FALSE(pool().Despawn(g));  // twice is refused

    made.clear();
    GameObject* again = pool().Spawn("RP_projectile", {0, 5, 0});
    EXPECT_EQ(again, g);  // the same object, a new life
    EXPECT_TRUE(made.empty());
    EXPECT_FALSE(use1);
    // Four steps are 1 s, past the 0.5 s timer, so the callback has had its turn by the time the
    // count is checked.
    Step(4);
    EXPECT_EQ(staleCalls, 0);

    // A delayed give-back from the first use does not take back the second.
    ASSERT_TRUE(pool().Despawn(again, 1.0f));
    // Taken while the delayed give-back is still pending, so it belongs to the second use and must
    // go empty when that use ends.
    Ref<GameObject> use2(again);
    pool().Despawn(again);
    GameObject* third = pool().Spawn("RP_projectile");
    ASSERT_EQ(third, g);
    // 2 s pass, beyond the 1 s delay asked for during the previous use. The pending give-back
    // comes due while the object is in its third use and must leave it alone.
    Step(8);
    EXPECT_TRUE(pool().IsSpawned(third));
    EXPECT_TRUE(third->activeSelf());
    EXPECT_FALSE(use2);
}

TEST_F(PoolTest, DelayedGiveBackWaitsForGameTime) {
    GameObject* g = pool().Spawn("ef_huojiantong_baozha");
    ASSERT_TRUE(pool().Despawn(g, 5.0f));
    Step(16);  // 4 s
    EXPECT_TRUE(pool().IsSpawned(g));
    // 16 + 8 steps make 6 s, past the 5 s delay.
    Step(8);
    EXPECT_FALSE(pool().IsSpawned(g));
    EXPECT_EQ(pool().ParkedCount("ef_huojiantong_baozha"), 1u);
}

TEST_F(PoolTest, ForeignObjectsAndFailedCreationsAreRefused) {
    GameObject* stranger = GameObject::Create("stranger");
    EXPECT_FALSE(pool().Despawn(stranger));
    // A refused object is left as it was, still active.
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_FALSE(pool().Despawn(nullptr));

    LogSystem::ScopedLogCapture log;
    pool().Register("Storm", "broken");
    EXPECT_EQ(pool().Spawn("Storm"), nullptr);
    EXPECT_EQ(log.count("MyGame: cannot create 'Storm' from 'broken'"), 1);
    PoolManager::Instance().SetDefaultFactory([](const std::string& path) { return GameObject::Create(path); });
    // This pool has no factory of its own, unlike the one prepared in SetUp.
    EXPECT_NE(PoolManager::Instance().Pool("Bare").Spawn("line"), nullptr);  // the manager's factory
}

TEST_F(PoolTest, WithoutAFactoryPrefabsAreInstantiatedByPath) {
    const auto previous = Resources::Root();
    const auto root = std::filesystem::temp_directory_path() / ("holdline-pool-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "resources" / "effect");
    // The pool path leaves out both the resources folder and the extension: effect/line is found
    // as resources/effect/line.json.
    std::ofstream(root / "resources" / "effect" / "line.json") << R"({"name":"line","children":[{"name":"tip"}]})";
    Resources::SetRoot(root);

    SpawnPool& bare = PoolManager::Instance().Pool("Bare");
    bare.Register("line", "effect/line");
    GameObject* line = bare.Spawn("line", {0, 1, 0});
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->name(), "line");
    EXPECT_NE(line->transform().Find("tip"), nullptr);
    {
        LogSystem::ScopedLogCapture log;
        EXPECT_EQ(bare.Spawn("effect/none"), nullptr);
        // The name was never registered, so it doubles as the path and appears twice in the
        // message.
        EXPECT_EQ(log.count("Bare: cannot create 'effect/none' from 'effect/none'"), 1);
    }
    Resources::SetRoot(previous);
    std::filesystem::remove_all(root);
}

TEST_F(PoolTest, DestroyedObjectsAndSceneChangesDropOutOfThePool) {
    GameObject* a = pool().Spawn("AvatarBomb");
    GameObject* b = pool().Spawn("AvatarBomb");
    pool().Despawn(b);
    Destroy(a);  // handed out and destroyed instead of given back
    Destroy(b);  // parked and destroyed
    // Lets the queued destroys take effect before the counts are read.
    Step();
    EXPECT_EQ(pool().SpawnedCount("AvatarBomb"), 0u);
    EXPECT_EQ(pool().ParkedCount("AvatarBomb"), 0u);
    made.clear();
    EXPECT_NE(pool().Spawn("AvatarBomb"), nullptr);
    // One creation proves that neither destroyed object was handed out again.
    EXPECT_EQ(made.size(), 1u);

    Scene::Current().UnloadNonPersistent();  // the battle scene goes, and the group with it
    EXPECT_EQ(GameObject::Find("MyGame", true), nullptr);
    made.clear();
    GameObject* fresh = pool().Spawn("AvatarBomb");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(made.size(), 1u);
    // The pool itself outlives the scene and makes its group again on the next spawn.
    EXPECT_NE(GameObject::Find("MyGame"), nullptr);
}

TEST_F(PoolTest, DespawnAllParksInHandOutOrderAndDestroyParkedEmptiesThePool) {
    std::vector<GameObject*> out;
    for (int i = 0; i < 5; ++i) out.push_back(pool().Spawn("PlayerGunBullet"));
    pool().DespawnAll();
    EXPECT_EQ(pool().SpawnedCount("PlayerGunBullet"), 0u);
    EXPECT_EQ(pool().ParkedCount("PlayerGunBullet"), 5u);
    // The object parked longest is taken first, so five spawns return the same five objects in the
    // order they were first handed out.
    for (GameObject* expected : out) EXPECT_EQ(pool().Spawn("PlayerGunBullet"), expected);

    pool().DespawnAll();
    pool().DestroyParked();
    Step();
    EXPECT_EQ(pool().ParkedCount("PlayerGunBullet"), 0u);
    // Only the parked objects are destroyed; the group stays, without children.
    EXPECT_EQ(GameObject::Find("MyGame")->transform().childCount(), 0);
}
