/*
 * Filters what callers may write to the shared clock state; NaN fails the finite test, so it is
 * not stored.
 */
#include "platform/Time.h"

#include <cmath>

#include "platform/ProcessState.h"

namespace hl {

TimeState& Time::state() { return ProcessSingleton<TimeState>::Instance(); }

void Time::SetTimeScale(float scale) { state().timeScale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f; }

void Time::SetFixedDeltaTime(float seconds) {
    if (std::isfinite(seconds) && seconds > 0.0f) state().fixedDeltaTime = seconds;
}

}  // namespace hl
