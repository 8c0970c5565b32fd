#pragma once
// How well the autoplay bot plays: the few things that tell a person's play from a machine's.
// Times are in seconds of game time, angles in degrees, drags in canvas units (1280 x 720).
// Two profiles ship: "typical", a player of ordinary skill, and "expert", the sure shot the bot
// always was (every delay and error zero, so its battles are the ones it played before).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hl::sim {

struct BotSkill {
    std::string name;
    // From a new target coming into sight to the first drag toward it.
    float reactionSeconds = 0;
    // How far off the first aim at a new target lands (and again after each duck into cover).
    float aimErrorDegrees = 0;
    // While it keeps tracking one target the error halves every this many seconds.
    float aimSettleSeconds = 1;
    // The most one frame's drag moves: how fast the thumb can go.
    float dragStep = 60;
    // The share of the remaining turn one frame's drag covers: above ~0.8 the view overshoots.
    float dragShare = 0.6f;
    // Aimed well enough to press fire: the angle off the point it means to hit.
    float fireConeDegrees = 1.2f;
    // From a kidnapper, a bomber or a marked target appearing to it being shot first.
    float noticeSeconds = 0;
    // The longest spell out of cover before it ducks for `coverSeconds` (0: never ducks to rest).
    float exposureSeconds = 0;
    float coverSeconds = 0;
    // Fires a rocket at a boss, a drone or a turret at most this often (0: never uses rockets).
    float rocketEverySeconds = 0;

    // Empty when every value is usable, else what is wrong with the first bad one.
    std::string Problem() const;
};

BotSkill TypicalSkill();
BotSkill ExpertSkill();

// The profile of that name ("typical" or "expert"); nothing for any other name.
std::optional<BotSkill> SkillByName(std::string_view name);
std::vector<std::string> SkillNames();

}  // namespace hl::sim
