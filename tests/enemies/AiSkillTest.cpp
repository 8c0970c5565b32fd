/*
 * Runs single behavior tree tasks on a boss and checks what they leave in the tree's variables:
 * the usable skill ids, the cooldown map, the skill in use, the axe deadline and the jump's
 * course. The tasks hand data to each other through these variables, so order matters: ids are
 * collected before cooldowns can start, and a current skill is set before its cooldown, state or
 * jump time is looked up. Deadlines are absolute clock values, and the tests set the clock by
 * hand.
 */
#include <gtest/gtest.h>

#include "AiFixture.h"

using namespace hl;
using hl::test::AiFixture;

namespace {

class AiSkillTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        WriteEnemies({{"boss", 13}});
        // Values go to columns by position: skill_1 is 31, skill_2 is -1, skill_3 is 0 and skill_4
        // is 32. Both kinds of empty column sit between two real skills, so stopping at the first
        // gap would lose 32.
        WriteRows("enemyAI", "enemyAI_ID,skill_1,skill_2,skill_3,skill_4,reach", {"1,31,-1,0,32,7.5"});
        // Tasks name the param column they want, so one cell can serve several tests: param_2 of
        // skill 31 is both a 5 s cooldown for "restart" and the axe's speed of 5. Changing a cell
        // shifts the expected numbers in each of them.
        WriteRows("boss_skill", "skill_ID,skill_type,param_1,param_2,param_3,param_4",
                  {"31,1,10,5,2,12", "32,3,4,0,1,6"});
        boss = MakeLoaded("boss");
        Load(*boss, {
                        {"ids", R"({"type": "SetSkillId", "fields": {"m_skillNum": 4}})"},
                        {"allCd", R"({"type": "SetAllSkillCdBegin", "fields": {"m_param": "param_1"}})"},
                        {"pick", R"({"type": "SetCurSkillId"})"},
                        {"restart", R"({"type": "SetCurSkillCdBegin", "fields": {"m_param": "param_2"}})"},
                        {"state", R"({"type": "SetStateBySkillID"})"},
                        {"isType3", R"({"type": "IsCurSkillIdType", "fields": {"m_skillType": 3}})"},
                        {"over32", R"({"type": "IsSkillCdTimeOver", "fields": {"m_skillId": "32"}})"},
                        {"enter33", R"({"type": "SetSkillCdBegain", "fields": {"m_skillId": "33", "m_param": "param_1"}})"},
                    });
        // Starting at 100 keeps new deadlines well apart from 0, the value a finished timer is
        // reset to.
        At(100.0);
    }
    Variables& v() { return Vars(*boss); }
    EnemyModel* boss = nullptr;
};

// Skill columns holding "-1" or 0 name no skill.
TEST_F(AiSkillTest, SkillIdsSkipEmptyColumns) {
    EXPECT_EQ(Do(*boss, "ids"), TaskStatus::Success);
    EXPECT_EQ(v().Get<TextList>("m_lskillIds"), (TextList{"31", "32"}));
}

TEST_F(AiSkillTest, CoolDownsPickAndRestartTheSkillInUse) {
    EXPECT_EQ(Do(*boss, "allCd"), TaskStatus::Failure);  // no skills yet
    Do(*boss, "ids");
    EXPECT_EQ(Do(*boss, "allCd"), TaskStatus::Success);
    const TextFloatMap& cd = v().Get<TextFloatMap>("m_skillCdTime");
    // Clock plus param_1: 100 + 10 for skill 31 and 100 + 4 for skill 32.
    EXPECT_FLOAT_EQ(*cd.Find("31"), 110.0f);
    EXPECT_FLOAT_EQ(*cd.Find("32"), 104.0f);

    v().Set<std::string>("m_curSkillId", "none");
    At(103.0);
    EXPECT_EQ(Do(*boss, "pick"), TaskStatus::Failure);  // all cooling down: nothing changes
    EXPECT_EQ(v().Get<std::string>("m_curSkillId"), "none");
    At(111.0);
    EXPECT_EQ(Do(*boss, "pick"), TaskStatus::Success);  // both ready: the first entered
    EXPECT_EQ(v().Get<std::string>("m_curSkillId"), "31");
    // The restart counts from now with param_2, 111 + 5 = 116, so 31 is cooling down again and the
    // next pick falls to 32, whose 104 has passed.
    EXPECT_EQ(Do(*boss, "restart"), TaskStatus::Success);
    EXPECT_FLOAT_EQ(*v().Get<TextFloatMap>("m_skillCdTime").Find("31"), 116.0f);
    EXPECT_EQ(Do(*boss, "pick"), TaskStatus::Success);
    EXPECT_EQ(v().Get<std::string>("m_curSkillId"), "32");

    // The state number is the skill_type of the skill in use, which is 3 in the row of skill 32.
    EXPECT_EQ(Do(*boss, "state"), TaskStatus::Success);
    EXPECT_EQ(v().Get<int>("m_aiState"), 3);
    EXPECT_EQ(Do(*boss, "isType3"), TaskStatus::Success);

    EXPECT_EQ(Do(*boss, "over32"), TaskStatus::Success);
    // A finished cooldown is set to 0 but its entry stays in the map, so the skill still counts as
    // known and ready.
    EXPECT_EQ(*v().Get<TextFloatMap>("m_skillCdTime").Find("32"), 0.0f);
    EXPECT_EQ(Do(*boss, "over32"), TaskStatus::Success);  // 0 is long past
    v().Set<std::string>("m_curSkillId", "33");
    EXPECT_EQ(Do(*boss, "restart"), TaskStatus::Failure);  // not one of the skills

    EXPECT_EQ(Do(*boss, "enter33"), TaskStatus::Success);
    EXPECT_FLOAT_EQ(*v().Get<TextFloatMap>("m_skillCdTime").Find("33"), 111.0f);  // 33 has no row: 0 s
    // 150 differs from the 111 that a new start would give now, which tells a deadline left alone
    // from one set again.
    v().Find<TextFloatMap>("m_skillCdTime")->Set("33", 150.0f);
    Do(*boss, "enter33");
    EXPECT_FLOAT_EQ(*v().Get<TextFloatMap>("m_skillCdTime").Find("33"), 150.0f);  // running: left alone
}

TEST_F(AiSkillTest, ValuesFromEitherSheet) {
    // Sheet 1 reads m_param1 straight from the enemy's enemyAI row. Sheet 2 takes two steps:
    // m_param1 names the column holding a skill id, and m_param2 the column of that skill's row,
    // so skill_4 leads to 32 and its param_4 of 6.
    Load(*boss, {{"ai", R"({"type": "GetValueFromSheet", "fields": {"m_sheetName": 1, "m_param1": "reach"}})"},
                 {"skill", R"({"type": "GetValueFromSheet", "fields": {"m_sheetName": 2, "m_param1": "skill_4", "m_param2": "param_4"}})"},
                 {"missing", R"({"type": "GetValueFromSheet", "fields": {"m_sheetName": 2, "m_param1": "skill_2", "m_param2": "param_4"}})"}});
    Do(*boss, "ai");
    EXPECT_FLOAT_EQ(v().Get<float>("m_sharedValue"), 7.5f);
    Do(*boss, "skill");
    EXPECT_FLOAT_EQ(v().Get<float>("m_sharedValue"), 6.0f);
    // skill_2 holds -1, which has no skill row. The result is written as 0, so the 6 from the task
    // before does not linger.
    Do(*boss, "missing");
    EXPECT_FLOAT_EQ(v().Get<float>("m_sharedValue"), 0.0f);
}

// The axe lands after its flight at the skill's speed; a skill without a speed lands it at once
// instead of never.
TEST_F(AiSkillTest, AxeFlightTime) {
    MakePlayer();
    boss->transform().SetPosition({0, 1.6f, 10});
    Load(*boss, {{"fast", R"({"type": "SetAxeTimeBegin", "fields": {"m_skillId": "31", "m_param": "param_2"}})"},
                 {"still", R"({"type": "SetAxeTimeBegin", "fields": {"m_skillId": "32", "m_param": "param_2"}})"},
                 {"end", R"({"type": "SetAxeEnd"})"}});
    EXPECT_EQ(Do(*boss, "fast"), TaskStatus::Success);
    EXPECT_FLOAT_EQ(v().Get<float>("m_axeTime"), 102.0f);  // 10 units at 5
    EXPECT_EQ(Do(*boss, "fast"), TaskStatus::Failure);
    // Set to something other than zero so that the reset by "end" can be seen.
    v().Set<Vector3>("m_target", {1, 2, 3});
    At(102.5);
    EXPECT_EQ(Do(*boss, "end"), TaskStatus::Success);
    EXPECT_EQ(v().Get<float>("m_axeTime"), 0.0f);
    EXPECT_EQ(v().Get<Vector3>("m_target"), Vector3::zero());

    // param_2 of skill 32 is 0, and 10 units divided by that speed would give no finite time. The
    // deadline is the current clock instead, so a small move of the clock is enough to end it.
    EXPECT_EQ(Do(*boss, "still"), TaskStatus::Success);
    EXPECT_FLOAT_EQ(v().Get<float>("m_axeTime"), 102.5f);
    At(102.6);
    EXPECT_EQ(Do(*boss, "end"), TaskStatus::Success);
}

// A jump goes over a raised mid point and lands on m_to after the skill's param_3 seconds.
TEST_F(AiSkillTest, JumpLandsOnItsTarget) {
    Load(*boss, {{"jump", R"({"type": "JumpToTarget", "fields": {"m_bToTar": true, "m_high": 0.5}})"}});
    boss->transform().SetPosition({0, 0, 0});
    v().Set<Vector3>("m_to", {8, 0, 0});
    v().Set<std::string>("m_curSkillId", "31");
    EXPECT_EQ(Do(*boss, "jump"), TaskStatus::Success);
    // The jump carries on while the tree is disabled, so it does not depend on the task being run
    // each frame.
    boss->GetBehaviorTree()->DisableBehavior();
    // Four steps of 0.25 s make 1 s, half of the 2 s in param_3 of skill 31. The five steps
    // further down bring the total to 2.25 s, just past the landing.
    Step(4, 0.25f);
    const Vector3 mid = boss->transform().position();
    EXPECT_NEAR(mid.x, 4.0f, 0.1f);
    EXPECT_NEAR(mid.y, 4.0f, 0.1f);  // half of the 8 units up
    Step(5, 0.25f);
    EXPECT_NEAR(Vector3::Distance(boss->transform().position(), {8, 0, 0}), 0.0f, 1e-2f);
}

}  // namespace
