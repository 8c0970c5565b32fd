#pragma once
// Delayed and repeated calls in game time (they wait while the time scale is 0), run in the
// frame's timer phase. Process-wide; its host object "Timers" is created on first use and
// survives scene changes. A timer may name a target: when the target is gone (destroyed or
// recycled) at fire time, the call is dropped and an error is logged.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Ref.h"

namespace hl {

class GameObject;

// What a timer calls: the code, the method name CancelAll(name) matches, and an optional target
// whose death cancels the call.
struct TimerCall {
    std::function<void()> fn;
    std::string method;
    Ref<Object> target;
    bool hasTarget = false;

    TimerCall() = default;
    template <class F>
        requires std::is_invocable_v<F&>
    TimerCall(F&& f) : fn(std::forward<F>(f)) {}
    TimerCall(std::string methodName, std::function<void()> f) : fn(std::move(f)), method(std::move(methodName)) {}
    TimerCall(Object* targetObj, std::string methodName, std::function<void()> f)
        : fn(std::move(f)), method(std::move(methodName)), target(targetObj), hasTarget(true) {}
};

// A named member call on a component or object, with its arguments bound now:
//   TimerUtil::In(0.1f, Method(this, "Disappear", &EnemyModel::Disappear));
//   TimerUtil::In(2.0f, Method(this, "SetDamage", &Boss::SetDamage, 30));
template <class T, class... P, class... A>
TimerCall Method(T* obj, std::string name, void (T::*fn)(P...), A&&... args) {
    return TimerCall(obj, std::move(name),
                     [obj, fn, ... bound = std::forward<A>(args)]() mutable { (obj->*fn)(bound...); });
}
template <class T, class... P, class... A>
TimerCall Method(T* obj, std::string name, void (T::*fn)(P...) const, A&&... args) {
    return TimerCall(obj, std::move(name),
                     [obj, fn, ... bound = std::forward<A>(args)]() mutable { (obj->*fn)(bound...); });
}

class TimerUtil {
public:
    using TimerId = std::uint64_t;

    TimerUtil();
    ~TimerUtil();
    TimerUtil(const TimerUtil&) = delete;
    TimerUtil& operator=(const TimerUtil&) = delete;

    static TimerUtil& Instance();

    // Once, after `delay` seconds of game time (at the earliest in the next timer phase).
    static TimerId In(float delay, TimerCall call);
    // Once, handing `arg` to the callback.
    template <class F, class A>
        requires std::is_invocable_v<F&, A&>
    static TimerId In(float delay, F&& fn, A&& arg) {
        return In(delay, TimerCall([f = std::forward<F>(fn), a = std::forward<A>(arg)]() mutable { f(a); }));
    }
    // `times` calls: the first after `delay`, the others `interval` apart. Below 1: nothing.
    static TimerId In(float delay, TimerCall call, int times, float interval);
    // Forever: the first call after `delay`, then every `interval`.
    static TimerId InSchedule(float delay, TimerCall call, float interval);

    // Cancels every pending timer whose method has this name.
    static void CancelAll(std::string_view method);
    static void CancelAll();
    static void Cancel(TimerId id);
    // Drops every timer and the host object; the next call starts over.
    static void DestroyAll();

    std::size_t pendingCount() const;
    GameObject* host() const;

    // Runs what is due; the engine calls this in its timer phase.
    void Tick();

private:
    friend class TimerHost;
    struct Timer {
        TimerId id;
        TimerCall call;
        double interval;
        int remaining;  // calls left; -1 forever
    };
    using Key = std::pair<double, TimerId>;  // due time, then creation order

    TimerId schedule(float delay, TimerCall call, int times, float interval);
    void ensureHost();
    void onHostDestroyed(GameObject* host);
    void clearTimers();
    bool cancelFiring(const Timer* t);

    std::map<Key, Timer> queue_;
    std::vector<std::pair<Key, Timer>> addedDuringTick_;
    Ref<GameObject> host_;
    std::uint64_t hook_ = 0;  // the engine's timer-phase hook
    TimerId nextId_ = 1;
    bool ticking_ = false;
    TimerId firingId_ = 0;
    bool firingCancelled_ = false;
    std::string firingMethod_;
};

}  // namespace hl
