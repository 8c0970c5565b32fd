#pragma once
// Frame and game time as the engine loop last set them. Game time is the unscaled frame time
// times timeScale, so everything timed by it stops at time scale 0.
// Inside a fixed step, deltaTime() is fixedDeltaTime() and time() is the fixed-step time.

namespace hl {

struct TimeState {
    float deltaTime = 0;            // scaled, of this frame (or the fixed step)
    float unscaledDeltaTime = 0;
    double time = 0;                // game time at the start of this frame
    double fixedTime = 0;           // game time of the last fixed step
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    int frameCount = 0;
    double fixedDeltaTime = 0.02;   // double so fixed time stays on whole steps of 0.02
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame is cut to this for game time
    bool inFixedTimeStep = false;
    float frameDeltaTime = 0;       // deltaTime outside fixed steps
    double frameTime = 0;           // time outside fixed steps
};

class Time {
public:
    static float deltaTime() { return state().deltaTime; }
    static float unscaledDeltaTime() { return state().unscaledDeltaTime; }
    static double time() { return state().time; }
    static double fixedTime() { return state().fixedTime; }
    static double unscaledTime() { return state().unscaledTime; }
    static double realtimeSinceStartup() { return state().realtimeSinceStartup; }
    static float timeScale() { return state().timeScale; }
    // Negative or non-finite scales are taken as 0.
    static void SetTimeScale(float scale);
    static int frameCount() { return state().frameCount; }
    static float fixedDeltaTime() { return static_cast<float>(state().fixedDeltaTime); }
    // Ignored unless positive and finite.
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime() { return state().maximumDeltaTime; }
    static bool inFixedTimeStep() { return state().inFixedTimeStep; }

    // The engine writes here; process-wide, dropped by resetProcessState().
    static TimeState& state();
};

}  // namespace hl
