/*
 * Builds the bot's named skill profiles and checks that a profile's numbers are usable. Problem
 * returns the first fault as text, or an empty string, and BattleSession::Start refuses to create
 * a bot on any fault.
 */
#include "battle/bot/BotSkill.h"

#include <cmath>

namespace hl::sim {

namespace {

// With lowOpen set, a drag step of 0 is refused and shown as "(0.000000, 640.000000]", as a bot
// that cannot turn could never aim.
struct Bound {
    const char* what;
    float value;
    float low, high;
    bool lowOpen;  // the lower bound itself is not allowed
};

}  // namespace

std::string BotSkill::Problem() const {
    const Bound bounds[] = {
        {"reaction time", reactionSeconds, 0, 10, false},
        {"aim error", aimErrorDegrees, 0, 45, false},
        {"aim settling time", aimSettleSeconds, 0, 60, true},
        {"drag step", dragStep, 0, 640, true},
        {"drag share", dragShare, 0, 1, true},
        {"fire cone", fireConeDegrees, 0, 30, true},
        {"time to notice", noticeSeconds, 0, 30, false},
        {"time out of cover", exposureSeconds, 0, 120, false},
        {"time in cover", coverSeconds, 0, 60, false},
        {"rocket interval", rocketEverySeconds, 0, 600, false},
    };
    for (const Bound& b : bounds) {
        // NaN compares false with both bounds, so it needs the isfinite test.
        const bool bad = !std::isfinite(b.value) || b.value > b.high || b.value < b.low || (b.lowOpen && b.value == b.low);
        if (bad)
            return std::string(b.what) + " " + std::to_string(b.value) + " is outside " + (b.lowOpen ? "(" : "[") +
                   std::to_string(b.low) + ", " + std::to_string(b.high) + "]";
    }
    // Checked last, since each value alone may be in range: 5 seconds out of cover with 0 in cover
    // is refused.
    if (exposureSeconds > 0 && coverSeconds <= 0) return "a time out of cover needs a time in cover";
    return {};
}

BotSkill ExpertSkill() {
    BotSkill s;
    s.name = "expert";
    return s;  // the defaults are the sure shot
}

BotSkill TypicalSkill() {
    BotSkill s;
    s.name = "typical";
    s.reactionSeconds = 0.25f;
    s.aimErrorDegrees = 2.5f;
    s.aimSettleSeconds = 0.25f;
    s.dragStep = 30;
    s.dragShare = 0.35f;
    s.fireConeDegrees = 1.5f;
    s.noticeSeconds = 1.5f;
    s.exposureSeconds = 5.0f;
    s.coverSeconds = 0.7f;
    s.rocketEverySeconds = 20;
    return s;
}

// Matching is exact and case-sensitive; a new profile belongs here and in SkillNames.
std::optional<BotSkill> SkillByName(std::string_view name) {
    if (name == "typical") return TypicalSkill();
    if (name == "expert") return ExpertSkill();
    return std::nullopt;
}

std::vector<std::string> SkillNames() { return {"typical", "expert"}; }

}  // namespace hl::sim
