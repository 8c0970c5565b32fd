/*
 * Runs the frame: each step sets the time state, then calls the scene's passes and the hooks of
 * each phase in a fixed order. Hooks sit in one sorted list per phase. While hooks run the lists
 * keep their size: additions wait in a side list and removals only mark, and both are settled when
 * the outermost walk ends.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/Time.h"

namespace hl {

Engine::Engine() {
    Time::state();  // the time state must outlive the engine across resets
    scene_ = std::make_unique<Scene>();
}

Engine::~Engine() = default;

Engine& Engine::Instance() { return ProcessSingleton<Engine>::Instance(); }
bool Engine::Exists() { return ProcessSingleton<Engine>::Exists(); }

double Engine::frameTime() const { return Time::state().frameTime; }

std::function<double()> Engine::SteadyClockSource() {
    const auto start = std::chrono::steady_clock::now();
    // The start is captured by value, so each source counts from its own creation.
    return [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
}

Engine::HookId Engine::AddHook(Phase phase, std::function<void()> fn, int order) {
    Hook h{nextHookId_++, order, std::move(fn), true};
    const HookId id = h.id;
    if (runningHooks_ > 0)
        addedWhileRunning_.emplace_back(phase, std::move(h));  // joins after the walk in progress
    else
        insertHook(std::move(h), phase);
    return id;
}

void Engine::insertHook(Hook h, Phase phase) {
    auto& list = hooks_[static_cast<int>(phase)];
    // upper_bound puts a hook after those of equal order, which keeps registration order: a new 0
    // in {0, 0, 5} lands third.
    auto at = std::upper_bound(list.begin(), list.end(), h.order,
                               [](int order, const Hook& x) { return order < x.order; });
    list.insert(at, std::move(h));
}

void Engine::RemoveHook(HookId id) {
    for (auto& list : hooks_)
        for (auto& h : list)
            if (h.id == id) {
                // Only marked here, because erasing during a walk would shift the indices and
                // could destroy the function being run. A marked hook not yet reached is skipped.
                h.alive = false;
                hooksDirty_ = true;
            }
    // Waiting hooks are not being walked, so they can go at once.
    std::erase_if(addedWhileRunning_, [id](const auto& p) { return p.second.id == id; });
    if (runningHooks_ == 0 && hooksDirty_) {
        for (auto& list : hooks_) std::erase_if(list, [](const Hook& h) { return !h.alive; });
        hooksDirty_ = false;
    }
}

void Engine::runHooks(Phase phase) {
    auto& list = hooks_[static_cast<int>(phase)];
    // A counter, not a flag, so a nested walk does not tidy the lists under the outer one.
    ++runningHooks_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].alive) list[i].fn();
    --runningHooks_;
    if (runningHooks_ == 0) {
        if (hooksDirty_) {
            for (auto& l : hooks_) std::erase_if(l, [](const Hook& h) { return !h.alive; });
            hooksDirty_ = false;
        }
        auto added = std::move(addedWhileRunning_);
        addedWhileRunning_.clear();
        for (auto& [p, h] : added) insertHook(std::move(h), p);
    }
}

void Engine::Step(float unscaledSeconds) {
    if (inFrame_) {
        LogSystem::Logger::Error("Engine::Step called inside a frame; ignored");
        return;
    }
    inFrame_ = true;
    TimeState& t = Time::state();
    // NaN fails both tests and becomes 0, so it cannot spread into the running sums.
    const float udt = std::isfinite(unscaledSeconds) && unscaledSeconds > 0.0f ? unscaledSeconds : 0.0f;
    ++t.frameCount;
    t.unscaledDeltaTime = udt;
    t.unscaledTime += udt;
    realAccum_ += udt;
    t.realtimeSinceStartup = realTime_ ? realTime_() : realAccum_;
    // The cap applies before the scale: with a cap of 0.1 and a scale of 0.5, a frame of 0.3 s
    // gives 0.05 s of game time.
    const float gdt = std::min(udt, t.maximumDeltaTime) * t.timeScale;
    t.frameDeltaTime = gdt;
    t.frameTime += gdt;
    t.deltaTime = gdt;
    t.time = t.frameTime;

    scene_->compactTicks();
    runHooks(Phase::Input);

    // The remainder may dip a hair below zero so rounding never loses or gains a step.
    fixedAccum_ += gdt;
    const double fixed = t.fixedDeltaTime;
    // Time left over carries into later frames. With frames of 1/60 s and steps of 0.02 s the
    // first frame runs no step, the second runs one and keeps about 0.0133 s. The step length is
    // read once per frame and must be positive, or the loop would not end.
    while (fixedAccum_ >= fixed - 1e-7) {
        fixedAccum_ -= fixed;
        t.fixedTime += fixed;
        t.inFixedTimeStep = true;
        // During a fixed step deltaTime and time show the fixed values; both are set back
        // afterwards, so Update sees frame time.
        t.deltaTime = static_cast<float>(fixed);
        t.time = t.fixedTime;
        scene_->flushStarts();
        scene_->runFixedUpdate();
        runHooks(Phase::FixedUpdate);
        t.inFixedTimeStep = false;
        t.deltaTime = t.frameDeltaTime;
        t.time = t.frameTime;
    }

    // Repeated after the fixed steps, since a frame may run none and a step may have added
    // components.
    scene_->flushStarts();
    scene_->runUpdate();
    runHooks(Phase::Update);
    runHooks(Phase::Timers);
    runHooks(Phase::Animators);
    runHooks(Phase::Tweens);
    scene_->runLateUpdate();
    runHooks(Phase::LateUpdate);
    // Destroys wait until the update passes are over, so objects destroyed during the frame last
    // through LateUpdate but are gone before rendering.
    scene_->runDestroys();
    runHooks(Phase::Destroy);
    runHooks(Phase::Render);
    inFrame_ = false;
}

void Engine::SetApplicationPaused(bool paused) {
    if (appPaused_ == paused) return;
    // Set before the broadcast, so a callback that asks for the paused state gets the new one.
    appPaused_ = paused;
    scene_->broadcastApplicationPause(paused);
}

}  // namespace hl
