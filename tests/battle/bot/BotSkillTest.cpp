// The bot's skill profiles: the shipped ones are usable and found by name, and a value outside
// what a player could be is refused with its name in the message.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "battle/bot/BattleSim.h"
#include "battle/bot/BotSkill.h"
#include "platform/ProcessState.h"

namespace hl::test {
namespace {

using sim::BotSkill;

TEST(BotSkill, TheShippedProfilesAreFoundByNameAndValid) {
    for (const std::string& name : sim::SkillNames()) {
        const auto skill = sim::SkillByName(name);
        ASSERT_TRUE(skill.has_value()) << name;
        EXPECT_EQ(skill->name, name);
        EXPECT_EQ(skill->Problem(), "") << name;
    }
    for (const char* unknown : {"", "Typical", "EXPERT", "typ", "sure shot", "expert "})
        EXPECT_FALSE(sim::SkillByName(unknown).has_value()) << "'" << unknown << "'";
}

// The expert is the sure shot: no delay, no error, no rest; the typical player has all three.
TEST(BotSkill, TheTypicalPlayerIsSlowerAndLessSureThanTheExpert) {
    const BotSkill expert = sim::ExpertSkill();
    const BotSkill typical = sim::TypicalSkill();
    EXPECT_EQ(expert.reactionSeconds, 0);
    EXPECT_EQ(expert.aimErrorDegrees, 0);
    EXPECT_EQ(expert.noticeSeconds, 0);
    EXPECT_EQ(expert.exposureSeconds, 0);
    EXPECT_GT(typical.reactionSeconds, expert.reactionSeconds);
    EXPECT_GT(typical.aimErrorDegrees, expert.aimErrorDegrees);
    EXPECT_LT(typical.dragStep, expert.dragStep);
    EXPECT_GT(typical.noticeSeconds, expert.noticeSeconds);
}

TEST(BotSkill, AValueNoPlayerCouldHaveIsRefusedByName) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::function<void(BotSkill&)> change;
        const char* says;
    };
    const Case cases[] = {
        {[&](BotSkill& s) { s.reactionSeconds = nan; }, "reaction time"},
        {[](BotSkill& s) { s.reactionSeconds = -0.1f; }, "reaction time"},
        {[](BotSkill& s) { s.aimErrorDegrees = -1; }, "aim error"},
        {[](BotSkill& s) { s.aimErrorDegrees = 90; }, "aim error"},
        {[](BotSkill& s) { s.aimSettleSeconds = 0; }, "aim settling time"},
        {[](BotSkill& s) { s.dragStep = 0; }, "drag step"},
        {[](BotSkill& s) { s.dragShare = 1.5f; }, "drag share"},
        {[](BotSkill& s) { s.dragShare = 0; }, "drag share"},
        {[](BotSkill& s) { s.fireConeDegrees = 0; }, "fire cone"},
        {[](BotSkill& s) { s.noticeSeconds = std::numeric_limits<float>::infinity(); }, "time to notice"},
        {[](BotSkill& s) { s.rocketEverySeconds = -5; }, "rocket interval"},
        {[](BotSkill& s) {
             s.exposureSeconds = 3;
             s.coverSeconds = 0;
         },
         "needs a time in cover"},
    };
    for (const Case& c : cases) {
        BotSkill s = sim::TypicalSkill();
        c.change(s);
        const std::string problem = s.Problem();
        EXPECT_NE(problem.find(c.says), std::string::npos) << "'" << problem << "' should name " << c.says;
    }
}

// A battle given a skill that cannot be played is no battle: it says why and plays nothing.
TEST(BotSkill, ABattleWithABadSkillDoesNotStart) {
    sim::SimOptions o;
    o.level = 2;
    o.skill = sim::TypicalSkill();
    o.skill.dragStep = -3;
    const sim::SimReport r = sim::RunBattle(o);
    resetProcessState();
    EXPECT_EQ(r.result, sim::SimResult::Error);
    EXPECT_NE(r.error.find("drag step"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace hl::test
