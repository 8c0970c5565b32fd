/*
 * Drives the engine frame by frame and checks what a frame does: how game time turns into fixed
 * steps, how the scaled, unscaled and real clocks advance, in what order the phases run, and how
 * hooks and pause notices are delivered. Small components and hooks count or record their calls,
 * and the tests compare the result after Step. The engine is a singleton, so the tests lean on the
 * fixture's reset to keep hooks, time and scale from carrying over.
 */
#include "EngineFixture.h"

#include "platform/Log.h"

using namespace hl;
using hl::test::AddRecorder;
using hl::test::EngineTest;
using Journal = std::vector<std::string>;

using EngineLoopTest = EngineTest;

namespace {
// Keeps what Time reported in the latest fixed step. Inside FixedUpdate, deltaTime and time
// describe that step, not the frame around it.
class StepCounter : public Component {
public:
    int fixedSteps = 0;
    float fixedDelta = 0;
    double fixedTimeSeen = 0;
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDelta = Time::deltaTime();
        fixedTimeSeen = Time::time();
        EXPECT_TRUE(Time::inFixedTimeStep());
    }
};
}  // namespace

TEST_F(EngineLoopTest, FixedStepsFollowScaledGameTime) {
    struct Case {
        const char* what;
        int frames;
        float dt;
        float scale;
        // Scaled time divided by 0.02, with the remainder carried to the next frame: three frames
        // of 0.01 make 0.03, so one step. The 2 second frame is cut to 0.333, and 0.333 / 0.02 =
        // 16.7 gives 16.
        int steps;
    } cases[] = {
        {"one second at 60 fps", 60, 1.0f / 60, 1.0f, 50},
        {"one second at 30 fps", 30, 1.0f / 30, 1.0f, 50},
        {"short frames accumulate", 3, 0.01f, 1.0f, 1},
        {"half speed", 60, 1.0f / 60, 0.5f, 25},
        {"paused", 60, 1.0f / 60, 0.0f, 0},
        {"slow motion close-up", 100, 0.02f, 0.01f, 1},
        {"a hitch is cut to a third of a second", 1, 2.0f, 1.0f, 16},
    };
    for (const auto& c : cases) {
        // Drops time and objects left by the previous case. It must come before the counter is
        // created, as it also clears the scene.
        resetProcessState();
        auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
        Time::SetTimeScale(c.scale);
        for (int i = 0; i < c.frames; ++i) Engine::Instance().Step(c.dt);
        EXPECT_EQ(counter->fixedSteps, c.steps) << c.what;
        if (c.steps > 0) {
            EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f) << c.what;
        }
    }
}

TEST_F(EngineLoopTest, TimeAdvancesByScaledAndUnscaledClocks) {
    auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
    Time::SetTimeScale(0.5f);
    // One second unscaled is 0.5 scaled, or 25 fixed steps of 0.02, the last of them at 0.5.
    Step(4, 0.25f);
    EXPECT_DOUBLE_EQ(Time::time(), 0.5);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 1.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_EQ(Time::frameCount(), 4);
    EXPECT_NEAR(counter->fixedTimeSeen, 0.5, 1e-9);  // the last step's time, seen inside it
    EXPECT_FALSE(Time::inFixedTimeStep());

    Time::SetTimeScale(-3.0f);
    // A negative scale is clamped to 0, so game time cannot run backwards.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Step(1, -1.0f);  // a bad frame time advances nothing
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 1.0);
}

TEST_F(EngineLoopTest, RealTimeComesFromTheInjectedSource) {
    Step(2, 0.25f);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 0.5);  // default: the sum of the steps
    double wall = 100.0;
    // Replaces the sum of steps as the source of real time. The lambda reads wall by reference, so
    // the later change shows even at time scale 0.
    Engine::Instance().SetRealTimeSource([&] { return wall; });
    Time::SetTimeScale(0);
    wall = 107.5;
    Step(1, 0.25f);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 107.5);
}

TEST_F(EngineLoopTest, PhasesRunInFrameOrder) {
    Journal j;
    Engine& e = Engine::Instance();
    using P = Engine::Phase;
    // Listed in the reverse of frame order, so the expected journal can come only from the phases
    // and not from the order of adding.
    const std::pair<P, const char*> phases[] = {
        {P::Render, "render"},   {P::Destroy, "destroy"},     {P::LateUpdate, "late"}, {P::Tweens, "tweens"},
        {P::Animators, "anim"},  {P::Timers, "timers"},       {P::Update, "update"},   {P::FixedUpdate, "physics"},
        {P::Input, "input"},
    };
    for (const auto& [phase, name] : phases) e.AddHook(phase, [&j, n = name] { j.push_back(n); });
    // Order -1 puts this ahead of the Input hook that was added before it.
    e.AddHook(P::Input, [&j] { j.push_back("input-early"); }, -1);
    AddRecorder(GameObject::Create("go"), j, "c");
    // Removes what the recorder wrote while being added, such as Awake, and leaves only the
    // frame's own calls.
    j.clear();
    // A frame of 0.02 holds exactly one fixed step, so FixedUpdate appears once.
    Step(1, 0.02f);
    EXPECT_EQ(j, (Journal{"input-early", "input", "c.Start", "c.FixedUpdate", "physics", "c.Update", "update",
                          "timers", "anim", "tweens", "c.LateUpdate", "late", "destroy", "render"}));
}

TEST_F(EngineLoopTest, HooksAddedOrRemovedWhileRunningTakeEffectAfterTheWalk) {
    Engine& e = Engine::Instance();
    int a = 0, b = 0, added = 0;
    // Captured by reference below, because the id is known only after the first hook has been
    // added.
    Engine::HookId idB = 0;
    e.AddHook(Engine::Phase::Update, [&] {
        ++a;
        e.RemoveHook(idB);
        // Adds on the first call only; otherwise the second frame would add another hook.
        if (a == 1) e.AddHook(Engine::Phase::Update, [&] { ++added; });
    });
    idB = e.AddHook(Engine::Phase::Update, [&] { ++b; });
    Step(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);      // removed before its turn
    EXPECT_EQ(added, 1);  // not in the frame that added it
}

TEST_F(EngineLoopTest, StepFromInsideAFrameIsRefused) {
    Engine& e = Engine::Instance();
    e.AddHook(Engine::Phase::Update, [&] { e.Step(1.0f); });
    LogSystem::ScopedLogCapture cap;
    Step(1, 0.25f);
    // The inner Step runs no frame and leaves one log record.
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_EQ(cap.records().size(), 1u);
}

namespace {
class PauseWatcher : public Component {
public:
    std::vector<bool> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p); }
};
}  // namespace

TEST_F(EngineLoopTest, ApplicationPauseReachesActiveComponentsOnce) {
    auto* active = GameObject::Create("a")->AddComponent<PauseWatcher>();
    GameObject* off = GameObject::Create("b");
    auto* inactive = off->AddComponent<PauseWatcher>();
    off->SetActive(false);
    Engine::Instance().SetApplicationPaused(true);
    // The state does not change, so no second notice is sent.
    Engine::Instance().SetApplicationPaused(true);
    Engine::Instance().SetApplicationPaused(false);
    EXPECT_EQ(active->seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(inactive->seen.empty());
}
