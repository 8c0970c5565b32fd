#include <gtest/gtest.h>

#include "AiFixture.h"

using namespace hl;
using hl::test::AiFixture;

namespace {

class AiSignalTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        WriteEnemies({{"e", 1}});
        WriteRows("enemyAI", "enemyAI_ID,aim_crouch", {"1,0"});
        WriteRows("effectConfig", "ID,path,time,loop,relyon", {"5,effect/ef_stick,0,1,0", "6,effect/ef_once,1.5,0,1"});
    }
};

TEST_F(AiSignalTest, TheAlertIsOnce) {
    EnemyModel* e = MakeLoaded();
    Load(*e, {{"alert", R"({"type": "SetAcAlert"})"}});
    EXPECT_EQ(Do(*e, "alert"), TaskStatus::Success);
    EXPECT_EQ(Do(*e, "alert"), TaskStatus::Failure);
}

// The mode is won a second later, even when the enemy has died meanwhile.
TEST_F(AiSignalTest, SuccessComesASecondLater) {
    EnemyModel* e = MakeLoaded();
    Load(*e, {{"win", R"({"type": "AcGameSucess"})"}});
    Do(*e, "win");
    e->GetBehaviorTree()->DisableBehavior();
    DamageInfo blow = Blow(DamageType::EnemyBullet);
    e->Dead(0, blow);
    Step(3, 0.25f);
    EXPECT_EQ(events.success, 0);
    Step(2, 0.25f);
    EXPECT_EQ(events.success, 1);
}

// A table effect is made once per id: one that sticks to the enemy, one that stays where it was
// made and goes after its time.
TEST_F(AiSignalTest, TableEffectsAreMadeOnceAndShownOrHidden) {
    EnemyModel* e = MakeLoaded();
    Load(*e, {{"show", R"({"type": "ShowEffect", "fields": {"m_IsShow": true}})"},
              {"hide", R"({"type": "ShowEffect"})"}});
    Vars(*e).Set<int>("m_effectID", 5);
    Do(*e, "show");
    Do(*e, "hide");
    Do(*e, "show");
    Transform* stick = e->transform().Find("ef_stick");
    ASSERT_NE(stick, nullptr);
    EXPECT_TRUE(stick->gameObject().activeSelf());
    Do(*e, "hide");
    EXPECT_FALSE(stick->gameObject().activeSelf());
    EXPECT_EQ(e->transform().childCount(), 2);  // the model and the one effect

    Vars(*e).Set<int>("m_effectID", 6);
    Do(*e, "show");
    e->GetBehaviorTree()->DisableBehavior();
    EXPECT_EQ(e->transform().Find("ef_once"), nullptr);
    GameObject* once = GameObject::Find("ef_once");
    ASSERT_NE(once, nullptr);
    Step(7, 0.25f);
    EXPECT_EQ(GameObject::Find("ef_once"), nullptr);

    Vars(*e).Set<int>("m_effectID", 99);  // no such row
    e->GetBehaviorTree()->EnableBehavior();
    EXPECT_EQ(Do(*e, "show"), TaskStatus::Success);
}

}  // namespace
