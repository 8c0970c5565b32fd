// The plate over an enemy: name and level, the hit-point bar by aim and health, the covert mode's
// hidden plate until the scope scan decides, and a fresh plate for a reused body. The plate is the
// shipped one.
#include <gtest/gtest.h>

#include "AiFixture.h"
#include "enemies/model/NamePlate.h"
#include "enemies/targeting/ScanEnemyUI.h"
#include "platform/scene/SceneLoader.h"

using namespace hl;
using hl::test::AiFixture;

namespace {

class NamePlateTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        CopyShipped("resources/actor/common/EnemyPlate.json");
        RegisterEngineComponents();
        RegisterEnemyModelComponents();
        WriteEnemies({{"real", 9, 200}, {"fake", 1, 200}});
        WriteLevelModes({{1, 4}, {2, 1}});
        WriteRows("enemyAI", "enemyAI_ID,aim_crouch", {"1,0"});
        MakePlayer();
    }
    // A living enemy of the row with its plate made (the frame after it appears).
    NamePlate* Plated(const std::string& id) {
        EnemyModel* e = MakeLoaded(id);
        e->GetBehaviorTree()->DisableBehavior();
        Step(1, kFrame);
        EXPECT_NE(e->m_namep, nullptr);
        return e->m_namep ? e->m_namep->GetComponent<NamePlate>() : nullptr;
    }
    static void Sight(NamePlate* p, int aimed) { p->enemy()->gameObject().Events().send<ev::SIGHTENEMY>(aimed); }

    static constexpr float kFrame = 0.1f;
};

TEST_F(NamePlateTest, ShowsNameAndLevel) {
    PlayCampaign(2);
    NamePlate* plate = Plated("fake");
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->NameText(), "Soldier");
    EXPECT_EQ(plate->LevelText(), "3级");
    EXPECT_TRUE(plate->ContentShown());
}

// The bar shows for an enemy under the crosshair, or one down to 15 % of its hit points (but not
// at none); it fills by the share left.
TEST_F(NamePlateTest, BarByAimAndHealth) {
    PlayCampaign(2);
    NamePlate* plate = Plated("fake");
    ASSERT_NE(plate, nullptr);
    struct Case {
        float hp;  // of 200
        bool aimed;
        bool bar;
    };
    const Case cases[] = {{200, false, false}, {32.5f, false, false}, {30, false, true}, {10, false, true},
                          {0, false, false},   {200, true, true},     {0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << (c.aimed ? " aimed" : ""));
        Sight(plate, c.aimed ? 1 : 0);
        plate->enemy()->SetEnemy_CurrentHp(c.hp);
        Step(2, kFrame);
        EXPECT_EQ(plate->BarShown(), c.bar);
        EXPECT_FLOAT_EQ(plate->BarFill(), c.hp / 200);
    }
}

TEST_F(NamePlateTest, ADeadEnemysPlateIsHidden) {
    PlayCampaign(2);
    NamePlate* plate = Plated("fake");
    ASSERT_NE(plate, nullptr);
    EnemyModel* e = plate->enemy();
    DamageInfo blow = Blow(DamageType::PlayerBullet);
    e->Dead(0, blow);
    EXPECT_FALSE(plate->ContentShown());
    plate->Refresh();
    EXPECT_FALSE(plate->ContentShown());
    EXPECT_FALSE(plate->TargetIconShown());

    // The body's next life shows its plate again, unscanned and not aimed at.
    e->SetData("fake");
    e->Activate();
    EXPECT_TRUE(plate->ContentShown());
    EXPECT_FALSE(plate->BarShown());
}

// In the covert mode a plate stays hidden until two seconds under the sniper scope decide; then it
// shows the verdict. A reused body is scanned afresh.
TEST_F(NamePlateTest, CovertPlatesShowTheScanVerdict) {
    PlayCampaign(1);
    player->GetCurWeapon().wpn_type = 2;
    player->m_IsFirst = true;
    struct Case {
        const char* id;
        bool target;
    };
    for (const Case c : {Case{"real", true}, Case{"fake", false}}) {
        SCOPED_TRACE(c.id);
        NamePlate* plate = Plated(c.id);
        ASSERT_NE(plate, nullptr);
        Step(1, kFrame);
        EXPECT_FALSE(plate->ContentShown());
        Sight(plate, 1);
        Step(10, kFrame);
        EXPECT_FALSE(plate->ContentShown());  // one second: not decided yet
        Step(12, kFrame);
        EXPECT_TRUE(plate->ContentShown());
        EXPECT_EQ(plate->TargetIconShown(), c.target);
        EXPECT_EQ(plate->NotTargetIconShown(), !c.target);

        EnemyModel* e = plate->enemy();
        Sight(plate, 0);
        e->SetData(c.id);
        e->Activate();
        Step(2, kFrame);
        EXPECT_FALSE(plate->ContentShown());
        Destroy(&e->gameObject());
        Step(1, kFrame);
    }
}

}  // namespace
