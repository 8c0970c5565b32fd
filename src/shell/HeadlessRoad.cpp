/*
 * Plays a list of road steps against the live engine, frame by frame, and turns what happened into
 * a report. LevelOneRoad puts the menu steps in front of BattleRoad's two battle steps, and
 * RunRoad takes each step in turn: wait for its button, tap it, run frames until its condition
 * holds or its time is up. The bot enters through the step's play function, which Frame calls
 * ahead of the engine step. The engine, scene manager and clock are shared process state, so
 * RunRoad measures from the frame count and time it finds at its start.
 */
#include "shell/HeadlessRoad.h"

#include <cstdio>
#include <memory>

#include "battle/bot/AutoplayBot.h"
#include "battle/bot/BattleProbe.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/ButtonSpot.h"

namespace hl::app {

namespace {

// A finger of its own, so a tap never mixes with anything else the game sees.
constexpr int kRoadFinger = 7;

// The player's touches go in first, so the engine step that follows is the one that can read them.
void Frame(const RoadStep& step) {
    if (step.play) step.play();
    Engine::Instance().Step(Engine::kHeadlessFrame);
}

bool SceneIs(std::string_view name) { return SceneManager::GetActiveSceneName() == name; }

// Two decimals: 30 becomes "30.00 s". snprintf cuts the text at the buffer's size, so a huge value
// cannot overrun it.
std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s", s);
    return buf;
}

}  // namespace

const char* OutcomeName(RoadReport::Outcome outcome) {
    switch (outcome) {
        case RoadReport::Outcome::Won: return "won";
        case RoadReport::Outcome::Lost: return "lost";
        case RoadReport::Outcome::Undecided: return "undecided";
        case RoadReport::Outcome::Stuck: return "stuck";
    }
    // Reached only by a value outside the enum; a new outcome needs its own case above.
    return "?";
}

bool Showing(const std::string& nameOrPath) { return GameObject::Find(nameOrPath) != nullptr; }

// The returned function keeps its player between calls and makes a new one for each battle, so
// every battle starts again from the same seed.
std::function<void()> BotTurns(sim::BotSkill skill, std::uint64_t seed) {
    // Made on a battle's first frame, when the battle interface and the player exist; dropped
    // when the battle scene goes.
    struct Player {
        // The bot is built on the probe, so the probe must stay declared first: members are built
        // in declaration order and destroyed in reverse.
        Player(const sim::BotSkill& skill, std::uint64_t seed) : bot(probe, skill, seed) {}
        sim::BattleProbe probe;
        sim::AutoplayBot bot;
    };
    // A std::function must be copyable, hence the shared_ptr. Copies taken after the first battle
    // frame share one player; copies taken before it each make their own.
    return [player = std::shared_ptr<Player>(), skill = std::move(skill), seed]() mutable {
        // Searching from position 0 alone makes rfind a prefix test: "PlayScene_" must open the
        // scene's name.
        if (SceneManager::GetActiveSceneName().rfind("PlayScene_", 0) != 0) {
            player.reset();
            return;
        }
        if (!player) player = std::make_shared<Player>(skill, seed);
        player->bot.Think();
        player->probe.Observe();
    };
}

// Only the result step carries the bot, so it plays no frames while the battle scene is still
// being reached. Its timeout is the length allowed for the fight.
std::vector<RoadStep> BattleRoad(double battleSeconds, bool bot) {
    auto battle = [] { return SceneManager::GetActiveSceneName().rfind("PlayScene_", 0) == 0; };
    std::function<void()> play;
    if (bot) play = BotTurns();
    return {
        {"battle", {}, battle, 30},
        {"result", {}, [] { return Showing(kWinBoard) || Showing(kLossBoard); }, battleSeconds, play},
    };
}

std::vector<RoadStep> LevelOneRoad(double battleSeconds, bool bot) {
    std::vector<RoadStep> road = {
        {"title", {}, [] { return SceneIs("TitleScene"); }, 10},
        {"menu", {"startButton"}, [] { return SceneIs("MenuScene"); }, 30},
        {"campaign", {"SceneButton"}, [] { return Showing("level_1"); }, 10},
        {"level 1", {"level_1"}, [] { return Showing("battleStart"); }, 10},
    };
    std::vector<RoadStep> fight = BattleRoad(battleSeconds, bot);
    // BattleRoad's first step has no tap, as it can also start from elsewhere; here the battle is
    // entered through the start button.
    fight.front().tap = {"battleStart"};
    road.insert(road.end(), fight.begin(), fight.end());
    return road;
}

RoadReport RunRoad(const std::vector<RoadStep>& steps) {
    RoadReport report;
    const int startFrame = Time::frameCount();
    const double startTime = Time::unscaledTime();
    auto finish = [&](RoadReport::Outcome outcome) {
        report.outcome = outcome;
        report.frames = Time::frameCount() - startFrame;
        report.seconds = Time::unscaledTime() - startTime;
        return report;
    };
    // Steps the game is already past (it was started further along) are passed over.
    std::size_t first = 0;
    // Searched from the end, so the furthest step already reached counts even when earlier
    // conditions no longer hold. If the menu is showing and nothing later is, i stops at 1 and
    // first becomes 2. A step without a condition never counts as reached.
    for (std::size_t i = steps.size(); i-- > 0;)
        if (steps[i].done && steps[i].done()) {
            first = i + 1;
            break;
        }
    for (std::size_t i = 0; i < first; ++i) report.lines.push_back(steps[i].what + ": passed over");
    for (std::size_t i = first; i < steps.size(); ++i) {
        const RoadStep& step = steps[i];
        const double begin = Time::unscaledTime();
        // One allowance covers both the wait for the button and the wait for the condition: 8 s
        // spent on the button of a 10 s step leaves about 2 s.
        auto late = [&] { return Time::unscaledTime() - begin > step.timeout; };
        if (!step.tap.empty()) {
            std::optional<Vector2> spot = FindButtonSpot(step.tap);
            while (!spot && !late()) {
                Frame(step);
                spot = FindButtonSpot(step.tap);
            }
            if (!spot) {
                report.lines.push_back(step.what + ": no button " + step.tap.front() + " showed in " +
                                       Seconds(step.timeout) + " (scene " + SceneManager::GetActiveSceneName() + ")");
                return finish(RoadReport::Outcome::Stuck);
            }
            // Down and up go into separate frames, so the game sees a press and then a release.
            // Both use the spot found before the press, even if the button moves.
            Input::Push(InputEvent::Down(kRoadFinger, *spot));
            Frame(step);
            Input::Push(InputEvent::Up(kRoadFinger, *spot));
            Frame(step);
        }
        while (step.done && !step.done() && !late()) Frame(step);
        // Asked again after the loop, because a condition that comes true on the very frame the
        // time runs out still counts.
        const bool reached = !step.done || step.done();
        const bool battleEnd = i + 1 == steps.size();
        if (!reached) {
            report.lines.push_back(step.what + ": not reached in " + Seconds(step.timeout) + " (scene " +
                                   SceneManager::GetActiveSceneName() + ")");
            // Time running out on the last step means an unfinished battle; on an earlier one it
            // means the road is blocked. A missing button is stuck on either.
            return finish(battleEnd ? RoadReport::Outcome::Undecided : RoadReport::Outcome::Stuck);
        }
        report.lines.push_back(step.what + ": " + SceneManager::GetActiveSceneName() + " after " +
                               Seconds(Time::unscaledTime() - startTime));
    }
    // Also reached when every step was passed over, so a board already showing still decides the
    // outcome.
    if (Showing(kWinBoard)) return finish(RoadReport::Outcome::Won);
    if (Showing(kLossBoard)) return finish(RoadReport::Outcome::Lost);
    return finish(RoadReport::Outcome::Undecided);
}

std::string FormatReport(const RoadReport& report) {
    std::string out;
    for (const std::string& l : report.lines) out += "  " + l + "\n";
    out += "result: " + std::string(OutcomeName(report.outcome)) + " after " + std::to_string(report.frames) +
           " frames, " + Seconds(report.seconds) + " of play\n";
    return out;
}

}  // namespace hl::app
