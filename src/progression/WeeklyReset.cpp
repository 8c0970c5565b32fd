#include "progression/WeeklyReset.h"

#include "platform/Prefs.h"
#include "platform/ProcessState.h"

namespace hl::WeeklyReset {

namespace {

struct Hook {
    std::function<void()> reset;
};

Hook& hook() { return ProcessSingleton<Hook>::Instance(); }

}  // namespace

int WeekNumber(const DateTime& date) {
    const DateTime midnight{date.year, date.month, date.day};
    const long long days = midnight.ToMillis() / 86400000LL;
    // Day 0 was a Thursday: Monday of its week is day -3.
    const long long fromMonday = days + 3;
    return static_cast<int>(fromMonday >= 0 ? fromMonday / 7 : (fromMonday - 6) / 7);
}

void Register(std::function<void()> reset) { hook().reset = std::move(reset); }

bool Check(const DateTime& now) {
    Prefs& prefs = Prefs::Instance();
    const int week = WeekNumber(now);
    const bool known = prefs.HasKey(kWeekKey);
    const int last = prefs.GetInt(kWeekKey, week);
    if (!known) {
        prefs.SetInt(kWeekKey, week);
        return false;
    }
    // A date before the last reset (a clock set back) changes nothing; with nothing registered
    // the week stays due.
    if (week <= last || !hook().reset) return false;
    Prefs::Batch batch(prefs);
    prefs.SetInt(kWeekKey, week);
    hook().reset();
    return true;
}

}  // namespace hl::WeeklyReset
