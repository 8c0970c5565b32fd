/*
 * Combines pausing and slow motion into one engine time scale. PauseGameManager counts open pauses
 * and passes on just paused or not; TimeScaleOwner keeps that beside the slow factor, and its
 * changes reach the engine through apply().
 */
#include "arena/TimeScale.h"

#include <cmath>

#include "platform/ProcessState.h"
#include "platform/Time.h"

namespace hl {

TimeScaleOwner& TimeScaleOwner::Instance() { return ProcessSingleton<TimeScaleOwner>::Instance(); }

void TimeScaleOwner::SetPaused(bool paused) {
    m_paused = paused;
    apply();
}

void TimeScaleOwner::SetSlowMotion(float factor) {
    if (!std::isfinite(factor) || factor <= 0.0f) return;
    m_slow = factor;
    apply();
}

void TimeScaleOwner::Reset() {
    m_paused = false;
    m_slow = 1.0f;
    apply();
}

void TimeScaleOwner::apply() const { Time::SetTimeScale(Effective()); }

PauseGameManager& PauseGameManager::Instance() { return ProcessSingleton<PauseGameManager>::Instance(); }

void PauseGameManager::PauseGame() {
    ++m_count;
    if (m_count >= 1) TimeScaleOwner::Instance().SetPaused(true);
}

void PauseGameManager::ResumeGame() {
    --m_count;
    if (m_count <= 0) {
        // Without this, an unmatched resume would leave -1, and the next PauseGame would reach 0
        // and not pause.
        m_count = 0;
        TimeScaleOwner::Instance().SetPaused(false);
    }
}

void PauseGameManager::ResetAll() {
    m_count = 0;
    TimeScaleOwner::Instance().Reset();
}

}  // namespace hl
