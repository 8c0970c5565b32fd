#pragma once
// The single-threaded frame loop. Each Step runs, in order:
//   Input hooks
//   fixed steps: 0.02 s of scaled game time each, from an accumulator; per step the components'
//     FixedUpdate, then the FixedUpdate hooks (physics, trigger and contact callbacks)
//   Update of every active component, then Update hooks
//   Timers, Animators, Tweens hooks
//   LateUpdate of every active component, then LateUpdate hooks
//   deferred destroys, then Destroy hooks
//   Render hooks
// Subsystems plug in with AddHook; within a phase hooks run by order, then by registration.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Scene.h"

namespace hl {

class Engine {
public:
    enum class Phase { Input, FixedUpdate, Update, Timers, Animators, Tweens, LateUpdate, Destroy, Render, Count };
    using HookId = std::uint64_t;

    // The frame every headless run uses.
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Process-wide; dropping it (resetProcessState) frees every object without calling hooks.
    static Engine& Instance();
    static bool Exists();

    // Advances one frame by `unscaledSeconds` of real frame time (negative or non-finite is 0).
    // A frame longer than Time::maximumDeltaTime() advances game time by that much only.
    // Ignored when called from inside a frame.
    void Step(float unscaledSeconds);
    bool inFrame() const { return inFrame_; }

    HookId AddHook(Phase phase, std::function<void()> fn, int order = 0);
    // Unknown ids are ignored; removing a hook while its phase runs is fine.
    void RemoveHook(HookId id);

    // Where realtimeSinceStartup comes from (seconds). Unset, it is the sum of the step times.
    void SetRealTimeSource(std::function<double()> source) { realTime_ = std::move(source); }
    // Seconds of a monotonic clock since this call; for the desktop loop only.
    static std::function<double()> SteadyClockSource();

    // The frame rate the desktop loop paces itself to; values below 1 mean 60.
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps >= 1 ? fps : 60; }
    int targetFrameRate() const { return targetFrameRate_; }

    // Tells every active component the application went to the background or came back.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return appPaused_; }

    Scene& scene() { return *scene_; }
    // Game time at frame level (not the fixed-step time): what timers and delayed destroys use.
    double frameTime() const;

private:
    struct Hook {
        HookId id;
        int order;
        std::function<void()> fn;
        bool alive;
    };
    void runHooks(Phase phase);
    void insertHook(Hook h, Phase phase);

    std::unique_ptr<Scene> scene_;
    std::vector<Hook> hooks_[static_cast<int>(Phase::Count)];
    std::vector<std::pair<Phase, Hook>> addedWhileRunning_;
    int runningHooks_ = 0;
    bool hooksDirty_ = false;
    HookId nextHookId_ = 1;
    std::function<double()> realTime_;
    double realAccum_ = 0;
    double fixedAccum_ = 0;
    int targetFrameRate_ = 60;
    bool inFrame_ = false;
    bool appPaused_ = false;
};

}  // namespace hl
