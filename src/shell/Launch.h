#pragma once
// Starting the game the same way on the desktop, on the offscreen driver and headless: the
// command line, the component types scene files name, the first scene, the platform services
// pumped every frame, and the quit notice.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/locale/Locale.h"
#include "shell/InputScript.h"

namespace hl::app {

// The scene the game starts in (the splash, which leads to the title).
inline constexpr const char* kFirstScene = "Splash";
inline constexpr int kDefaultScreenshotFrames = 3;
// A recording of the longest battle is far smaller.
inline constexpr std::size_t kMaxReplayBytes = std::size_t{64} << 20;

struct LaunchOptions {
    std::filesystem::path assets;   // empty: the built-in assets folder
    std::filesystem::path dataDir;  // empty: the user's data folder
    std::filesystem::path screenshot;
    std::filesystem::path input;    // a script of steps to play (InputScript.h)
    std::string gotoScene;          // empty: kFirstScene
    std::optional<int> level;       // straight into this campaign level's battle
    std::optional<int> frames;
    std::uint64_t seed = 1;
    bool help = false;
    bool bot = false;  // the autoplay bot fights the battles of a window or screenshot run
    std::string botSkill = "typical";  // how well it plays: "typical" or "expert"
    bool checkTables = true;  // refuse to start on broken tables
    std::optional<locale::Language> language;  // --lang: this run's language, not saved
    std::filesystem::path replay;   // --replay: a recorded battle to watch
    bool guideDebug = false;  // the tutorial's debug start (debug builds only)
};

// Only a debug build knows --guide-debug (the tutorial's steps start on any level, from its
// debug step); every build a player gets refuses it as an unknown argument.
#ifdef NDEBUG
inline constexpr bool kGuideDebugOption = false;
#else
inline constexpr bool kGuideDebugOption = true;
#endif

// Null with a message for a bad command line.
std::optional<LaunchOptions> ParseArgs(const std::vector<std::string>& args, std::string* error);
// The folders and files the options name, checked before anything runs: a folder that is not
// one, a data folder that cannot take files, a screenshot that cannot be written. Empty when
// all can be used, else the message.
std::string CheckPaths(const LaunchOptions& options);
std::string Usage();

// Registers the component types of the engine and the game for scene files; safe to call often.
void RegisterComponentTypes();

// Points the game at its assets, save folder and seed, checks the tables and registers the
// component types. False with the reason when the tables are broken.
bool PrepareGame(const LaunchOptions& options, std::string* error);

// Pumps the platform services every frame, puts up the offline services' cards (advert,
// purchase confirmation) and loads the first scene (after the window and its
// sound exist, so nothing starts playing on the silent backend). False when there is no such scene.
// A battle straight away (--level, or --goto a battle scene) gets the profile the title screen
// would have loaded and the level chosen, and goes in through the level's start as the level
// screen's button does.
bool LoadFirstScene(const LaunchOptions& options, std::string* error);

// The campaign level a start goes straight into: --level, else the first level fought on the
// --goto battle scene; none for any other start.
std::optional<int> BattleLevel(const LaunchOptions& options);

// The --input script, read and checked against the object names of the assets (after
// PrepareGame); null with "FILE:LINE: why" for a script that cannot be played.
std::optional<InputScript> LoadInputScript(const std::filesystem::path& file, std::string* error);

// The language the game shows: --lang, else the one chosen in the settings (the save), else the
// system's (LANG and the other locale variables). After PrepareGame, which opens the save.
locale::Language ChooseLanguage(const LaunchOptions& options);

// Tells the parts of the game that save on the way out.
void NotifyQuit();

}  // namespace hl::app
