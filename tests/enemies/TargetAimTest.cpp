#include <gtest/gtest.h>

#include "AiFixture.h"
#include "enemies/targeting/Blindage.h"
#include "enemies/targeting/EnemyTarget.h"
#include "platform/physics/Collider.h"
#include "profile/PlayerDataManager.h"

using namespace hl;
using hl::test::AiFixture;

namespace {

class TargetAimTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        WriteEnemies({{"e", 1}});
        WriteRows("enemyAI", "enemyAI_ID,aim_crouch", {"1,0"});
        WriteRows("boss_skill", "ID,skill_type,param_4", {"7,2,5"});
    }
};

TEST_F(TargetAimTest, PartsOfThePlayer) {
    EXPECT_EQ(GetEnemyTarget(TargetPart::kHead), nullptr);  // no player yet
    GameObject* p = MakePlayer();
    EXPECT_EQ(GetEnemyTarget(TargetPart::kHead)->name(), "head");
    EXPECT_EQ(GetEnemyTarget(TargetPart::kBody)->name(), "body");
    EXPECT_EQ(GetEnemyTarget(TargetPart::kRoot), p);
    EXPECT_EQ(GetEnemyTarget(0), p);
    EXPECT_EQ(GetEnemyTargetRoot(), p);

    Destroy(&p->transform().Find("head")->gameObject());
    Step();
    EXPECT_EQ(GetEnemyTarget(TargetPart::kHead), p);  // a missing marker gives the root

    PlayerDataManager::GetInstance().m_IsGameOver = true;
    EXPECT_EQ(GetEnemyTargetRoot(), nullptr);
    EXPECT_EQ(GetEnemyTarget(TargetPart::kRoot), p);  // aiming is not the root's business
}

// Throws go for the player's body unless the tree names another part; no player, no throw.
TEST_F(TargetAimTest, ThrowTargetIsAPartOfThePlayer) {
    EnemyModel* e = MakeLoaded();
    Load(*e, {{"body", R"({"type": "SetAiRpgTarget"})"}, {"head", R"({"type": "SetAiRpgTarget", "fields": {"m_head": 1}})"}});
    EXPECT_EQ(Do(*e, "body"), TaskStatus::Failure);
    GameObject* p = MakePlayer();
    p->transform().SetPosition({3, 0, 0});
    EXPECT_EQ(Do(*e, "body"), TaskStatus::Success);
    EXPECT_EQ(Vars(*e).Get<Vector3>("m_rpg_target"), (Vector3{3, 1, 0}));
    EXPECT_EQ(Do(*e, "head"), TaskStatus::Success);
    EXPECT_EQ(Vars(*e).Get<Vector3>("m_rpg_target"), (Vector3{3, 1.6f, 0}));
}

// The enemy turns toward the player's head as its own head would look at it: level when both
// heads are at one height, whatever the height of the enemy's root.
TEST_F(TargetAimTest, AimingTurnsTowardTheHeadAtHeadHeight) {
    MakePlayer();
    EnemyModel* e = MakeLoaded();
    e->transform().SetPosition({10, 0, 10});
    Load(*e, {{"aim", R"({"type": "AcAimOther"})"}});
    EXPECT_EQ(Do(*e, "aim"), TaskStatus::Success);
    EXPECT_EQ(Vars(*e).GetObject("m_aimTarget")->name(), "head");
    Vars(*e).Set<float>("m_r_aim", 0.0f);
    Do(*e, "aim");
    const Vector3 f = e->transform().forward();
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
    EXPECT_NEAR(f.x, -0.7071f, 1e-3f);
    EXPECT_NEAR(f.z, -0.7071f, 1e-3f);
}

// Crouching for the shot needs a cover on the Empty layer; aiming uses the aim chance only.
TEST_F(TargetAimTest, PostureFollowsTheCoverLayer) {
    WriteRows("enemyAI", "enemyAI_ID,aim_crouch,shot_crouch", {"1,1,1"});
    EnemyModel* e = MakeLoaded();
    Load(*e, {{"aim", R"({"type": "AcPlayAim"})"}, {"fire", R"({"type": "AcPlayAim", "fields": {"fire": true}})"}});
    Do(*e, "aim");
    EXPECT_EQ(Vars(*e).Get<int>("m_stand"), 1);
    const float jitter = Vars(*e).Get<float>("m_r_aim");
    EXPECT_LE(std::abs(jitter), 0.3f);

    Do(*e, "fire");  // no cover record for the point
    EXPECT_EQ(Vars(*e).Get<int>("m_stand"), 0);
    const Vector3 point{1, 0, 1};
    Vars(*e).Set<Vector3>("m_nextTarget", point);
    Vars(*e).Find<BlindageMap>("m_allTargetDic")->Set(point, Blindage{"blindage_A", 0, 0});
    Do(*e, "fire");
    EXPECT_EQ(Vars(*e).Get<int>("m_stand"), 0);
    Vars(*e).Find<BlindageMap>("m_allTargetDic")->Set(point, Blindage{"blindage_A", 10, 0});  // Empty
    Do(*e, "fire");
    EXPECT_EQ(Vars(*e).Get<int>("m_stand"), 1);
}

// The warning marks the floor below the enemy, facing the player, for two seconds.
TEST_F(TargetAimTest, TargetWarningMarksTheGroundBelowTheEnemy) {
    GameObject* floor = GameObject::Create("floor");
    floor->SetLayer(13);
    floor->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
    floor->transform().SetPosition({0, -0.5f, 0});
    EnemyModel* e = MakeLoaded();
    e->transform().SetPosition({0, 0, 10});
    Load(*e, {{"warn", R"({"type": "SetTargetWarn"})"}});
    EXPECT_EQ(Do(*e, "warn"), TaskStatus::Failure);  // nobody to warn
    EXPECT_EQ(GameObject::Find("ef_King_Axe_Warn"), nullptr);

    MakePlayer();
    EXPECT_EQ(Do(*e, "warn"), TaskStatus::Success);
    EXPECT_EQ(Vars(*e).Get<Vector3>("m_target"), (Vector3{0, 1.6f, 0}));
    GameObject* mark = GameObject::Find("ef_King_Axe_Warn");
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->transform().position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(mark->transform().position().z, 10.0f, 1e-3f);
    EXPECT_LT(mark->transform().forward().z, -0.99f);  // toward the player
    e->GetBehaviorTree()->DisableBehavior();
    Step(7, 0.25f);
    EXPECT_EQ(GameObject::Find("ef_King_Axe_Warn"), mark);
    Step(2, 0.25f);
    EXPECT_EQ(GameObject::Find("ef_King_Axe_Warn"), nullptr);
}

// The crack runs from the enemy to the skill's reach in front of the player's root.
TEST_F(TargetAimTest, CrackWarningSetsTheCracksEnds) {
    EnemyModel* e = MakeLoaded();
    e->transform().SetPosition({0, 0, 10});
    Load(*e, {{"crack", R"({"type": "SetCrackWarn", "fields": {"m_effId": "dust", "m_delay": 1.0}})"}});
    EXPECT_EQ(Do(*e, "crack"), TaskStatus::Failure);
    GameObject* p = MakePlayer();
    p->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    Vars(*e).Set<std::string>("m_curSkillId", "7");
    EXPECT_EQ(Do(*e, "crack"), TaskStatus::Success);
    const Vector3 to = Vars(*e).Get<Vector3>("m_to");
    EXPECT_NEAR(to.x, 5.0f, 1e-4f);
    EXPECT_NEAR(to.z, 0.0f, 1e-4f);
    EXPECT_EQ(Vars(*e).Get<Vector3>("m_from"), (Vector3{0, 0, 10}));
    EXPECT_NE(GameObject::Find("ef_King_shieldatk555"), nullptr);
}

}  // namespace
