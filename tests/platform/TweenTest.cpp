/*
 * Checks tweens and sequences by stepping the engine with explicit frame lengths and comparing
 * positions, values and callback journals. A tween is made through Tweens, configured by chained
 * setters, and then advances by each frame's time until it completes, is killed or loses its
 * target. Sequences take over tweens that have not started and time them on one shared line. The
 * handle can be queried after its tween has ended, which the tests use to tell active from
 * finished. Frame lengths such as 0.25 s are exact in binary, which allows exact comparisons in
 * many places.
 */
#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/Log.h"
#include "platform/tween/Tween.h"

using namespace hl;
using hl::test::EngineTest;

namespace {

constexpr float kEps = 1e-4f;

// Gives every test a fresh object at the origin to move. The base SetUp runs first, since the
// object is created in the scene.
class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::Create("Mover");
    }
    Transform& tr() { return go->transform(); }
    float x() { return tr().position().x; }

    GameObject* go = nullptr;
};

// Starts a tween from its own Update, the way game code does.
class StartsTween : public Component {
public:
    std::function<void()> start;
    void Update() override {
        // Update runs every frame, so the function is taken out of the member before it is called.
        // It runs once, and a new one assigned meanwhile would be kept for the next frame.
        if (start) std::exchange(start, nullptr)();
    }
};

}  // namespace

TEST_F(TweenTest, MovesInGameTimeAndCompletesOnce) {
    int completed = 0;
    std::vector<double> completedAt;
    Tween t = Tweens::Move(tr(), {4, 0, 0}, 1.0f).OnComplete([&] {
        ++completed;
        completedAt.push_back(Time::time());
    });
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) {
        Step(1, 0.25f);
        xs.push_back(x());
    }
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 3}));
    // Five paused frames leave the tween at 3. The next running frame brings 1.0 s and the end,
    // and the two frames after it must not report completion again.
    Time::SetTimeScale(0);
    Step(5, 0.25f);
    EXPECT_FLOAT_EQ(x(), 3);
    Time::SetTimeScale(1);
    Step(3, 0.25f);
    EXPECT_FLOAT_EQ(x(), 4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(completedAt, (std::vector<double>{1.0}));
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, UnscaledRunsWhileThePauseHoldsGameTime) {
    float v = 0;
    // A null target is accepted: the tween is then tied to no object's life.
    Tweens::Value(nullptr, 0, 1, 1.0f, [&](float f) { v = f; }).SetUnscaled();
    Time::SetTimeScale(0);
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(TweenTest, TweenMadeDuringAFrameStartsInTheNext) {
    double done = -1;
    auto* s = go->AddComponent<StartsTween>();
    Step(1, 0.25f);  // the component takes part from this frame on
    s->start = [&] { Tweens::Move(tr(), {1, 0, 0}, 0.5f).OnComplete([&] { done = Time::time(); }); };
    // The tween is created inside this frame and must not use up its time, so x stays 0. Counting
    // from 0.5, its half second ends at 1.0.
    Step(1, 0.25f);  // made at 0.5
    EXPECT_FLOAT_EQ(x(), 0);
    Step(2, 0.25f);
    EXPECT_DOUBLE_EQ(done, 1.0);
}

// Plain TEST, because the curves are pure functions and need no engine.
TEST(EaseTest, CurvesMeetTheirEndsAndKnownPoints) {
    const char* names[] = {"Linear",       "InSine",   "OutSine",   "InOutSine",  "InQuad",    "OutQuad",
                           "InOutQuad",    "InCubic",  "OutCubic",  "InOutCubic", "InQuart",   "OutQuart",
                           "InOutQuart",   "InExpo",   "OutExpo",   "InOutExpo",  "InCirc",    "OutCirc",
                           "InOutCirc",    "InBack",   "OutBack",   "InOutBack",  "InElastic", "OutElastic",
                           "InOutElastic", "InBounce", "OutBounce", "InOutBounce"};
    for (const char* n : names) {
        Ease e{};
        ASSERT_TRUE(EaseFromName(n, e)) << n;
        EXPECT_NEAR(EaseValue(e, 0), 0, kEps) << n;
        EXPECT_NEAR(EaseValue(e, 1), 1, kEps) << n;
        EXPECT_NEAR(EaseValue(e, -3), 0, kEps) << n << " clamps below";
        EXPECT_NEAR(EaseValue(e, 7), 1, kEps) << n << " clamps above";
    }
    // Names are case sensitive. The lookup reports failure through its return value.
    Ease unknown = Ease::OutBack;
    EXPECT_FALSE(EaseFromName("outback", unknown));
    // Points that follow from the formulas: InQuad at 0.5 is 0.5 squared, 0.25, and InOutQuad at
    // 0.25 is 2 * 0.0625 = 0.125. They catch a curve that has the right ends but the wrong shape.
    struct Point {
        Ease ease;
        float t, value;
    } points[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const auto& p : points) EXPECT_NEAR(EaseValue(p.ease, p.t), p.value, kEps) << static_cast<int>(p.ease);
    // Back overshoots past the end before settling, and dips below the start going in.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.05f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f), -0.05f);
}

TEST_F(TweenTest, EaseShapesTheMoveAndMayOvershoot) {
    Tweens::Move(tr(), {10, 0, 0}, 1.0f).SetEase(Ease::OutBack);
    float peak = 0;
    for (int i = 0; i < 60; ++i) {
        Step(1, 1.0f / 60);
        peak = std::max(peak, x());
    }
    // Overshoot must reach the position unclamped: more than 5 percent past the target of 10
    // before settling on it.
    EXPECT_GT(peak, 10.5f);
    EXPECT_NEAR(x(), 10, kEps);
    // Any function of the progress can serve as an ease. At half time it gives 0.125, so the move
    // from 10 to 0 has covered 1.25.
    Tweens::Move(tr(), {0, 0, 0}, 1.0f).SetEase([](float t) { return t * t * t; });
    Step(2, 0.25f);
    EXPECT_NEAR(x(), 10 - 10 * 0.125f, kEps);
}

// The delay takes two frames and each pass four. On the frame where a pass ends, Restart already
// shows the start of the next pass, 0, while Yoyo shows the turning point, 4.
TEST_F(TweenTest, DelayAndLoops) {
    struct Case {
        const char* what;
        int loops;
        LoopType type;
        std::vector<float> xs;  // after each 0.25 s frame: 0.5 s delay, then 1 s passes
        int steps;
    } cases[] = {
        {"restart twice", 2, LoopType::Restart, {0, 0, 1, 2, 3, 0, 1, 2, 3, 4, 4}, 2},
        {"yoyo twice ends at the start", 2, LoopType::Yoyo, {0, 0, 1, 2, 3, 4, 3, 2, 1, 0, 0}, 2},
        {"yoyo three times", 3, LoopType::Yoyo, {0, 0, 1, 2, 3, 4, 3, 2, 1, 0, 1}, 2},
    };
    for (const auto& c : cases) {
        resetProcessState();
        // The reset destroyed the object made in SetUp, so go must point to a new one before tr()
        // is used.
        go = GameObject::Create("Mover");
        int steps = 0, completed = 0;
        Tweens::Move(tr(), {4, 0, 0}, 1.0f)
            .SetDelay(0.5f)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completed; });
        std::vector<float> xs;
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            Step(1, 0.25f);
            // Rounded to three decimals so the list can be compared exactly.
            xs.push_back(std::round(x() * 1000) / 1000);
        }
        EXPECT_EQ(xs, c.xs) << c.what;
        EXPECT_EQ(steps, c.steps) << c.what;
        // Eleven frames are 2.75 s. Two passes end at 2.5 s and complete, three would need 3.5 s,
        // so that case has finished two steps and is still running.
        EXPECT_EQ(completed, c.loops == 2 ? 1 : 0) << c.what;
    }
}

TEST_F(TweenTest, EndlessLoopKeepsGoingUntilKilled) {
    int steps = 0;
    Tween t = Tweens::Move(tr(), {1, 0, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    Step(40, 0.25f);
    // 40 frames are 10 s, which is 20 passes of 0.5 s. A loop count of -1 never completes by
    // itself.
    EXPECT_EQ(steps, 20);
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, SequenceChainsStartValuesAndCallbacksInOrder) {
    std::vector<std::string> journal;
    float alpha = 0;
    Sequence s = Tweens::NewSequence();
    s.AppendCallback([&] { journal.push_back("begin"); })
        .Append(Tweens::Move(tr(), {2, 0, 0}, 1.0f).OnComplete([&] { journal.push_back("first move"); }))
        .Join(Tweens::Value(nullptr, 0, 1, 0.5f, [&](float a) { alpha = a; }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { journal.push_back("after the pause at " + std::to_string(x())); })
        .Append(Tweens::Move(tr(), {2, 4, 0}, 1.0f))
        .OnComplete([&] { journal.push_back("done"); });
    // 1.0 for the first move, 0.5 for the pause and 1.0 for the second move. The joined value
    // starts together with the first move and is shorter, so it adds nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(x(), 1);
    EXPECT_FLOAT_EQ(alpha, 1);  // the joined tween ran alongside and has ended
    Step(3, 0.25f);             // 1.25: in the pause
    EXPECT_EQ(tr().position(), (Vector3{2, 0, 0}));
    Step(3, 0.25f);  // 2.0: halfway up, from where the first move ended
    // The second move must take its start when its turn comes. Had it kept the position at
    // creation, (0, 0, 0), x would be 1 here instead of 2.
    EXPECT_NEAR(tr().position().x, 2, kEps);
    EXPECT_NEAR(tr().position().y, 2, kEps);
    Step(2, 0.25f);
    // The callback placed after the interval sees x as the first move left it, at exactly 2.
    EXPECT_EQ(journal, (std::vector<std::string>{"begin", "first move", "after the pause at 2.000000", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, OneLongFrameRunsASequenceInOrder) {
    std::vector<std::string> journal;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Move(tr(), {1, 0, 0}, 0.05f))
        .AppendCallback([&] { journal.push_back("at " + std::to_string(x())); })
        .Append(Tweens::Move(tr(), {1, 1, 0}, 0.05f))
        .SetLoops(2, LoopType::Restart)
        .OnStepComplete([&] { journal.push_back("pass"); });
    // Both passes, 0.1 s each, fall into one frame. Every part must still land on its end before
    // the next callback runs, or the journal would show an x below 1.
    Step(1, 0.3f);  // longer than both passes together
    EXPECT_EQ(journal, (std::vector<std::string>{"at 1.000000", "pass", "at 1.000000", "pass"}));
    EXPECT_EQ(tr().position(), (Vector3{1, 1, 0}));
}

TEST_F(TweenTest, SequenceRefusesWhatItCannotTime) {
    LogSystem::ScopedLogCapture logs;
    Tween running = Tweens::Move(tr(), {1, 0, 0}, 1.0f);
    Step(1, 0.25f);
    Sequence s = Tweens::NewSequence();
    s.Append(running);  // already started
    // The refused tween adds no length and stays outside the sequence.
    EXPECT_FLOAT_EQ(s.Duration(), 0);
    EXPECT_TRUE(logs.contains("Tween: only a tween that has not started and sits in no sequence can be placed in one"));
    Tween inner = Tweens::Move(tr(), {2, 0, 0}, 1.0f);
    s.Append(inner);
    inner.SetDelay(5);  // the sequence times it now
    inner.Kill();
    // Neither call had an effect: the delay would have lengthened the sequence and the kill would
    // have ended the inner tween.
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    EXPECT_TRUE(inner.IsActive());
    EXPECT_TRUE(logs.contains("Tween: a tween inside a sequence is timed by the sequence"));
}

TEST_F(TweenTest, KillWithOrWithoutCompleting) {
    int completed = 0;
    Tween a = Tweens::Move(tr(), {4, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Step(1, 0.25f);
    // A plain kill leaves the object where it is, at 1 of 4, and reports nothing.
    a.Kill();
    Step(4, 0.25f);
    EXPECT_FLOAT_EQ(x(), 1);
    EXPECT_EQ(completed, 0);

    Tween b = Tweens::Move(tr(), {8, 0, 0}, 1.0f).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completed; });
    Step(1, 0.25f);
    // The result must match where the full run would have ended: 1 to 8, back to 1, then to 8
    // again. An even number of passes would end at the start instead.
    b.Kill(true);  // three yoyo passes end at the far end
    EXPECT_FLOAT_EQ(x(), 8);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(b.IsActive());
    // Killing through a handle whose tween has ended does nothing, so completion is not counted
    // twice.
    b.Kill(true);
    EXPECT_EQ(completed, 1);

    // Completing a tween that has not started yet takes its start values first.
    Tweens::Move(tr(), {0, 0, 0}, 1.0f).SetDelay(3).Complete();
    // Complete acts at once, without a frame and without waiting out the delay of 3 s.
    EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(TweenTest, KillByTargetReachesTheObjectsComponents) {
    GameObject* other = GameObject::Create("Other");
    float v = 0;
    Tweens::Move(tr(), {1, 0, 0}, 1.0f);
    Tweens::Scale(tr(), 2.0f, 1.0f);
    Tweens::Value(go, 0, 1, 1.0f, [&](float f) { v = f; });
    Tweens::Move(other->transform(), {1, 0, 0}, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(go));
    // Asking by object counts its own value tween plus the two aimed at its transform. The tween
    // on the other object keeps running, as its x of 0.5 shows.
    EXPECT_EQ(Tweens::Pause(go), 3);
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_FLOAT_EQ(other->transform().position().x, 0.5f);
    EXPECT_EQ(Tweens::Play(go), 3);
    // Asking by component is narrower and leaves the value tween aimed at the object itself.
    // Passing true completes what it kills, so the scale lands on 2.
    EXPECT_EQ(Tweens::Kill(&tr(), true), 2);  // the transform's own: the move and the scale
    EXPECT_EQ(tr().localScale(), Vector3::one() * 2);
    EXPECT_EQ(Tweens::Kill(go), 1);
    EXPECT_FALSE(Tweens::IsTweening(go));
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
    int completed = 0, sets = 0;
    Tween t = Tweens::Move(tr(), {4, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Tweens::Value(go, 0, 1, 1.0f, [&](float) { ++sets; }).OnComplete([&] { ++completed; });
    Step(1, 0.25f);
    Destroy(go);
    Step(1, 0.25f);  // it goes at the end of this frame
    // Taken after the frame in which the object goes, because the tween may still write during
    // that frame. From here on the count must not change.
    const int setsAtDeath = sets;
    Step(8, 0.25f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(sets, setsAtDeath);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    // Recycling a pooled object ends its tweens the same way.
    GameObject* pooled = GameObject::Create("Pooled");
    Tweens::Move(pooled->transform(), {4, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Step(1, 0.25f);
    pooled->BumpLife();
    Step(8, 0.25f);
    // The recycled object still exists, so its position can be read: it keeps the 1 reached before
    // its life changed.
    EXPECT_FLOAT_EQ(pooled->transform().position().x, 1);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, SequenceGoesOnPastAGoneTarget) {
    GameObject* doomed = GameObject::Create("Doomed");
    bool reached = false;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Move(doomed->transform(), {1, 0, 0}, 0.5f))
        .Append(Tweens::Move(tr(), {2, 0, 0}, 0.5f))
        .OnComplete([&] { reached = true; });
    Step(1, 0.25f);
    Destroy(doomed);
    // Four frames in total cover both half seconds. Losing the first part's target ends neither
    // the sequence nor its completion callback.
    Step(3, 0.25f);
    EXPECT_TRUE(reached);
    EXPECT_FLOAT_EQ(x(), 2);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    int second = 0;
    Tween a = Tweens::Move(tr(), {1, 0, 0}, 0.5f);
    a.OnComplete([&] {
        // Runs while the tweens are being advanced, so ending all of them must not upset that
        // pass. The tween started on the next line comes after the kill and has to survive it.
        Tweens::KillAll();
        Tweens::Value(nullptr, 0, 1, 0.5f, nullptr).OnComplete([&] { ++second; });
    });
    Tween b = Tweens::Value(nullptr, 0, 1, 5.0f, nullptr);
    Tween c = Tweens::Value(nullptr, 0, 1, 5.0f, nullptr);
    c.OnUpdate([&] { c.Complete(); });  // completes itself from its own callback
    // A setter that kills its own tween as it lands: nothing is reported after.
    int reported = 0;
    // Declared apart from the assignment because the setter captures the handle and kills through
    // it.
    Tween d;
    d = Tweens::Value(nullptr, 0, 1, 0.25f, [&](float v) {
            if (v >= 1) d.Kill();
        }).OnStepComplete([&] {
              ++reported;
          }).OnComplete([&] { ++reported; });
    Step(2, 0.25f);
    // After 0.5 s all three are over by different routes: b by the kill from a's callback, c by
    // completing itself, d by its own setter.
    EXPECT_FALSE(b.IsActive());
    EXPECT_FALSE(c.IsActive());
    EXPECT_FALSE(d.IsActive());
    EXPECT_EQ(reported, 0);
    Step(2, 0.25f);
    // The new tween begins in the frame after 0.5 s and needs another 0.5 s, so it ends on the
    // last of these two frames.
    EXPECT_EQ(second, 1);
}

TEST_F(TweenTest, PathsRunAtEvenSpeedThroughTheirPoints) {
    // Start (0,0,0); the first point repeats it. Lengths 1 then 3: a quarter of the time is the corner.
    Tweens::Path(tr(), {{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}, 1.0f);
    // The path is 4 long and the repeated first point adds no length. Progress 0.25 is distance 1,
    // the corner, and progress 0.5 is distance 2, one unit up the second leg.
    Step(1, 0.25f);
    EXPECT_NEAR(Vector3::Distance(tr().position(), {1, 0, 0}), 0, kEps);
    Step(1, 0.25f);
    EXPECT_NEAR(Vector3::Distance(tr().position(), {1, 1, 0}), 0, kEps);
    Step(2, 0.25f);
    EXPECT_EQ(tr().position(), (Vector3{1, 3, 0}));

    // A curve through a mid point above the line: it rises to it and lands on the end.
    tr().SetPosition({0, 0, 0});
    Tweens::Path(tr(), {{2, 2, 0}, {4, 0, 0}}, 1.0f, PathType::CatmullRom);
    // Frames may step over the mid point, so the closest sample only has to come within 0.05. The
    // highest sample shows that the curve does not bulge above that point.
    float nearest = 10, highest = 0;
    for (int i = 0; i < 120; ++i) {
        Step(1, 1.0f / 120);
        nearest = std::min(nearest, Vector3::Distance(tr().position(), {2, 2, 0}));
        highest = std::max(highest, tr().position().y);
    }
    EXPECT_LT(nearest, 0.05f);
    EXPECT_NEAR(highest, 2, 0.05f);
    EXPECT_EQ(tr().position(), (Vector3{4, 0, 0}));
}

TEST_F(TweenTest, RotateTakesTheShortWayAndScaleAndFade) {
    tr().SetEulerAngles({0, 350, 0});
    Tweens::Rotate(tr(), {0, 10, 0}, 1.0f);
    Step(2, 0.25f);
    // From 350 to 10 the short way is 20 degrees, so halfway is 0. The long way round would pass
    // through 180.
    EXPECT_NEAR(Quaternion::Angle(tr().rotation(), Quaternion::Euler(0, 0, 0)), 0, 0.01f);

    Color c{1, 0, 0, 0};
    // Fade reads and writes the color through the two functions and moves only alpha: red stays 1
    // while alpha goes from 0 to 0.5 in half the time.
    Tweens::Fade(
        nullptr, [&] { return c; }, [&](const Color& v) { c = v; }, 1.0f, 1.0f);
    Tweens::Scale(tr(), {1, 3, 1}, 1.0f);
    Step(2, 0.25f);
    EXPECT_EQ(c, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(tr().localScale(), (Vector3{1, 2, 1}));
}

TEST_F(TweenTest, TextIsTypedACharacterAtATime) {
    std::vector<std::string> shown;
    Tweens::Text(
        nullptr, [&](const std::string& s) { shown.push_back(s); }, "盾王逃脱", 1.0f);
    // Four characters in 1 s make one every two frames, so half of the frames write nothing. Each
    // character takes several bytes in UTF-8, which is why cutting by bytes would break it.
    Step(8, 0.125f);
    // Only changes are written, and never half a character.
    EXPECT_EQ(shown, (std::vector<std::string>{"", "盾", "盾王", "盾王逃", "盾王逃脱"}));
}
