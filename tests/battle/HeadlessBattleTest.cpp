// Headless battles: a battle plays the same whether or not anything draws its frames, and a
// session with no assets folder of its own plays the built-in one, whatever an earlier session
// pointed the game at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/bot/BattleSim.h"
#include "platform/ProcessState.h"
#include "platform/Resources.h"
#include "platform/render/Presentation.h"

namespace hl::test {
namespace {

using sim::BattleSession;
using sim::RunBattle;
using sim::SimOptions;
using sim::SimReport;
using sim::SimResult;

class HeadlessBattle : public ::testing::Test {
protected:
    void TearDown() override {
        Presentation::SetDrawn(false);
        resetProcessState();
    }
};

// Lasers and name plates skip their screen work when nothing draws; the battle must not notice.
TEST_F(HeadlessBattle, DrawnOrNotTheBattleEndsInTheSameState) {
    SimOptions o;
    o.level = 10;
    o.seed = 3;
    o.maxBattleSeconds = 60;
    Presentation::SetDrawn(false);
    const SimReport headless = RunBattle(o);
    Presentation::SetDrawn(true);
    const SimReport drawn = RunBattle(o);
    ASSERT_NE(headless.result, SimResult::Error) << headless.error;
    EXPECT_GT(headless.shotsFired, 0);
    EXPECT_EQ(drawn.frames, headless.frames);
    EXPECT_EQ(drawn.kills, headless.kills);
    EXPECT_EQ(drawn.hash, headless.hash) << sim::FormatText(headless) << sim::FormatText(drawn);
}

TEST_F(HeadlessBattle, ASessionWithoutAFolderPlaysTheBuiltInAssets) {
    const std::filesystem::path elsewhere = std::filesystem::temp_directory_path() / "holdline-no-such-assets";
    std::filesystem::remove_all(elsewhere);
    SimOptions other;
    other.level = 1;
    other.assets = elsewhere;
    BattleSession first(other);
    std::string error;
    EXPECT_FALSE(first.Start(&error));
    EXPECT_EQ(Resources::Root(), elsewhere);

    SimOptions builtIn;
    builtIn.level = 1;
    BattleSession second(builtIn);
    ASSERT_TRUE(second.Start(&error)) << error;
    EXPECT_EQ(Resources::Root(), Resources::DefaultRoot());
}

}  // namespace
}  // namespace hl::test
