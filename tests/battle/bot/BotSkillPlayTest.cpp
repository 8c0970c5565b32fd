// The typical player against the expert on the same level and seeds: the typical one plays the
// same battle again on the same seed, another on another seed, and plays measurably worse.
#include <gtest/gtest.h>

#include "battle/bot/AutoplayBot.h"
#include "battle/bot/BattleSim.h"
#include "platform/ProcessState.h"

namespace hl::test {
namespace {

using sim::SimReport;
using sim::SimResult;

SimReport Play(const sim::BotSkill& skill, std::uint64_t seed) {
    sim::SimOptions o;
    o.level = 5;
    o.seed = seed;
    o.skill = skill;
    const SimReport r = sim::RunBattle(o);
    resetProcessState();
    return r;
}

TEST(BotSkillPlay, TheTypicalPlayerReplaysItsBattlePerSeed) {
    const SimReport first = Play(sim::TypicalSkill(), 4);
    ASSERT_NE(first.result, SimResult::Error) << first.error;
    const SimReport again = Play(sim::TypicalSkill(), 4);
    EXPECT_EQ(again.hash, first.hash) << sim::FormatText(first) << sim::FormatText(again);
    EXPECT_EQ(again.frames, first.frames);
    EXPECT_EQ(again.shotsFired, first.shotsFired);
    EXPECT_NE(Play(sim::TypicalSkill(), 5).hash, first.hash);
}

// Over three seeds of level 5 the typical player needs more shots per kill, takes more damage and
// more time than the expert, and still wins some.
TEST(BotSkillPlay, TheTypicalPlayerIsMeasurablyWorseThanTheExpert) {
    struct Totals {
        int shots = 0, kills = 0, damage = 0, wins = 0;
        double seconds = 0;
    } typical, expert;
    for (std::uint64_t seed : {1, 2, 3}) {
        const std::pair<sim::BotSkill, Totals*> sides[] = {{sim::TypicalSkill(), &typical}, {sim::ExpertSkill(), &expert}};
        for (const auto& [skill, t] : sides) {
            const SimReport r = Play(skill, seed);
            ASSERT_NE(r.result, SimResult::Error) << r.error;
            t->shots += r.shotsFired;
            t->kills += r.kills;
            t->damage += r.damageTaken;
            t->seconds += r.battleSeconds;
            t->wins += r.result == SimResult::Won ? 1 : 0;
        }
    }
    ASSERT_GT(typical.kills, 0);
    ASSERT_GT(expert.kills, 0);
    EXPECT_EQ(expert.wins, 3);
    EXPECT_GE(typical.wins, 1);
    const double typicalShotsPerKill = static_cast<double>(typical.shots) / typical.kills;
    const double expertShotsPerKill = static_cast<double>(expert.shots) / expert.kills;
    EXPECT_GT(typicalShotsPerKill, expertShotsPerKill * 1.3) << typicalShotsPerKill << " vs " << expertShotsPerKill;
    EXPECT_GT(typical.damage, expert.damage);
    EXPECT_GT(typical.seconds, expert.seconds);
}

// With the in-order loadout, level 8 on seed 3 brings the player to a spot where crouch taps leave
// him standing; the bot once kept tapping crouch there, its finger never free for a run button, and
// lost on time with the last enemy out of the view's reach.
TEST(BotSkillPlay, TheBotRunsOnWhereItCannotDuck) {
    sim::SimOptions o;
    o.level = 8;
    o.seed = 3;
    o.campaignLoadout = true;
    sim::BattleSession session(o);
    ASSERT_TRUE(session.Start(nullptr));
    while (session.Step()) {
    }
    const auto& frames = session.bot()->Frames();
    const int outOfReach = frames.count("out of reach") ? frames.at("out of reach") : 0;
    const SimReport r = session.Finish();
    resetProcessState();
    EXPECT_EQ(r.result, SimResult::Won) << sim::FormatText(r);
    EXPECT_LT(outOfReach, 20 * 60) << "seconds stuck with enemies out of reach: " << outOfReach / 60;
}

}  // namespace
}  // namespace hl::test
