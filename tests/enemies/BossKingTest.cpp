// The shield king's tasks with real minions from the spawner: the shield condition, the shield
// that goes up a second later and falls with the king, the charge to cover, the slam and the
// area blow that belong to the king's life, and the skill dispatch of both soldier bosses.
#include <gtest/gtest.h>

#include "BossFixture.h"
#include "enemies/boss/BossLog.h"
#include "enemies/model/EffectOnEnemy.h"

using namespace hl;
using hl::test::BossFixture;

namespace {

class BossKingTest : public BossFixture {
protected:
    static bool Invincible(EnemyModel* e) { return e && e->State() == E_ENEMY_STATE::Invincible; }
    void ShieldUp(EnemyModel& king) {
        Load(king, {{"up", R"({"type": "SetKingShildStatu", "fields": {"m_sKingStatu": 1}})"},
                    {"down", R"({"type": "SetKingShildStatu", "fields": {"m_sKingStatu": 0}})"},
                    {"idle", R"({"type": "KeepRunning"})"}});
        Vars(king).Set<std::string>("m_curSkillId", "31");
        EXPECT_EQ(Do(king, "up"), TaskStatus::Success);
    }
};

// More living enemies than the skill's column asks for besides the king; alone he never shields.
TEST_F(BossKingTest, ShieldNeedsMoreMinionsThanTheSkillSays) {
    struct Case {
        int minions;
        const char* skill;  // param_3: 0, 1 or 2
        TaskStatus expected;
    };
    const Case cases[] = {{0, "31", TaskStatus::Failure}, {0, "32", TaskStatus::Failure}, {2, "31", TaskStatus::Success},
                          {2, "32", TaskStatus::Success}, {2, "33", TaskStatus::Failure}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minions) + " minions, skill " + c.skill);
        EnemyModel* king = StartWithMinions(c.minions);
        ASSERT_NE(king, nullptr);
        Load(*king, {{"ok", R"({"type": "IsShieldOk", "fields": {"m_param": "param_3"}})"}});
        Vars(*king).Set<std::string>("m_curSkillId", c.skill);
        EXPECT_EQ(Do(*king, "ok"), c.expected);
        Destroy(&spawner->gameObject());
        Step(1, 0.02f);
    }
}

// The minions turn invincible a second after the task ran, even though the tree has moved on by
// then; the king stays open. Shield down switches them back at once.
TEST_F(BossKingTest, ShieldGoesUpASecondLaterAfterTheTreeMovedOn) {
    EnemyModel* king = StartWithMinions(2);
    ASSERT_NE(king, nullptr);
    ShieldUp(*king);
    Do(*king, "idle");
    Step(45, 0.02f);  // 0.9 s
    EXPECT_FALSE(Invincible(Minion(1)));
    Step(10, 0.02f);
    EXPECT_TRUE(Invincible(Minion(1)));
    EXPECT_TRUE(Invincible(Minion(2)));
    EXPECT_FALSE(Invincible(king));
    EXPECT_EQ(Do(*king, "down"), TaskStatus::Success);
    EXPECT_FALSE(Invincible(Minion(1)));
    EXPECT_FALSE(Invincible(Minion(2)));
}

// A king who dies before his shield is up raises none; a king who dies (or is parked for reuse)
// with it up takes it down with him, or the wave could never be won.
TEST_F(BossKingTest, TheShieldIsTheLivingKingsOnly) {
    enum class Leaves { BeforeTheShield, DiesWithItUp, ParkedWithItUp };
    for (Leaves how : {Leaves::BeforeTheShield, Leaves::DiesWithItUp, Leaves::ParkedWithItUp}) {
        SCOPED_TRACE(static_cast<int>(how));
        EnemyModel* king = StartWithMinions(2);
        ASSERT_NE(king, nullptr);
        ShieldUp(*king);
        if (how != Leaves::BeforeTheShield) {
            Step(55, 0.02f);
            ASSERT_TRUE(Invincible(Minion(1)));
        }
        if (how == Leaves::ParkedWithItUp) {
            king->Disappear();
            king->SetData("king");  // taken back for another battle: a new life
        } else {
            king->BasicDead();
        }
        Step(60, 0.02f);
        EXPECT_FALSE(Invincible(Minion(1)));
        EXPECT_FALSE(Invincible(Minion(2)));
        Destroy(&spawner->gameObject());
        Step(1, 0.02f);
    }
}

// The charge: constant speed without acceleration, the last step snaps onto the cover, and the
// pound's dust shows on the first arrival only.
TEST_F(BossKingTest, ChargeSnapsOntoTheCoverAndPoundsOnce) {
    EnemyModel* king = StartWithMinions(0);
    ASSERT_NE(king, nullptr);
    auto* fx = king->gameObject().AddComponent<EffectOnBoss>();
    king->transform().SetPosition({0, 0, 10});
    king->attack_pos = {"B"};
    const Vector3 cover = coverRoot->transform().Find("blindage_B")->position();
    Load(*king, {{"charge", R"({"type": "MoveToTarget", "fields": {"m_speed": 4.0, "m_aspeed": 0.0}})"},
                 {"idle", R"({"type": "KeepRunning"})"}});
    king->GetBehaviorTree()->SetState("charge");
    Time::state().deltaTime = 0.25f;
    EXPECT_EQ(Tick(*king), TaskStatus::Failure);
    EXPECT_NEAR(Vector3::Distance(king->transform().position(), {0, 0, 10}), 1.0f, 1e-3f);
    EXPECT_EQ(Vars(*king).Get<Vector3>("m_target"), cover);
    EXPECT_EQ(Tick(*king), TaskStatus::Failure);
    EXPECT_NEAR(Vector3::Distance(king->transform().position(), {0, 0, 10}), 2.0f, 1e-3f);
    EXPECT_FALSE(fx->GetEff("dust")->activeSelf());
    TaskStatus last = TaskStatus::Failure;
    for (int i = 0; i < 20 && last != TaskStatus::Success; ++i) last = Tick(*king);
    ASSERT_EQ(last, TaskStatus::Success);
    EXPECT_EQ(king->transform().position(), cover);
    EXPECT_TRUE(fx->GetEff("dust")->activeSelf());
    Step(110, 0.02f);
    EXPECT_FALSE(fx->GetEff("dust")->activeSelf());

    // Sent back and charging again: he arrives, but the pound was this task's first arrival.
    king->transform().SetPosition({0, 0, 10});
    Time::state().deltaTime = 0.25f;
    Do(*king, "idle");
    Do(*king, "charge");
    for (int i = 0; i < 20 && Tick(*king) != TaskStatus::Success; ++i) {
    }
    EXPECT_EQ(king->transform().position(), cover);
    EXPECT_FALSE(fx->GetEff("dust")->activeSelf());
}

// The slam and the area blow strike after their delay while the king lives; for a king who died
// or came back for a new life meanwhile they do nothing.
TEST_F(BossKingTest, DelayedBlowsBelongToTheKingsLife) {
    struct Case {
        const char* task;
        bool dies;
        bool reused;
        int shakes;
    };
    const Case cases[] = {
        {R"({"type": "SetShieldDown", "fields": {"m_delay": 1.0}})", false, false, 1},
        {R"({"type": "SetShieldDown", "fields": {"m_delay": 1.0}})", true, false, 0},
        {R"({"type": "SetShieldDown", "fields": {"m_delay": 1.0}})", false, true, 0},
        {R"({"type": "SetRangeDamage", "fields": {"m_delay": 1.0}})", false, false, 1},
        {R"({"type": "SetRangeDamage", "fields": {"m_delay": 1.0}})", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.task) + (c.dies ? " dies" : "") + (c.reused ? " reused" : ""));
        EnemyModel* king = StartWithMinions(0);
        ASSERT_NE(king, nullptr);
        king->transform().SetPosition({0, 0, 10});
        GameObject* body = PlayerBody({0, 1, 14});
        shaken = 0;
        Load(*king, {{"blow", c.task}});
        Vars(*king).Set<std::string>("m_curSkillId", "31");  // slam radius 12
        Vars(*king).Set<float>("m_sharedRadius", 12.0f);
        Vars(*king).Set<float>("m_sharedDamage", 50.0f);
        EXPECT_EQ(Do(*king, "blow"), TaskStatus::Success);
        king->GetBehaviorTree()->DisableBehavior();  // one blow planned, the tree does no more
        if (c.dies) king->BasicDead();
        if (c.reused) {
            king->Disappear();
            king->SetData("king");
            king->Activate();
            king->transform().SetPosition({0, 0, 10});
        }
        Step(60, 0.02f);
        EXPECT_EQ(shaken, c.shakes);
        Destroy(body);
        Destroy(&spawner->gameObject());
        Step(1, 0.02f);
    }
}

// The skill type picks the state the tree goes to; any other type leaves the state alone. Each
// skill taken up is counted for the battle report.
TEST_F(BossKingTest, SkillTypesPickTheirStates) {
    WriteRows("boss_skill", "skill_ID,skill_type", {"s1,1", "s2,2", "s3,3", "s7,7", "s8,8", "s9,9", "s5,5"});
    EnemyModel* king = StartWithMinions(0);
    ASSERT_NE(king, nullptr);
    Load(*king, {{"king", R"({"type": "SetKingSkillStatus", "fields": {"m_shieldState": 30, "m_axeState": 40, "m_jumpState": 50}})"},
                 {"cowboy", R"({"type": "SetCowBoySkillStatus", "fields": {"m_shootState": 11, "m_burnState": 60, "m_rpgState": 70}})"}});
    struct Case {
        const char* task;
        const char* skill;
        int state;  // -1: fails, state left at 99
    };
    const Case cases[] = {{"king", "s1", 30},   {"king", "s2", 40},   {"king", "s3", 50},  {"king", "s7", -1},
                          {"cowboy", "s7", 11}, {"cowboy", "s8", 60}, {"cowboy", "s9", 70}, {"cowboy", "s5", -1}};
    BossLog::Instance().Clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.task) + " " + c.skill);
        Vars(*king).Set<int>("m_aiState", 99);
        Vars(*king).Set<std::string>("m_curSkillId", c.skill);
        EXPECT_EQ(Do(*king, c.task), c.state < 0 ? TaskStatus::Failure : TaskStatus::Success);
        EXPECT_EQ(Vars(*king).Get<int>("m_aiState"), c.state < 0 ? 99 : c.state);
    }
    const auto& used = BossLog::Instance().bosses().at("king").skills;
    EXPECT_EQ(used, (std::map<std::string, int>{{"s1", 1}, {"s2", 1}, {"s3", 1}, {"s7", 1}, {"s8", 1}, {"s9", 1}}));
}

}  // namespace
