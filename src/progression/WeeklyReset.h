#pragma once
// The weekly reset's trigger: the sign-in's new-day step asks it with the date, and it runs what
// registered once when that date lies in a later Monday-to-Sunday week than the last reset, by the
// date alone (a week the game was not started in on a Monday still resets; the device's language
// plays no part). A first check only notes the week. The ranking registers its reset here.
#include <functional>

#include "platform/Clock.h"

namespace hl::WeeklyReset {

// Monday-to-Sunday weeks since 1970 (1970-01-01, a Thursday, lies in week 0).
int WeekNumber(const DateTime& date);

// Replaces what runs on a new week (nothing until something registers).
void Register(std::function<void()> reset);

// True when it ran the reset.
bool Check(const DateTime& now);

inline constexpr const char* kWeekKey = "weeklyResetWeek";

}  // namespace hl::WeeklyReset
