#pragma once
// The shipped game on a save folder of its own, driven by input scripts as `holdline --input`
// drives it, headless: start it, play a script of taps, look at the store, start it again.
//
//   TEST_F(ScriptGame, Something) {
//       Play("tap startButton\n tap settingButton\n ...");   // from the splash screen
//       EXPECT_EQ(Prefs-or-manager value, ...);
//       Restart();                                          // a new start on the same save
//       Play("tap startButton\n ...");
//   }
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "shell/Launch.h"
#include "shell/ScriptPlayer.h"
#include "shell/ServiceCards.h"
#include "platform/ProcessState.h"
#include "platform/Resources.h"
#include "platform/scene/SceneManager.h"

namespace hl::test {

class ScriptGame : public ::testing::Test {
protected:
    void SetUp() override {
        resetProcessState();
        std::string pattern = (std::filesystem::temp_directory_path() / "holdline-script-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir_ = pattern;
        previous_ = Resources::Root();
        Resources::SetRoot(HOLDLINE_ASSETS_DIR);
        options_.dataDir = dataDir_;
        options_.checkTables = false;  // the table check has tests of its own
    }
    void TearDown() override {
        resetProcessState();
        Resources::SetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // Plays the script (starting the game first when it is not running); fails the test with the
    // script's own message when a step cannot be played. True when every step played.
    bool Play(const std::string& script) {
        if (!started_) Start();
        app::ScriptError error;
        auto parsed = app::ParseInputScript(
            script, app::AssetNames(Resources::Root(), app::ServiceCards::ButtonNames()), &error);
        if (!parsed) {
            ADD_FAILURE() << error.Format("script");
            return false;
        }
        app::ScriptPlayer player(std::move(*parsed));
        app::PlayHeadless(player);
        if (player.Failure()) {
            ADD_FAILURE() << player.Failure()->Format("script");
            return false;
        }
        return true;
    }

    // The game quits and starts again on the same save, at the splash screen.
    void Restart() {
        app::NotifyQuit();
        resetProcessState();
        Resources::SetRoot(HOLDLINE_ASSETS_DIR);
        started_ = false;
        Start();
    }

    void Start() {
        std::string error;
        ASSERT_TRUE(app::PrepareGame(options_, &error)) << error;
        ASSERT_TRUE(app::LoadFirstScene(options_, &error)) << error;
        started_ = true;
    }

    static std::string Scene() { return SceneManager::GetActiveSceneName(); }

    app::LaunchOptions options_;
    std::filesystem::path dataDir_, previous_;
    bool started_ = false;
};

}  // namespace hl::test
