/*
 * Takes the program from its command line to its first scene. The text arguments become
 * LaunchOptions in ParseArgs, CheckPaths tests the files and folders they name, PrepareGame checks
 * the assets and sets the process-wide state, and LoadFirstScene installs the per-frame hooks and
 * opens a battle or a plain scene. PrepareGame has to come before LoadFirstScene and
 * LoadInputScript, because both rely on the resource root it sets. Failures come back as a text
 * for the caller to show, through an optional error pointer or as the returned string.
 */
#include "shell/Launch.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "battle/RegisterGameComponents.h"
#include "battle/rank/RankManager.h"
#include "progression/WeeklyReset.h"
#include "progression/guide/GuideManager.h"
#include "progression/screens/ProgressionScreens.h"
#include "shell/AssetGate.h"
#include "battle/flow/BattleRoads.h"
#include "battle/flow/LevelFlow.h"
#include "battle/flow/LevelRules.h"
#include "battle/menus/PopUpBoards.h"
#include "battle/menus/StartScreens.h"
#include "platform/CommandLine.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Services.h"
#include "profile/EnergySystem.h"
#include "progression/screens/ProgressionScreens.h"
#include "shell/HeadlessRoad.h"
#include "shell/KeyBindings.h"
#include "profile/DesktopSettings.h"
#include "shell/ServiceCards.h"

namespace hl::app {

namespace {

// A scene whose name starts with this is a battle scene and must be entered through a campaign
// level.
constexpr std::string_view kBattlePrefix = "PlayScene_";

// Accepts the text only if all of it is a number that fits T: "12abc", an empty text and an
// overflowing value fail. For an unsigned T a minus sign fails too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

std::string Usage() {
    return "usage: holdline [--assets DIR] [--data-dir DIR] [--screenshot FILE] [--goto SCENE] [--level N] "
           "[--frames N] [--seed S] [--bot[=expert]] [--input FILE] [--lang zh|en] [--replay FILE]\n"
           "  with a display: the game in a window; --screenshot renders N frames (default 3) offscreen and\n"
           "  writes a PNG; without a display: title, menu and level 1 played by the autoplay bot, headless.\n"
           "  --level N starts in campaign level N's battle, --goto SCENE in that scene (a battle scene\n"
           "  in the first level fought there); --bot lets the autoplay bot fight the battles of a window\n"
           "  or screenshot run as a typical player (--bot=expert: as a sure shot); --input FILE plays a\n"
           "  script of steps (tap NAME, tap X Y, wait FRAMES, key KEY [FRAMES], drag X1 Y1 X2 Y2 FRAMES,\n"
           "  shot FILE) and then stops, but in a window\n"
           "  --lang zh|en shows this run in Chinese or English (the settings board keeps a choice);\n"
           "  --replay FILE plays a battle recorded by holdline-sim --record in the window: Space\n"
           "  pauses, Right steps a frame while paused, Up / Down change the speed (1/4x to 8x)\n";
}

// Reads the arguments from left to right and stops at the first bad one. A repeated option
// overwrites its earlier value. Rules between options wait until the loop is over, so the order of
// the arguments does not matter to them.
std::optional<LaunchOptions> ParseArgs(const std::vector<std::string>& args, std::string* error) {
    LaunchOptions o;
    auto fail = [&](const std::string& why) -> std::optional<LaunchOptions> {
        if (error) *error = why;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Reading goes on, so a bad argument after --help is still an error.
        if (a == "-h" || a == "--help") {
            o.help = true;
            continue;
        }
        // Handled apart from the options with values, because the profile is attached with '=' and
        // the next argument is never taken.
        if (a == "--bot" || a.starts_with("--bot=")) {
            o.bot = true;
            // The 6 is the length of "--bot=", so "--bot=expert" leaves "expert".
            o.botSkill = a == "--bot" ? "typical" : a.substr(6);
            if (!sim::SkillByName(o.botSkill)) return fail("no bot profile " + cli::Shown(o.botSkill) + " (typical or expert)");
            continue;
        }
        if (a == "--guide-debug" && kGuideDebugOption) {
            o.guideDebug = true;
            continue;
        }
        // Keep this list and the chain below in step. The chain's last branch reads --seed without
        // testing the name, so an option added only here would be parsed as a seed.
        const bool takesValue = a == "--assets" || a == "--data-dir" || a == "--screenshot" || a == "--goto" ||
                                a == "--frames" || a == "--seed" || a == "--level" || a == "--input" ||
                                a == "--lang" || a == "--replay";
        if (!takesValue) return fail("unknown argument " + cli::Shown(a));
        // An empty value is refused, since an empty string in the options means the option was not
        // given.
        if (i + 1 >= args.size() || args[i + 1].empty()) return fail(a + " needs a value");
        // The next argument is taken whatever it looks like: "--assets --bot" names a folder
        // called "--bot".
        const std::string& v = args[++i];
        if (a == "--assets") {
            o.assets = v;
        } else if (a == "--data-dir") {
            o.dataDir = v;
        } else if (a == "--screenshot") {
            o.screenshot = v;
        } else if (a == "--input") {
            o.input = v;
        } else if (a == "--replay") {
            o.replay = v;
        } else if (a == "--lang") {
            o.language = locale::LanguageFromCode(v);
            if (!o.language) return fail("--lang needs zh or en, not " + cli::Shown(v));
        } else if (a == "--goto") {
            o.gotoScene = v;
        } else if (a == "--level") {
            int n = 0;
            // The range test keeps level numbers valid for the code that starts the battle; "0"
            // and "3x" both end here.
            if (!ParseNumber(v, n) || !LevelRules::IsCampaignLevel(n))
                return fail("--level needs a campaign level, 1 to " + std::to_string(LevelRules::kLevelCount) + ", not " + cli::Shown(v));
            o.level = n;
        } else if (a == "--frames") {
            int n = 0;
            if (!ParseNumber(v, n) || n < 1) return fail("--frames needs a whole number of at least 1, not " + cli::Shown(v));
            o.frames = n;
        } else {
            std::uint64_t s = 0;
            if (!ParseNumber(v, s)) return fail("--seed needs a whole number, not " + cli::Shown(v));
            o.seed = s;
        }
    }
    // A recording brings its own battle, so options that choose or play another one would
    // conflict. --screenshot is not among those refused.
    if (!o.replay.empty() && (!o.input.empty() || o.bot || o.level || !o.gotoScene.empty()))
        return fail("--replay plays a recorded battle; it takes no --input, --bot, --level or --goto");
    if (!o.gotoScene.empty() && !Resources::IsBareName(o.gotoScene))
        return fail("--goto needs a scene name, not " + cli::Shown(o.gotoScene));
    return o;
}

// Returns the first problem found, or an empty string when there is none. Options that were not
// given are skipped.
std::string CheckPaths(const LaunchOptions& o) {
    if (!o.assets.empty())
        if (std::string why = cli::CheckFolder(o.assets, "--assets"); !why.empty()) return why;
    if (!o.dataDir.empty())
        if (std::string why = cli::CheckDataDir(o.dataDir); !why.empty()) return "--data-dir: " + why;
    if (!o.screenshot.empty())
        if (std::string why = cli::CheckOutputFile(o.screenshot); !why.empty()) return "--screenshot: " + why;
    // 16 shifted left by 20 is 16,777,216 bytes, the largest script accepted.
    if (!o.input.empty())
        if (std::string why = cli::CheckInputFile(o.input, std::size_t{16} << 20); !why.empty()) return "--input: " + why;
    if (!o.replay.empty())
        if (std::string why = cli::CheckInputFile(o.replay, kMaxReplayBytes); !why.empty()) return "--replay: " + why;
    return {};
}

// Has to run before a scene is loaded, as scenes are built from the registered component types.
void RegisterComponentTypes() {
    RegisterGameComponents();
    RegisterProgressionScreens();
    // The sign-in's weekly trigger resets the endless ranking.
    WeeklyReset::Register([] { RankManager::Instance().Reset(); });
}

bool PrepareGame(const LaunchOptions& options, std::string* error) {
    // First: the check leaves the process state fresh behind it.
    if (options.checkTables) {
        AssetGate::SetVerdictFolder(AssetGate::UserVerdictFolder());
        // The resource root is not set yet at this point, so the folder from the options is passed
        // on directly, with the current root as the fallback.
        const std::string refusal = AssetGate::Refusal(options.assets.empty() ? Resources::Root() : options.assets);
        if (!refusal.empty()) {
            if (error) *error = refusal;
            return false;
        }
    }
    // From here on the process state is changed for good; a refusal above returns before any of
    // it.
    if (!options.assets.empty()) Resources::SetRoot(options.assets);
    if (!options.dataDir.empty()) Prefs::SetDataDir(options.dataDir);
    NavMesh::SetCacheFolder(NavMesh::UserCacheFolder());
    // Seeded after the asset check, so the random sequence starts from the seed whether or not the
    // check ran.
    Random::Global().Reseed(options.seed);

    RegisterComponentTypes();
    return true;
}

// --lang wins over everything else. Without it the desktop settings decide, with the system's
// language handed to them.
locale::Language ChooseLanguage(const LaunchOptions& options) {
    if (options.language) {
        locale::SetCurrent(*options.language);
        return *options.language;
    }
    return DesktopSettings::ApplyLanguage(locale::SystemLanguage());
}

// Meant to be called once per engine, since each call adds its hooks again. They are in place
// before the first scene is loaded, and they stay even when loading fails.
bool LoadFirstScene(const LaunchOptions& options, std::string* error) {
    Time::SetTimeScale(1);
    // The key board lists the controls of the desktop's key table.
    gfx::RegisterControls();
    // The tutorial listens from the first scene on: the title and the menu already send codes.
    GuideManager::SetDebug(options.guideDebug);
    // Called only to bring the manager into being, after its debug setting is in place.
    GuideManager::Instance();
    // Answers of ads, payment, network time and redeem codes arrive inside a frame, where a
    // scene change they cause is safe.
    Engine::Instance().AddHook(Engine::Phase::Input, [] { Services::Pump(); }, 100);
    ServiceCards::Create();
    PopUpBoards::Create();
    // Before the frame's input is read, as a finger's touches would come.
    if (options.bot)
        Engine::Instance().AddHook(Engine::Phase::Input, BotTurns(sim::SkillByName(options.botSkill).value_or(sim::ExpertSkill()), options.seed), -100);

    // A battle cannot simply be loaded as a scene: the game data and the level number must be set,
    // in this order, before the loading starts.
    if (const auto level = BattleLevel(options)) {
        TitleMain::initGameData();
        LevelFlow::SetLevelNum(*level);
        const StartResult started = StartBattle::StartLoading();
        // Loading is the one good answer. A level without enemies gets its wave problem spelled
        // out; other refusals share a general message.
        if (started != StartResult::Loading) {
            if (error)
                *error = "level " + std::to_string(*level) +
                         (started == StartResult::NoEnemies ? " cannot be fought: " + LevelRules::WaveProblem(*level)
                                                            : std::string(" would not start"));
            return false;
        }
        return true;
    }
    // BattleLevel found no level for this battle scene. Loading it as a plain scene would open a
    // battle without a level set.
    if (options.gotoScene.rfind(kBattlePrefix, 0) == 0) {
        if (error) *error = "no campaign level is fought on the scene \"" + options.gotoScene + "\"";
        return false;
    }
    const std::string first = options.gotoScene.empty() ? kFirstScene : options.gotoScene;
    const SceneLoadResult loaded = SceneManager::LoadScene(first);
    if (!loaded.ok()) {
        if (error) *error = "cannot load the scene \"" + first + "\": " + loaded.error;
        return false;
    }
    return true;
}

// Gives the level to fight, or nothing when the start is not a battle. --level wins when both are
// given: level 3 with "MenuScene" starts level 3.
std::optional<int> BattleLevel(const LaunchOptions& options) {
    if (options.level) return options.level;
    // Other scenes leave early, so nothing returned after the search below means a battle scene
    // that no level uses.
    if (options.gotoScene.rfind(kBattlePrefix, 0) != 0) return std::nullopt;
    // Counts upward, so a scene shared by several levels gives the lowest.
    for (int level = 1; level <= LevelRules::kLevelCount; ++level)
        if (LevelRules::BattleScene(level) == options.gotoScene) return level;
    return std::nullopt;
}

// Object names are checked against the current resource root, so with --assets this must follow
// PrepareGame.
std::optional<InputScript> LoadInputScript(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = file.string() + ": cannot read the input script";
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ScriptError bad;
    // The service cards are made in code and appear in no scene file, so their button names are
    // passed as extras.
    auto script = ParseInputScript(text, AssetNames(Resources::Root(), ServiceCards::ButtonNames()), &bad);
    if (!script && error) *error = bad.Format(file.string());
    return script;
}

void NotifyQuit() {
    // Without an engine there is no scene to walk, and quitting early in the launch is fine.
    if (!Engine::Exists()) return;
    // Walks down from every root, so an energy system is found at whatever depth it hangs.
    for (GameObject* root : Engine::Instance().scene().roots())
        for (EnergySystem* energy : root->GetComponentsInChildren<EnergySystem>(true)) energy->OnApplicationQuit();
}

}  // namespace hl::app
