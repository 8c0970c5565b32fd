// What the bosses leave and what their scenes do: the cowboy's burning ground, the level-1
// king's tutorial step and escape, and the camera close-up on a boss's cover.
#include <gtest/gtest.h>

#include "BossFixture.h"
#include "enemies/boss/BossScene.h"
#include "platform/render/Camera.h"
#include "profile/SaveManager.h"
#include "arena/TimeScale.h"
#include "platform/ui/Widgets.h"

using namespace hl;
using hl::test::BossFixture;

namespace {

class BossSceneTest : public BossFixture {
protected:
    // A fire bomb of item row 711 (a pulse every second for five seconds) landed at the origin.
    FireBomb* Landed(EnemyModel* cowboy) {
        WriteRows("item_use", "item_ID,item_type,item_range,item_damage_lower,item_damage_upper,shot_gap,shot_time",
                  {"711,6,4,30,50,1,5"});
        GameObject* obj = GameObject::Create("FireBomb");
        GameObject::Create("bottle", obj);
        auto* bomb = obj->AddComponent<FireBomb>();
        ItemUseData item;
        item.LoadDataById("711");
        bomb->initFireBomb(nullptr, DamageType::EnemyFireGround, item, 0.5f);
        if (cowboy) bomb->m_owner = BossLife(*cowboy);
        bomb->m_targetPosition = {0, 0, 0};
        bomb->CleanUp();
        return bomb;
    }
};

// The ground burns in the first physics step after the bomb lands, then once a second, the last
// pulse no later than its five seconds, and then it goes out.
TEST_F(BossSceneTest, FireGroundPulsesAtOnceAndUntilItsTimeIsUp) {
    FireBomb* bomb = Landed(nullptr);
    std::vector<double> pulses;
    int seen = 0;
    double landed = -1;
    for (int i = 0; i < 400; ++i) {
        Step(1, 0.02f);
        if (landed < 0 && bomb->m_IsBurnning) landed = Time::time();
        if (bomb->m_pulses > seen) {
            seen = bomb->m_pulses;
            pulses.push_back(Time::time());
        }
    }
    ASSERT_GE(landed, 0.0);
    ASSERT_EQ(pulses.size(), 5u);
    EXPECT_LE(pulses.front() - landed, 0.02 + 1e-6);
    EXPECT_LE(pulses.back() - pulses.front(), 5.0);
    EXPECT_GE(pulses.back() - pulses.front(), 3.9);
    EXPECT_FALSE(bomb->m_IsBurnning);
}

// A bomb thrown by a cowboy who died before it landed sets nothing burning.
TEST_F(BossSceneTest, ADeadCowboysBombDoesNotBurn) {
    WriteEnemies({{"cowboy", 14, 1000}, {"grunt", 1, 100}});
    EnemyModel* cowboy = MakeLoaded("cowboy");
    FireBomb* bomb = Landed(cowboy);
    cowboy->BasicDead();
    Step(20, 0.02f);
    EXPECT_FALSE(bomb->m_IsBurnning);
    EXPECT_EQ(bomb->m_pulses, 0);
}

class LevelKingTest : public BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        PlayCampaign(1);
        king = MakeLoaded("king");  // type 13, 1000 hit points
        script = king->gameObject().AddComponent<LevelBoosAk>();
        script->setBlood(50, 63);
        guides = EventBus::Global().listen<ev::GUIDE_START>([this](int step) { started.push_back(step); });
        downs = EventBus::Global().listen<ev::PLAYER_DOWN_ACTION>([this] { ++downed; });
        running = EventBus::Global().listen<IsGuideRunning>([this] { return guideRunning; });
    }
    void Hp(float hp) {
        king->SetEnemy_CurrentHp(hp);
        Step(2, 0.02f);
    }
    bool Escaping() const {
        return king->State() == E_ENEMY_STATE::Invincible && Vars(*king).Get<int>("m_guidspecial") == 1 &&
               Vars(*king).Get<std::string>("m_curSkillId") == "1304";
    }
    EnemyModel* king = nullptr;
    LevelBoosAk* script = nullptr;
    std::vector<int> started;
    int downed = 0;
    bool guideRunning = false;
    Subscription guides, downs, running;
};

// The tutorial step starts when the king's hit points cross below the line, once a crossing: not
// again every frame below it, again after a heal took him back above.
TEST_F(LevelKingTest, TutorialStepOncePerCrossing) {
    Load(*king, {{"idle", R"({"type": "KeepRunning"})"}});
    Hp(600);
    EXPECT_TRUE(started.empty());
    Hp(450);
    Hp(400);
    Step(30, 0.02f);
    EXPECT_EQ(started, std::vector<int>{63});
    Hp(700);
    Hp(300);
    EXPECT_EQ(started, (std::vector<int>{63, 63}));
}

// Below a tenth the escape waits while a tutorial step runs and starts as soon as it ends; it
// happens once, and never for a player who has seen it.
TEST_F(LevelKingTest, EscapeWaitsForTheRunningTutorialStep) {
    Load(*king, {{"idle", R"({"type": "KeepRunning"})"}});
    guideRunning = true;
    Hp(99);
    Step(20, 0.02f);
    EXPECT_FALSE(Escaping());
    EXPECT_EQ(downed, 0);
    guideRunning = false;
    Step(1, 0.02f);
    EXPECT_TRUE(Escaping());
    EXPECT_EQ(downed, 1);
    EXPECT_NE(Vars(*king).Get<TextFloatMap>("m_skillCdTime").Find("1304"), nullptr);
    Step(20, 0.02f);
    EXPECT_EQ(downed, 1);

    // Exactly a tenth is not below it; another level's king never escapes.
    struct Case {
        bool seen;
        int level;
        float hp;
    };
    for (const Case c : {Case{true, 1, 50}, Case{false, 2, 50}, Case{false, 1, 100}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.seen ? " seen" : "") + " hp " + std::to_string(c.hp));
        if (c.seen) SaveManager::Instance().SetGuidSpecial(LevelBoosAk::kSeenFlag);
        PlayCampaign(c.level);
        EnemyModel* other = MakeLoaded("king");
        other->gameObject().AddComponent<LevelBoosAk>()->setBlood(50, 63);
        const int before = downed;
        other->SetEnemy_CurrentHp(c.hp);
        Step(5, 0.02f);
        EXPECT_EQ(downed, before);
        EXPECT_EQ(other->State(), E_ENEMY_STATE::Normal);
        Destroy(&other->gameObject());
        Step(1, 0.02f);
    }
}

// Level 15: at half the boss's hit points the game pauses on the tip; its button plays on and
// hands the trial rifle over, once.
TEST_F(BossSceneTest, WeaponTipPausesAtHalfAndItsButtonPlaysOn) {
    CopyShipped("resources/common/TipCanvas.json");
    EnemyModel* boss = MakeLoaded("king");
    auto* tip = boss->gameObject().AddComponent<Level15BoosAk>();
    std::vector<int> awards;
    const Subscription award = EventBus::Global().listen<ev::SENDGUIDEAWARD_Int>([&awards](int k) { awards.push_back(k); });
    boss->SetEnemy_CurrentHp(600);
    Step(2, 0.02f);
    EXPECT_EQ(PauseGameManager::Instance().count(), 0);
    boss->SetEnemy_CurrentHp(480);
    Step(1, 0.02f);
    EXPECT_EQ(PauseGameManager::Instance().count(), 1);
    GameObject* board = tip->m_guid.get();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->activeSelf());
    EXPECT_EQ(tip->m_text->text, Level15BoosAk::kTipText);
    tip->m_bu->Click();
    EXPECT_EQ(PauseGameManager::Instance().count(), 0);
    EXPECT_EQ(awards, std::vector<int>{Level15BoosAk::kTrialAward});
    Step(1, 0.02f);
    EXPECT_EQ(tip->m_guid.get(), nullptr);
    boss->SetEnemy_CurrentHp(100);
    Step(3, 0.02f);
    EXPECT_EQ(PauseGameManager::Instance().count(), 0);  // shown once
}

// The close-up turns the main camera to look above the point and zooms in, holds, and on its end
// gives the camera back its angles and field of view, once.
TEST_F(BossSceneTest, CloseUpTurnsZoomsAndGivesTheCameraBack) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetFieldOfView(45);
    camObj->transform().SetPosition({0, 1.6f, 0});
    auto* ctl = GameObject::Create("CameraFeature")->AddComponent<CameraFeatureCtl>();
    Step(1, 0.02f);
    EventBus::Global().send<ev::CAMERA_FEATURE_BEGIN>(Vector3{0, 0, 20});
    EXPECT_EQ(ctl->rotate, CameraFeatureCtl::Turning);
    for (int i = 0; i < 300 && ctl->rotate != CameraFeatureCtl::Holding; ++i) Step(1, 0.02f);
    ASSERT_EQ(ctl->rotate, CameraFeatureCtl::Holding);
    EXPECT_NEAR(cam->fieldOfView(), ctl->m_fovTo, 0.11f);
    const Vector3 look = camObj->transform().forward();
    const Vector3 want = (Vector3{0, 3, 20} - Vector3{0, 1.6f, 0}).Normalized();
    EXPECT_NEAR(Vector3::Distance(look, want), 0.0f, 0.01f);
    const Ref<CameraFeatureCtl> ref(ctl);
    EventBus::Global().send<ev::CAMERA_FEATURE_END>();
    Step(2, 0.02f);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 45.0f);
    EXPECT_NEAR(Vector3::Distance(camObj->transform().forward(), Vector3::forward()), 0.0f, 1e-3f);
    EXPECT_FALSE(ref);  // one close-up per scene
}

}  // namespace
