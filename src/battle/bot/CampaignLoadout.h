#pragma once
// The profile a player who plays the campaign in order would bring to a level: every level before
// it (general 1-40, then difficult 41-80) won once, its pay taken, and the money spent as such a
// player spends it, through the game's own shop and part upgrades. The pay of a win is the level
// row's reward_coin and reward_exp and the loot its wave rows drop on average (the drop table's
// weights; battle items excepted, since a player uses them up). The spending: half of each
// level's gold goes to the parts of the assault rifle carried, lowest part first; the rest is
// saved, and the next rifle of the line is bought and carried as soon as all the money on hand
// pays for it. Part rolls draw from a generator of their own, so the loadout of a level is the
// same on every battle seed.
#include <array>
#include <string>

namespace hl::sim {

struct Loadout {
    int level = 0;          // the battle it is for
    int levelsWon = 0;      // the levels before it, in play order
    int weaponId = 0;       // the assault rifle carried
    std::array<int, 7> parts{};  // its part levels, barrel to grip
    int heroLevel = 1;
    int gold = 0;           // on hand after the shopping
    int diamonds = 0;
    int goldEarned = 0;     // over every level before

    // "1102 parts 3|3|3|2|2|2|2 hero 9" for the report.
    std::string Describe() const;
};

// Builds the loadout for `level` into the running profile, which must be a fresh one loaded from
// an empty save (what TitleMain::initGameData makes of it).
Loadout ApplyCampaignLoadout(int level);

}  // namespace hl::sim
