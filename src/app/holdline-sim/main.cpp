// One campaign battle or endless run, headless and at full speed, with a printed report, or the
// balance run over the campaign (--campaign). Exit 0 when the battle finished (won or lost; an
// endless run ends when the player dies) or the campaign run wrote its files, 2 on bad
// arguments, 1 when it could not be played to its end.
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "battle/bot/BattleSim.h"
#include "battle/bot/CampaignRun.h"
#include "platform/CommandLine.h"
#include "platform/nav/NavMesh.h"
#include "shell/AssetGate.h"
#include "platform/Resources.h"

namespace {

// Goes to standard output for --help and to standard error after each bad argument. The level
// range 1-80 is written here as text and checked separately in main, so the two have to change
// together.
constexpr const char* kUsage =
    "usage: holdline-sim (--level N | --endless [--start-wave W]) [--seed S] [--bot[=PROFILE]] [--json]\n"
    "                    [--record FILE | --replay FILE] [--assets DIR] [--data-dir DIR]\n"
    "                    [--max-seconds T] [--trace] [--escape-seen] [--loadout]\n"
    "       holdline-sim --campaign [--seeds N] [--jobs J] [--out DIR] [--levels A-B] [--bot=PROFILE]\n"
    "                    [--assets DIR] [--max-seconds T]\n"
    "  plays campaign level N (1-80) headless, or an endless run from wave W (default 0) until the\n"
    "  player dies or T seconds pass; --bot lets the autoplay bot fight as a typical player,\n"
    "  --bot=expert as a sure shot; --replay feeds the touches of a recording instead, --record\n"
    "  writes this battle's touches to FILE; --escape-seen plays as a player who has seen the\n"
    "  level-1 king escape; --loadout brings the weapon, parts and hero level of a player who\n"
    "  played every level before in order.\n"
    "  --campaign plays levels A-B (default 1-80) on seeds 1-N (default 3), J battles at a time\n"
    "  (default 1), each with that loadout and the typical bot unless --bot=expert, and writes\n"
    "  campaign.csv and campaign.png into DIR (default the current folder).\n";

// True only when the whole text is one number that fits T. from_chars skips no spaces and takes no
// leading plus, so " 7", "+7" and an empty text are refused. "12x" is refused because the end
// stops short of the x, but out already holds 12 by then; callers must drop the value on false, as
// those here do by returning.
template <class T>
bool number(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A recording of the longest battle is far smaller.
constexpr std::size_t kMaxReplayBytes = std::size_t{64} << 20;

// Returns the exit code for bad arguments, so a caller can report and leave in one statement:
// return bad(...).
int bad(const std::string& why) {
    std::cerr << "holdline-sim: " << why << "\n" << kUsage;
    return 2;
}

// Handed to RunCampaign as its progress callback. It writes to standard error so that standard
// output carries nothing but the final summary.
void progress(const hl::sim::CampaignRow& r, int done, int total) {
    std::cerr << "[" << done << "/" << total << "] level " << r.level << " seed " << r.seed << ": " << r.result;
    if (!r.error.empty()) std::cerr << " (" << r.error << ")";
    std::cerr << "\n";
}

// Completes its own copy of the campaign options from the flags shared with single battles, checks
// the options, the output files and the assets, and only then plays. The result is the process
// exit code: 2 for bad arguments, 1 for refused assets, an unwritable file or any battle that
// ended in an error, otherwise 0.
int runCampaign(hl::sim::CampaignOptions run, const hl::sim::SimOptions& options, bool singleBattleArgs, bool haveSkill,
                const std::string& out) {
    if (singleBattleArgs) return bad("--campaign plays every level itself: no --level, --endless, --record or --replay");
    // Without a --bot flag the skill already in CampaignOptions stays; options.skill is copied
    // only when the command line named one.
    if (haveSkill) run.skill = options.skill;
    run.assets = options.assets;
    run.maxBattleSeconds = options.maxBattleSeconds;
    if (const std::string why = run.Problem(); !why.empty()) return bad("--campaign: " + why);
    const std::filesystem::path dir = out.empty() ? std::filesystem::path(".") : std::filesystem::path(out);
    std::error_code ec;
    // The error code overload keeps a failure from throwing. The code itself is not read, because
    // the folder test on the next line decides: a folder that was already there passes, and a path
    // that could not be made is refused.
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir)) return bad("--out " + hl::cli::Shown(dir.string()) + " is no folder");
    const auto csvFile = dir / "campaign.csv";
    const auto plotFile = dir / "campaign.png";
    // Both files are tested before the first battle, so a bad path is reported at once and not
    // after the whole campaign has been played.
    for (const auto& file : {csvFile, plotFile})
        if (std::string why = hl::cli::CheckOutputFile(file.string()); !why.empty()) return bad("--out: " + why);
    if (!run.assets.empty()) hl::Resources::SetRoot(run.assets);
    // Refused assets give 1 and no usage text, since the arguments themselves were in order.
    if (const std::string refusal = hl::AssetGate::Refusal(run.assets.empty() ? hl::Resources::Root() : run.assets);
        !refusal.empty()) {
        std::cerr << "holdline-sim: " << refusal;
        return 1;
    }
    // The steady clock is not moved by changes to the system time, so the printed duration holds
    // over a long run.
    const auto started = std::chrono::steady_clock::now();
    const std::vector<hl::sim::CampaignRow> rows = hl::sim::RunCampaign(run, progress);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::ofstream csv(csvFile);
    csv << hl::sim::CampaignCsv(rows);
    // Closing flushes what is still buffered, so the test below sees a failed last write as well
    // as a file that never opened.
    csv.close();
    if (!csv) {
        std::cerr << "holdline-sim: cannot write " << csvFile.string() << "\n";
        return 1;
    }
    std::string error;
    const std::string title = "Campaign run: " + run.skill.name + " bot, levels " + std::to_string(run.firstLevel) + "-" +
                              std::to_string(run.lastLevel) + ", seeds 1-" + std::to_string(run.seeds);
    // The table is already on disk at this point, so a plot that fails still leaves the results of
    // the run behind.
    if (!hl::sim::WriteCampaignPlot(rows, plotFile, title, &error)) {
        std::cerr << "holdline-sim: " << error << "\n";
        return 1;
    }
    // Only rows whose result is "error" count towards the exit code; a lost battle is an ordinary
    // result. The wall time below is rounded to whole seconds by adding a half before the cut:
    // 12.6 becomes 13.1 and prints as 13.
    int errors = 0;
    for (const auto& r : rows) errors += r.result == "error" ? 1 : 0;
    std::cout << hl::sim::FormatCampaignSummary(rows) << rows.size() << " battles in " << static_cast<int>(wall + 0.5)
              << " s with " << run.jobs << " jobs; " << errors << " errors\n"
              << "wrote " << csvFile.string() << " and " << plotFile.string() << "\n";
    return errors > 0 ? 1 : 0;
}

}  // namespace

// Reads all flags first and judges their combinations afterwards, so their order on the command
// line does not matter, except that a repeated flag's later value replaces the earlier one. --help
// is the exception and ends the program as soon as it is reached.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    hl::sim::SimOptions options;
    // The bot plays only when --bot asks for it, whatever SimOptions starts with.
    options.bot = false;
    bool json = false;
    bool haveLevel = false;
    bool haveStart = false;
    bool haveSkill = false;
    bool campaign = false;
    hl::sim::CampaignOptions run;
    std::string out;
    std::string record, replay;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the current flag's value and moves the loop index past it, so
        // the loop does not read it again as a flag. It does not look at what it takes: in "--seed
        // --json" the seed text is "--json", which number() then refuses. At the end of the list
        // it returns false and leaves its target alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--bot" || a.starts_with("--bot=")) {
            // The prefix "--bot=" is six characters long, so "--bot=expert" leaves "expert".
            const std::string name = a == "--bot" ? "typical" : a.substr(6);
            const auto skill = hl::sim::SkillByName(name);
            if (!skill) return bad("no bot profile " + hl::cli::Shown(name) + " (typical or expert)");
            options.bot = true;
            options.skill = *skill;
            haveSkill = true;
        } else if (a == "--loadout") {
            options.campaignLoadout = true;
        } else if (a == "--campaign") {
            campaign = true;
        } else if (a == "--seeds") {
            if (!value(v) || !number(v, run.seeds) || run.seeds < 1) return bad("--seeds needs a count of 1 or more");
        } else if (a == "--jobs") {
            if (!value(v) || !number(v, run.jobs) || run.jobs < 1 || run.jobs > 64) return bad("--jobs needs a count of 1 to 64");
        } else if (a == "--out") {
            if (!value(out)) return bad("--out needs a folder");
        } else if (a == "--levels") {
            // Splits at the first dash: "5-12" gives 5 and 12. A lone "5" has no dash, and "-5"
            // has an empty first half, so both are refused. Only the form is judged here;
            // runCampaign asks run.Problem() about the options as a whole.
            const auto dash = value(v) ? v.find('-') : std::string::npos;
            if (dash == std::string::npos || !number(std::string_view(v).substr(0, dash), run.firstLevel) ||
                !number(std::string_view(v).substr(dash + 1), run.lastLevel))
                return bad("--levels needs a range A-B");
        } else if (a == "--json") {
            json = true;
        } else if (a == "--trace") {
            options.trace = true;
        } else if (a == "--escape-seen") {
            options.escapeSeen = true;
        } else if (a == "--endless") {
            options.endless = true;
        } else if (a == "--start-wave") {
            if (!value(v) || !number(v, options.startWave) || options.startWave < 0)
                return bad("--start-wave needs a wave count of 0 or more");
            haveStart = true;
        } else if (a == "--level") {
            if (!value(v) || !number(v, options.level)) return bad("--level needs a level number");
            haveLevel = true;
        } else if (a == "--seed") {
            if (!value(v) || !number(v, options.seed)) return bad("--seed needs a whole number");
        } else if (a == "--max-seconds") {
            // A missing value and a text that is no finite number both end as an empty optional,
            // so one test covers them.
            const auto seconds = value(v) ? hl::cli::FiniteNumber(v) : std::nullopt;
            if (!seconds || *seconds <= 0) return bad("--max-seconds needs a positive number of seconds");
            options.maxBattleSeconds = *seconds;
        } else if (a == "--record") {
            if (!value(record)) return bad("--record needs a file");
        } else if (a == "--replay") {
            if (!value(replay)) return bad("--replay needs a file");
        } else if (a == "--assets") {
            if (!value(v)) return bad("--assets needs a folder");
            options.assets = v;
        } else if (a == "--data-dir") {
            if (!value(v)) return bad("--data-dir needs a folder");
            options.dataDir = v;
        } else {
            return bad("unknown argument " + hl::cli::Shown(a));
        }
    }
    // Has to come before the checks below, which would demand --level or --endless from a campaign
    // run.
    if (campaign) return runCampaign(run, options, haveLevel || options.endless || !record.empty() || !replay.empty(), haveSkill, out);
    if (options.endless && haveLevel) return bad("--level and --endless exclude each other");
    if (haveStart && !options.endless) return bad("--start-wave needs --endless");
    if (!haveLevel && !options.endless) return bad("--level or --endless is required");
    if (!options.endless && (options.level < 1 || options.level > 80))
        return bad("--level must be 1 to 80, not " + std::to_string(options.level));
    if (!record.empty() && !replay.empty()) return bad("--record and --replay exclude each other");
    // Every value is checked before the battle: a bad one costs nothing but this message.
    if (!options.assets.empty())
        if (std::string why = hl::cli::CheckFolder(options.assets, "--assets"); !why.empty()) return bad(why);
    if (!options.dataDir.empty())
        if (std::string why = hl::cli::CheckDataDir(options.dataDir); !why.empty()) return bad("--data-dir: " + why);
    if (!record.empty())
        if (std::string why = hl::cli::CheckOutputFile(record); !why.empty()) return bad("--record: " + why);
    if (!replay.empty()) {
        // The size limit is checked before the file is read, because the whole recording is held
        // in memory.
        if (std::string why = hl::cli::CheckInputFile(replay, kMaxReplayBytes); !why.empty()) return bad("--replay: " + why);
        std::ifstream in(replay, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto log = hl::InputLog::Parse(text.str(), &error);
        if (!log) return bad("--replay " + hl::cli::Shown(replay) + ": " + error);
        // What --record writes starts with its own line; an empty or foreign file is no recording.
        if (log->entries.empty() && !text.str().starts_with("# holdline-sim "))
            return bad("--replay " + hl::cli::Shown(replay) + " is not a recording (no touches and no header line)");
        options.replay = std::move(*log);
        // The recorded touches are the only player: a replay switches the bot off even when --bot
        // was given.
        options.bot = false;
    }

    // A battle never starts on assets that fail the check.
    hl::AssetGate::SetVerdictFolder(hl::AssetGate::UserVerdictFolder());
    if (const std::string refusal = hl::AssetGate::Refusal(options.assets.empty() ? hl::Resources::Root() : options.assets);
        !refusal.empty()) {
        std::cerr << "holdline-sim: " << refusal;
        return 1;
    }
    hl::NavMesh::SetCacheFolder(hl::NavMesh::UserCacheFolder());
    const hl::sim::SimReport report = hl::sim::RunBattle(options);
    // Printed before the error test, so a reader of --json gets a report for a failed battle too;
    // the error text goes to standard error.
    std::cout << (json ? hl::sim::FormatJson(report) : hl::sim::FormatText(report));
    if (report.result == hl::sim::SimResult::Error) {
        std::cerr << "holdline-sim: " << report.error << "\n";
        return 1;
    }
    if (!record.empty()) {
        std::ofstream out(record);
        // The header repeats the flags that set up the battle, for example "# holdline-sim --level
        // 12 --seed 7 --loadout". The --replay check above looks for its first words to accept a
        // recording without touches, so both places must keep the same text.
        out << "# holdline-sim " << (options.endless ? "--endless --start-wave " + std::to_string(options.startWave)
                                                     : "--level " + std::to_string(options.level))
            << " --seed " << options.seed << (options.campaignLoadout ? " --loadout" : "") << "\n"
            << report.inputs.ToText();
        if (!out) {
            std::cerr << "holdline-sim: cannot write " << record << "\n";
            return 1;
        }
    }
    // An undecided battle ran to its limit but did not finish; an endless run stopped at its limit
    // was played as asked.
    return report.result == hl::sim::SimResult::Undecided && !options.endless ? 1 : 0;
}
