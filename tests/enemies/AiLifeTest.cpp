#include <gtest/gtest.h>

#include "AiFixture.h"

using namespace hl;
using hl::test::AiFixture;

namespace {

class AiLifeTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        WriteEnemies({{"rifle", 1}, {"kidnapper", 12}, {"hostage", 11}});
        WriteRows("enemyAI", "enemyAI_ID,aim_lowerlimit,aim_upperlimit,shot_move", {"1,0.5,0.5,0"});
        MakePlayer();
    }
    static int State(EnemyModel& e) { return e.GetBehaviorTree()->GetVariable<int>("m_aiState"); }
};

// An enemy object taken back for a new enemy runs its tree from the start with every variable at
// its default: a new cover, not the last life's state, points and first arrival.
TEST_F(AiLifeTest, AReusedEnemyStartsItsTreeAfresh) {
    EnemyModel* e = MakeSoldier("rifle", {0, 0, 8}, {"A", "B"});
    e->Activate();
    for (int i = 0; i < 400 && State(*e) != 1; ++i) Step(1, 0.05f);
    ASSERT_EQ(State(*e), 1);
    BehaviorTree* tree = e->GetBehaviorTree();
    tree->SetVariable<bool>("m_firstArrive", true);
    const Vector3 firstLife = tree->GetVariable<Vector3>("m_nextTarget");
    EXPECT_LT(firstLife.x, -4.0f);  // behind cover A

    DamageInfo blow = Blow(DamageType::PlayerBullet);
    e->Dead(0, blow);
    Step(100, 0.05f);  // parked

    // Taken back by a later spawn, as the spawner does it.
    e->gameObject().BumpLife();
    e->attack_pos = {"C"};
    e->SetData("rifle");
    tree->EnableBehavior();
    EXPECT_EQ(State(*e), 0);
    EXPECT_TRUE(tree->GetVariable<PointList>("m_allTarget").empty());
    EXPECT_FALSE(tree->GetVariable<bool>("m_firstArrive"));
    EXPECT_EQ(tree->GetVariable<Vector3>("m_nextTarget"), Vector3::zero());

    e->transform().SetPosition({0, 0, 8});
    e->Activate();
    for (int i = 0; i < 10 && State(*e) != 2; ++i) Step(1, 0.05f);
    EXPECT_EQ(State(*e), 2);
    EXPECT_GT(tree->GetVariable<Vector3>("m_nextTarget").x, 4.0f);  // behind cover C this time
}

// A kidnapper that dies frees its hostage; one that holds nobody just dies.
TEST_F(AiLifeTest, AKidnapperWithoutHostageDiesQuietly) {
    EnemyModel* kidnapper = MakeSoldier("kidnapper", {0, 0, 8}, {"A"});
    EnemyModel* hostage = MakeSoldier("hostage", {1, 0, 8}, {"A"});
    for (EnemyModel* e : {kidnapper, hostage}) {
        Load(*e, {{"main", R"({"type": "IsAiLoaded"})"}});
        e->Activate();
    }
    Vars(*hostage).Set<int>("m_aiState", 1);

    DamageInfo blow = Blow(DamageType::PlayerBullet);
    kidnapper->Dead(0, blow);
    EXPECT_TRUE(kidnapper->IsDead());
    EXPECT_EQ(Vars(*hostage).Get<int>("m_aiState"), 1);

    EnemyModel* second = MakeSoldier("kidnapper", {2, 0, 8}, {"A"});
    Load(*second, {{"main", R"({"type": "IsAiLoaded"})"}});
    second->Activate();
    Vars(*second).SetObject("SurrenderGo", &hostage->gameObject());
    second->Dead(0, blow);
    EXPECT_EQ(Vars(*hostage).Get<int>("m_aiState"), 3);
}

}  // namespace
