// The game: in a window where there is a display, as a PNG with --screenshot, and headless
// (title, menu, level 1, result) where there is neither. A build without the front end plays
// headless only. --input plays a script of steps in any of them.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "arena/GameStatistics.h"
#include "data/tables/Tables.h"
#include "platform/scene/SceneManager.h"
#include "shell/HeadlessRoad.h"
#include "shell/Launch.h"
#include "shell/ScriptPlayer.h"

#if HOLDLINE_HAS_FRONTEND
#include "frontend/Window.h"
#include "frontend/shell/DesktopShell.h"
#include "frontend/text/GameTexts.h"
#endif

namespace {

using Script = std::optional<hl::app::InputScript>;

int Fail(const std::string& why) {
    std::cerr << "holdline: " << why << "\n";
    return 1;
}

// Long enough for the level's time limit to run out, plus the result boards.
double BattleSeconds(int level) {
    const int limit = hl::data::level::Instance().getIntById(level, "time");
    return (limit > 0 ? limit : 300) + 30.0;
}

int Headless(const hl::app::LaunchOptions& options) {
    std::string error;
    if (!hl::app::LoadFirstScene(options, &error)) return Fail(error);
    const auto level = hl::app::BattleLevel(options);
    if (level) {
        std::cout << "holdline: no display; level " << *level << ", fought by the autoplay bot\n";
    } else {
        std::cout << "holdline: no display; through the title and the menu to level 1, fought by the autoplay bot\n";
    }
    const hl::app::RoadReport report = hl::app::RunRoad(level ? hl::app::BattleRoad(BattleSeconds(*level))
                                                              : hl::app::LevelOneRoad(BattleSeconds(1)));
    std::cout << hl::app::FormatReport(report);
    std::cout << "battle: " << hl::GameStatistics::GetKillEnemyCount() << " kills, "
              << hl::GameStatistics::GetHitHeadCount() << " head shots\n";
    hl::app::NotifyQuit();
    // A battle nobody decides still ran the whole road; only a road that stopped short fails.
    return report.outcome == hl::app::RoadReport::Outcome::Stuck ? 1 : 0;
}

int ScriptResult(const hl::app::ScriptPlayer& player, const hl::app::LaunchOptions& options) {
    if (const auto& failure = player.Failure()) return Fail(failure->Format(options.input.string()));
    std::cout << "holdline: " << options.input.string() << ": " << player.StepsPlayed() << " steps played, scene "
              << hl::SceneManager::GetActiveSceneName() << "\n";
    return 0;
}

int HeadlessScript(const hl::app::LaunchOptions& options, hl::app::InputScript script) {
    std::string error;
    if (!hl::app::LoadFirstScene(options, &error)) return Fail(error);
    hl::app::ScriptPlayer player(std::move(script));
    const int frames = hl::app::PlayHeadless(player);
    std::cout << "holdline: no display; " << frames << " frames\n";
    hl::app::NotifyQuit();
    return ScriptResult(player, options);
}

#if HOLDLINE_HAS_FRONTEND

// The window's side of the game: fonts with every character the assets use.
hl::gfx::ShellOptions GameShell() {
    hl::gfx::ShellOptions shell;
    shell.font.extraTexts = hl::gfx::ScreenTexts();
    return shell;
}

// The script played in the shell's frames, its shots written as their frames are drawn.
void PlayInShell(hl::gfx::DesktopShell& desktop, hl::app::ScriptPlayer& player) {
    desktop.SetFrameHooks([&player] { player.BeforeFrame(); },
                          [&desktop, &player] {
                              const auto shot = player.TakeShot();
                              if (!shot) return;
                              std::string error;
                              if (hl::gfx::WritePng(*shot, desktop.Capture(), &error))
                                  std::cout << "holdline: shot " << *shot << "\n";
                              else
                                  player.Fail(0, error);
                          });
}

// Offscreen: the script played (when there is one), then N more frames, the last one written.
int Screenshot(const hl::app::LaunchOptions& options, Script script) {
    hl::gfx::ShellOptions shell = GameShell();
    shell.offscreen = true;
    shell.fixedStep = true;
    shell.sound = false;
    const int extra = options.frames.value_or(hl::app::kDefaultScreenshotFrames);
    shell.frames = script ? 0 : extra;
    hl::gfx::DesktopShell desktop;
    std::string error;
    if (!desktop.Open(shell, &error)) return Fail("no offscreen window: " + error);
    if (!hl::app::LoadFirstScene(options, &error)) return Fail(error);
    if (!script) {
        desktop.Run();
    } else {
        hl::app::ScriptPlayer player(std::move(*script));
        PlayInShell(desktop, player);
        int after = 0;
        desktop.Run([&] { return player.Failure() || (player.Finished() && ++after >= extra); });
        hl::app::NotifyQuit();
        if (const int code = ScriptResult(player, options)) return code;
        if (options.screenshot.empty()) return 0;
    }
    if (!hl::gfx::WritePng(options.screenshot, desktop.Capture(), &error)) return Fail(error);
    std::cout << "holdline: " << desktop.FramesRun() << " frames, screenshot " << options.screenshot.string() << "\n";
    return 0;
}

// In a window the script plays and the game goes on in the player's hands.
int Desktop(const hl::app::LaunchOptions& options, Script script) {
    hl::gfx::ShellOptions shell = GameShell();
    shell.frames = options.frames.value_or(0);
    hl::gfx::DesktopShell desktop;
    std::string error;
    if (!desktop.Open(shell, &error)) {
        // A display that cannot give a window (no GL) still runs the game, headless.
        std::cerr << "holdline: no window: " << error << "\n";
        return script ? HeadlessScript(options, std::move(*script)) : Headless(options);
    }
    if (!hl::app::LoadFirstScene(options, &error)) return Fail(error);
    std::optional<hl::app::ScriptPlayer> player;
    if (script) {
        player.emplace(std::move(*script));
        PlayInShell(desktop, *player);
    }
    desktop.Run([&] { return player && player->Failure(); });
    hl::app::NotifyQuit();
    return player ? ScriptResult(*player, options) : 0;
}

#endif

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = hl::app::ParseArgs(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::cerr << "holdline: " << error << "\n" << hl::app::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << hl::app::Usage();
        return 0;
    }
#if !HOLDLINE_HAS_FRONTEND
    // Refused before anything loads: this build has no window to draw one in.
    if (!options->screenshot.empty()) {
        std::cerr << "holdline: this build has no front end for --screenshot; configure with -DHOLDLINE_FRONTEND=ON\n";
        return 2;
    }
#endif
    if (const std::string why = hl::app::CheckPaths(*options); !why.empty()) {
        std::cerr << "holdline: " << why << "\n" << hl::app::Usage();
        return 2;
    }
    if (!hl::app::PrepareGame(*options, &error)) {
        std::cerr << "holdline: " << error << "\n";
        return 1;
    }
    Script script;
    if (!options->input.empty()) {
        script = hl::app::LoadInputScript(options->input, &error);
        if (!script) {
            std::cerr << "holdline: " << error << "\n";
            return 2;
        }
    }
#if HOLDLINE_HAS_FRONTEND
    if (!options->screenshot.empty()) return Screenshot(*options, std::move(script));
    if (hl::gfx::DisplayAvailable()) return Desktop(*options, std::move(script));
    // Shots need a picture: without a display the script runs offscreen.
    if (script && script->HasShots()) return Screenshot(*options, std::move(script));
#endif
    if (script) return HeadlessScript(*options, std::move(*script));
    return Headless(*options);
}
