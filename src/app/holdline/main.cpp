// The game: in a window where there is a display, as a PNG with --screenshot, and headless
// (title, menu, level 1, result) where there is neither. A build without the front end plays
// headless only. --input plays a script of steps in any of them.
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "arena/GameStatistics.h"
#include "data/tables/Tables.h"
#include "platform/ProcessState.h"
#include "platform/scene/SceneManager.h"
#include "shell/HeadlessRoad.h"
#include "shell/Launch.h"
#include "shell/Replay.h"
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
    shell.keyHints = true;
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

// A recorded battle in the window (or offscreen, to its end, with --screenshot): Space pauses,
// Right steps one frame while paused, Up and Down change the speed. The report at the end is the
// simulator's, hash included, so the two can be compared.
int Replay(const hl::app::LaunchOptions& options, hl::sim::SimOptions recording) {
    hl::app::ReplaySession session;
    std::string error;
    recording.assets = options.assets;
    if (!session.Start(std::move(recording), &error)) return Fail("--replay: " + error);
    // The session starts the process afresh; the language follows.
    hl::app::ChooseLanguage(options);
    const bool offscreen = !options.screenshot.empty() || !hl::gfx::DisplayAvailable();
    hl::gfx::ShellOptions shell = GameShell();
    shell.offscreen = offscreen;
    shell.fixedStep = true;
    shell.realTime = false;  // the battle's clocks run on its frames, as when it was recorded
    shell.sound = !offscreen;
    shell.frames = options.frames.value_or(0);
    hl::gfx::DesktopShell desktop;
    if (!desktop.Open(shell, &error)) return Fail("no window: " + error);
    hl::app::ReplayPace pace;
    if (offscreen)
        while (pace.Speed() < hl::app::ReplayPace::kSpeeds[std::size(hl::app::ReplayPace::kSpeeds) - 1]) pace.Faster();
    std::string shownTitle;
    auto title = [&] {
        const std::string t = "Holdline replay " + options.replay.filename().string() + " - " +
                              (session.Over() ? std::string("finished") : pace.Describe()) + " - frame " +
                              std::to_string(session.FramesPlayed());
        if (t != shownTitle) SDL_SetWindowTitle(desktop.GetWindow().Handle(), (shownTitle = t).c_str());
    };
    desktop.SetEventHook([&](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            switch (e.key.keysym.sym) {
                case SDLK_SPACE: pace.TogglePause(); return true;
                case SDLK_RIGHT: pace.StepOnce(); return true;
                case SDLK_UP: pace.Faster(); return true;
                case SDLK_DOWN: pace.Slower(); return true;
                default: break;
            }
        }
        // The recording plays the battle: the watcher's touches and keys go nowhere.
        const bool input = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_MOUSEBUTTONDOWN ||
                           e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION;
        const bool shellKey = (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) &&
                              (e.key.keysym.sym == SDLK_F1 || e.key.keysym.sym == SDLK_F11);
        return input && !shellKey;
    });
    bool reported = false;
    auto report = [&] {
        if (reported) return;
        reported = true;
        const hl::sim::SimReport r = session.Finish();
        // At once: the window stays open on the last frame until the watcher closes it.
        std::cout << "holdline: replay of " << options.replay.string() << " finished\n" << hl::sim::FormatText(r)
                  << std::flush;
    };
    desktop.SetStepper([&](float) {
        if (!session.Over()) session.Play(pace.Frames());
        title();
        if (session.Over()) report();
    });
    desktop.Run([&] { return offscreen && session.Over(); });
    report();
    if (!options.screenshot.empty()) {
        if (!hl::gfx::WritePng(options.screenshot, desktop.Capture(), &error)) return Fail(error);
        std::cout << "holdline: screenshot " << options.screenshot.string() << "\n";
    }
    return 0;
}

#endif

}  // namespace

static int Main(int argc, char** argv) {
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
    if (!options->replay.empty()) {
#if HOLDLINE_HAS_FRONTEND
        std::ifstream in(options->replay, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto recording = hl::app::ParseRecording(text, &error);
        if (!recording) {
            std::cerr << "holdline: --replay " << options->replay.string() << ": " << error << "\n";
            return 2;
        }
        // The battle starts on a fresh profile of its own; only the tables are checked first.
        hl::app::LaunchOptions check = *options;
        check.dataDir.clear();
        if (!hl::app::PrepareGame(check, &error)) {
            std::cerr << "holdline: " << error << "\n";
            return 1;
        }
        return Replay(*options, std::move(*recording));
#else
        std::cerr << "holdline: this build has no front end for --replay; holdline-sim --replay plays it headless\n";
        return 2;
#endif
    }
    if (!hl::app::PrepareGame(*options, &error)) {
        std::cerr << "holdline: " << error << "\n";
        return 1;
    }
    hl::app::ChooseLanguage(*options);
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

int main(int argc, char** argv) {
    const int code = Main(argc, argv);
    // The singletons go in order, later ones first (the tutorial unhooks from the engine), not in
    // whatever order the exit handlers would take them.
    hl::resetProcessState();
    return code;
}
