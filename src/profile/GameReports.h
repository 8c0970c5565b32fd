#pragma once
// What the profile and the gear screens tell the activities and the tutorial. Both listen on the
// global bus, so a report sent before they exist (or in a test without them) is simply unheard.
#include "platform/EventBus.h"

namespace hl::GameReports {

// One activity statistic: the kind is an EN_CDTYPE number, the amount what happened (never
// negative: a spend is reported as the amount spent).
using Statistics = Event<"ActStatisticsData", void(int, int)>;
// A guided action was done: 1 weapon upgrade, 2 gear upgrade, 3 shop purchase.
using GuideModeStatus = Event<"GuideModeStatus", void(int)>;

inline constexpr int kUpgradeEquip = 3;
inline constexpr int kCostDiamond = 10;
inline constexpr int kGuideEquipUpgrade = 2;

inline void StatisticsData(int kind, int amount) { EventBus::Global().send<Statistics>(kind, amount); }
inline void SetGuideModeStatus(int kind) { EventBus::Global().send<GuideModeStatus>(kind); }

}  // namespace hl::GameReports
