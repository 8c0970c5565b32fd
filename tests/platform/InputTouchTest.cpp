/*
 * Follows touches and named controls through the frames in which they change. Events are pushed
 * first and take effect in the next engine step, after which the tests read the state through the
 * static queries of Input. The rule checked throughout is that a finger or control goes through
 * one change of state per frame: what does not fit stays queued for later frames, without delaying
 * other fingers or controls.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/Log.h"
#include "platform/input/Input.h"

using namespace hl;
using hl::test::EngineTest;

namespace {
using InputTouchTest = EngineTest;
using E = InputEvent;

// Pushes the whole batch before a single step, so the events compete for the same frame. Called
// without events it just lets queued ones take their turn.
void Frame(std::vector<InputEvent> events = {}) {
    for (auto& e : events) Input::Push(e);
    Engine::Instance().Step(1.0f / 60);
}

// Finger 0's phase each frame ("-" when it has no touch).
std::string PhaseOf0() {
    const auto t = Input::FindTouch(0);
    if (!t) return "-";
    switch (t->phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    // Reached only if the phase holds a value that none of the cases names.
    return "?";
}
}  // namespace

TEST_F(InputTouchTest, ATouchGoesThroughItsPhasesFrameByFrame) {
    Input::Instance();
    Frame({E::Down(0, {100, 200})});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 200}));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Frame({E::Move(0, {110, 200}), E::Move(0, {130, 190})});  // moves in one frame add up
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{130, 190}));
    // Measured from the last frame's (100, 200) and not between the two moves: 130 - 100 = 30 and
    // 190 - 200 = -10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, -10}));
    Frame();
    // A delta belongs to one frame and does not linger once the finger rests.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));
    Frame({E::Up(0, {135, 190})});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The release carries a position of its own, so the final 5 units from 130 to 135 still count.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, 0}));
    Frame();
    // The ended touch stays visible for exactly one frame and is then gone.
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTouchTest, AFingerChangesOnceAFrameAndTheRestWaits) {
    struct Case {
        const char* what;
        std::vector<InputEvent> burst;  // all pushed before one frame
        std::vector<std::string> phases;
    };
    // In the tap with a move, down, move and up each need a frame, which gives three phases and
    // then "-". Events for a finger that is not down leave no touch behind.
    const std::vector<Case> cases = {
        {"tap", {E::Down(0, {1, 1}), E::Up(0, {1, 1})}, {"Began", "Ended", "-"}},
        {"tap with a move", {E::Down(0, {1, 1}), E::Move(0, {5, 5}), E::Up(0, {5, 5})}, {"Began", "Moved", "Ended", "-"}},
        {"down then cancel", {E::Down(0, {1, 1}), E::Cancel(0)}, {"Began", "Canceled", "-"}},
        {"two taps", {E::Down(0, {1, 1}), E::Up(0, {1, 1}), E::Down(0, {2, 2}), E::Up(0, {2, 2})},
         {"Began", "Ended", "Began", "Ended", "-"}},
        {"events of no touch", {E::Move(0, {1, 1}), E::Up(0, {1, 1}), E::Cancel(0)}, {"-"}},
        {"a second down", {E::Down(0, {1, 1}), E::Down(0, {9, 9})}, {"Began", "Stationary"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last case leaves finger 0 down, and a leftover touch or queued event would change
        // what the next case sees.
        resetProcessState();
        for (const auto& e : c.burst) Input::Push(e);
        std::vector<std::string> seen;
        for (size_t i = 0; i < c.phases.size(); ++i) {
            // Nothing new is pushed here; these steps only drain the burst.
            Frame();
            seen.push_back(PhaseOf0());
        }
        EXPECT_EQ(seen, c.phases);
        if (c.phases.back() == "Stationary") {
            // The second down at (9, 9) is ignored: it neither restarts the touch nor moves it.
            EXPECT_EQ(Input::FindTouch(0)->position, (Vector2{1, 1}));
        }
    }
}

TEST_F(InputTouchTest, OneFingerWaitingDoesNotHoldUpAnother) {
    // The up of finger 0 has to wait, yet the down of finger 1 queued behind it takes effect in
    // this same frame.
    Frame({E::Down(0, {1, 1}), E::Up(0, {1, 1}), E::Down(1, {5, 5})});
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Began);
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Began);
    // GetTouch takes an index into the current touches, while FindTouch takes a finger number.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);  // in the order they began
}

TEST_F(InputTouchTest, ControlsAreHeldPressedAndReleased) {
    // The release of "fire" waits a frame just as a finger's up does, so the press is seen first.
    // "reload" is another control and does not wait.
    Frame({E::Press("fire"), E::Release("fire"), E::Press("reload")});
    EXPECT_TRUE(Input::GetButtonDown("fire"));
    EXPECT_TRUE(Input::GetButton("fire"));
    EXPECT_TRUE(Input::GetButtonDown("reload"));
    Frame({E::Press("reload")});  // already held: nothing new
    EXPECT_TRUE(Input::GetButtonUp("fire"));
    // In the frame of the release the control already counts as not held.
    EXPECT_FALSE(Input::GetButton("fire"));
    EXPECT_FALSE(Input::GetButtonDown("reload"));
    EXPECT_TRUE(Input::GetButton("reload"));
    Frame();
    EXPECT_FALSE(Input::GetButtonUp("fire"));
    EXPECT_FALSE(Input::GetButtonDown("fire"));
}

TEST_F(InputTouchTest, UnusableEventsAreDroppedWithAnError) {
    // Set up before the pushes, so that it catches whatever they log.
    LogSystem::ScopedLogCapture log;
    Input::Push(E::Down(0, {std::nanf(""), 1}));
    // The text form of an input log separates its fields with spaces and takes one name after
    // "press", so a name with a space could not be read back.
    Input::Push(E::Press("two words"));
    Input::Push(E::Press(""));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetButton("two words"));
    // One record for each of the three events: the NaN position, the name with a space and the
    // empty name.
    EXPECT_EQ(log.records().size(), 3u);
}
