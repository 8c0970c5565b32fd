/*
 * Drives one hand-built enemy through what its table rows give it and what a hit does to it: hit
 * points, defence by body region, behaviour values, the push into the hurt state and the floating
 * damage number. Hits arrive as PLAYERHITENEMY on the enemy's own object, and the results are read
 * back from the tree's variables or from the labels in the scene.
 */
#include <gtest/gtest.h>

#include "EnemyModelFixture.h"
#include "platform/Log.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Widgets.h"

using namespace hl;
using hl::test::EnemyFixture;

namespace {

class EnemyRecordTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        WriteEnemies({{"grunt", 1, 120, 10, "1", "-1", "ai1"},
                      {"heavy", 5, 300, 20, "1", "-1", "ai1"},
                      {"bomber", 7, 80, 0, "1", "-1", "ai1"}});
        // The empty last cell of ai1 and the "x" in ai2 are there on purpose, for the fallback
        // reads in BehaviourValuesByColumn.
        WriteRows("enemyAI", "enemyAI_ID,aim_crouch,gap_lowerlimit,skill_1,note", {"ai1,0.4,2.5,3101,", "ai2,x,1,-1,"});
        WriteRows("boss_skill", "ID,skill_type,param_1", {"3101,2,7.5"});
    }
};

// Setting 120 over 120 is silent and 80 is told. Zero is told twice, because an unchanged value is
// held back only while the enemy is alive.
TEST_F(EnemyRecordTest, HitPointsTellTheObjectUnlessUnchangedAndAlive) {
    Body b = MakeEnemy("grunt");
    std::vector<float> told;
    Subscription s = b.model->gameObject().Events().listen<ev::CHANGEENEMYHP>([&](float hp) { told.push_back(hp); });
    EXPECT_EQ(b.model->Enemy_CurrentHp(), 120.0f);  // SetData fills it without telling
    b.model->SetEnemy_CurrentHp(120);
    b.model->SetEnemy_CurrentHp(80);
    b.model->SetEnemy_CurrentHp(0);
    b.model->SetEnemy_CurrentHp(0);
    EXPECT_EQ(told, (std::vector<float>{80, 0, 0}));
}

// Each region's defence is the row's defence times the fraction in the defense table (0.3, 1,
// 1.2): 10 gives 3, 10 and 12, and 20 gives 6 for the head and 24 for the limbs.
TEST_F(EnemyRecordTest, RegionDefenceFollowsTheRowOfEachLife) {
    Body b = MakeEnemy("grunt");
    EXPECT_FLOAT_EQ(b.model->Enemy_def_head(), 3.0f);
    EXPECT_FLOAT_EQ(b.model->Enemy_def_body(), 10.0f);
    EXPECT_FLOAT_EQ(b.model->Enemy_def_limbs(), 12.0f);
    b.model->SetData("heavy");  // the same body reused for another row
    EXPECT_FLOAT_EQ(b.model->Enemy_def_head(), 6.0f);
    EXPECT_FLOAT_EQ(b.model->Enemy_def_limbs(), 24.0f);
    EXPECT_EQ(b.model->enemy_type, 5);
    EXPECT_EQ(b.model->Enemy_CurrentHp(), 300.0f);
}

TEST_F(EnemyRecordTest, BehaviourValuesByColumn) {
    Body b = MakeEnemy("grunt");
    EXPECT_FLOAT_EQ(b.model->aim_crouch, 0.4f);
    EXPECT_FLOAT_EQ(b.model->GetAiFloatValue("gap_lowerlimit"), 2.5f);
    EXPECT_EQ(b.model->GetAiStrValue("skill_1"), "3101");
    EXPECT_EQ(b.model->GetAiStrValue("note"), "-1");  // empty cell
    EXPECT_EQ(b.model->GetAiStrValue("no_such_column"), "-1");
    EXPECT_FLOAT_EQ(EnemyModel::GetSkillFloatValue("3101", "param_1"), 7.5f);
    // A column the skill table lacks reads as 0, where a text read of the enemy's behaviour row
    // gives "-1".
    EXPECT_FLOAT_EQ(EnemyModel::GetSkillFloatValue("3101", "param_9"), 0.0f);

    LogSystem::ScopedLogCapture log;
    // Changing the id alone redirects the next read to another row, with no new SetData; its "x"
    // reads as 0 and is logged.
    b.model->enemyAI_ID = "ai2";
    EXPECT_FLOAT_EQ(b.model->GetAiFloatValue("aim_crouch"), 0.0f);
    EXPECT_TRUE(log.contains("enemyAI ai2 aim_crouch is not a number"));
}

// A hit that gets through moves m_aiState to the hurt state, keeps the old state in m_lastAiState,
// puts the hit kind in m_hit and restarts m_aiTime. Hitting the grunt in state 1 with kind 2
// leaves 1, 2 and 0 in those last three. A refused hit leaves all four as they were.
TEST_F(EnemyRecordTest, AHitInterruptsOnlyASoldierInAnInterruptibleState) {
    struct {
        const char* what;
        const char* enemy;
        int state;
        bool pushed;
    } cases[] = {
        {"soldier moving", "grunt", 1, true},
        {"machine gunner in state 12", "heavy", 12, true},
        {"soldier already hurt", "grunt", 7, false},
        {"soldier in another state", "grunt", 3, false},
        {"bomber (type 7)", "bomber", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Body b = MakeEnemy(c.enemy, true);
        BehaviorTree* tree = b.model->GetBehaviorTree();
        tree->EnableBehavior();
        tree->SetVariable<int>("m_aiState", c.state);
        // A nonzero time, so that a restart to 0 can be told from a time left alone.
        tree->SetVariable<float>("m_aiTime", 9.0f);
        b.model->gameObject().Events().send<ev::PLAYERHITENEMY>(2, 35.0f, Vector3{});
        EXPECT_EQ(tree->GetVariable<int>("m_aiState"), c.pushed ? HitHand::kHurtState : c.state);
        EXPECT_EQ(tree->GetVariable<int>("m_lastAiState"), c.pushed ? c.state : 0);
        EXPECT_EQ(tree->GetVariable<int>("m_hit"), c.pushed ? 2 : 0);
        EXPECT_FLOAT_EQ(tree->GetVariable<float>("m_aiTime"), c.pushed ? 0.0f : 9.0f);
    }
}

TEST_F(EnemyRecordTest, AHitShowsItsDamageFacingTheCameraInTheColourOfItsKind) {
    RegisterEngineComponents();
    WriteFile("resources/effect/DamageNum.json",
              R"({"name": "DamageNum", "children": [{"name": "Text", "components": [{"type": "Text"}]}]})");
    PoolManager::Instance().Pool("MyGame").Register("DamageNum", "effect/DamageNum");
    // The camera stays at the origin, which is why the label's scale below is measured from
    // Vector3{}.
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag(Camera::kMainCameraTag);
    eye->AddComponent<Camera>();
    Body b = MakeEnemy("grunt");
    const Vector3 hit{0, 1.6f, 21};
    struct {
        int kind;
        float damage;
        Color colour;
        const char* text;
    } cases[] = {{0, 12.7f, Color::white(), "12"}, {1, 30, Color{1.0f, 0.55f, 0.0f, 1}, "30"}, {2, 88, Color::red(), "88"}};
    // Damage is cut to a whole number, not rounded: 12.7 shows as 12. The hit lies about 21.06
    // from the camera, so the label stands about 20.06 away and its scale is that over 40, about
    // 0.50.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        b.model->gameObject().Events().send<ev::PLAYERHITENEMY>(c.kind, c.damage, hit);
        Text* text = nullptr;
        // No frame passes between the cases, so earlier labels may still be up; the one wanted is
        // picked by its text.
        for (Text* t : GameObject::Find("MyGame", true)->GetComponentsInChildren<Text>())
            if (t->text == c.text) text = t;
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->color(), c.colour);
        // The Text sits on a child, while the place and scale belong to its parent, the label's
        // root.
        const Transform& at = text->transform().parent()->gameObject().transform();
        EXPECT_NEAR(Vector3::Distance(at.position(), hit), 1.0f, 1e-3f) << "one unit toward the camera";
        EXPECT_NEAR(at.localScale().x, Vector3::Distance(at.position(), Vector3{}) / 40.0f, 1e-3f);
    }
    Step(4);  // they drift away and go back to the pool
    EXPECT_TRUE(GameObject::Find("MyGame", true)->GetComponentsInChildren<Text>().empty());
}

}  // namespace
