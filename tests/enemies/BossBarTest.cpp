// The boss panel (the shipped one): the four-colour bar quarter by quarter, fed by a soldier
// boss's hit points, hidden when the boss dies, and the axe overlay's two seconds.
#include <gtest/gtest.h>

#include "EnemyModelFixture.h"
#include "enemies/boss/BossUI.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Widgets.h"

using namespace hl;
using hl::test::EnemyFixture;

namespace {

class BossBarTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        CopyShipped("resources/battleui/BossUI.json");
        RegisterEngineComponents();
        RegisterEnemyModelComponents();
        WriteEnemies({{"king", 13, 400}, {"grunt", 1, 100}});
        WriteLevelModes({{1, 1}, {2, 6}});
    }
    static std::string CountText(const BossKingBlood& bar) {
        return bar.m_count ? bar.m_count->text : std::string("(no text)");
    }
};

TEST_F(BossBarTest, QuartersFollowTheHitPoints) {
    BossUIMgr* panel = BossUIMgr::Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->Visible());
    BossKingBlood* bar = panel->KingBlood();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->m_dSlider.size(), 4u);
    bar->Init(400, "King");
    EXPECT_EQ(bar->m_name->text, "King");
    struct Case {
        float hp;
        float red, org, yel, green;
        const char* count;
    };
    // One bar through a fight: down to exactly a quarter and to nothing, healed across quarters
    // (the quarter left behind fills up again), and the exact edges of a quarter.
    const Case cases[] = {
        {400, 25, 25, 25, 25, "X3"},  {300, 25, 25, 25, 0, "X2"},  {250, 25, 25, 12.5f, 0, "X2"},
        {150, 25, 12.5f, 0, 0, "X1"}, {100, 25, 0, 0, 0, "X0"},    {40, 10, 0, 0, 0, "X0"},
        {0, 0, 0, 0, 0, "X0"},        {320, 25, 25, 25, 5, "X3"},  {150, 25, 12.5f, 0, 0, "X1"},
        {250, 25, 25, 12.5f, 0, "X2"}, {300, 25, 25, 25, 0, "X2"},  {100, 25, 0, 0, 0, "X0"},
        {-20, 0, 0, 0, 0, "X0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        bar->SetCur(c.hp);
        EXPECT_FLOAT_EQ(bar->Quarter(SliderColor::Red), c.red);
        EXPECT_FLOAT_EQ(bar->Quarter(SliderColor::Org), c.org);
        EXPECT_FLOAT_EQ(bar->Quarter(SliderColor::Yel), c.yel);
        EXPECT_FLOAT_EQ(bar->Quarter(SliderColor::Green), c.green);
        EXPECT_EQ(CountText(*bar), c.count);
    }
    bar->ResetSlider();
    EXPECT_FLOAT_EQ(bar->Quarter(SliderColor::Red), 25);
    EXPECT_EQ(CountText(*bar), "X3");
}

// A soldier boss's hit points reach the bar; nobody else's do. Its death hides the panel in any
// mode, ending only a boss battle.
TEST_F(BossBarTest, TheBossDrivesTheBarAndItsDeathHidesIt) {
    struct Case {
        int level;
        int success;
    };
    for (const Case c : {Case{1, 0}, Case{2, 1}}) {
        SCOPED_TRACE(c.level);
        PlayCampaign(c.level);
        events.success = 0;
        Body grunt = MakeEnemy("grunt");
        grunt.model->SetEnemy_CurrentHp(50);
        EXPECT_EQ(BossUIMgr::Current(), nullptr);

        Body king = MakeEnemy("king");
        BossUIMgr* panel = BossUIMgr::Get();
        panel->KingBlood()->Init(king.model->enemy_HP, king.model->enemy_name);
        panel->SetVisible(true);
        king.model->SetEnemy_CurrentHp(200);
        EXPECT_FLOAT_EQ(panel->KingBlood()->Cur(), 200);
        EXPECT_EQ(CountText(*panel->KingBlood()), "X1");

        DamageInfo blow = Blow(DamageType::PlayerBullet, king.torso);
        king.model->Dead(0, blow);
        EXPECT_FALSE(panel->Visible());
        EXPECT_EQ(events.success, c.success);
        Destroy(&panel->gameObject());
        Destroy(&king.model->gameObject());
        Destroy(&grunt.model->gameObject());
        Step();
    }
}

// The panel shows and takes no touch: a drag that starts on the bar or on the axe overlay still
// aims (the bar's sliders once answered touches as bare buttons).
TEST_F(BossBarTest, ThePanelTakesNoTouch) {
    BossUIMgr* panel = BossUIMgr::Get();
    panel->SetVisible(true);
    panel->SetAxeEff();
    Step(1, 0.02f);
    const Vector2 onBar = RectTransform::CanvasRectOf(panel->transform().Find("BossBlood/Green")->gameObject()).center();
    for (const Vector2 at : {onBar, Vector2{640, 400}}) {
        const UISystem::Hit hit = UISystem::Instance().Raycast(at);
        const bool onPanel = hit.object && hit.object->transform().IsChildOf(panel->transform());
        EXPECT_FALSE(onPanel) << at.x << "," << at.y << " " << (hit.object ? hit.object->name() : "");
    }
}

TEST_F(BossBarTest, AxeOverlayShowsForTwoSeconds) {
    BossUIMgr* panel = BossUIMgr::Get();
    panel->SetVisible(true);
    GameObject* axe = panel->m_tranAxe.get();
    ASSERT_NE(axe, nullptr);
    EXPECT_FALSE(axe->activeSelf());
    panel->SetAxeEff();
    EXPECT_TRUE(axe->activeSelf());
    Step(7, 0.25f);
    EXPECT_TRUE(axe->activeSelf());
    Step(2, 0.25f);
    EXPECT_FALSE(axe->activeSelf());
}

}  // namespace
