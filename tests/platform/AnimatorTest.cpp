#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"

using namespace hl;
using hl::test::EngineTest;

namespace {

// A small role graph: a body layer driven by "State" and an upper layer for reloads.
const char* kRole = R"({
  "parameters": [
    {"name": "State", "type": "int", "default": 0},
    {"name": "FireSpeed", "type": "float", "default": 1},
    {"name": "Dir", "type": "float", "default": 1},
    {"name": "Crouch", "type": "bool"},
    {"name": "Jump", "type": "trigger"}
  ],
  "layers": [
    {"name": "Base Layer", "defaultState": "Idle",
     "states": [
       {"name": "Idle", "length": 1, "loop": true},
       {"name": "Fire", "length": 0.5, "loop": true, "speedParameter": "FireSpeed",
        "events": [{"time": 0.5, "function": "AniEventFireBegin", "int": 3, "float": 0.25, "string": "shot"}]},
       {"name": "CrouchRight", "length": 1, "loop": true},
       {"name": "CrouchLeft", "length": 1, "loop": true},
       {"name": "Jump", "length": 0.5},
       {"name": "Dead", "length": 2,
        "events": [{"time": 1, "function": "AniEventDieEnd"}, {"time": 0, "function": "AniEventDieBegin"}]},
       {"name": "Blink", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "Blink"}]}
     ],
     "transitions": [
       {"from": "Any", "to": "Dead", "conditions": [{"parameter": "State", "mode": "Equals", "threshold": 10}]},
       {"from": "Idle", "to": "Fire", "duration": 0.2, "conditions": [{"parameter": "State", "mode": "Equals", "threshold": 2}]},
       {"from": "Fire", "to": "Idle", "conditions": [{"parameter": "State", "mode": "NotEquals", "threshold": 2}]},
       {"from": "Idle", "to": "CrouchRight", "conditions": [
          {"parameter": "Crouch", "mode": "If"}, {"parameter": "Dir", "mode": "Greater", "threshold": 0}]},
       {"from": "Idle", "to": "CrouchLeft", "conditions": [
          {"parameter": "Crouch", "mode": "If"}, {"parameter": "Dir", "mode": "Less", "threshold": 0}]},
       {"from": "CrouchRight", "to": "Idle", "conditions": [{"parameter": "Crouch", "mode": "IfNot"}]},
       {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Jump", "mode": "If"}]},
       {"from": "Jump", "to": "Idle", "hasExitTime": true, "exitTime": 1}
     ]},
    {"name": "UpperBody", "weight": 0,
     "states": [
       {"name": "UpIdle", "length": 1, "loop": true},
       {"name": "Reload", "length": 1, "events": [{"time": 0.9, "function": "AniEventReloadEnd"}]}
     ]}
  ]
})";

struct Heard {
    std::string name;
    AnimationEventArg arg;
    double time;  // game time of the frame
};

// Notes every animation event its object receives; an optional reaction runs after.
class EventLog : public Component {
public:
    std::vector<Heard>* heard = nullptr;
    std::function<void(std::string_view)> react;

    void OnAnimationEvent(std::string_view name, const AnimationEventArg& arg) override {
        heard->push_back({std::string(name), arg, Time::time()});
        if (react) react(name);
    }
};

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        graph = AnimatorController::Parse(kRole, "controllers/role.json", &error);
        ASSERT_TRUE(graph) << error;
        go = GameObject::Create("Role");
        log = go->AddComponent<EventLog>();
        log->heard = &heard;
        anim = go->AddComponent<Animator>();
        anim->SetController(graph);
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& h : heard) out.push_back(h.name);
        return out;
    }
    std::string state(int layer = 0) const { return anim->GetCurrentState(layer).name; }

    std::shared_ptr<const AnimatorController> graph;
    GameObject* go = nullptr;
    EventLog* log = nullptr;
    Animator* anim = nullptr;
    std::vector<Heard> heard;
};

}  // namespace

TEST_F(AnimatorTest, ConditionsPickTheTransition) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        const char* expected;
    } cases[] = {
        {"nothing set stays in the default state", [](Animator&) {}, "Idle"},
        {"int Equals", [](Animator& a) { a.SetInteger("State", 2); }, "Idle"},  // fading; see below
        {"bool If with float Greater", [](Animator& a) { a.SetBool("Crouch", true); }, "CrouchRight"},
        {"bool If with float Less",
         [](Animator& a) {
             a.SetBool("Crouch", true);
             a.SetFloat("Dir", -1);
         },
         "CrouchLeft"},
        {"float at the threshold is neither greater nor less",
         [](Animator& a) {
             a.SetBool("Crouch", true);
             a.SetFloat("Dir", 0);
         },
         "Idle"},
        {"trigger", [](Animator& a) { a.SetTrigger("Jump"); }, "Jump"},
        {"reset trigger",
         [](Animator& a) {
             a.SetTrigger("Jump");
             a.ResetTrigger("Jump");
         },
         "Idle"},
        {"Any state wins over the state's own transitions",
         [](Animator& a) {
             a.SetBool("Crouch", true);
             a.SetInteger("State", 10);
         },
         "Dead"},
        {"wrong parameter type changes nothing", [](Animator& a) { a.SetFloat("State", 10); }, "Idle"},
    };
    for (const auto& c : cases) {
        anim->Rebind();
        LogSystem::ScopedLogCapture quiet;
        c.set(*anim);
        Step(1, 0.05f);
        EXPECT_EQ(state(), c.expected) << c.what;
    }
    // The Equals case is fading into Fire rather than there yet.
    anim->Rebind();
    anim->SetInteger("State", 2);
    Step(1, 0.05f);
    EXPECT_TRUE(anim->IsInTransition(0));
    EXPECT_EQ(anim->GetNextState(0).name, "Fire");
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatTakesIt) {
    anim->SetTrigger("Jump");
    Step(1, 0.1f);
    ASSERT_EQ(state(), "Jump");
    // Jump has no loop: it leaves at its end through the exit-time transition, and does not jump again.
    Step(4, 0.1f);
    EXPECT_EQ(state(), "Jump");
    Step(2, 0.1f);
    EXPECT_EQ(state(), "Idle");
    Step(5, 0.1f);
    EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimatorTest, AnyTransitionDoesNotRestartItsOwnState) {
    anim->SetInteger("State", 10);
    Step(1, 0.25f);
    ASSERT_EQ(state(), "Dead");
    Step(4, 0.25f);
    // State stays 10 the whole time: the clip runs on rather than restarting every frame.
    EXPECT_FLOAT_EQ(anim->GetCurrentState(0).normalizedTime, 5 * 0.25f / 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"AniEventDieBegin"}));
}

TEST_F(AnimatorTest, CrossFadeKeepsTheSourceCurrentUntilItEnds) {
    anim->SetInteger("State", 2);
    Step(1, 0.1f);  // the transition starts and both states run for the frame
    ASSERT_TRUE(anim->IsInTransition(0));
    EXPECT_EQ(state(), "Idle");
    EXPECT_TRUE(anim->GetNextState(0).IsName("Base Layer.Fire"));
    EXPECT_FLOAT_EQ(anim->GetNextState(0).normalizedTime, 0.1f / 0.5f);
    Step(1, 0.1f);  // 0.2 s of fade: done
    EXPECT_FALSE(anim->IsInTransition(0));
    EXPECT_EQ(state(), "Fire");
    EXPECT_FALSE(anim->GetNextState(0).valid());
    // Fire keeps the time it gathered while fading in.
    EXPECT_FLOAT_EQ(anim->GetCurrentState(0).normalizedTime, 0.4f);
    // No transition is tried while a fade runs: setting State back during it takes effect after.
    anim->CrossFade("Idle", 0.5f);
    anim->SetInteger("State", 10);
    Step(1, 0.25f);
    EXPECT_EQ(anim->GetNextState(0).name, "Idle");
    Step(1, 0.25f);
    EXPECT_EQ(state(), "Idle");
    Step(1, 0.05f);
    EXPECT_EQ(state(), "Dead");
}

TEST_F(AnimatorTest, CodeCrossFadeAndPlay) {
    // A repeated cross-fade to the state being faded into does not restart the fade.
    anim->CrossFade("Base Layer.Jump", 0.2f);
    Step(1, 0.1f);
    anim->CrossFade("Jump", 0.2f);
    Step(1, 0.1f);
    EXPECT_EQ(state(), "Jump");
    // Cross-fading to the state that plays does nothing; with a time it restarts there.
    const float before = anim->GetCurrentState(0).normalizedTime;
    anim->CrossFade("Jump", 0.1f);
    EXPECT_FALSE(anim->IsInTransition(0));
    anim->CrossFade("Jump", 0.1f, 0, 0.0f);
    EXPECT_TRUE(anim->IsInTransition(0));
    EXPECT_FLOAT_EQ(anim->GetCurrentState(0).normalizedTime, before);
    // Play cancels the fade and jumps.
    anim->Play("Dead", 0, 0.5f);
    EXPECT_FALSE(anim->IsInTransition(0));
    EXPECT_EQ(state(), "Dead");
    EXPECT_FLOAT_EQ(anim->GetCurrentState(0).normalizedTime, 0.5f);
    // Play of the current state without a time goes on from where it is.
    anim->Play("Dead");
    EXPECT_FLOAT_EQ(anim->GetCurrentState(0).normalizedTime, 0.5f);
    // Unknown states and layers warn and change nothing.
    LogSystem::ScopedLogCapture logs;
    anim->Play("Nowhere");
    anim->CrossFade("UpperBody.Dead", 0.1f);  // Dead lives in the base layer only
    anim->Play("Idle", 7);
    EXPECT_EQ(state(), "Dead");
    EXPECT_TRUE(logs.contains("Animator.Play: state 'Nowhere' not found"));
    EXPECT_TRUE(logs.contains("Animator.CrossFade: state 'UpperBody.Dead' not found"));
    EXPECT_TRUE(logs.contains("Animator.Play: no layer 7"));
}

TEST_F(AnimatorTest, LayersRunSideBySide) {
    EXPECT_EQ(anim->layerCount(), 2);
    EXPECT_EQ(anim->GetLayerIndex("UpperBody"), 1);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 0.0f);
    anim->SetLayerWeight(1, 1.0f);
    anim->Play("UpperBody.Reload");
    anim->SetInteger("State", 10);
    Step(1, 0.5f);
    EXPECT_TRUE(anim->GetCurrentState(1).IsName("Reload"));
    EXPECT_EQ(state(0), "Dead");
    // Without a default state the first one is where a layer starts.
    anim->Rebind();
    EXPECT_EQ(state(1), "UpIdle");
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 0.0f);
}

TEST_F(AnimatorTest, EventFiresOncePerPassEvenOnLongFrames) {
    anim->Play("Blink");
    struct Case {
        const char* what;
        std::vector<float> frames;
        int fired;
    } cases[] = {
        {"short frames up to the event", {0.25f, 0.25f}, 0},
        {"one frame past it", {0.25f, 0.25f, 0.01f}, 1},
        {"one long frame past it", {0.9f}, 1},
        {"short frames over three passes", std::vector<float>(300, 0.01f), 3},
        {"one frame over three passes", {2.7f}, 3},
        {"frames ending on each loop boundary", {1, 1, 1}, 3},
    };
    for (const auto& c : cases) {
        anim->Play("Blink", 0, 0.0f);
        heard.clear();
        for (float f : c.frames) anim->Tick(f);
        EXPECT_EQ(static_cast<int>(heard.size()), c.fired) << c.what;
    }
}

TEST_F(AnimatorTest, EventsCarryTheirArgumentsAndFollowTheSpeedParameter) {
    anim->SetInteger("State", 2);  // keeps it in Fire
    anim->Play("Fire");
    anim->SetFloat("FireSpeed", 4);
    // Fire is 0.5 s long: at four times speed a pass takes 0.125 s, so one second holds 8.
    Step(60, 1.0f / 60);
    ASSERT_EQ(heard.size(), 8u);
    EXPECT_EQ(heard[0].name, "AniEventFireBegin");
    EXPECT_EQ(heard[0].arg.integer, 3);
    EXPECT_FLOAT_EQ(heard[0].arg.number, 0.25f);
    EXPECT_EQ(heard[0].arg.text, "shot");
    EXPECT_NEAR(anim->GetCurrentState(0).normalizedTime, 8.0f, 1e-3f);
    EXPECT_FLOAT_EQ(anim->GetCurrentState(0).speed, 4.0f);
    // The animator's own speed multiplies in, and game time stops it at time scale 0.
    anim->SetSpeed(0.5f);
    Time::SetTimeScale(0);
    Step(30, 1.0f / 60);
    EXPECT_EQ(heard.size(), 8u);
    Time::SetTimeScale(1);
    Step(60, 1.0f / 60);
    EXPECT_EQ(heard.size(), 12u);
}

TEST_F(AnimatorTest, EndEventOfAClipFiresOnceWhenItIsReached) {
    anim->Play("Dead", 0, 0.0f);
    // Dead is 2 s: frames of 0.25 s land exactly on its end at the eighth.
    Step(8, 0.25f);
    EXPECT_EQ(names(), (std::vector<std::string>{"AniEventDieBegin", "AniEventDieEnd"}));
    EXPECT_DOUBLE_EQ(heard.back().time, 2.0);
    Step(8, 0.25f);
    EXPECT_EQ(heard.size(), 2u);
    // The clip holds its last frame; its time counts on past 1.
    EXPECT_FLOAT_EQ(anim->GetCurrentState(0).normalizedTime, 2.0f);
}

TEST_F(AnimatorTest, HandlersMayChangeOrDestroyTheAnimator) {
    // Two events in one frame; the first handler jumps elsewhere, so the second must not fire.
    log->react = [this](std::string_view n) {
        if (n == "Blink") anim->Play("Idle");
    };
    anim->Play("Blink", 0, 0.0f);
    anim->Tick(2.0f);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(state(), "Idle");

    // A handler that switches the animator off ends the frame's events.
    heard.clear();
    anim->Play("Blink", 0, 0.0f);
    log->react = [this](std::string_view) { anim->SetEnabled(false); };
    anim->Tick(3.0f);
    EXPECT_EQ(heard.size(), 1u);
    // Disabling returned it to the defaults.
    EXPECT_EQ(state(), "Idle");

    // A handler that destroys the object: the animator is gone from the next frame.
    heard.clear();
    anim->SetEnabled(true);
    anim->Play("Blink", 0, 0.4f);
    log->react = [this](std::string_view) { Destroy(go); };
    Step(1, 0.2f);
    Step(1, 0.2f);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(GameObject::Find("Role"), nullptr);
}

TEST_F(AnimatorTest, DisablingStartsOverUnlessStateIsKept) {
    anim->SetInteger("State", 10);
    Step(1, 0.5f);
    ASSERT_EQ(state(), "Dead");
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(state(), "Idle");
    EXPECT_EQ(anim->GetInteger("State"), 0);
    // Parameters set while disabled survive into the next enable.
    anim->SetEnabled(false);
    anim->SetInteger("State", 10);
    anim->SetEnabled(true);
    Step(1, 0.1f);
    EXPECT_EQ(state(), "Dead");

    anim->SetKeepStateOnDisable(true);
    go->SetActive(false);
    Step(3, 0.5f);  // inactive: nothing moves
    go->SetActive(true);
    EXPECT_EQ(state(), "Dead");
    EXPECT_FLOAT_EQ(anim->GetCurrentState(0).normalizedTime, 0.1f / 2);
}

TEST_F(AnimatorTest, ExitTimeOnALoopWaitsForThePointInEachPass) {
    const char* text = R"({
      "parameters": [{"name": "Go", "type": "bool"}],
      "layers": [{"name": "L", "states": [{"name": "A", "length": 1, "loop": true}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": 0.75,
                         "conditions": [{"parameter": "Go", "mode": "If"}]}]}]
    })";
    std::string error;
    auto g = AnimatorController::Parse(text, "controllers/exit.json", &error);
    ASSERT_TRUE(g) << error;
    anim->SetController(g);
    anim->SetBool("Go", true);
    anim->Tick(0.5f);
    anim->Tick(0.2f);  // 0.7: before the exit point
    EXPECT_EQ(state(), "A");
    anim->Tick(0.1f);  // the check runs at the start of a step, on the time reached
    EXPECT_EQ(state(), "A");
    anim->Tick(0.0f);
    EXPECT_EQ(state(), "B");

    // A second pass: a long frame that wraps from 0.5 past the exit point into the next pass.
    anim->Play("A", 0, 1.5f);
    anim->SetBool("Go", false);
    anim->Tick(0.9f);  // 2.4
    anim->SetBool("Go", true);
    anim->Tick(0.0f);
    EXPECT_EQ(state(), "B");
}

TEST(AnimatorControllerTest, LoaderErrorsNameTheFileAndField) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{", "controllers/bad.json:1:2: bad JSON"},
        {R"({"layers": []})", "controllers/bad.json: layers: a controller needs at least one layer"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "lenght": 1}]}]})",
         "controllers/bad.json: layers[0].states[0].lenght: unknown field"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 0}]}]})",
         "controllers/bad.json: layers[0].states[0].length: must be at least 0.001 seconds"},
        {R"({"parameters": [{"name": "S", "type": "string"}], "layers": []})",
         "controllers/bad.json: parameters[0].type: must be int, float, bool or trigger, not \"string\""},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "speedParameter": "FireSpeed"}]}]})",
         "controllers/bad.json: layers[0].states[0].speedParameter: unknown parameter \"FireSpeed\""},
        {R"({"layers": [{"name": "L", "states": [{"name": "A"}, {"name": "A"}]}]})",
         "controllers/bad.json: layers[0].states[1].name: duplicate state \"A\""},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "events": [{"time": 1.5, "function": "F"}]}]}]})",
         "controllers/bad.json: layers[0].states[0].events[0].time: must lie in [0, 1]"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "Z", "hasExitTime": true}]}]})",
         "controllers/bad.json: layers[0].transitions[0].to: unknown state \"Z\""},
        {R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A"}]}]})",
         "controllers/bad.json: layers[0].transitions[0].conditions: a transition needs conditions or an exit time"},
        {R"({"parameters": [{"name": "F", "type": "float"}],
             "layers": [{"name": "L", "states": [{"name": "A"}],
             "transitions": [{"from": "Any", "to": "A", "conditions": [{"parameter": "F", "mode": "Equals", "threshold": 1}]}]}]})",
         "controllers/bad.json: layers[0].transitions[0].conditions[0].mode: Equals does not apply to the float "
         "parameter \"F\""},
        {R"({"parameters": [{"name": "I", "type": "int"}],
             "layers": [{"name": "L", "states": [{"name": "A"}],
             "transitions": [{"from": "Any", "to": "A", "conditions": [{"parameter": "I", "mode": "Greater"}]}]}]})",
         "controllers/bad.json: layers[0].transitions[0].conditions[0].threshold: missing"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(AnimatorController::Parse(c.text, "controllers/bad.json", &error), nullptr) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
    }
}

TEST(AnimatorControllerTest, MissingControllerFileIsLoggedOnce) {
    resetProcessState();
    LogSystem::ScopedLogCapture logs;
    EXPECT_EQ(AnimatorController::Get("no_such_controller"), nullptr);
    EXPECT_EQ(AnimatorController::Get("no_such_controller"), nullptr);
    EXPECT_EQ(logs.count("Animator controller controllers/no_such_controller.json: cannot be read"), 1);
    resetProcessState();
}
