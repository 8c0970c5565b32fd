// The autoplay bot and headless battles: the drag it sizes turns the view as planned, it wins
// the first ten campaign levels and the boss levels (each boss using every skill of his tree,
// his panel shown), the last kill plays the slow-bullet close-up, and a battle replayed from its
// recorded touches ends in the same state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "../platform/EngineFixture.h"
#include "SimAssets.h"
#include "battle/bot/AutoplayBot.h"
#include "battle/bot/BattleProbe.h"
#include "battle/bot/BattleSim.h"
#include "data/catalogue/ContentCheck.h"
#include "combat/camera/CameraRootController.h"
#include "combat/camera/Joystick.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "data/tables/Tables.h"
#include "platform/Log.h"
#include "platform/GameObject.h"
#include "platform/ui/Widgets.h"

namespace hl::test {
namespace {

using sim::AutoplayBot;
using sim::RunBattle;
using sim::SimOptions;
using sim::SimReport;
using sim::SimResult;

// The drag the bot computes on the canvas, fed to the camera root as the aiming area hands on a
// touch drag, turns the view by the angles asked for (within the limits).
TEST_F(EngineTest, TheBotsDragTurnsTheViewByTheAnglesAsked) {
    struct Case {
        float yaw, pitch, speed;
    };
    const Case cases[] = {{10, 0, 50}, {-25, 5, 50}, {3, -8, 100}, {0.5f, 0.25f, 0}, {-40, -12, 25}};
    for (const Case& c : cases) {
        resetProcessState();
        auto* root = GameObject::Create("CameraRoot")->AddComponent<CameraRootController>();
        root->SetCameraMoveSpeed(c.speed);
        Step(1, 0.02f);
        const Vector3 before = root->m_RootAngle;
        const Vector2 drag = AutoplayBot::DragFor(c.yaw, c.pitch, root->m_UpAngle, root->CameraMoveSpeed(), root->yFactor);
        // As the aiming area hands a canvas move (y down) to the camera root.
        root->UpDateCameraRoot(Joystick::AimStep(drag, Canvas::kReferenceWidth, Canvas::kReferenceHeight));
        EXPECT_NEAR(root->m_RootAngle.y - before.y, c.yaw, 1e-3f) << "yaw " << c.yaw << " speed " << c.speed;
        EXPECT_NEAR(root->m_RootAngle.x - before.x, c.pitch, 1e-3f) << "pitch " << c.pitch << " speed " << c.speed;
    }
}

TEST(AutoplayBot, NoDragWithoutATurningSpeed) {
    const Vector2 drag = AutoplayBot::DragFor(10, 10, 0, 50, 0.5f);
    EXPECT_EQ(drag.x, 0.0f);
    EXPECT_EQ(drag.y, 0.0f);
}

SimReport Battle(int level, std::uint64_t seed, bool escapeSeen = false) {
    SimOptions o;
    o.level = level;
    o.seed = seed;
    o.bot = true;
    o.maxBattleSeconds = 600;
    o.escapeSeen = escapeSeen;
    return RunBattle(o);
}

class BotWinsLevel : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    void TearDown() override { resetProcessState(); }
};

TEST_P(BotWinsLevel, Headless) {
    const auto [level, seed] = GetParam();
    const SimReport r = Battle(level, static_cast<std::uint64_t>(seed));
    ASSERT_NE(r.result, SimResult::Error) << r.error;
    EXPECT_EQ(r.result, SimResult::Won) << sim::FormatText(r);
    EXPECT_GT(r.kills, 0);
    EXPECT_GT(r.shotsFired, r.kills / 2);
    EXPECT_GT(r.hpLeft, 0);
}

INSTANTIATE_TEST_SUITE_P(FirstTenLevels, BotWinsLevel,
                         ::testing::Combine(::testing::Range(1, 11), ::testing::Values(1, 2, 3)),
                         [](const auto& info) {
                             return "level" + std::to_string(std::get<0>(info.param)) + "_seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

class BotWinsBossLevel : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    void TearDown() override { resetProcessState(); }
};

// The boss dies at the bot's hands after using every skill his behaviour row gives him, and the
// boss panel was up for the fight.
TEST_P(BotWinsBossLevel, EveryBossSkillIsUsed) {
    const auto [level, seed] = GetParam();
    const SimReport r = Battle(level, static_cast<std::uint64_t>(seed));
    ASSERT_NE(r.result, SimResult::Error) << r.error;
    EXPECT_EQ(r.result, SimResult::Won) << sim::FormatText(r);
    EXPECT_GT(r.hpLeft, 0);
    EXPECT_TRUE(r.bossPanelShown) << sim::FormatText(r);
    ASSERT_EQ(r.bosses.size(), 1u) << sim::FormatText(r);
    const sim::BossReport& boss = r.bosses.front();
    const std::string ai = data::enemy::Instance().getById(boss.enemyId, "enemyAI_ID").value_or("-1");
    int skills = 0;
    for (int n = 1; n <= 3; ++n) {
        const std::string id = data::enemyAI::Instance().getById(ai, "skill_" + std::to_string(n)).value_or("-1");
        if (id == "-1") continue;
        ++skills;
        EXPECT_GE(boss.skills.count(id) ? boss.skills.at(id) : 0, 1) << "skill " << id << "\n" << sim::FormatText(r);
    }
    EXPECT_GE(skills, 2);
}

INSTANTIATE_TEST_SUITE_P(BossLevels, BotWinsBossLevel,
                         ::testing::Combine(::testing::Values(15, 20, 30, 35, 40, 55, 60, 70, 75, 80),
                                            ::testing::Values(1, 2, 3)),
                         [](const auto& info) {
                             return "level" + std::to_string(std::get<0>(info.param)) + "_seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

class BotCloseUp : public ::testing::Test {
protected:
    void TearDown() override { resetProcessState(); }
};

// The killing shot on a level's last enemy (a boss's too) flies as the slow bullet with the
// camera behind it, and the bullet is always found.
TEST_F(BotCloseUp, TheLastKillOfAWonLevelPlaysTheCloseUp) {
    for (int level : {2, 15}) {
        SCOPED_TRACE(level);
        LogSystem::ScopedLogCapture log;
        SimOptions o;
        o.level = level;
        o.seed = 1;
        o.maxBattleSeconds = 600;
        sim::BattleSession session(o);
        ASSERT_TRUE(session.Start(nullptr));
        int closeUps = 0;
        const Subscription seen = EventBus::Global().listen<ev::BULLETTARGETDIS>([&closeUps](float) { ++closeUps; });
        while (session.Step()) {
        }
        const SimReport r = session.Finish();
        EXPECT_EQ(r.result, SimResult::Won) << sim::FormatText(r);
        EXPECT_GE(closeUps, 1);
        EXPECT_FALSE(log.contains("m_bulllet is null"));
    }
}

// A first play of level 1: the king gets away below a tenth of his hit points, the level is won
// all the same, and a returning player fights him to the end.
TEST_F(BotCloseUp, TheFirstKingEscapesOnceAndTheLevelIsWon) {
    const SimReport first = Battle(1, 1);
    EXPECT_EQ(first.result, SimResult::Won) << sim::FormatText(first);
    EXPECT_TRUE(first.bossEscaped);
    const SimReport again = Battle(1, 1, true);
    EXPECT_EQ(again.result, SimResult::Won) << sim::FormatText(again);
    EXPECT_FALSE(again.bossEscaped);
}

// An endless run fought by the bot gets past its fourth wave: the waves come one after another
// and the bodies of the dead are taken back, hit and killed again.
class BotEndlessRun : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { resetProcessState(); }
};

TEST_P(BotEndlessRun, ReachesWaveFive) {
    SimOptions o;
    o.endless = true;
    o.seed = static_cast<std::uint64_t>(GetParam());
    o.bot = true;
    o.maxBattleSeconds = 150;
    const SimReport r = RunBattle(o);
    ASSERT_NE(r.result, SimResult::Error) << r.error;
    EXPECT_GE(r.wavesReached, 5) << sim::FormatText(r);
    EXPECT_GT(r.score, 0);
    EXPECT_GT(r.kills, 12);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotEndlessRun, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

// A run continued from wave 30 plays endless level 31 first, with the starting score of row 30.
TEST(BotEndlessStart, AContinuedRunStartsAtItsWave) {
    SimOptions o;
    o.endless = true;
    o.startWave = 30;
    o.bot = false;
    o.maxBattleSeconds = 5;
    const SimReport r = RunBattle(o);
    ASSERT_NE(r.result, SimResult::Error) << r.error;
    EXPECT_EQ(r.wavesReached, 31);
    resetProcessState();
}

class BotReplay : public ::testing::Test {
protected:
    void TearDown() override { resetProcessState(); }
};

// The touches of a bot battle, fed back with the same seed, play the same battle; another seed
// plays another one.
TEST_F(BotReplay, RecordedTouchesReplayToTheSameState) {
    const SimReport played = Battle(2, 7);
    ASSERT_EQ(played.result, SimResult::Won) << sim::FormatText(played);
    ASSERT_FALSE(played.inputs.entries.empty());

    SimOptions again;
    again.level = 2;
    again.seed = 7;
    again.replay = played.inputs;
    const SimReport replayed = RunBattle(again);
    EXPECT_EQ(replayed.result, played.result);
    EXPECT_EQ(replayed.frames, played.frames);
    EXPECT_EQ(replayed.kills, played.kills);
    EXPECT_EQ(replayed.hash, played.hash) << sim::FormatText(played) << sim::FormatText(replayed);

    // Through text, as --record writes it and --replay reads it.
    const auto parsed = InputLog::Parse(played.inputs.ToText());
    ASSERT_TRUE(parsed.has_value());
    again.replay = *parsed;
    EXPECT_EQ(RunBattle(again).hash, played.hash);

    EXPECT_NE(Battle(2, 8).hash, played.hash);
}

// Level 10 with the player hurt badly early on: the bot throws grenades and uses a medical kit,
// and the touches of that battle replay to the same state.
TEST_F(BotReplay, GrenadesAndAKitReplayToTheSameState) {
    constexpr int kHurtAtFrame = 900;
    auto play = [](SimOptions o, int* grenades, int* kits) {
        sim::BattleSession session(std::move(o));
        std::string error;
        EXPECT_TRUE(session.Start(&error)) << error;
        for (int frame = 1; session.Step(); ++frame) {
            if (frame != kHurtAtFrame) continue;
            PlayerData* p = session.probe().Player();
            if (p) p->SetCurHP(p->GetMaxHP() / 3);
        }
        if (session.bot()) {
            *grenades = session.bot()->GrenadesThrown();
            *kits = session.bot()->KitsUsed();
        }
        return session.Finish();
    };
    SimOptions o;
    o.level = 10;
    o.seed = 3;
    int grenades = 0, kits = 0;
    const SimReport played = play(o, &grenades, &kits);
    ASSERT_EQ(played.result, SimResult::Won) << sim::FormatText(played);
    EXPECT_GT(grenades, 0);
    EXPECT_GT(kits, 0);

    o.bot = false;
    o.replay = played.inputs;
    const SimReport replayed = play(o, &grenades, &kits);
    EXPECT_EQ(replayed.result, played.result);
    EXPECT_EQ(replayed.hash, played.hash) << sim::FormatText(played) << sim::FormatText(replayed);
}

// Nobody playing: the level's time limit ends the battle as lost, with the player unhurt or not.
TEST_F(BotReplay, AnUnplayedBattleIsLostWhenTheTimeRunsOut) {
    SimOptions o;
    o.level = 1;
    o.seed = 1;
    o.bot = false;
    const SimReport r = RunBattle(o);
    ASSERT_NE(r.result, SimResult::Error) << r.error;
    EXPECT_EQ(r.result, SimResult::Lost) << sim::FormatText(r);
    EXPECT_EQ(r.shotsFired, 0);
    EXPECT_TRUE(r.inputs.entries.empty());
}

TEST_F(BotReplay, ALevelOutsideTheCampaignIsAnError) {
    SimOptions o;
    o.level = 81;
    const SimReport r = RunBattle(o);
    EXPECT_EQ(r.result, SimResult::Error);
    EXPECT_NE(r.error.find("81"), std::string::npos);
}

// 500 enemies in one wave once spawned on three points at once and every physics step swept
// them against each other; with the live cap the battle plays to its time limit like any other.
TEST_F(BotReplay, AFiveHundredEnemyWaveEndsWithinItsTimeLimit) {
    AssetCopy assets;
    const std::string levels = assets.Read("tables/level.csv");
    const auto row = levels.find("\n1,货场初战 1-1,Yard,1,-1,300,");
    ASSERT_NE(row, std::string::npos);
    std::string shorter = levels;
    shorter.replace(row, std::string_view("\n1,货场初战 1-1,Yard,1,-1,300,").size(), "\n1,货场初战 1-1,Yard,1,-1,40,");
    assets.Write("tables/level.csv", shorter);
    std::string waves = "Waves of campaign level 1.\n"
                        "ID,wave,enemy_number,enemy_ID,spawn_pos,attack_pos,spawn_delay,pm_ID,pm_spawn,pm_delay,pm_move,kidnap_ID\n";
    const int points[] = {1, 5, 6};
    for (int i = 1; i <= 500; ++i) {
        // The tutorial's guide names rows 1 and "king".
        const std::string id = i == 500 ? "king" : std::to_string(i);
        waves += id + ",1,0,1001," + std::to_string(points[i % 3]) + ",F2|M2|N1,0,-1,-1,-1,-1,-1\n";
    }
    assets.Write("tables/level_1.csv", waves);

    const data::ContentCheckResult check = data::CheckContent(assets.root());
    ASSERT_TRUE(check.ok()) << data::FormatProblem(check.problems.front());
    ASSERT_EQ(check.warnings.size(), 1u);
    EXPECT_NE(check.warnings[0].message.find("wave 1 brings 500 enemies; at most 12 are alive at once"), std::string::npos);

    SimOptions o;
    o.level = 1;
    o.assets = assets.root();
    const SimReport r = RunBattle(o);
    ASSERT_NE(r.result, SimResult::Error) << r.error;
    EXPECT_NE(r.result, SimResult::Undecided);
    EXPECT_LE(r.battleSeconds, 41.0);
    EXPECT_GT(r.kills, 12) << "places freed by the dead were filled";
}

}  // namespace
}  // namespace hl::test
