// The endless score: points per kill, the pop-up line, the starting score of a continued run,
// and the VIP bonus when the run's score goes to the ranking.
#include <gtest/gtest.h>

#include <vector>

#include "StatsFixture.h"
#include "battle/stats/EndlessCalculation.h"
#include "profile/shop/VipManage.h"

namespace hl::test {
namespace {

class StatsEndlessScoreTest : public StatsFixture {
protected:
    void SetUp() override {
        StatsFixture::SetUp();
        // Points per enemy id: a soldier gives 100 and the boss 500; the expected scores below are
        // built from these.
        WriteTable("enemy", "enemy_ID,enemy_type,enemy_points", {"e100,1,100", "boss,13,500"});
        GameObject* spawner = GameObject::Create("EnemyBornManager");
        score_ = spawner->AddComponent<EndlessCalculation>();
        EventBus& bus = EventBus::Global();
        subs_.push_back(bus.listen<ev::SCORE_SHOW>([this](EnemyModel&, int, float s) { shown_.push_back(s); }));
        subs_.push_back(bus.listen<StatsLinks::SubmitScore>([this](int s) { submitted_.push_back(s); }));
    }
    // Sends the kill message that already carries its chain count, so scoring is tested without
    // running the combo clock.
    static void Chain(FakeEnemy& e, int head, int count) {
        EventBus::Global().send<ev::ENEMYDEAD_SHOW2>(e.model(), head, count);
    }

    EndlessCalculation* score_ = nullptr;
    FakeEnemy soldier_{{"e100", 1, false}};
    std::vector<float> shown_;
    std::vector<int> submitted_;
    std::vector<Subscription> subs_;
};

TEST_F(StatsEndlessScoreTest, AKillScoresTwentyPerChainPlusTheEnemysPointsHalfAgainForAHeadShot) {
    Chain(soldier_, 1, 3);
    Chain(soldier_, 0, 1);
    // The half again applies to the enemy's points only, not to the chain: 20 x 3 + 100 x 1.5 =
    // 210, and for the body shot 20 x 1 + 100 = 120.
    EXPECT_EQ(shown_, (std::vector<float>{210.0f, 120.0f}));
    EXPECT_FLOAT_EQ(score_->TotalScore(), 330.0f);
    EXPECT_EQ(score_->HeadCount(), 1);
    EXPECT_EQ(score_->ComboMax(), 3);

    // An enemy the table does not know is worth its chain only.
    FakeEnemy stranger{{"nobody", 1, false}};
    Chain(stranger, 0, 2);
    EXPECT_FLOAT_EQ(shown_.back(), 40.0f);
}

TEST_F(StatsEndlessScoreTest, TheRunsScoreGoesToTheRankingWithTheVipBonusWhenItsSceneGoes) {
    struct Case {
        bool vip;
        int expected;
    };
    // Both runs end at 790 + 210 = 1000 points; VIP adds a tenth, which makes 1100.
    for (const Case c : {Case{false, 1000}, Case{true, 1100}}) {
        SCOPED_TRACE(c.vip);
        VipManage::Instance().SetIsBuyVip(c.vip);
        submitted_.clear();
        EventBus::Global().send<ev::SETSCORE>(790);  // a continued run starts from its stage's score
        Chain(soldier_, 1, 3);
        // Destroying the object is what submits the score, and the frame after it lets the
        // destruction take place. The list must then hold exactly one value, so a double
        // submission fails too.
        Destroy(&score_->gameObject());
        Frames(1);
        EXPECT_EQ(submitted_, (std::vector<int>{c.expected}));
        // The old component is gone with its object, so the pointer is renewed for the next case.
        score_ = GameObject::Create("EnemyBornManager")->AddComponent<EndlessCalculation>();
    }
}

TEST_F(StatsEndlessScoreTest, ThePopUpNamesBossesHeadShotsAndChains) {
    // A boss takes precedence over a head shot, and the fraction of the score is dropped: 870.5 is
    // written as 870.
    EXPECT_EQ(EndlessScorePopup::ScoreText(true, 1, 870.5f), "杀死BOSS得分+870");
    EXPECT_EQ(EndlessScorePopup::ScoreText(false, 1, 210.0f), "爆头得分 +210");
    EXPECT_EQ(EndlessScorePopup::ScoreText(false, 0, 120.0f), "连续击杀得分 +120");

    WritePrefab("battleui/endlessui/scorePop", R"({"name": "scorePop", "components": [{"type": "Text"}]})");
    GameObject* ui = GameObject::Create("battleUI");
    GameObject* total = GameObject::Create("ScoreDes", ui);
    GameObject::Create("Score", total)->AddComponent<Text>();
    ui->AddComponent<EndlessScorePopup>();
    // Sent after the pop-up component is added, so that the shown total starts from 1000.
    EventBus::Global().send<ev::SETSCORE>(1000);
    FakeEnemy boss{{"boss", 13, true}};
    Chain(boss, 0, 1);
    // The boss kill is worth 20 x 1 + 500 = 520, which brings the total to 1520.
    EXPECT_EQ(TextAt(ui, "ScoreDes/Score"), "1520");
    EXPECT_EQ(TextAt(ui, "scorePop"), "杀死BOSS得分+520");
    // The line must have removed itself by 3.1 s; its object is gone, not just hidden.
    Seconds(3.1f);
    EXPECT_EQ(ui->transform().Find("scorePop"), nullptr);
}

}  // namespace
}  // namespace hl::test
