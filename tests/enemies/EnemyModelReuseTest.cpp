/*
 * Enemies are taken from the loader, killed, handed back and taken again, to show that a reused
 * body carries nothing over from its earlier life. A body comes back only for a row of the same
 * type and model, and one hand-back serves one later request. Parking follows a death after a
 * delay, so the tests count time in quarter-second frames.
 */
#include <gtest/gtest.h>

#include "EnemyLoaderFixture.h"
#include "arena/ColliderCache.h"
#include "combat/fire/FiringComponents.h"
#include "enemies/model/ResoucesLoading.h"
#include "platform/Log.h"
#include "platform/pool/ReuseCache.h"
#include "platform/scene/SceneLoader.h"

using namespace hl;

namespace {

using EnemyReuseTest = hl::test::EnemyLoaderFixture;

TEST_F(EnemyReuseTest, ANewEnemyIsParkedHiddenAndStill) {
    EnemyModel* e = loader->CreateEnemy("a");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->transform().position(), ReuseCache::kParkPosition);
    EXPECT_FALSE(e->BodyShown());
    EXPECT_FALSE(e->m_animator->enabled());
    EXPECT_FALSE(e->Loaded());
    // The head already leads to its root while the body is parked, before any activation.
    EXPECT_EQ(ColliderCache::Instance().GetRoot(&e->m_hitPoint->gameObject()), &e->gameObject());
}

TEST_F(EnemyReuseTest, AReusedEnemyLivesOnWithoutItsEarlierLifesCallbacks) {
    EnemyModel* first = loader->GetAndSetEnemy("a");
    first->Activate();
    first->transform().SetPosition(Vector3{5, 0, 10});
    first->GetBehaviorTree()->EnableBehavior();
    // 7 differs from the tree's default of 1, so the later check can tell a restarted tree from
    // one that ran on.
    first->GetBehaviorTree()->SetVariable<int>("m_aiState", 7);
    KillAndHandBack(*first);  // its body is due to be parked in 4 s
    Transform& head = first->m_hitPoint->transform();
    const Vector3 standing = head.localPosition();
    head.SetLocalPosition(standing + Vector3{0.4f, -1.2f, 0.3f});  // where the fall left it
    // Only 1 s of the 4 s has passed, so the body is taken again while its parking is still
    // pending.
    Step(4);                                                       // 1 s

    EnemyModel* again = loader->GetAndSetEnemy("b");  // same type and model: the same object
    ASSERT_EQ(again, first);
    EXPECT_EQ(loader->cachedCount(), 0u);
    EXPECT_FALSE(again->IsDead());
    EXPECT_EQ(again->Enemy_CurrentHp(), 150.0f);
    EXPECT_EQ(again->GetBehaviorTree()->GetVariable<int>("m_aiState"), 1) << "the tree starts from its defaults";
    EXPECT_TRUE(again->m_hitPoint->gameObject().GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(head.localPosition(), standing) << "stood up again";
    again->transform().SetPosition(Vector3{-8, 0, 14});
    again->Activate();

    // With the 4 frames before the reuse this makes 20 frames, 5 s since the first death; a
    // parking call left over would have moved the body by now.
    Step(16);  // past the earlier life's 4 s
    EXPECT_EQ(again->transform().position(), (Vector3{-8, 0, 14}));
    EXPECT_TRUE(again->BodyShown());
    EXPECT_TRUE(again->Loaded());
    EXPECT_EQ(ColliderCache::Instance().GetRootDamages(&again->m_hitPoint->gameObject()), nullptr)
        << "no damage receiver on this bare prefab";
    EXPECT_EQ(ColliderCache::Instance().GetRoot(&again->m_hitPoint->gameObject()), &again->gameObject())
        << "its parts map to it again";

    // Its new death still parks it, in its own time.
    KillAndHandBack(*again);
    // 17 frames are 4.25 s, one frame past the delay.
    Step(17);
    EXPECT_EQ(again->transform().position(), ReuseCache::kParkPosition);
}

TEST_F(EnemyReuseTest, OnlyTheSameTypeAndModelIsReusedAndAHandBackCountsOnce) {
    EnemyModel* a = loader->GetAndSetEnemy("a");
    KillAndHandBack(*a);
    // A second hand-back of the same body must not add an entry, or two later requests would share
    // one object.
    loader->AddModelCache(*a);
    EXPECT_EQ(loader->cachedCount(), 1u);

    EnemyModel* other = loader->GetAndSetEnemy("c");  // a machine gunner: another type
    EXPECT_NE(other, a);
    EXPECT_EQ(loader->GetAndSetEnemy("b"), a);
    EXPECT_NE(loader->GetAndSetEnemy("b"), a) << "taken once";
}

TEST_F(EnemyReuseTest, AKillOfAParkedEnemyChangesNothing) {
    EnemyModel* a = loader->GetAndSetEnemy("a");
    KillAndHandBack(*a);
    Step(17);
    // Clears what the first kill counted; the assignment also drops the subscriptions, so
    // listening starts again.
    events = {};
    events.Listen();
    DamageInfo late = Blow(DamageType::PlayerBullet);
    a->Dead(0, late);
    EXPECT_EQ(events.dead, 0);
    EXPECT_EQ(events.drops, 0);
}

TEST_F(EnemyReuseTest, AMissingModelIsReported) {
    WriteEnemies({{"a", 1, 100}, {"ghost", 1, 100, 10, "9"}});
    // Tables are read once per process, so the new rows count only after a reset.
    resetProcessState();
    RegisterEnemyModelComponents();
    LogSystem::ScopedLogCapture log;
    EXPECT_EQ(ResoucesLoading::Instance()->GetAndSetEnemy("ghost"), nullptr);
    EXPECT_TRUE(log.contains("Resources Can not find enemy9"));
    EXPECT_EQ(ResoucesLoading::Instance()->GetAndSetEnemy("nobody"), nullptr);
    EXPECT_TRUE(log.contains("can not find enemy enmey_ID=nobody"));
}

}  // namespace
