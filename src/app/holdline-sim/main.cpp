// One campaign battle or endless run, headless and at full speed, with a printed report. Exit 0
// when the battle finished (won or lost; an endless run ends when the player dies), 2 on bad arguments, 1 when it could not be played to its end.
#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "battle/bot/BattleSim.h"
#include "platform/CommandLine.h"
#include "shell/AssetGate.h"
#include "platform/Resources.h"

namespace {

constexpr const char* kUsage =
    "usage: holdline-sim (--level N | --endless [--start-wave W]) [--seed S] [--bot] [--json]\n"
    "                    [--record FILE | --replay FILE] [--assets DIR] [--data-dir DIR]\n"
    "                    [--max-seconds T] [--trace] [--escape-seen]\n"
    "  plays campaign level N (1-80) headless, or an endless run from wave W (default 0) until the\n"
    "  player dies or T seconds pass; --bot lets the autoplay bot fight, --replay feeds the\n"
    "  touches of a recording instead, --record writes this battle's touches to FILE;\n"
    "  --escape-seen plays as a player who has seen the level-1 king escape.\n";

template <class T>
bool number(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A recording of the longest battle is far smaller.
constexpr std::size_t kMaxReplayBytes = std::size_t{64} << 20;

int bad(const std::string& why) {
    std::cerr << "holdline-sim: " << why << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    hl::sim::SimOptions options;
    options.bot = false;
    bool json = false;
    bool haveLevel = false;
    bool haveStart = false;
    std::string record, replay;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--bot") {
            options.bot = true;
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
        options.bot = false;
    }

    // A battle never starts on assets that fail the check.
    if (const std::string refusal = hl::AssetGate::Refusal(options.assets.empty() ? hl::Resources::Root() : options.assets);
        !refusal.empty()) {
        std::cerr << "holdline-sim: " << refusal;
        return 1;
    }
    const hl::sim::SimReport report = hl::sim::RunBattle(options);
    std::cout << (json ? hl::sim::FormatJson(report) : hl::sim::FormatText(report));
    if (report.result == hl::sim::SimResult::Error) {
        std::cerr << "holdline-sim: " << report.error << "\n";
        return 1;
    }
    if (!record.empty()) {
        std::ofstream out(record);
        out << "# holdline-sim " << (options.endless ? "--endless --start-wave " + std::to_string(options.startWave)
                                                     : "--level " + std::to_string(options.level))
            << " --seed " << options.seed << "\n"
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
