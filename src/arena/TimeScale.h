#pragma once
// The one writer of the engine's time scale. Pausing forces 0; otherwise the slow-motion factor
// of a running close-up applies (1 without one). Close-ups and the pause counter each set their
// part, so a pause during a close-up comes back to the close-up's speed, and a close-up ending
// while paused leaves the game paused.
namespace hl {

class TimeScaleOwner {
public:
    static TimeScaleOwner& Instance();

    void SetPaused(bool paused);
    bool paused() const { return m_paused; }
    // A factor above 0 (values at or below 0, or not finite, are ignored).
    void SetSlowMotion(float factor);
    void ClearSlowMotion() { SetSlowMotion(1.0f); }
    float slowMotion() const { return m_slow; }
    // What the engine runs at.
    float Effective() const { return m_paused ? 0.0f : m_slow; }
    // Not paused, no slow motion: time scale 1.
    void Reset();

private:
    void apply() const;

    bool m_paused = false;
    float m_slow = 1.0f;
};

// The pause counter: boards and the pause panel pause and resume in pairs.
class PauseGameManager {
public:
    static PauseGameManager& Instance();

    // +1; paused while the counter is 1 or more.
    void PauseGame();
    // -1, never below 0; unpaused at 0.
    void ResumeGame();
    // Leaving a battle or entering a new one: whatever was opened, no pause is carried along
    // and the time scale is 1.
    void ResetAll();

    int count() const { return m_count; }
    bool IsPaused() const { return m_count > 0; }

private:
    int m_count = 0;
};

}  // namespace hl
