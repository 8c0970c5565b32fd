/*
 * Keeps timers in a map ordered by due time and then id, and fires the due ones from a hook in the
 * engine's timer phase. Scheduling takes one path that clamps its input and makes sure the host
 * object exists; while a tick runs, new timers wait in a side list that is merged at its end.
 * Cancelling therefore looks in three places: the queue, the side list and the timer being fired,
 * which has already left the queue.
 */
#include "platform/TimerUtil.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"

namespace hl {

// Marks the host object; when it is destroyed, its timers go with it.
class TimerHost final : public Component {
public:
    void OnDestroy() override {
        // Without the existence test, a host that outlives the singleton would create it again
        // just to clear it.
        if (ProcessSingleton<TimerUtil>::Exists()) TimerUtil::Instance().onHostDestroyed(&gameObject());
    }
};

namespace {
constexpr const char* kAborted = "Error: (TimerUtil) Aborted event because function is null.";
}

TimerUtil::TimerUtil() {
    hook_ = Engine::Instance().AddHook(Engine::Phase::Timers, [this] { Tick(); });
    ensureHost();
}

TimerUtil::~TimerUtil() {
    if (Engine::Exists()) Engine::Instance().RemoveHook(hook_);
}

TimerUtil& TimerUtil::Instance() { return ProcessSingleton<TimerUtil>::Instance(); }

GameObject* TimerUtil::host() const { return host_.get(); }

void TimerUtil::ensureHost() {
    if (host_.alive()) return;
    GameObject* go = GameObject::Create("Timers");
    DontDestroyOnLoad(go);
    go->AddComponent<TimerHost>();
    host_ = go;
}

void TimerUtil::onHostDestroyed(GameObject* host) {
    if (host_.get() != host) return;  // an earlier host, already replaced
    clearTimers();
    host_.reset();
}

TimerUtil::TimerId TimerUtil::schedule(float delay, TimerCall call, int times, float interval) {
    // Id 0 means no timer was made. Real ids start at 1, and Cancel ignores 0.
    if (times == 0 || times < -1) return 0;
    ensureHost();
    const double now = Engine::Instance().frameTime();
    const double d = std::isfinite(delay) && delay > 0.0f ? delay : 0.0;
    const double iv = std::isfinite(interval) && interval > 0.0f ? interval : 0.0;
    const TimerId id = nextId_++;
    Key key{now + d, id};
    Timer t{id, std::move(call), iv, times};
    // A zero-delay timer put straight into the queue would be due in the running loop, and one
    // that reschedules itself would keep that loop from ending.
    if (ticking_)
        addedDuringTick_.emplace_back(key, std::move(t));  // at the earliest in the next tick
    else
        queue_.emplace(key, std::move(t));
    return id;
}

TimerUtil::TimerId TimerUtil::In(float delay, TimerCall call) { return Instance().schedule(delay, std::move(call), 1, 0); }

TimerUtil::TimerId TimerUtil::In(float delay, TimerCall call, int times, float interval) {
    // Has to reject -1 here, because schedule reads it as endless.
    if (times < 1) return 0;
    return Instance().schedule(delay, std::move(call), times, interval);
}

TimerUtil::TimerId TimerUtil::InSchedule(float delay, TimerCall call, float interval) {
    return Instance().schedule(delay, std::move(call), -1, interval);
}

void TimerUtil::CancelAll(std::string_view method) {
    if (!ProcessSingleton<TimerUtil>::Exists()) return;
    TimerUtil& u = Instance();
    std::erase_if(u.queue_, [method](const auto& kv) { return kv.second.call.method == method; });
    std::erase_if(u.addedDuringTick_, [method](const auto& kv) { return kv.second.call.method == method; });
    // The running callback finishes; the flag only stops Tick from queueing its next call.
    if (u.firingId_ != 0 && u.firingMethod_ == method) u.firingCancelled_ = true;
}

void TimerUtil::CancelAll() {
    if (ProcessSingleton<TimerUtil>::Exists()) Instance().clearTimers();
}

void TimerUtil::Cancel(TimerId id) {
    if (!ProcessSingleton<TimerUtil>::Exists() || id == 0) return;
    TimerUtil& u = Instance();
    std::erase_if(u.queue_, [id](const auto& kv) { return kv.first.second == id; });
    std::erase_if(u.addedDuringTick_, [id](const auto& kv) { return kv.first.second == id; });
    if (u.firingId_ == id) u.firingCancelled_ = true;
}

void TimerUtil::clearTimers() {
    queue_.clear();
    addedDuringTick_.clear();
    if (firingId_ != 0) firingCancelled_ = true;
}

void TimerUtil::DestroyAll() {
    if (!ProcessSingleton<TimerUtil>::Exists()) return;
    TimerUtil& u = Instance();
    u.clearTimers();
    if (GameObject* h = u.host_.get()) Destroy(h);
    // Forgetting the host now makes a later OnDestroy of it miss the match in onHostDestroyed, so
    // timers scheduled in the meantime survive.
    u.host_.reset();
}

std::size_t TimerUtil::pendingCount() const { return queue_.size() + addedDuringTick_.size(); }

void TimerUtil::Tick() {
    // A callback that calls Tick itself returns here.
    if (ticking_) return;
    ticking_ = true;
    const double now = Engine::Instance().frameTime();
    while (!queue_.empty()) {
        auto it = queue_.begin();
        if (it->first.first > now) break;
        const double due = it->first.first;
        Timer t = std::move(it->second);
        // Removed before the call, so the callback can cancel or clear timers without touching an
        // entry in use.
        queue_.erase(it);
        if (!t.call.fn || (t.call.hasTarget && !t.call.target.alive())) {
            LogSystem::Logger::Error(kAborted);
            continue;
        }
        // With times 3 this goes 2, 1, 0 and stops after the third call; -1 is left alone and so
        // never reaches 0.
        if (t.remaining > 0) --t.remaining;
        firingId_ = t.id;
        firingMethod_ = t.call.method;
        firingCancelled_ = false;
        t.call.fn();
        const bool cancelled = firingCancelled_;
        firingId_ = 0;
        if (t.remaining == 0 || cancelled) continue;
        // With an interval of 0.5, a first due time of 1.0 and now at 2.2, the calls for 1.0, 1.5
        // and 2.0 run in this tick and 2.5 stays queued.
        if (t.interval > 0.0) {
            // Keeps the cadence; a long frame catches up on the calls it owes.
            const Key next{due + t.interval, t.id};
            queue_.emplace(next, std::move(t));
        } else {
            addedDuringTick_.emplace_back(Key{now, t.id}, std::move(t));  // once per frame
        }
    }
    // Merged entries keep their ids, so Cancel still finds a repeating timer.
    for (auto& [key, t] : addedDuringTick_) queue_.emplace(key, std::move(t));
    addedDuringTick_.clear();
    ticking_ = false;
}

}  // namespace hl
