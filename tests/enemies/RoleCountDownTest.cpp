#include <gtest/gtest.h>

#include "EnemyModelFixture.h"
#include "enemies/roles/BombModel.h"
#include "enemies/roles/CountDown.h"

using namespace hl;
using hl::test::EnemyFixture;

namespace {

constexpr int kKidnap = 12, kBust = 7;

class CountDownTest : public EnemyFixture {
protected:
    struct Calls {
        int start = 0, over = 0, closed = 0;
    };
    // A count-down for `owner` whose calls are counted.
    static CountDownView* Watched(GameObject* owner, float seconds, Calls& calls) {
        CountDownView* view = CountDownCtrl::Instance().Create(seconds, Vector3{}, owner);
        EXPECT_NE(view, nullptr);
        if (!view) return nullptr;
        view->m_onTimeStart.push_back([&calls] { ++calls.start; });
        view->m_onTimeover.push_back([&calls] { ++calls.over; });
        view->m_onClose.push_back([&calls] { ++calls.closed; });
        return view;
    }
};

// Pooled clones share their name: each keeps its own count-down, and closing one leaves the other.
TEST_F(CountDownTest, OwnersWithTheSameNameKeepTheirOwnCountDowns) {
    GameObject* a = GameObject::Create("enemy1001(Clone)");
    GameObject* b = GameObject::Create("enemy1001(Clone)");
    Calls ca, cb;
    CountDownView* va = Watched(a, 3.0f, ca);
    CountDownView* vb = Watched(b, 8.0f, cb);
    ASSERT_TRUE(va && vb);
    EXPECT_EQ(CountDownCtrl::Instance().size(), 2u);
    EXPECT_FLOAT_EQ(CountDownCtrl::Instance().Find(a)->m_maxTime, 3.0f);
    EXPECT_FLOAT_EQ(CountDownCtrl::Instance().Find(b)->m_maxTime, 8.0f);

    CountDownCtrl::Instance().Close(a);
    Step(2, 0.1f);
    EXPECT_EQ(CountDownCtrl::Instance().Find(a), nullptr);
    EXPECT_NE(CountDownCtrl::Instance().Find(b), nullptr);
    EXPECT_FALSE(va->gameObject().activeSelf());
    EXPECT_TRUE(vb->gameObject().activeSelf());
}

// Closed: hides without the run-out call. Run out: the call comes once, then it hides.
TEST_F(CountDownTest, CloseHidesWithoutTheRunOutCallAndRunningOutCallsOnce) {
    GameObject* closed = GameObject::Create("closed");
    GameObject* runs = GameObject::Create("runs");
    Calls cc, cr;
    CountDownView* vc = Watched(closed, 2.0f, cc);
    CountDownView* vr = Watched(runs, 2.0f, cr);
    ASSERT_TRUE(vc && vr);
    Step(4, 0.25f);
    EXPECT_EQ(cc.start, 1);
    CountDownCtrl::Instance().Close(closed);
    Step(20, 0.25f);

    EXPECT_EQ(cc.over, 0);
    EXPECT_EQ(cc.closed, 1);
    EXPECT_FALSE(vc->gameObject().activeSelf());
    EXPECT_EQ(cr.over, 1);
    EXPECT_EQ(cr.closed, 1);
    EXPECT_FALSE(vr->gameObject().activeSelf());
}

// The text is the whole seconds left rounded up; the fast ticking starts at 5 s left.
TEST_F(CountDownTest, TextRoundsUpAndTheFastWarningStartsAtFiveSeconds) {
    const std::pair<float, const char*> texts[] = {{5.0f, "5"}, {4.01f, "5"}, {4.0f, "4"}, {5.2f, "6"}, {0.3f, "1"},
                                                   {0.0f, "0"}};
    for (const auto& [left, text] : texts) EXPECT_EQ(CountDownView::SecondsText(left), text) << left;

    GameObject* owner = GameObject::Create("owner");
    Calls calls;
    CountDownView* view = Watched(owner, 6.0f, calls);
    ASSERT_NE(view, nullptr);
    const CountDownData& data = *view->data();
    for (int i = 0; i < 10 && data.m_curTime > 5.25f; ++i) Step(1, 0.25f);
    ASSERT_FLOAT_EQ(data.m_curTime, 5.25f);
    EXPECT_EQ(view->warnClip(), CountDownView::kWarnClips[0]);
    EXPECT_EQ(view->shownText(), "6");
    Step(1, 0.25f);
    EXPECT_EQ(view->shownText(), "5") << "5 s left";
    EXPECT_EQ(view->warnClip(), CountDownView::kWarnClips[0]) << "it changes on the next frame";
    Step(1, 0.25f);
    EXPECT_EQ(view->warnClip(), CountDownView::kWarnClips[1]);
    EXPECT_TRUE(view->singFast());
    EXPECT_EQ(view->shownText(), "5") << "4.75 s left";
    EXPECT_NEAR(view->shownFill(), 4.75f / 6.0f, 1e-4f);
}

// The kidnapper's death ends his threat: the count-down over his hostage closes and never runs
// out on the freed hostage.
TEST_F(CountDownTest, TheKidnappersDeathClosesHisCountDown) {
    WriteEnemies({{"k", kKidnap}});
    Body kidnapper = MakeEnemy("k", true);
    Calls calls;
    ASSERT_NE(Watched(&kidnapper.model->gameObject(), 1.0f, calls), nullptr);
    DamageInfo blow = Blow(DamageType::PlayerBullet, kidnapper.torso);
    kidnapper.model->Dead(0, blow);
    Step(10, 0.25f);
    EXPECT_EQ(CountDownCtrl::Instance().Find(&kidnapper.model->gameObject()), nullptr);
    EXPECT_EQ(calls.over, 0);
}

struct BombLog {
    int noReborn = 0, fail = 0;
    std::vector<Subscription> subs;
    void Listen() {
        subs.push_back(EventBus::Global().listen<ev::NO_REBORN>([this] { ++noReborn; }));
        subs.push_back(EventBus::Global().listen<ev::GAMEFAIL_MODE>([this](EnemyModel&) { ++fail; }));
    }
};

// A planted bomb lights when its fuse starts and, when the fuse runs out, refuses revival and
// loses the level a second later; killing the carrier first puts it away and closes the fuse.
TEST_F(CountDownTest, APlantedBombBlowsWhenItsFuseRunsOutUnlessTheCarrierDies) {
    WriteRows("enemy", kEnemyHeader,
              {"b,1,7,Bomber,1,100,0,3,10,1,-1,-1,3,-1,100"});
    for (const bool killCarrier : {false, true}) {
        SCOPED_TRACE(killCarrier ? "carrier killed" : "left alone");
        BombLog log;
        log.Listen();
        Body carrier = MakeEnemy("b", true);
        ASSERT_EQ(carrier.model->enemy_type, kBust);
        BombModel* bomb = BombModel::Plant(*carrier.model);
        ASSERT_NE(bomb, nullptr);
        GameObject::Create("Flash", &bomb->gameObject());
        Step(1, 0.25f);
        ASSERT_NE(bomb->flash(), nullptr);
        EXPECT_TRUE(bomb->flash()->activeSelf()) << "lit when the fuse starts";
        if (killCarrier) {
            DamageInfo blow = Blow(DamageType::PlayerBullet, carrier.torso);
            carrier.model->Dead(0, blow);
        }
        Step(20, 0.25f);
        EXPECT_EQ(log.noReborn, killCarrier ? 0 : 1);
        EXPECT_EQ(log.fail, killCarrier ? 0 : 1);
        EXPECT_EQ(bomb->gameObject().activeSelf(), !killCarrier);
        EXPECT_EQ(CountDownCtrl::Instance().Find(&carrier.model->gameObject()), nullptr);
    }
}

}  // namespace
