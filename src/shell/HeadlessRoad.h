#pragma once
// The game without a window: from the splash through the title and the menu into level 1 and on
// to its result, pressing the screens' buttons with touches through Input, as a player's finger
// would, one fixed 1/60 s frame at a time. What happened is kept as a report.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/bot/BotSkill.h"

namespace hl::app {

struct RoadStep {
    std::string what;                 // for the report
    std::vector<std::string> tap;     // a button to tap (first name showing), or none
    std::function<bool()> done;       // reached once true; null: right after the tap
    double timeout = 30;              // seconds of frames to get there, counted while paused too
    std::function<void()> play = nullptr;  // before every frame of the step: a player's own touches
};

struct RoadReport {
    enum class Outcome { Won, Lost, Undecided, Stuck };
    Outcome outcome = Outcome::Stuck;
    std::vector<std::string> lines;  // one per step, then the result
    int frames = 0;
    double seconds = 0;  // of frames run, paused ones included
    bool ok() const { return outcome == Outcome::Won || outcome == Outcome::Lost; }
};
const char* OutcomeName(RoadReport::Outcome outcome);

// True when an active object has that name (or sits at that path).
bool Showing(const std::string& nameOrPath);

// The result boards the battle raises, wherever they hang.
inline constexpr const char* kWinBoard = "resultSucessImage";
inline constexpr const char* kLossBoard = "resultFailImage";

// The road to level 1 and its end, the battle fought by the autoplay bot when `bot` (else by
// nobody); a battle that neither side wins in `battleSeconds` is reported undecided.
std::vector<RoadStep> LevelOneRoad(double battleSeconds, bool bot = true);
// The battle part of it alone: into the battle scene and on to its result.
std::vector<RoadStep> BattleRoad(double battleSeconds, bool bot = true);

// The autoplay bot's touches before each frame while a battle scene is up (nothing elsewhere),
// playing with `skill` (the sure shot unless told), its aim's randomness seeded by `seed`.
std::function<void()> BotTurns(sim::BotSkill skill = sim::ExpertSkill(), std::uint64_t seed = 1);

// Runs the steps from the scene that is loaded now, from after the last step already reached.
RoadReport RunRoad(const std::vector<RoadStep>& steps);

std::string FormatReport(const RoadReport& report);

}  // namespace hl::app
