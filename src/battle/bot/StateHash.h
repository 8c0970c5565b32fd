#pragma once
// A fingerprint of how a battle ended: the report's counters, where the player stands and
// aims, and where every enemy object is with its hit points. Two runs that differ in anything
// the player could notice differ here.
#include <cstdint>

namespace hl::sim {

struct SimReport;

std::uint64_t HashBattleState(const SimReport& report);

}  // namespace hl::sim
