/*
 * Runs the state machines of all enabled animators. One process-wide list is walked in the
 * engine's animator phase, and each animator then steps its layers in order: transition, advance,
 * events, end of fade. The controller graph is shared and read-only; what changes per animator
 * lives in layers_ and params_, which Rebind builds in the graph's own order, so an index found in
 * the graph also indexes them. Event handlers run in the middle of a step and may change nearly
 * anything, so the code after them checks before it goes on. A layer's generation counter tells
 * such code that its state was changed.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/Ref.h"
#include "platform/Time.h"
#include "platform/scene/FieldReader.h"

namespace hl {

namespace {

// Steps every enabled animator in the engine's animator phase, in the order they were enabled.
class AnimatorSystem {
public:
    AnimatorSystem() {
        hook_ = Engine::Instance().AddHook(Engine::Phase::Animators, [this] { Tick(); });
    }
    ~AnimatorSystem() {
        // At process teardown the engine may be gone first, and then there is no hook list left to
        // remove from.
        if (Engine::Exists()) Engine::Instance().RemoveHook(hook_);
    }
    // The hook captures this object's address and is removed by id, so a copy would remove a hook
    // it does not own.
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    static AnimatorSystem& Instance() { return ProcessSingleton<AnimatorSystem>::Instance(); }

    void Add(Animator* a) {
        const Ref<Animator> r(a);
        // A second Add of the same animator is ignored, since a double entry would step it twice a
        // frame.
        if (std::find(animators_.begin(), animators_.end(), r) == animators_.end()) animators_.push_back(r);
    }
    void Remove(Animator* a) { std::erase(animators_, Ref<Animator>(a)); }

    void Tick() {
        const float scaled = Time::deltaTime();
        // Real time is capped at the maximum delta, so after a long stall an unscaled animator
        // does not leap ahead by the whole pause.
        const float unscaled = std::min(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
        // Handlers may enable or disable animators: walk a copy.
        const std::vector<Ref<Animator>> snapshot = animators_;
        // An animator enabled during the walk is not in the copy and gets its first step in the
        // next walk. One that was destroyed or disabled by an earlier handler is still in the
        // copy, hence the check before each step.
        for (const Ref<Animator>& r : snapshot) {
            Animator* a = r.get();
            if (a && a->isActiveAndEnabled()) a->Tick(a->unscaledTime() ? unscaled : scaled);
        }
        // Sweeps references whose animator died while still listed, so the list does not fill up
        // with dead entries.
        std::erase_if(animators_, [](const Ref<Animator>& r) { return !r.alive(); });
    }

private:
    std::vector<Ref<Animator>> animators_;
    Engine::HookId hook_ = 0;
};

// A frame this many loop passes long fires only the events of its last passes.
constexpr double kMaxPassesPerFrame = 256;

// The article is part of the text because it completes the warning "parameter 'x' is a bool".
const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "a float";
        case AnimatorParameterType::Int: return "an int";
        case AnimatorParameterType::Bool: return "a bool";
        case AnimatorParameterType::Trigger: return "a trigger";
    }
    return "?";
}

void Warn(const char* op, const std::string& what) {
    LogSystem::Logger::Warning(std::string("Animator.") + op + ": " + what);
}

}  // namespace

// A controller that fails to load throws after the fields above it were read, so those keep their
// new values while the old graph stays in place.
void Animator::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    r.Read("speed", speed_);
    r.Read("keepStateOnDisable", keepStateOnDisable_);
    r.Read("unscaledTime", unscaledTime_);
    std::string name;
    if (r.Read("controller", name)) {
        std::string error;
        auto c = AnimatorController::Get(name, &error);
        if (!c) throw FieldError("field \"controller\": " + error);
        SetController(std::move(c));
    }
}

void Animator::OnEnable() { AnimatorSystem::Instance().Add(this); }

void Animator::OnDisable() {
    // Asking first keeps a disable during teardown from bringing the system back into being.
    if (ProcessSingleton<AnimatorSystem>::Exists()) AnimatorSystem::Instance().Remove(this);
    if (!keepStateOnDisable_) Rebind();
}

bool Animator::SetController(std::string_view name) {
    auto c = AnimatorController::Get(name);
    // A failed load leaves the running controller and its states untouched.
    if (!c) return false;
    SetController(std::move(c));
    return true;
}

// The rebind is needed because state and parameter indices belong to the old graph. Setting the
// same controller again therefore also restarts it.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

// Drops running fades, pending triggers and weights set at run time along with the states. Without
// a controller both arrays stay empty, so layerCount() is 0 and every layer range check fails.
void Animator::Rebind() {
    layers_.clear();
    params_.clear();
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters())
        params_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const AnimatorLayerDef& l : controller_->layers()) {
        LayerRuntime rt;
        rt.current.state = l.defaultState;
        rt.weight = l.weight;
        layers_.push_back(rt);
    }
}

// ---------------------------------------------------------------- parameters

int Animator::parameterIndex(std::string_view name, AnimatorParameterType type, const char* op) const {
    // Yields the index into params_, or -1 after a warning. The type must match exactly: asking
    // for an int by way of GetFloat fails rather than converts.
    if (!controller_) {
        Warn(op, "no controller");
        return -1;
    }
    const int i = controller_->FindParameter(name);
    if (i < 0) {
        Warn(op, "parameter '" + std::string(name) + "' does not exist");
        return -1;
    }
    const AnimatorParameterType actual = controller_->parameters()[i].type;
    if (actual != type) {
        Warn(op, "parameter '" + std::string(name) + "' is " + TypeName(actual));
        return -1;
    }
    return i;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = parameterIndex(name, AnimatorParameterType::Float, "SetFloat"); i >= 0) params_[i].f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = parameterIndex(name, AnimatorParameterType::Int, "SetInteger"); i >= 0) params_[i].i = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = parameterIndex(name, AnimatorParameterType::Bool, "SetBool"); i >= 0) params_[i].b = value;
}
void Animator::SetTrigger(std::string_view name) {
    // A trigger shares the bool slot, so setting it twice before a transition takes it counts
    // once.
    if (int i = parameterIndex(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) params_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = parameterIndex(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) params_[i].b = false;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = parameterIndex(name, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? params_[i].f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = parameterIndex(name, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? params_[i].i : 0;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = parameterIndex(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && params_[i].b;
}
// Asks without a warning and without regard to type, so it suits parameters that a graph may lack.
bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// ---------------------------------------------------------------- layers and states

int Animator::GetLayerIndex(std::string_view layerName) const {
    return controller_ ? controller_->FindLayer(layerName) : -1;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        Warn("SetLayerWeight", "no layer " + std::to_string(layer));
        return;
    }
    // 1.5 is stored as 1 and NaN as 0. Stepping does not read the weight: a layer at 0 still
    // changes state and fires events.
    layers_[layer].weight = std::isfinite(weight) ? Mathf::Clamp01(weight) : 0.0f;
}

// Turns a state name into a layer and state index. On false the outputs may hold leftovers of the
// search and must not be used.
bool Animator::resolve(std::string_view state, int layer, int& outLayer, int& outState, const char* op) const {
    if (!controller_) {
        Warn(op, "no controller");
        return false;
    }
    const auto& defs = controller_->layers();
    // The name is tried as given first, then with the layer's prefix cut off. For "Base Layer.Run"
    // the prefix is 10 long, character 10 is the dot, and the rest from 11 is "Run". The size test
    // demands at least one character after the dot.
    auto inLayer = [&](int l) {
        int s = controller_->FindState(l, state);
        const std::string& prefix = defs[l].name;
        if (s < 0 && state.size() > prefix.size() + 1 && state.starts_with(prefix) && state[prefix.size()] == '.')
            s = controller_->FindState(l, state.substr(prefix.size() + 1));
        return s;
    };
    if (layer >= 0) {
        if (layer >= layerCount()) {
            Warn(op, "no layer " + std::to_string(layer));
            return false;
        }
        outLayer = layer;
        outState = inLayer(layer);
    } else {
        outState = -1;
        // A "<layer>.<state>" path names its layer; a short name is looked for layer by layer.
        for (int l = 0; l < layerCount() && outState < 0; ++l) {
            const std::string& prefix = defs[l].name;
            if (state.size() > prefix.size() + 1 && state.starts_with(prefix) && state[prefix.size()] == '.') {
                outLayer = l;
                outState = controller_->FindState(l, state.substr(prefix.size() + 1));
            }
        }
        // Runs only when no layer prefix led to a state, so a path match in a later layer beats a
        // plain match in an earlier one.
        for (int l = 0; l < layerCount() && outState < 0; ++l) {
            outLayer = l;
            outState = controller_->FindState(l, state);
        }
    }
    if (outState < 0) Warn(op, "state '" + std::string(state) + "' not found");
    return outState >= 0;
}

// Matches names as resolve does for a given layer, but silently. A layer of -1 is answered with
// false, not searched.
bool Animator::HasState(int layer, std::string_view state) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return false;
    const std::string& prefix = controller_->layers()[layer].name;
    if (controller_->FindState(layer, state) >= 0) return true;
    return state.size() > prefix.size() + 1 && state.starts_with(prefix) && state[prefix.size()] == '.' &&
           controller_->FindState(layer, state.substr(prefix.size() + 1)) >= 0;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int l = 0, s = 0;
    if (!resolve(state, layer, l, s, "Play")) return;
    LayerRuntime& rt = layers_[l];
    double start = 0;
    // kKeepTime is minus infinity, so it has to be told apart before the finite test, which would
    // turn it into 0. Other non-finite or negative times start at 0.
    if (normalizedTime != kKeepTime)
        start = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0;
    else if (s == rt.current.state)
        start = rt.current.time;
    else if (rt.fading && s == rt.next.state)
        start = rt.next.time;
    // With prevTime equal to the start, events before it do not fire, while one exactly at it
    // fires on the next forward step.
    rt.current = {s, start, start};
    rt.fading = false;
    // Tells a fireEvents call in progress on this layer that the state it is reporting has been
    // replaced.
    ++rt.generation;
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
    int l = 0, s = 0;
    if (!resolve(state, layer, l, s, "CrossFade")) return;
    LayerRuntime& rt = layers_[l];
    // Holds even when a time is given: the fade under way keeps its own.
    if (rt.fading && rt.next.state == s) return;
    if (!rt.fading && rt.current.state == s && normalizedTime == kKeepTime) return;
    // Written as a negated comparison so that NaN also lands here, along with zero, negative and
    // infinite durations.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        // Passing 0 instead of kKeepTime makes a fadeless return to the state being left start
        // over, where Play would let it go on from its old time.
        Play(state, l, normalizedTime == kKeepTime ? 0.0f : normalizedTime);
        return;
    }
    const double start =
        normalizedTime != kKeepTime && std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0;
    // Interrupting a fade from Idle to Run with Jump makes Run the state being left; Idle is
    // dropped at once.
    if (rt.fading) rt.current = rt.next;
    rt.next = {s, start, start};
    rt.fading = true;
    rt.fadeDuration = seconds;
    rt.fadeElapsed = 0;
    ++rt.generation;
}

AnimatorStateInfo Animator::info(int layer, const Playback& p) const {
    AnimatorStateInfo out;
    if (!controller_ || p.state < 0) return out;
    const AnimatorStateDef& def = controller_->layers()[layer].states[p.state];
    out.name = def.name;
    out.fullPath = def.fullPath;
    out.normalizedTime = static_cast<float>(p.time);
    out.length = def.length;
    // Leaves out the animator's own speed, which Tick applies to the step for all layers.
    out.speed = stateSpeed(layer, p.state);
    out.loop = def.loop;
    return out;
}

AnimatorStateInfo Animator::GetCurrentState(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return info(layer, layers_[layer].current);
}

AnimatorStateInfo Animator::GetNextState(int layer) const {
    if (layer < 0 || layer >= layerCount() || !layers_[layer].fading) return {};
    return info(layer, layers_[layer].next);
}

bool Animator::IsInTransition(int layer) const { return layer >= 0 && layer < layerCount() && layers_[layer].fading; }

float Animator::GetTransitionProgress(int layer) const {
    if (!IsInTransition(layer)) return 0;
    const LayerRuntime& rt = layers_[layer];
    // Fades start only with a positive duration; the test guards the division. 0.1 of 0.4 seconds
    // gives 0.25.
    return rt.fadeDuration > 0 ? std::clamp(rt.fadeElapsed / rt.fadeDuration, 0.0f, 1.0f) : 1.0f;
}

// ---------------------------------------------------------------- stepping

float Animator::stateSpeed(int layer, int state) const {
    const AnimatorStateDef& def = controller_->layers()[layer].states[state];
    // A negative parameter index means the state has none. Speed 1.5 with a parameter value of 2
    // plays at 3.
    return def.speedParameter >= 0 ? def.speed * params_[def.speedParameter].f : def.speed;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    // All conditions must hold, so an empty list passes. Bools and triggers are read from b; the
    // other modes compare an int as a float with the threshold.
    for (const AnimatorCondition& c : t.conditions) {
        const ParamValue& v = params_[c.parameter];
        const bool isFloat = controller_->parameters()[c.parameter].type == AnimatorParameterType::Float;
        const float n = isFloat ? v.f : static_cast<float>(v.i);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v.b; break;
            case AnimatorConditionMode::IfNot: ok = !v.b; break;
            case AnimatorConditionMode::Greater: ok = n > c.threshold; break;
            case AnimatorConditionMode::Less: ok = n < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = n == c.threshold; break;
            case AnimatorConditionMode::NotEquals: ok = n != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes at most one transition, the first in list order that qualifies. It runs before the step's
// advance, so exit times are judged by the times the previous step left behind.
void Animator::tryTransitions(int layer) {
    LayerRuntime& rt = layers_[layer];
    const AnimatorLayerDef& def = controller_->layers()[layer];
    for (const AnimatorTransition& t : def.transitions) {
        if (t.from == AnimatorTransition::kAny) {
            // Without this an "Any" transition whose condition stays true would restart its own
            // target over and over.
            if (t.to == rt.current.state && !t.canTransitionToSelf) continue;
        } else if (t.from != rt.current.state) {
            continue;
        }
        if (t.hasExitTime) {
            const bool loop = def.states[rt.current.state].loop;
            const double now = rt.current.time, before = rt.current.prevTime;
            bool reached;
            // With exit time 0.75 and a step from 0.5 to 1.1, the fraction 0.1 is too small, but
            // floor(0.35) = 0 exceeds floor(-0.25) = -1, so the exit time was passed and counts.
            if (loop && t.exitTime < 1) {
                // Each pass, from the exit time to its end; also when a long frame wrapped past it.
                reached = now - std::floor(now) >= t.exitTime ||
                          std::floor(now - t.exitTime) > std::floor(before - t.exitTime);
            } else {
                // Compared with the total time: exit time 2 on a looping state means after two
                // full passes. Times of non-looping states run on past 1 too.
                reached = now >= t.exitTime;
            }
            if (!reached) continue;
        }
        // Checking does not consume triggers, so one set early waits until the exit time is
        // reached.
        if (!conditionsHold(t)) continue;
        startTransition(layer, t);
        return;
    }
}

void Animator::startTransition(int layer, const AnimatorTransition& t) {
    // Every trigger the taken transition tests is cleared, whatever the condition mode; otherwise
    // it could set off another transition later.
    for (const AnimatorCondition& c : t.conditions)
        if (controller_->parameters()[c.parameter].type == AnimatorParameterType::Trigger)
            params_[c.parameter].b = false;
    LayerRuntime& rt = layers_[layer];
    // Both times start at the offset, so with offset 0.3 an event at 0.2 is not fired on entry.
    const Playback dest{t.to, t.offset, t.offset};
    if (t.duration > 0) {
        rt.next = dest;
        rt.fading = true;
        rt.fadeDuration = t.duration;
        rt.fadeElapsed = 0;
    } else {
        rt.current = dest;
        rt.fading = false;
    }
    ++rt.generation;
}

void Animator::advance(int layer, Playback& p, float seconds) const {
    const AnimatorStateDef& def = controller_->layers()[layer].states[p.state];
    p.prevTime = p.time;
    // Converts seconds to passes: 0.5 seconds at speed 1.5 in a state 2 seconds long adds 0.375.
    // The time is kept from dropping below 0 but has no upper limit.
    p.time = std::max(0.0, p.time + static_cast<double>(seconds) * stateSpeed(layer, p.state) / def.length);
}

// Takes the playback by value, since a handler may rebuild layers_ while its times are still in
// use.
Animator::EventsResult Animator::fireEvents(int layer, Playback p) {
    // Held: a handler may swap the controller, which would free the state's event list.
    const std::shared_ptr<const AnimatorController> graph = controller_;
    const AnimatorStateDef& def = graph->layers()[layer].states[p.state];
    const double a = p.prevTime, b = p.time;
    // A state that stood still has passed nothing, so a paused step does not repeat events.
    if (def.events.empty() || !(b > a)) return EventsResult::Done;
    const Ref<Animator> self(this);
    const std::uint32_t generation = layers_[layer].generation;
    auto send = [&](const AnimationEventDef& e) {
        gameObject().ForEachComponent([&](Component& c) {
            // Checked again for each component, because the handler before it may have destroyed
            // the animator or disabled this component.
            if (self.alive() && c.isActiveAndEnabled()) c.OnAnimationEvent(e.function, e.arg);
        });
        // The order matters: no member may be read once the animator is gone, and layers_ may be
        // indexed only while the graph is the same, as another one can have fewer layers.
        if (!self.alive() || !isActiveAndEnabled() || controller_ != graph) return EventsResult::Stop;
        if (layers_[layer].generation != generation) return EventsResult::LayerChanged;
        return EventsResult::Done;
    };
    if (def.loop) {
        const double last = std::floor(b);
        // Goes through whole passes. From 0.9 to 2.1 an event at 0.25 is tried at 0.25, 1.25 and
        // 2.25, and only 1.25 lies in the range. After a huge jump just the last 256 passes are
        // looked at.
        for (double k = std::max(std::floor(a), last - (kMaxPassesPerFrame - 1)); k <= last; ++k)
            for (const AnimationEventDef& e : def.events) {
                const double at = k + e.time;
                // The range includes its start but not its end: an event exactly at b is left to
                // the next step, which starts there, so it is not sent twice.
                if (at < a || at >= b) continue;
                if (EventsResult r = send(e); r != EventsResult::Done) return r;
            }
    } else {
        for (const AnimationEventDef& e : def.events) {
            // An event at the very end fires in the frame the clip reaches it.
            const bool due = e.time >= 1.0f ? (a < 1.0 && b >= 1.0) : (e.time >= a && e.time < b);
            if (!due) continue;
            if (EventsResult r = send(e); r != EventsResult::Done) return r;
        }
    }
    return EventsResult::Done;
}

void Animator::Tick(float seconds) {
    if (!controller_ || !std::isfinite(seconds)) return;
    // Playing backwards is not supported: a negative speed holds the states still.
    const float dt = std::max(0.0f, seconds * speed_);
    const AnimatorController* graph = controller_.get();
    for (int l = 0; l < layerCount(); ++l) {
        if (!layers_[l].fading) tryTransitions(l);
        LayerRuntime& rt = layers_[l];
        advance(l, rt.current, dt);
        if (rt.fading) advance(l, rt.next, dt);
        const bool fading = rt.fading;
        // Copies, because handlers run by the first fireEvents call may alter or replace the entry
        // that rt refers to.
        const Playback current = rt.current, next = rt.next;

        EventsResult r = fireEvents(l, current);
        if (r == EventsResult::Stop) return;
        // The layer now plays something a handler chose, so the old fade's events and timer no
        // longer apply; the other layers still get their step.
        if (r == EventsResult::LayerChanged) continue;
        if (fading) {
            r = fireEvents(l, next);
            if (r == EventsResult::Stop) return;
            if (r == EventsResult::LayerChanged) continue;
        }
        if (controller_.get() != graph) return;

        // Looked up afresh, since rt may refer to storage that a handler has caused to be rebuilt.
        LayerRuntime& after = layers_[l];
        if (after.fading) {
            // Fades run on the animator's speed but not the state's: at speed 2 a fade of 0.4
            // seconds is over after 0.2 seconds of frame time.
            after.fadeElapsed += dt;
            if (after.fadeElapsed >= after.fadeDuration) {
                // The new state keeps the time it gained during the fade, so it plays on without a
                // jump.
                after.current = after.next;
                after.fading = false;
                ++after.generation;
            }
        }
    }
}

void RegisterAnimationComponents() { ComponentRegistry::Register<Animator>("Animator"); }

}  // namespace hl
