#include <gtest/gtest.h>

#include <cmath>

#include "AiFixture.h"
#include "arena/BattlePool.h"
#include "enemies/targeting/BattleGroundCenter.h"
#include "enemies/targeting/PathHandle.h"
#include "enemies/targeting/PlayEffectView.h"
#include "enemies/targeting/WaringEffect.h"
#include "platform/pool/ObjectPool.h"
#include "platform/ui/Widgets.h"

using namespace hl;
using hl::test::AiFixture;

namespace {

using TargetFlightTest = AiFixture;

// Toward a point 10 units away at 5 a second: it climbs at 25 degrees, levels off as it closes
// in, and calls back the frame after it comes within half a unit, then goes back to the pool.
TEST_F(TargetFlightTest, ArcingFlightClimbsLevelsAndLands) {
    SpawnPool& pool = BattlePool::Pool();
    pool.SetFactory([](const std::string& path) { return GameObject::Create(path); });
    GameObject* venom = pool.Spawn("venom");
    ASSERT_NE(venom, nullptr);
    venom->AddComponent<PathHandle>();
    GameObject* payload = GameObject::Create("payload");

    int calls = 0;
    GameObject* received = nullptr;
    PathHandleinfo info{{0, 0, 10}, 5.0f};
    venom->Events().send<ev::DOPATHHANDLE>(info, PathCallback([&](GameObject* arg) {
                                               ++calls;
                                               received = arg;
                                           }),
                                           payload);
    const float dt = 0.05f;
    Step(1, dt);
    EXPECT_NEAR(std::asin(venom->transform().forward().y) * 57.29578f, 25.0f, 0.5f);

    float highest = 0;
    int frame = 1, closeAt = -1, calledAt = -1;
    while (calls == 0 && frame < 200) {
        if (closeAt < 0 && Vector3::Distance(venom->transform().position(), info.m_target) < 0.5f) closeAt = frame;
        highest = std::max(highest, venom->transform().position().y);
        Step(1, dt);
        ++frame;
        if (calls > 0) calledAt = frame;
    }
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(received, payload);
    EXPECT_GE(closeAt, 0);
    EXPECT_LE(calledAt - closeAt, 2);  // the frame that finds it close, then the landing frame
    EXPECT_GT(highest, 0.5f);
    EXPECT_FALSE(pool.IsSpawned(venom));
    Step(5, dt);
    EXPECT_EQ(calls, 1);
}

// Level row "1"'s centre is the first answer; each level's row names its own, and a row that
// names nothing the scene has leaves the centre as it was.
TEST_F(TargetFlightTest, BattleGroundCentreFollowsTheLevelRows) {
    WriteRows("level", "ID,BattleGroundCenter", {"1,3", "2,2.5", "3,9", "4,-1"});
    GameObject* c3 = GameObject::Create("CenterPoint_3");
    GameObject* c25 = GameObject::Create("CenterPoint_2.5");
    GameObject::Create("level")->AddComponent<BattleGroundCenter>();
    int turns = 0;
    Subscription s = EventBus::Global().listen<ev::ROTATETOCENTER>([&](int tag) {
        EXPECT_EQ(tag, 0);
        ++turns;
    });
    EXPECT_EQ(BattleGroundCenter::CentersList().size(), 2u);

    auto ask = [] { return EventBus::Global().ask<ev::BATTLEGROUNDCENTER>().value_or(nullptr); };
    EXPECT_EQ(ask(), c3);
    auto* centre = GameObject::Find("level")->GetComponent<BattleGroundCenter>();
    centre->ReloadBylevel(2.0f);
    EXPECT_EQ(ask(), c25);
    centre->ReloadBylevel(3.0f);
    EXPECT_EQ(ask(), c25);
    centre->ReloadBylevel(4.0f);
    EXPECT_EQ(ask(), c25);
    EventBus::Global().send<ev::NEWLEVEL>();
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(LevelNumberText(1.0f), "1");
    EXPECT_EQ(LevelNumberText(2.5f), "2.5");
}

TEST_F(TargetFlightTest, NoCentreWithoutALevelRow) {
    WriteRows("level", "ID,BattleGroundCenter", {"2,1"});
    GameObject::Create("CenterPoint_1");
    GameObject::Create("level")->AddComponent<BattleGroundCenter>();
    EXPECT_EQ(EventBus::Global().ask<ev::BATTLEGROUNDCENTER>().value_or(nullptr), nullptr);
}

// The warning picture shows fully and fades out over 5 s; a grenade also moves the tutorial on
// a second later.
TEST_F(TargetFlightTest, ScreenWarningsFadeOut) {
    GameObject* screen = GameObject::Create("battle");
    screen->AddComponent<Canvas>();
    Image* grenade = GameObject::Create("grenadeWarning", screen)->AddComponent<Image>();
    Image* rocket = GameObject::Create("rocketWarning", screen)->AddComponent<Image>();
    grenade->SetAlpha(0);
    rocket->SetAlpha(0);
    screen->AddComponent<WaringEffect>();
    std::vector<int> steps;
    Subscription s = EventBus::Global().listen<ev::GUIDE_START>([&](int step) { steps.push_back(step); });

    EventBus::Global().send<ev::GRENDALERT>();
    EXPECT_EQ(grenade->alpha(), 1.0f);
    Step(3, 0.25f);
    EXPECT_TRUE(steps.empty());
    Step(2, 0.25f);
    EXPECT_EQ(steps, (std::vector<int>{12, 54}));
    Step(6, 0.25f);  // 2.75 s in
    EXPECT_GT(grenade->alpha(), 0.3f);
    EXPECT_LT(grenade->alpha(), 0.7f);
    Step(10, 0.25f);
    EXPECT_EQ(grenade->alpha(), 0.0f);

    EventBus::Global().send<ev::RPGALERT>();
    EXPECT_EQ(rocket->alpha(), 1.0f);
    EXPECT_EQ(grenade->alpha(), 0.0f);
    Step(8, 0.25f);
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(TargetFlightTest, EffectsByIdAreKnownOrIgnored) {
    GameObject* parent = GameObject::Create("boss");
    parent->transform().SetPosition({5, 0, 0});
    EXPECT_EQ(PlayEffectView::Play("no such effect", 1.0f, {0, 1, 0}, Quaternion(), *parent), nullptr);
    GameObject* fx = PlayEffectView::Play("shield", 1.0f, {0, 1, 0}, Quaternion(), *parent);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform().parent(), &parent->transform());
    EXPECT_EQ(fx->transform().position(), (Vector3{5, 1, 0}));
    Step(5, 0.25f);
    EXPECT_EQ(parent->transform().childCount(), 0);  // gone after its second
}

}  // namespace
