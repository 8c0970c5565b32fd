/*
 * Fights every level and seed pair of a range in a forked process and turns the resulting rows
 * into CSV text, figures per level and a written summary. RunCampaign keeps up to `jobs` children
 * going; each plays one battle, writes its row down a pipe and exits, while the parent gathers the
 * text with poll and rebuilds the row at end of file. The CSV line is both the pipe's format and
 * the file's, so csvLine, parseLine and the header's column list must change together.
 * SummariseCampaign supplies the figures for the text summary and the plot.
 */
#include "battle/bot/CampaignRun.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <sstream>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "battle/bot/BattleSim.h"
#include "battle/flow/LevelRules.h"
#include "data/tables/Tables.h"
#include "platform/ProcessState.h"

namespace hl::sim {

namespace {

const char* modeName(int mode) {
    switch (mode) {
        case 1: return "NORMAL";
        case 2: return "BUST";
        case 3: return "SAVE_PEOPLE";
        case 4: return "DARK_KILL";
        case 5: return "GUARD";
        case 6: return "BOSS";
        default: return "NONE";
    }
}

bool difficult(int level) { return level > LevelRules::kGeneralCount; }

// Fields are written without quoting, so no text field may contain a comma or a line break. The
// time keeps two decimals, which is also all the parent gets back from a child.
std::string csvLine(const CampaignRow& r) {
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", r.seconds);
    std::ostringstream out;
    out << r.level << ',' << (difficult(r.level) ? "difficult" : "general") << ',' << r.mode << ',' << r.seed << ','
        << r.result << ',' << time << ',' << r.hpLeft << ',' << r.hpMax << ',' << r.kills << ',' << r.ItemsUsed() << ','
        << r.grenades << ',' << r.kits << ',' << r.rockets << ',' << r.loadout;
    return out.str();
}

template <class T>
bool parseNumber(const std::string& text, T& out) {
    // The whole cell must be a number that fits T: from_chars reports empty or overflowing text as
    // an error, and the end check refuses leftovers such as "12x".
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A row back from the line a battle's process wrote.
bool parseLine(const std::string& line, CampaignRow& r) {
    std::vector<std::string> f;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) f.push_back(cell);
    // The indices below follow csvLine's column order. Cells 1 and 9, the difficulty and the items
    // used, are not read because the row derives them from its other fields.
    if (f.size() != 14) return false;
    r.mode = f[2];
    r.result = f[4];
    r.loadout = f[13];
    r.seconds = std::strtod(f[5].c_str(), nullptr);
    return parseNumber(f[0], r.level) && parseNumber(f[3], r.seed) && parseNumber(f[6], r.hpLeft) &&
           parseNumber(f[7], r.hpMax) && parseNumber(f[8], r.kills) && parseNumber(f[10], r.grenades) &&
           parseNumber(f[11], r.kits) && parseNumber(f[12], r.rockets);
}

// The parent's view of one running battle: fd is the read end of its pipe, and text gathers what
// has arrived so far, since a row may come in several reads.
struct Child {
    pid_t pid = -1;
    int fd = -1;
    int level = 0, seed = 0;
    std::string text;
};

// Stands in for a battle that gave no row. The mode is looked up here in the parent, so the row
// still tells which kind of level it was.
CampaignRow errorRow(int level, int seed, std::string why) {
    CampaignRow r;
    r.level = level;
    r.seed = seed;
    r.mode = modeName(data::level::Instance().getIntById(level, "level_mode"));
    r.result = "error";
    r.error = std::move(why);
    return r;
}

bool start(const CampaignOptions& options, int level, int seed, Child& child) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    // The child gets a copy of all buffered output; emptying the buffers before the fork keeps
    // that text from being printed twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        const CampaignRow r = PlayCampaignBattle(options, level, seed);
        std::string text = csvLine(r) + "\n" + r.error + "\n";
        // write may take only part of the text, so the loop goes on from what was sent. If it
        // fails early, the parent finds an incomplete line.
        for (std::size_t sent = 0; sent < text.size();) {
            const ssize_t n = ::write(fds[1], text.data() + sent, text.size() - sent);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        // No exit handlers: they belong to the parent (a test runner's among them).
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent's write end had to be closed first: read reports end of file only when no process
    // holds that end any more. As this happens before the next fork, later children do not inherit
    // it either.
    child = {pid, fds[0], level, seed, {}};
    return true;
}

// Called once the pipe has ended. waitpid collects the child, so that no zombie is left, and gives
// the status for the error text; a complete first line that parses wins over whatever the status
// says.
CampaignRow finish(Child& child) {
    ::close(child.fd);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    const auto lineEnd = child.text.find('\n');
    CampaignRow r;
    if (lineEnd != std::string::npos && parseLine(child.text.substr(0, lineEnd), r)) {
        const std::string rest = child.text.substr(lineEnd + 1);
        r.error = rest.substr(0, rest.find('\n'));
        return r;
    }
    if (WIFSIGNALED(status))
        return errorRow(child.level, child.seed, "the battle's process died of signal " + std::to_string(WTERMSIG(status)));
    return errorRow(child.level, child.seed, "the battle's process wrote no result (exit " + std::to_string(WEXITSTATUS(status)) + ")");
}

}  // namespace

// Reports the first problem found. RunCampaign does not check for itself, so call this before it:
// with zero jobs, for instance, its loop would start nothing and never end.
std::string CampaignOptions::Problem() const {
    if (!LevelRules::IsCampaignLevel(firstLevel) || !LevelRules::IsCampaignLevel(lastLevel) || firstLevel > lastLevel)
        return "levels " + std::to_string(firstLevel) + "-" + std::to_string(lastLevel) + " are not a range within 1-80";
    if (seeds < 1 || seeds > 1000) return "seeds must be 1 to 1000, not " + std::to_string(seeds);
    if (jobs < 1 || jobs > 64) return "jobs must be 1 to 64, not " + std::to_string(jobs);
    // Written as a negation so that NaN, for which every comparison is false, is refused as well.
    if (!(maxBattleSeconds > 0)) return "a battle needs a positive time limit";
    if (const std::string why = skill.Problem(); !why.empty()) return "bot skill: " + why;
    return {};
}

CampaignRow PlayCampaignBattle(const CampaignOptions& options, int level, int seed) {
    SimOptions o;
    o.level = level;
    o.seed = static_cast<std::uint64_t>(seed);
    o.bot = true;
    o.skill = options.skill;
    o.campaignLoadout = true;
    o.assets = options.assets;
    o.maxBattleSeconds = options.maxBattleSeconds;
    const SimReport report = RunBattle(o);
    CampaignRow r;
    r.level = level;
    r.seed = seed;
    r.mode = modeName(data::level::Instance().getIntById(level, "level_mode"));
    r.result = SimResultName(report.result);
    r.error = report.error;
    r.seconds = report.battleSeconds;
    // Hit points below zero after a fatal hit count as none, so the shares worked out later are
    // not negative.
    r.hpLeft = std::max(0, report.hpLeft);
    r.hpMax = report.hpMax;
    r.kills = report.kills;
    r.grenades = report.grenadesThrown;
    r.kits = report.kitsUsed;
    r.rockets = report.rocketsFired;
    if (report.loadout) r.loadout = report.loadout->Describe();
    resetProcessState();
    return r;
}

std::vector<CampaignRow> RunCampaign(const CampaignOptions& options, void (*progress)(const CampaignRow&, int, int)) {
    std::vector<std::pair<int, int>> battles;
    for (int level = options.firstLevel; level <= options.lastLevel; ++level)
        for (int seed = 1; seed <= options.seeds; ++seed) battles.emplace_back(level, seed);
    std::vector<CampaignRow> rows;
    std::vector<Child> running;
    std::size_t next = 0;
    const int total = static_cast<int>(battles.size());
    // Each round first fills the free places, then waits for output. A battle whose process could
    // not be started gets its error row at once, so the progress count still reaches the total.
    while (next < battles.size() || !running.empty()) {
        while (next < battles.size() && static_cast<int>(running.size()) < options.jobs) {
            const auto [level, seed] = battles[next++];
            Child child;
            if (start(options, level, seed, child)) {
                running.push_back(std::move(child));
            } else {
                rows.push_back(errorRow(level, seed, "no process could be started for the battle"));
                if (progress) progress(rows.back(), static_cast<int>(rows.size()), total);
            }
        }
        if (running.empty()) continue;
        std::vector<pollfd> fds;
        for (const Child& c : running) fds.push_back({c.fd, POLLIN, 0});
        // Waits without a time limit. A failed poll, such as one interrupted by a signal, just
        // starts another round.
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        // Runs backwards because finished children are erased on the way: the indices still to
        // come stay put, so fds[i] and running[i] remain the same child.
        for (std::size_t i = running.size(); i-- > 0;) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            // A hang-up can arrive while data is still in the pipe, so only a read that returns
            // nothing (or fails) ends the child; the rest is picked up in later rounds.
            const ssize_t n = ::read(running[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                running[i].text.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            rows.push_back(finish(running[i]));
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            if (progress) progress(rows.back(), static_cast<int>(rows.size()), total);
        }
    }
    std::sort(rows.begin(), rows.end(),
              [](const CampaignRow& a, const CampaignRow& b) { return a.level != b.level ? a.level < b.level : a.seed < b.seed; });
    return rows;
}

std::string CampaignCsv(const std::vector<CampaignRow>& rows) {
    std::string out = std::string(kCampaignCsvHeader) + "\n";
    for (const CampaignRow& r : rows) out += csvLine(r) + "\n";
    return out;
}

std::vector<LevelSummary> SummariseCampaign(const std::vector<CampaignRow>& rows) {
    std::vector<LevelSummary> levels(LevelRules::kLevelCount + 1);
    // Counted apart from the wins, since a win without a known maximum has no share. hpShare is
    // first a sum, then a mean: wins with 50/100 and 100/100 give 1.5 / 2 = 0.75, and a third with
    // hpMax 0 raises only the win count.
    std::vector<int> wonWithHp(levels.size(), 0);
    for (const CampaignRow& r : rows) {
        if (!LevelRules::IsCampaignLevel(r.level)) continue;
        LevelSummary& s = levels[static_cast<std::size_t>(r.level)];
        ++s.battles;
        // Undecided and error rows have already been counted as battles here, so they lower the
        // win rate just as losses do.
        if (r.result != "won") continue;
        ++s.wins;
        if (r.hpMax > 0) {
            s.hpShare += static_cast<double>(r.hpLeft) / r.hpMax;
            ++wonWithHp[static_cast<std::size_t>(r.level)];
        }
    }
    for (std::size_t l = 0; l < levels.size(); ++l)
        if (wonWithHp[l] > 0) levels[l].hpShare /= wonWithHp[l];
    return levels;
}

std::string FormatCampaignSummary(const std::vector<CampaignRow>& rows) {
    const std::vector<LevelSummary> levels = SummariseCampaign(rows);
    std::ostringstream out;
    char line[160];
    for (const bool hard : {false, true}) {
        int battles = 0, wins = 0;
        std::string never;
        for (int l = hard ? LevelRules::kGeneralCount + 1 : 1; l <= (hard ? LevelRules::kLevelCount : LevelRules::kGeneralCount);
             ++l) {
            const LevelSummary& s = levels[static_cast<std::size_t>(l)];
            battles += s.battles;
            wins += s.wins;
            if (s.battles > 0 && s.wins == 0) never += " " + std::to_string(l);
        }
        // A difficulty outside the range played is left out, which also avoids dividing by zero
        // below.
        if (battles == 0) continue;
        std::snprintf(line, sizeof line, "%s: %d of %d battles won (%.0f %%)", hard ? "difficult" : "general", wins, battles,
                      100.0 * wins / battles);
        out << line << "\n  never won:" << (never.empty() ? " none" : never) << "\n";
    }
    // A campaign level is never won without a fight: such a win is a content fault, not balance.
    std::string fightless;
    // Lists a level once however many seeds show it. This relies on rows of one level being
    // adjacent, as RunCampaign returns them; 0 is no level's number.
    int lastListed = 0;
    for (const CampaignRow& r : rows)
        if (r.result == "won" && r.kills == 0 && r.level != lastListed) {
            fightless += " " + std::to_string(r.level);
            lastListed = r.level;
        }
    if (!fightless.empty()) out << "won with no kill (levels without a fight):" << fightless << "\n";
    out << "hit points left in won battles, by chapter (general / difficult):\n";
    for (int chapter = 1; chapter <= LevelRules::kGeneralCount / 5; ++chapter) {
        double share[2] = {0, 0};
        int count[2] = {0, 0};
        for (int hard = 0; hard < 2; ++hard) {
            for (int k = 1; k <= 5; ++k) {
                // Chapters are five levels long: chapter 2 with k = 3 is level 8, or 48 on the
                // difficult side.
                const LevelSummary& s = levels[static_cast<std::size_t>((chapter - 1) * 5 + k + hard * LevelRules::kGeneralCount)];
                // Levels without a win have no share and are skipped. The others weigh the same
                // however many wins they had: shares of 0.5 and 0.9 make 70 %.
                if (s.wins == 0) continue;
                share[hard] += s.hpShare;
                ++count[hard];
            }
        }
        auto cell = [&](int hard) {
            if (count[hard] == 0) return std::string("  -  ");
            char text[16];
            std::snprintf(text, sizeof text, "%3.0f %%", 100.0 * share[hard] / count[hard]);
            return std::string(text);
        };
        out << "  chapter " << chapter << ": " << cell(0) << " / " << cell(1) << "\n";
    }
    return out.str();
}

}  // namespace hl::sim
