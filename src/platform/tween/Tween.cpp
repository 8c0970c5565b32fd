/*
 * Advances timed values once per frame from an Engine hook and passes them to setters.
 * TweenManager owns the Cores in an id map; public handles carry an id and look it up on each
 * call, so a stale handle does nothing. Tick walks the top-level tweens, Update spends the delay
 * and starts them, and advance renders passes and runs callbacks. A sequence takes its tweens off
 * the top-level list and drives them by timeline position. Cleanup frees ended tweens once busy_
 * is back to zero.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/Ref.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace hl {

namespace {

// Never reused, also across process resets, so a stale handle cannot reach a newer tween.
TweenId g_nextId = 1;

// A frame spanning more loops than this drops the extra ones (a tiny endless loop).
constexpr int kMaxLoopsPerFrame = 1000;

// State shared by single tweens and sequences: settings first, then progress. A top-level Core is
// moved by TweenManager through loopPos and loop, while one inside a sequence is placed by
// RenderAt and leaves loopPos unused.
struct Core {
    TweenId id = 0;
    Ref<Object> target;
    // Tells a tween that never had a target from one whose target has died; only the second counts
    // as over.
    bool hasTarget = false;
    double delay = 0;
    double duration = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    std::function<float(float)> curve;
    bool unscaled = false;
    std::function<void()> onUpdate, onStepComplete, onComplete;

    double delayElapsed = 0;
    double loopPos = 0;  // seconds into the current loop
    // Seconds run over all passes, without the delay.
    double elapsed = 0;
    int loop = 0;
    // Set once the start values are taken. From then on the delay is fixed and a sequence accepts
    // no more items.
    bool initialised = false;
    bool playing = true;
    bool finished = false;
    bool killed = false;
    bool completeFired = false;  // inside a sequence: OnComplete ran for this pass
    bool rendering = false;
    // Complete was called while this tween was rendering; Update carries it out after the
    // callbacks return.
    bool completeRequested = false;
    // The sequence that holds this tween, or null at top level. Editable refuses timing changes
    // while it is set.
    Core* parent = nullptr;
    // Frame the tween was added in, or -1 outside a frame. Tick skips it during that frame, so its
    // first step comes with a later one.
    int createdFrame = -1;

    virtual ~Core() = default;
    // Takes the start values.
    virtual void Init() {}
    // Shows the point `t` seconds into one pass.
    virtual void Render(double t) = 0;
    // A new forward pass begins.
    virtual void ResetLoop() { completeFired = false; }
    virtual bool isSequence() const { return false; }

    bool targetGone() const { return hasTarget && !target.alive(); }
    bool over() const { return killed || finished || targetGone(); }
    // Length of all passes without the delay: 2 seconds with 3 loops gives 6, an endless tween
    // infinity.
    double total() const { return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops; }
    // Yoyo passes alternate: 0 runs forward, 1 backward, 2 forward again.
    bool backward(int loopIndex) const { return loopType == LoopType::Yoyo && loopIndex % 2 == 1; }
    float eased(double t) const {
        // A zero-length tween counts as fully progressed, so rendering it at 0 shows its end
        // value.
        const float x = duration > 0 ? static_cast<float>(t / duration) : 1.0f;
        return curve ? curve(Mathf::Clamp01(x)) : EaseValue(ease, x);
    }
    void startIfNeeded() {
        if (initialised) return;
        // Set before Init, so a getter that leads back here does not take the start values twice.
        initialised = true;
        delayElapsed = delay;
        Init();
    }
    // A point of the whole run, loops included, without loop callbacks: how a sequence drives
    // what it holds.
    void RenderAt(double t) {
        if (duration <= 0) {
            Render(0);
            return;
        }
        // The cap keeps the very end inside the last pass. With duration 2 and 3 loops, t = 5
        // gives pass 2 at 1 second; t = 6 would give pass 3, but is capped to pass 2 at 2 seconds,
        // its end.
        const int li = std::min(static_cast<int>(std::floor(t / duration)), std::max(loops, 1) - 1);
        // Crossing into a later pass first shows the end of the old one, so a nested sequence
        // still runs what was left in it. The rewind must come before ResetLoop, because a
        // sequence recognises a rewind by its old position.
        if (li > loop) {
            Render(backward(loop) ? 0 : duration);
            if (loopType == LoopType::Restart) Render(0);
            if (!backward(li)) ResetLoop();
        }
        loop = li;
        const double in = t - li * duration;
        Render(backward(li) ? duration - in : in);
        elapsed = t;
    }
};

// A tween made of two functions: init reads the start value once, apply receives eased progress
// rather than seconds. Back and Elastic eases may take that progress outside 0 to 1.
struct ValueCore final : Core {
    std::function<void()> init;
    std::function<void(float)> apply;
    void Init() override {
        if (init) init();
    }
    void Render(double t) override {
        if (apply) apply(eased(t));
    }
};

struct SequenceCore final : Core {
    struct Item {
        double at;
        Core* child;  // owned by the manager, gone only with this sequence
        std::function<void()> callback;
    };
    std::vector<Item> items;  // by time, then in the order added
    // Where the latest Append, Insert, interval or appended callback began; Join starts its tween
    // there.
    double lastStart = 0;
    double last = -1;  // timeline position last shown; below 0 before a pass starts

    bool isSequence() const override { return true; }
    void ResetLoop() override {
        completeFired = false;
        last = -1;
        for (Item& it : items)
            if (it.child) it.child->ResetLoop();
    }
    // upper_bound places an item behind others of the same time, which keeps the order of adding.
    // The end counts the child's delay and all its loops: at 1, with delay 0.5 and two loops of 2
    // seconds, it is 5.5. That sum is taken once, so the child's timing must not change
    // afterwards.
    void add(double at, Core* child, std::function<void()> callback) {
        auto pos = std::upper_bound(items.begin(), items.end(), at, [](double a, const Item& i) { return a < i.at; });
        items.insert(pos, Item{at, child, std::move(callback)});
        double end = at;
        if (child) end += child->delay + child->total();
        duration = std::max(duration, end);
    }
    void Render(double t) override {
        // The sequence's own ease bends its whole timeline. An overshooting ease is clamped, so
        // the position stays within the sequence.
        const double p = duration > 0 ? std::clamp(static_cast<double>(eased(t)) * duration, 0.0, duration) : 0.0;
        // Moving forward or standing still. A new pass has last at -1, so position 0 also counts
        // as forward and items at time 0 get their turn.
        if (p >= last) {
            const double from = last;
            for (Item& it : items) {
                if (it.callback) {
                    // The range is open at the old position and closed at the new one, so a
                    // callback runs once per forward pass. Moving from 1.0 to 1.5 runs one at 1.5
                    // but not one at 1.0.
                    if (it.at > from && it.at <= p) it.callback();
                } else if (Core& c = *it.child; !c.killed) {
                    if (c.targetGone()) {
                        c.killed = true;
                        continue;
                    }
                    // The child's own time: at timeline position 5, a child placed at 3 with a
                    // delay of 0.5 is 1.5 seconds in. Below zero it is still waiting, and its
                    // start values are not read yet.
                    const double rel = p - it.at - c.delay;
                    if (rel < 0) continue;
                    c.startIfNeeded();
                    // A child past its end is shown at its end again on each forward render. Later
                    // items render after it, so they win when both write the same property.
                    c.RenderAt(std::min(rel, c.total()));
                    if (c.onUpdate) c.onUpdate();
                    // The child stays past its end for the rest of the pass, so the flag limits
                    // OnComplete to one call until ResetLoop clears it.
                    if (rel >= c.total() && !c.completeFired) {
                        c.completeFired = true;
                        if (c.onComplete) c.onComplete();
                    }
                }
                if (killed) return;  // a callback killed the sequence
            }
        } else {
            // Rewinding walks the items from last to first, so of two tweens on one property the
            // earlier writes last and leaves its value. Callbacks do not run backward, and
            // children that never started have nothing to undo.
            for (auto it = items.rbegin(); it != items.rend(); ++it) {
                if (!it->child) continue;
                Core& c = *it->child;
                if (!c.initialised || c.killed) continue;
                if (c.targetGone()) {
                    c.killed = true;
                    continue;
                }
                c.RenderAt(std::clamp(p - it->at - c.delay, 0.0, c.total()));
            }
        }
        last = p;
    }
};

// Owner of the tweens and driver of the frame step. Top-level tweens are in both all_ and order_;
// those held by a sequence are in all_ only.
class TweenManager {
public:
    TweenManager() {
        hook_ = Engine::Instance().AddHook(Engine::Phase::Tweens, [this] { Tick(); });
    }
    ~TweenManager() {
        // During process teardown the engine may be gone already; asking for its instance then
        // would create a new one.
        if (Engine::Exists()) Engine::Instance().RemoveHook(hook_);
    }
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Instance() { return ProcessSingleton<TweenManager>::Instance(); }
    static TweenManager* IfExists() { return ProcessSingleton<TweenManager>::Exists() ? &Instance() : nullptr; }

    // Does not create the manager. The pointer is borrowed and valid until a Cleanup frees the
    // tween, so callers look it up anew instead of storing it.
    static Core* Find(TweenId id) {
        TweenManager* m = IfExists();
        if (!m || id == 0) return nullptr;
        auto it = m->all_.find(id);
        return it == m->all_.end() ? nullptr : it->second.get();
    }

    TweenId Add(std::unique_ptr<Core> c) {
        c->id = g_nextId++;
        c->createdFrame = Engine::Instance().inFrame() ? Time::frameCount() : -1;
        // The raw pointer is taken before the move below; moving the unique_ptr leaves the Core at
        // the same address.
        order_.push_back(c.get());
        const TweenId id = c->id;
        all_.emplace(id, std::move(c));
        return id;
    }

    // Out of the top-level list: a sequence runs it now.
    void Adopt(Core& child) { std::erase(order_, &child); }

    void Tick() {
        // Keeps Cleanup from freeing anything while the snapshot's raw pointers are in use; tweens
        // killed during the walk are freed after it.
        ++busy_;
        const int frame = Time::frameCount();
        const double scaled = Time::deltaTime();
        // Unscaled time is capped too, so a long stall does not push these tweens further than the
        // maximum step.
        const double unscaled = std::min(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
        // Callbacks may create tweens, which appends to order_ and would invalidate a loop over
        // it.
        const std::vector<Core*> snapshot = order_;
        for (Core* c : snapshot) {
            if (c->over() || !c->playing || c->createdFrame == frame) continue;
            Update(*c, c->unscaled ? unscaled : scaled);
        }
        --busy_;
        Cleanup();
    }

    void Update(Core& c, double dt) {
        if (!c.initialised) {
            c.delayElapsed += dt;
            if (c.delayElapsed < c.delay) return;
            // Time beyond the delay goes into the first pass. With a delay of 0.5, 0.45 already
            // waited and a step of 0.1, the tween starts 0.05 seconds in.
            dt = c.delayElapsed - c.delay;
            c.startIfNeeded();
        }
        {
            Guard g(*this, c);
            advance(c, dt);
        }
        // The guard is released by now, so a Complete asked for by a callback can run in full
        // instead of being deferred again.
        if (c.completeRequested && !c.over()) {
            c.completeRequested = false;
            Complete(c);
        }
    }

    // Jumps to the end and reports it.
    void Complete(Core& c) {
        if (c.over()) return;
        if (c.rendering) {  // called from its own callback: finish once that returns
            c.completeRequested = true;
            return;
        }
        c.startIfNeeded();
        {
            Guard g(*this, c);
            // An endless tween completes in the pass it is in; others jump to their last pass.
            const int lastLoop = c.loops < 0 ? c.loop : std::max(c.loops, 1) - 1;
            // A restarting tween returns to its start before the jump, so a sequence rewinds its
            // children and then plays them forward again.
            if (c.duration > 0 && lastLoop != c.loop && c.loopType == LoopType::Restart) c.Render(0);
            c.loop = lastLoop;
            // A Yoyo of 2 loops ends on a backward pass and so completes at its start value; with
            // 3 loops it completes at the end value.
            c.Render(c.backward(lastLoop) ? 0 : c.duration);
            c.elapsed = c.loops < 0 ? c.elapsed : c.total();
        }
        if (!c.over()) Finish(c);
    }

    // Without complete, the tween stops where it is and OnComplete does not run. When called
    // during a tick or a callback, Cleanup does nothing yet, and the killed flag keeps the tween
    // still until it is freed.
    void Kill(Core& c, bool complete) {
        if (complete) {
            Complete(c);
            if (c.completeRequested) return;  // it completes, and so goes, when its callback returns
        }
        c.killed = true;
        Cleanup();
    }

    const std::vector<Core*>& topLevel() const { return order_; }
    const std::unordered_map<TweenId, std::unique_ptr<Core>>& all() const { return all_; }

    void Cleanup() {
        if (busy_ > 0) return;
        std::vector<Core*> gone;
        for (Core* c : order_)
            if (c->over() && !c->rendering) gone.push_back(c);
        if (gone.empty()) return;
        // The tweens leave order_ before they are freed, so the list holds no dangling pointer at
        // any time.
        std::erase_if(order_, [&](Core* c) { return std::find(gone.begin(), gone.end(), c) != gone.end(); });
        for (Core* c : gone) erase(c);
    }

private:
    // Marks a tween as running its callbacks so nothing frees it underneath them.
    struct Guard {
        TweenManager& m;
        Core& c;
        bool was;
        // The earlier flag is kept and restored because guards nest: Finish takes one inside that
        // of advance, and its end must not mark the tween as idle.
        Guard(TweenManager& m_, Core& c_) : m(m_), c(c_), was(c_.rendering) {
            c.rendering = true;
            ++m.busy_;
        }
        ~Guard() {
            c.rendering = was;
            --m.busy_;
        }
    };

    // A setter or callback may kill the tween (or destroy its target): each step checks.
    void advance(Core& c, double dt) {
        // A zero-length tween shows its end, reports one update and finishes, whatever its loop
        // count; OnStepComplete is not called.
        if (c.duration <= 0) {
            c.Render(0);
            if (!c.over() && c.onUpdate) c.onUpdate();
            if (!c.over()) Finish(c);
            return;
        }
        double pos = c.loopPos + dt;
        int passes = 0;
        // One step may close several passes. With duration 1, 0.8 seconds in and a step of 0.5,
        // pos is 1.3: the pass ends, and the next is shown at 0.3. When the last pass ends here,
        // OnComplete runs but OnUpdate does not.
        while (pos >= c.duration) {
            c.Render(c.backward(c.loop) ? 0 : c.duration);
            // Adds just the unplayed part of this pass, since the rest was counted in earlier
            // frames.
            c.elapsed += c.duration - c.loopPos;
            pos -= c.duration;
            c.loopPos = 0;
            ++c.loop;
            if (c.over()) return;
            if (c.onStepComplete) c.onStepComplete();
            if (c.over()) return;
            if (c.loops >= 0 && c.loop >= c.loops) {
                Finish(c);
                return;
            }
            // Rewind first, reset second. ResetLoop sets a sequence's position to -1, after which
            // rendering 0 would count as forward and the children would not be rewound. A Yoyo
            // needs no rewind, as it is already at the turning point.
            if (c.loopType == LoopType::Restart) c.Render(0);
            if (!c.backward(c.loop)) c.ResetLoop();
            if (c.over()) return;
            // The remainder is shorter than one pass, so the loop ends after this round.
            if (++passes >= kMaxLoopsPerFrame) pos = std::fmod(pos, c.duration);
        }
        c.elapsed += pos - c.loopPos;
        c.loopPos = pos;
        c.Render(c.backward(c.loop) ? c.duration - pos : pos);
        if (!c.over() && c.onUpdate) c.onUpdate();
    }

    // Marked as finished before the callback, so Complete called from OnComplete returns at once
    // instead of running it again. The guard keeps the Core alive until the callback returns.
    void Finish(Core& c) {
        c.finished = true;
        if (c.onComplete) {
            Guard g(*this, c);
            c.onComplete();
        }
    }

    // Children go first, through the item list, because they sit in all_ under their own ids and
    // no other list leads to them.
    void erase(Core* c) {
        if (c->isSequence())
            for (auto& it : static_cast<SequenceCore*>(c)->items)
                if (it.child) erase(it.child);
        all_.erase(c->id);
    }

    std::unordered_map<TweenId, std::unique_ptr<Core>> all_;
    std::vector<Core*> order_;  // top-level tweens in creation order
    // Number of ticks and guards under way; Cleanup frees nothing while it is above zero.
    int busy_ = 0;
    Engine::HookId hook_ = 0;
};

void Warn(const std::string& what) { LogSystem::Logger::Warning("Tween: " + what); }

// A tween whose settings may still change: it exists and no sequence holds it.
Core* Editable(TweenId id) {
    Core* c = TweenManager::Find(id);
    if (c && c->parent) {
        Warn("a tween inside a sequence is timed by the sequence");
        return nullptr;
    }
    return c;
}

// A game object also matches tweens aimed at one of its components, but a component does not match
// tweens aimed at its game object. A dead or absent target matches nothing.
bool Matches(const Core& c, const Object* target) {
    if (!c.hasTarget || !target) return false;
    Object* t = c.target.get();
    if (!t) return false;
    if (t == target) return true;
    if (auto* comp = dynamic_cast<Component*>(t)) return static_cast<const Object*>(&comp->gameObject()) == target;
    return false;
}

// Common end of the value factories. A null target gives a tween that no object's death can stop.
// Negative, infinite or NaN seconds become 0, which shows the end value on the first update.
TweenId Make(Object* target, double seconds, std::function<void()> init, std::function<void(float)> apply) {
    auto c = std::make_unique<ValueCore>();
    if (target) {
        c->target = target;
        c->hasTarget = true;
    }
    c->duration = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    c->init = std::move(init);
    c->apply = std::move(apply);
    return TweenManager::Instance().Add(std::move(c));
}

// Start of each UTF-8 character, and the text's length at the end.
std::vector<std::size_t> CharacterStarts(const std::string& s) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(s.size());
    return starts;
}

// The curve between p1 and p2: t = 0 gives p1 and t = 1 gives p2, while p0 and p3 only shape the
// direction there.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// The path as a polyline with its running length; curves are sampled this finely per segment.
constexpr int kCurveResolution = 10;

struct Polyline {
    std::vector<Vector3> points;
    std::vector<double> length;  // from the start to each point

    void build(std::vector<Vector3> pts, PathType type) {
        points.clear();
        // With fewer than three points there is nothing to bend, so the points are joined
        // directly.
        if (type == PathType::Linear || pts.size() < 3) {
            points = std::move(pts);
        } else {
            const std::size_t n = pts.size();
            for (std::size_t i = 0; i + 1 < n; ++i) {
                // Mirrored end points give the curve a natural start and end direction.
                const Vector3 p0 = i > 0 ? pts[i - 1] : pts[0] * 2.0f - pts[1];
                const Vector3 p3 = i + 2 < n ? pts[i + 2] : pts[n - 1] * 2.0f - pts[n - 2];
                for (int k = 0; k < kCurveResolution; ++k)
                    points.push_back(CatmullRom(p0, pts[i], pts[i + 1], p3, static_cast<float>(k) / kCurveResolution));
            }
            // Each segment leaves out its own end, which the next one supplies as its start; the
            // last end is added here. Three points give 2 * 10 + 1 = 21.
            points.push_back(pts.back());
        }
        length.assign(points.size(), 0.0);
        for (std::size_t i = 1; i < points.size(); ++i)
            length[i] = length[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    }

    // Progress is a share of the length, not of the point count, so speed is even across long and
    // short segments. With lengths 0, 3 and 7, progress 0.5 is 3.5 along: 0.5 / 4 = 0.125 into the
    // second segment. Overshoot is clamped to the path's ends.
    Vector3 at(float progress) const {
        if (points.empty()) return {};
        const double total = length.back();
        if (total <= 0) return points.back();
        const double d = std::clamp(static_cast<double>(progress), 0.0, 1.0) * total;
        auto it = std::upper_bound(length.begin(), length.end(), d);
        if (it == length.end()) return points.back();
        // Never 0: length[0] is 0 and d is not negative, so upper_bound lands behind the first
        // entry and i - 1 is valid.
        const std::size_t i = static_cast<std::size_t>(it - length.begin());
        const double seg = length[i] - length[i - 1];
        const float f = seg > 0 ? static_cast<float>((d - length[i - 1]) / seg) : 1.0f;
        return Vector3::Lerp(points[i - 1], points[i], f);
    }
};

}  // namespace

// ---------------------------------------------------------------- handles

bool Tween::IsActive() const {
    const Core* c = TweenManager::Find(id_);
    if (!c || c->over()) return false;
    // A tween inside a sequence ends with it, at whatever depth, although its own flags do not
    // change.
    for (const Core* p = c->parent; p; p = p->parent)
        if (p->over()) return false;
    return true;
}

bool Tween::IsPlaying() const {
    const Core* c = TweenManager::Find(id_);
    // IsActive fails for an unknown id, so c is not null when it is read. A tween still waiting
    // out its delay counts as playing.
    return IsActive() && c->playing;
}

float Tween::Elapsed() const {
    const Core* c = TweenManager::Find(id_);
    return c ? static_cast<float>(c->elapsed) : 0.0f;
}

// The length of one pass, without delay or loops.
float Tween::Duration() const {
    const Core* c = TweenManager::Find(id_);
    return c ? static_cast<float>(c->duration) : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
    if (Core* c = Editable(id_)) {
        c->ease = ease;
        // A curve takes precedence over the named ease, so an old one has to go.
        c->curve = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    // An empty function brings the named ease back into effect.
    if (Core* c = Editable(id_)) c->curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (Core* c = Editable(id_)) {
        if (c->initialised)
            Warn("the delay of a started tween cannot change");
        else
            c->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Core* c = Editable(id_)) {
        // A negative count means endless and is stored as -1; 0 becomes 1, as a tween runs at
        // least once.
        c->loops = loops < 0 ? -1 : std::max(loops, 1);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (Core* c = Editable(id_)) c->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    // Clearing the target also clears hasTarget, otherwise the tween would count as one whose
    // target has died.
    if (Core* c = Editable(id_)) {
        c->target = target;
        c->hasTarget = target != nullptr;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    // The callback setters use Find, not Editable: they do not alter timing, so they also work on
    // a tween inside a sequence.
    if (Core* c = TweenManager::Find(id_)) c->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    // Called by advance alone, so passes driven by a sequence or skipped by Complete do not report
    // here.
    if (Core* c = TweenManager::Find(id_)) c->onStepComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (Core* c = TweenManager::Find(id_)) c->onComplete = std::move(fn);
    return *this;
}

void Tween::Pause() {
    if (Core* c = Editable(id_)) c->playing = false;
}

void Tween::Play() {
    if (Core* c = Editable(id_)) c->playing = true;
}

void Tween::Complete() {
    if (Core* c = Editable(id_)) {
        TweenManager& m = TweenManager::Instance();
        m.Complete(*c);
        // Complete only marks the tween; it is freed here, or at the end of the tick when called
        // from a callback.
        m.Cleanup();
    }
}

void Tween::Kill(bool complete) {
    if (Core* c = Editable(id_)) TweenManager::Instance().Kill(*c, complete);
}

// ---------------------------------------------------------------- sequences

namespace {

// Null for an unknown or ended id, or one that is no sequence. The items stay fixed once it has
// started, as Render may be walking them, and once it is nested, as its parent has already counted
// its length.
SequenceCore* OpenSequence(TweenId id) {
    Core* c = TweenManager::Find(id);
    if (!c || !c->isSequence() || c->over()) return nullptr;
    if (c->initialised || c->parent) {
        Warn("a sequence that started or sits in another cannot take more");
        return nullptr;
    }
    return static_cast<SequenceCore*>(c);
}

// The tween, ready to go into `s`, or null (with a warning) when it cannot.
Core* Placeable(SequenceCore& s, TweenId id) {
    Core* c = TweenManager::Find(id);
    if (!c || c->over()) return nullptr;
    // A tween partly through its delay is refused as well. Requiring both sides to be without a
    // parent also keeps a sequence from ending up inside itself.
    if (c == &s || c->parent || c->initialised || c->delayElapsed > 0) {
        Warn("only a tween that has not started and sits in no sequence can be placed in one");
        return nullptr;
    }
    if (c->loops < 0) {
        Warn("an endless tween in a sequence runs once");
        // An infinite total would give the sequence an infinite duration.
        c->loops = 1;
    }
    // From here Tick no longer moves the tween, which would otherwise advance twice per frame. It
    // stays owned by all_.
    TweenManager::Instance().Adopt(*c);
    c->parent = &s;
    return c;
}

}  // namespace

Sequence& Sequence::Append(Tween t) {
    if (SequenceCore* s = OpenSequence(id_))
        if (Core* c = Placeable(*s, t.id())) {
            // Stored before add, which moves duration to the new end.
            s->lastStart = s->duration;
            s->add(s->duration, c, nullptr);
        }
    return *this;
}

// Starts with the latest step and leaves the mark alone, so several joins run together. After
// Append of 2 seconds and Join of 3, the sequence lasts 3 and the next Append starts there.
Sequence& Sequence::Join(Tween t) {
    if (SequenceCore* s = OpenSequence(id_))
        if (Core* c = Placeable(*s, t.id())) s->add(s->lastStart, c, nullptr);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween t) {
    if (SequenceCore* s = OpenSequence(id_))
        if (Core* c = Placeable(*s, t.id())) {
            // A Join that follows lines up with the inserted tween, while the next Append still
            // goes to the end of the sequence.
            s->lastStart = std::max(0.0f, atSeconds);
            s->add(s->lastStart, c, nullptr);
        }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* s = OpenSequence(id_)) {
        // A Join after an interval runs alongside it. The gap needs no item, just a longer
        // duration.
        s->lastStart = s->duration;
        if (std::isfinite(seconds) && seconds > 0) s->duration += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (SequenceCore* s = OpenSequence(id_)) {
        s->lastStart = s->duration;
        // Takes no time itself, so the next Append starts at the same moment, after the callback
        // in item order.
        s->add(s->duration, nullptr, std::move(fn));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    // Does not move the point Join uses. A time past the end lengthens the sequence: 5 in one of 3
    // seconds makes it 5.
    if (SequenceCore* s = OpenSequence(id_)) s->add(std::max(0.0f, atSeconds), nullptr, std::move(fn));
    return *this;
}

// ---------------------------------------------------------------- factories

namespace {

// From the value `get` reads when the tween starts to `end`.
template <class T, class Get, class Set, class Lerp>
TweenId Between(Object* target, float seconds, Get get, Set set, const T& end, Lerp lerp) {
    // Shared because two separate functions need it: init writes the start value and apply reads
    // it. Reading at the start rather than here lets the tween pick up changes made during its
    // delay.
    auto start = std::make_shared<T>();
    return Make(
        target, seconds, [start, get = std::move(get)] { *start = get(); },
        [start, end, set = std::move(set), lerp](float e) { set(lerp(*start, end, e)); });
}

// The getter and setter a caller hands in may be empty.
template <class T, class Get, class Set, class Lerp>
TweenId BetweenOptional(Object* target, float seconds, const std::function<Get>& get, const std::function<Set>& set,
                        const T& end, Lerp lerp) {
    // Without a getter the start is a default value; without a setter the tween still runs its
    // time and callbacks but writes nothing.
    return Between<T>(
        target, seconds, [get] { return get ? get() : T{}; },
        [set](const T& v) {
            if (set) set(v);
        },
        end, lerp);
}

}  // namespace

Tween Tweens::FloatTo(Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                      float seconds) {
    return Tween(BetweenOptional<float>(target, seconds, get, set, end, Mathf::LerpUnclamped));
}

Tween Tweens::VectorTo(Object* target, std::function<Vector3()> get, std::function<void(const Vector3&)> set,
                       const Vector3& end, float seconds) {
    return Tween(BetweenOptional<Vector3>(target, seconds, get, set, end, Vector3::Lerp));
}

Tween Tweens::ColorTo(Object* target, std::function<Color()> get, std::function<void(const Color&)> set,
                      const Color& end, float seconds) {
    return Tween(BetweenOptional<Color>(target, seconds, get, set, end, Color::LerpUnclamped));
}

Tween Tweens::Fade(Object* target, std::function<Color()> get, std::function<void(const Color&)> set, float alpha,
                   float seconds) {
    // Only the end colour's alpha is used. Red, green and blue are those read at the start, so its
    // zeros never reach the setter.
    auto alphaOnly = [](const Color& from, const Color& to, float e) {
        return from.WithAlpha(Mathf::LerpUnclamped(from.a, to.a, e));
    };
    return Tween(BetweenOptional<Color>(target, seconds, get, set, Color{0, 0, 0, alpha}, alphaOnly));
}

Tween Tweens::Value(Object* target, float from, float to, float seconds, std::function<void(float)> set) {
    return Tween(Make(target, seconds, nullptr, [from, to, set = std::move(set)](float e) {
        if (set) set(Mathf::LerpUnclamped(from, to, e));
    }));
}

Tween Tweens::Text(Object* target, std::function<void(const std::string&)> set, std::string text, float seconds) {
    auto starts = std::make_shared<std::vector<std::size_t>>(CharacterStarts(text));
    // Number of characters last passed to the setter.
    auto shown = std::make_shared<std::size_t>(0);
    return Tween(Make(
        target, seconds, [shown] { *shown = static_cast<std::size_t>(-1); },
        [starts, shown, text = std::move(text), set = std::move(set)](float e) {
            // The last entry is the text's length, so it does not count as a character, and asking
            // for all of them yields the whole text.
            const std::size_t chars = starts->size() - 1;
            // A hair over the exact share, so 0.3 of 10 characters shows 3 despite rounding.
            const auto n = static_cast<std::size_t>(std::floor(Mathf::Clamp01(e) * chars + 1e-4));
            const std::size_t k = std::min(n, chars);
            // The setter runs when the count changes, not every frame. The start value of -1
            // matches no count, so the first render always reports, even with zero characters.
            if (k == *shown) return;
            *shown = k;
            if (set) set(text.substr(0, (*starts)[k]));
        }));
}

Tween Tweens::Move(Transform& t, const Vector3& end, float seconds) {
    // The functions keep a raw pointer. It is also the tween's target, and the tween stops once
    // that target is gone, before the pointer is used again.
    Transform* tr = &t;
    return Tween(Between<Vector3>(
        tr, seconds, [tr] { return tr->position(); }, [tr](const Vector3& p) { tr->SetPosition(p); }, end,
        Vector3::Lerp));
}

Tween Tweens::MoveLocal(Transform& t, const Vector3& end, float seconds) {
    Transform* tr = &t;
    return Tween(Between<Vector3>(
        tr, seconds, [tr] { return tr->localPosition(); }, [tr](const Vector3& p) { tr->SetLocalPosition(p); }, end,
        Vector3::Lerp));
}

Tween Tweens::Path(Transform& t, std::vector<Vector3> points, float seconds, PathType type) {
    Transform* tr = &t;
    auto path = std::make_shared<Polyline>();
    return Tween(Make(
        tr, seconds,
        [tr, path, points = std::move(points), type] {
            // The path begins where the object is when the tween starts. A first point at nearly
            // the same place is dropped, since it would add an empty segment. With no points
            // given, the object stays put.
            std::vector<Vector3> pts{tr->position()};
            for (std::size_t i = 0; i < points.size(); ++i)
                if (i > 0 || Vector3::Distance(points[i], pts.front()) > 1e-4f) pts.push_back(points[i]);
            path->build(std::move(pts), type);
        },
        [tr, path](float e) { tr->SetPosition(path->at(e)); }));
}

Tween Tweens::Rotate(Transform& t, const Vector3& endEulerDegrees, float seconds) {
    Transform* tr = &t;
    // The end angles become one orientation here, and the blend runs between orientations rather
    // than angle by angle.
    return Tween(Between<Quaternion>(
        tr, seconds, [tr] { return tr->rotation(); }, [tr](const Quaternion& q) { tr->SetRotation(q); },
        Quaternion::Euler(endEulerDegrees), Quaternion::SlerpUnclamped));
}

Tween Tweens::RotateLocal(Transform& t, const Vector3& endEulerDegrees, float seconds) {
    Transform* tr = &t;
    return Tween(Between<Quaternion>(
        tr, seconds, [tr] { return tr->localRotation(); }, [tr](const Quaternion& q) { tr->SetLocalRotation(q); },
        Quaternion::Euler(endEulerDegrees), Quaternion::SlerpUnclamped));
}

Tween Tweens::Scale(Transform& t, const Vector3& endScale, float seconds) {
    Transform* tr = &t;
    return Tween(Between<Vector3>(
        tr, seconds, [tr] { return tr->localScale(); }, [tr](const Vector3& s) { tr->SetLocalScale(s); }, endScale,
        Vector3::Lerp));
}

// Starts by itself like other tweens, so fill it before its first update: an empty sequence has
// duration 0 and finishes there.
Sequence Tweens::NewSequence() { return Sequence(TweenManager::Instance().Add(std::make_unique<SequenceCore>())); }

// ---------------------------------------------------------------- by target

int Tweens::Kill(Object* target, bool complete) {
    TweenManager* m = TweenManager::IfExists();
    if (!m || !target) return 0;
    int n = 0;
    // Kill removes entries from the manager's list, so the loop walks a copy. Sequences match by
    // their own target, not by those of the tweens inside.
    for (Core* c : std::vector<Core*>(m->topLevel()))
        if (!c->over() && Matches(*c, target)) {
            m->Kill(*c, complete);
            ++n;
        }
    return n;
}

int Tweens::KillAll(bool complete) {
    TweenManager* m = TweenManager::IfExists();
    if (!m) return 0;
    int n = 0;
    for (Core* c : std::vector<Core*>(m->topLevel()))
        if (!c->over()) {
            m->Kill(*c, complete);
            ++n;
        }
    return n;
}

int Tweens::Pause(Object* target) {
    TweenManager* m = TweenManager::IfExists();
    if (!m) return 0;
    int n = 0;
    // Changes a flag only and runs no callbacks, so the list can be walked directly. A null target
    // matches nothing.
    for (Core* c : m->topLevel())
        if (!c->over() && c->playing && Matches(*c, target)) {
            c->playing = false;
            ++n;
        }
    return n;
}

int Tweens::Play(Object* target) {
    TweenManager* m = TweenManager::IfExists();
    if (!m) return 0;
    int n = 0;
    for (Core* c : m->topLevel())
        if (!c->over() && !c->playing && Matches(*c, target)) {
            c->playing = true;
            ++n;
        }
    return n;
}

bool Tweens::IsTweening(Object* target) {
    TweenManager* m = TweenManager::IfExists();
    if (!m) return false;
    // Looks through all tweens, including those inside sequences, which Kill and Pause by target
    // do not reach. Such a tween counts until its sequence is over, even when its own part has
    // been played.
    for (const auto& [id, c] : m->all()) {
        if (!Matches(*c, target) || c->over()) continue;
        bool live = true;
        for (const Core* p = c->parent; p && live; p = p->parent) live = !p->over();
        if (live) return true;
    }
    return false;
}

// A sequence counts as one, whatever it holds; paused and delayed tweens count too.
int Tweens::ActiveCount() {
    TweenManager* m = TweenManager::IfExists();
    if (!m) return 0;
    return static_cast<int>(
        std::count_if(m->topLevel().begin(), m->topLevel().end(), [](const Core* c) { return !c->over(); }));
}

}  // namespace hl
