#pragma once
// Timed changes of a value: moves, paths, rotations, scales, numbers, colours and typed text,
// with ease curves, delays, loops, sequences and callbacks. They run in the engine's tween
// phase on game time (they wait while the time scale is 0) unless set to unscaled time.
//
// A tween takes its start value when it starts (after its delay), so a move appended to a
// sequence behind another move starts where the first one ended. A tween made during a frame
// first moves in the next frame. A finished or killed tween is gone; its handle then does
// nothing. Tweens hold their target as a Ref: once the target is destroyed (or its pooled
// object recycled) the tween ends silently, without touching it and without its callbacks.
//
//   Tweens::Move(enemy->transform(), to, 0.5f).SetEase(Ease::OutQuad).OnComplete([] { ... });
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::Fade(img, get, set, 1, 1.0f)).AppendInterval(2).Append(Tweens::Fade(img, get, set, 0, 1.0f));
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Color.h"
#include "platform/tween/Ease.h"

namespace hl {

class Object;
class Transform;

enum class LoopType {
    Restart,  // each pass starts again from the start values
    Yoyo,     // every second pass runs backwards
};

enum class PathType {
    Linear,      // straight segments
    CatmullRom,  // a smooth curve through every point
};

using TweenId = std::uint64_t;

class Tween {
public:
    Tween() = default;
    TweenId id() const { return id_; }
    // Not finished, not killed.
    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds played since the delay ran out, over all loops.
    float Elapsed() const;
    // One loop, without the delay.
    float Duration() const;

    // The setters and callbacks below change nothing on a tween that has been put into a
    // sequence (the sequence times it) or, except the callbacks, one that has started.
    Tween& SetEase(Ease ease);
    Tween& SetEase(std::function<float(float)> curve);
    Tween& SetDelay(float seconds);
    // -1 loops forever. A tween of no duration runs once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real frame time instead of game time.
    Tween& SetUnscaled(bool unscaled = true);
    // Ties the tween's life to an object (see Tweens::Kill).
    Tween& SetTarget(Object* target);
    Tween& OnUpdate(std::function<void()> fn);
    // After each loop.
    Tween& OnStepComplete(std::function<void()> fn);
    // Once, when the last loop ends or Complete is called.
    Tween& OnComplete(std::function<void()> fn);

    void Pause();
    void Play();
    // Jumps to the end values and calls OnComplete (for endless loops: the end of this loop).
    void Complete();
    // Removes the tween; with `complete`, Complete() runs first.
    void Kill(bool complete = false);

protected:
    friend class Tweens;
    explicit Tween(TweenId id) : id_(id) {}
    TweenId id_ = 0;
};

// A timeline of tweens, pauses and callbacks; it is itself a tween (ease, loops, delay,
// callbacks). A tween placed in it must not have started and is then run by it only.
class Sequence : public Tween {
public:
    Sequence() = default;
    // At the end of the timeline.
    Sequence& Append(Tween t);
    // At the same time as the last thing appended or inserted.
    Sequence& Join(Tween t);
    Sequence& Insert(float atSeconds, Tween t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    friend class Tweens;
    explicit Sequence(TweenId id) : Tween(id) {}
};

class Tweens {
public:
    // A number read through `get` when the tween starts and written through `set`.
    static Tween FloatTo(Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                         float seconds);
    static Tween VectorTo(Object* target, std::function<Vector3()> get, std::function<void(const Vector3&)> set,
                          const Vector3& end, float seconds);
    static Tween ColorTo(Object* target, std::function<Color()> get, std::function<void(const Color&)> set,
                         const Color& end, float seconds);
    // The alpha only; the colour stays.
    static Tween Fade(Object* target, std::function<Color()> get, std::function<void(const Color&)> set, float alpha,
                      float seconds);
    // From a fixed start value rather than the current one.
    static Tween Value(Object* target, float from, float to, float seconds, std::function<void(float)> set);
    // Types `text` out from empty, a character (not a byte: the texts are UTF-8) at a time.
    static Tween Text(Object* target, std::function<void(const std::string&)> set, std::string text, float seconds);

    static Tween Move(Transform& t, const Vector3& end, float seconds);
    static Tween MoveLocal(Transform& t, const Vector3& end, float seconds);
    // From where the transform is when the tween starts through `points` at an even speed. A
    // first point at that start is not counted twice.
    static Tween Path(Transform& t, std::vector<Vector3> points, float seconds, PathType type = PathType::Linear);
    // The shortest way to the end rotation.
    static Tween Rotate(Transform& t, const Vector3& endEulerDegrees, float seconds);
    static Tween RotateLocal(Transform& t, const Vector3& endEulerDegrees, float seconds);
    static Tween Scale(Transform& t, const Vector3& endScale, float seconds);
    static Tween Scale(Transform& t, float endScale, float seconds) {
        return Scale(t, Vector3::one() * endScale, seconds);
    }

    static Sequence NewSequence();

    // The tweens of a target: those set on it and, when it is a GameObject, those on its
    // components (its Transform among them). Tweens inside a sequence are the sequence's.
    // Each returns how many tweens it affected.
    static int Kill(Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Pause(Object* target);
    static int Play(Object* target);
    static bool IsTweening(Object* target);
    // Running tweens, sequences counted once with what they hold.
    static int ActiveCount();
};

}  // namespace hl
