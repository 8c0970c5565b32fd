// The battle interface's named objects given this part's behaviour when the layout carries only
// widgets.
#include <gtest/gtest.h>

#include <map>

#include "ResultFixture.h"
#include "arena/GameStatistics.h"
#include "battle/result/DropItemHandle.h"
#include "battle/result/FailBoardManager.h"
#include "battle/stats/CommboStatus.h"
#include "battle/stats/EndlessCalculation.h"
#include "battle/stats/KillBanner.h"
#include "battle/stats/PauseMissionManager.h"
#include "battle/stats/PlayTimeCount.h"

namespace hl::test {
namespace {

// Builds a battle interface out of bare widgets, hands it to
// BattleResultLinks::AttachBattleInterface and checks which components it gained and whether they
// react. MakeInterface supplies the object tree and Count tallies a component type across it. The
// tests then kill fake enemies or send drops on the global event bus and read the widgets back by
// path. Attaching is done twice in both tests, so a repeated call must add nothing. The game mode
// has to be set before attaching, since the score popup is expected only in an endless run.
class ResultBattleInterfaceTest : public ResultFixture {
protected:
    void SetUp() override {
        ResultFixture::SetUp();
        UseShippedPrefab("actor/common/resultSucess");
        UseShippedPrefab("common/SucDropItem");
    }

    // The interface's shape: widgets under "Canvas".
    GameObject* MakeInterface() {
        GameObject* ui = GameObject::Create("sceneUI");
        GameObject* canvas = GameObject::Create("Canvas", ui);
        canvas->AddComponent<Canvas>();
        GameObject::Create("timeText", canvas)->AddComponent<Text>();
        GameObject* score = GameObject::Create("scoreText", canvas);
        score->AddComponent<Text>();
        // Starts hidden, so the endless test can tell that attaching turned it on.
        score->SetActive(false);
        GameObject* combo = GameObject::Create("combo", canvas);
        combo->AddComponent<Image>();
        GameObject::Create("comboText", combo)->AddComponent<Text>();
        GameObject::Create("commboProgress", combo)->AddComponent<Image>();
        GameObject* banner = GameObject::Create("killBanner", canvas);
        for (const char* p : {"bg", "Head_1", "Dead_1", "Dead_2"}) GameObject::Create(p, banner)->AddComponent<Image>();
        GameObject* bag = GameObject::Create("luckBag", canvas);
        GameObject::Create("Text", bag)->AddComponent<Text>();
        GameObject* pause = GameObject::Create("pausePanel", canvas);
        pause->SetActive(false);
        GameObject::Create("board", pause);
        return ui;
    }
    template <class T>
    static int Count(GameObject* ui) {
        // The true argument takes in inactive objects; parts of the interface, such as the pause
        // panel and the waiting success board, are inactive when counted.
        return static_cast<int>(ui->GetComponentsInChildren<T>(true).size());
    }
};

TEST_F(ResultBattleInterfaceTest, EachNamedObjectGetsItsBehaviourOnce) {
    StartAt();
    Won(7);
    GameObject* ui = MakeInterface();
    BattleResultLinks::AttachBattleInterface(*ui);
    BattleResultLinks::AttachBattleInterface(*ui);
    EXPECT_EQ(Count<PlayTimeCount>(ui), 1);
    EXPECT_EQ(Count<CommboStatus>(ui), 1);
    EXPECT_EQ(Count<HitHeadEffect>(ui), 1);
    EXPECT_EQ(Count<HitDeadEffect>(ui), 1);
    EXPECT_EQ(Count<FailBoardHost>(ui), 1);
    EXPECT_EQ(Count<PauseMissionManager>(ui), 1);
    EXPECT_EQ(Count<SucessBoardManager>(ui), 1);
    EXPECT_EQ(Count<EndlessScorePopup>(ui), 0) << "no score in the campaign";
    // Played with one weapon until the first switch.
    EXPECT_TRUE(GameStatistics::getIsOnlyWeapon());
    EventBus::Global().send<ev::UICHANGEWEAPON>();
    EXPECT_FALSE(GameStatistics::getIsOnlyWeapon());
    // The lucky bag on its layout object; diamonds and items on counters made for them.
    using T = DropItemDataManger::EN_DropItemType;
    // Counting per type and comparing the whole map catches a duplicate handle as well as a type
    // that should not be there.
    std::map<T, int> counters;
    for (DropItemHandle* h : ui->GetComponentsInChildren<DropItemHandle>(true)) ++counters[h->type];
    EXPECT_EQ(counters, (std::map<T, int>{{T::e_equip, 1}, {T::e_luck, 1}, {T::e_diamond, 1}}));
    EXPECT_NE(At<DropItemHandle>(ui, "Canvas/luckBag"), nullptr);

    // It plays: a head shot shows the combo and its picture, a lucky bag is counted.
    Frames(1);
    FakeEnemy enemy{{"e1", 3, false}};
    Kill(enemy, 1);
    EXPECT_EQ(TextAt(ui, "Canvas/combo/comboText"), "1");
    EXPECT_TRUE(ShownAt(ui, "Canvas/killBanner/Head_1"));
    EXPECT_FALSE(ShownAt(ui, "Canvas/killBanner/Dead_1"));
    DropItem bag(1234, 1);
    EventBus::Global().send<ev::DROPITEM>(bag);
    EXPECT_EQ(TextAt(ui, "Canvas/luckBag/Text"), "1");
    // The grenade is sent last on purpose: the item counter must still read 2 after it, and it
    // gets no row in the board's list later.
    DropItem gems(8888, 3), parts(2001, 2), grenade(401, 1);
    for (DropItem* d : {&gems, &parts, &grenade}) EventBus::Global().send<ev::DROPITEM>(*d);
    EXPECT_EQ(TextAt(ui, "Canvas/dropDiamond/dropDiamondNum"), "3");
    EXPECT_EQ(TextAt(ui, "Canvas/dropItem/dropDiamondNum"), "2");
    EXPECT_TRUE(ShownAt(ui, "Canvas/dropItem/item_icon"));
    // The success board, made from its layout, waits hidden for the win.
    EXPECT_EQ(profile().GoldMoney(), kStartGold);
    // The board hangs directly under the interface's root, beside Canvas and not inside it.
    Transform* made = ui->transform().Find("resultSucess/resultSucessImage");
    ASSERT_NE(made, nullptr);
    GameObject* board = &made->gameObject();
    EXPECT_FALSE(board->activeSelf());
    // Activating the board is what pays the win, including the three diamonds collected through
    // the drop events above.
    board->SetActive(true);
    EXPECT_EQ(profile().GoldMoney(), kStartGold + 105);
    EXPECT_EQ(profile().Diamonds(), kStartDiamonds + 3);
    EXPECT_EQ(TextAt(board, "passImg/goldImg/coin_value"), "105");
    EXPECT_EQ(TextAt(board, "award_text_1"), "击杀所有敌人");
    Transform* list = board->transform().Find("sucess_ScrollP/sucess_ScrollZ");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->childCount(), 2);  // the lucky bag, then the parts
    EXPECT_EQ(TextAt(&list->GetChild(1)->gameObject(), "num"), "2");
    EXPECT_EQ(At<Image>(&list->GetChild(1)->gameObject(), "icon")->sprite, "item_2001");
}

TEST_F(ResultBattleInterfaceTest, TheEndlessInterfaceShowsTheRunsScore) {
    // One enemy row worth 100 points, so the score expected below depends on this table and not on
    // the shipped one.
    WriteTable("enemy", "enemy_ID,enemy_type,enemy_points", {"e100,1,100"});
    WritePrefab("battleui/endlessui/scorePop", R"({"name": "scorePop", "components": [{"type": "Text"}]})");
    StartAt();
    // Must come before attaching: the same layout attached in the campaign gets no score popup.
    GlobalData::Instance().m_curModeType = EN_MODETYPE::E_Infinite;
    GameObject::Create("EnemyBornManager")->AddComponent<EndlessCalculation>();
    GameObject* ui = MakeInterface();
    BattleResultLinks::AttachBattleInterface(*ui);
    BattleResultLinks::AttachBattleInterface(*ui);
    EXPECT_EQ(Count<EndlessScorePopup>(ui), 1);
    EXPECT_TRUE(ShownAt(ui, "Canvas/scoreText"));
    Frames(1);
    FakeEnemy enemy{{"e100", 1, false}};
    Kill(enemy, 1);
    // The run has a single kill, so the total and the popup carry the same figure: 170 for a head
    // shot on a 100-point enemy.
    EXPECT_EQ(TextAt(ui, "Canvas/scoreText"), "170");
    EXPECT_EQ(TextAt(ui, "Canvas/scorePop"), "爆头得分 +170");
}

}  // namespace
}  // namespace hl::test
