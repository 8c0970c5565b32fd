/*
 * Records a scripted input session, turns the log into text and back, and replays it to see the
 * same frames again. A Session builds one button on a canvas and writes what a frame shows into
 * its trace, while PlayScript pushes the events and steps the frames. Both runs go through the
 * same input and engine singletons, so the process state is reset between them and a new Session
 * is built afterwards. A second test feeds broken log texts to the parser and compares the
 * messages.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Widgets.h"

using namespace hl;
using hl::test::EngineTest;

namespace {
using InputLogTest = EngineTest;
using E = InputEvent;

// A screen with one button; everything the frame shows is written into a trace.
class Session {
public:
    // The click callback captures this, so a Session must stay at its address for as long as its
    // button can be clicked.
    Session() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* btn = GameObject::Create("fire", canvas);
        auto* rt = btn->AddComponent<RectTransform>();
        rt->sizeDelta = {200, 200};  // (540, 260) to (740, 460)
        btn->AddComponent<Image>();
        btn->AddComponent<Button>()->onClick.AddListener([this] { trace.push_back("click"); });
    }

    void Frame() {
        // Clicks are raised during the step, so "click" stands in the trace before the line of the
        // frame that caused it.
        Engine::Instance().Step(1.0f / 60);
        // The frame number is part of the line, so a replay that runs one frame late differs even
        // if it shows the same touches.
        std::string line = std::to_string(Time::frameCount()) + ":";
        for (const Touch& t : Input::touches())
            line += " " + std::to_string(t.fingerId) + "@" + std::to_string(t.position.x) + "," +
                    std::to_string(t.position.y) + "/" + std::to_string(static_cast<int>(t.phase));
        if (Input::GetButtonDown("grenade")) line += " grenade";
        trace.push_back(line);
    }

    std::vector<std::string> trace;
};

// Odd numbers on purpose: the text form must give them back bit for bit.
void PlayScript(Session& s) {
    Input::Push(E::Down(0, {640.1f, 360.7f}));
    Input::Push(E::Up(0, {640.1f, 360.7f}));  // waits a frame
    s.Frame();
    s.Frame();
    // Lands outside the button, so finger 1 adds touches to the trace but no click.
    Input::Push(E::Down(1, {100.3f, 650.0f}));
    Input::Push(E::Press("grenade"));
    s.Frame();
    // std::to_string prints six decimals, so 1e-7 shows as zero in the trace. A loss of precision
    // here is caught by comparing the logs, not the traces.
    Input::Push(E::Move(1, {1e-7f, 1279.999f}));
    Input::Push(E::Release("grenade"));
    // Inside the button, as is the release at (601, 301), which makes this the second click of the
    // script.
    Input::Push(E::Down(0, {600, 300}));
    s.Frame();
    s.Frame();  // nothing happens in this one
    Input::Push(E::Cancel(1));
    Input::Push(E::Up(0, {601, 301}));
    s.Frame();
    s.Frame();
}
}  // namespace

TEST_F(InputLogTest, ARecordedSessionReplaysIdentically) {
    Session first;
    Input::Instance().StartRecording();
    PlayScript(first);
    const InputLog log = Input::Instance().StopRecording();
    ASSERT_EQ(log.entries.front(), (InputLog::Entry{1, E::Down(0, {640.1f, 360.7f})}));
    EXPECT_EQ(log.entries[1].frame, 2);  // the up took effect a frame later
    // Makes sure the script really clicks, so that equal traces prove something.
    ASSERT_EQ(std::count(first.trace.begin(), first.trace.end(), "click"), 2);

    std::string error;
    const auto parsed = InputLog::Parse(log.ToText(), &error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(*parsed, log);

    // A new run from the text alone; live input meanwhile is ignored.
    resetProcessState();
    Session second;
    Input::Instance().StartReplay(*parsed);
    // The replay is recorded in turn. Its log has to equal the one it was fed, frame numbers
    // included.
    Input::Instance().StartRecording();
    // PlayScript steps seven frames, so the replay must run for seven as well to give a trace of
    // equal length.
    for (size_t i = 0; i < 7; ++i) {
        // Finger 5 is not in the script. If a push got through, it would show up in both the trace
        // and the new log.
        if (Input::Instance().replaying()) Input::Push(E::Down(5, {640, 360}));
        second.Frame();
    }
    EXPECT_EQ(second.trace, first.trace);
    EXPECT_EQ(Input::Instance().StopRecording(), log);
    EXPECT_FALSE(Input::Instance().replaying());
}

TEST_F(InputLogTest, ATextThatIsNotALogSaysWhereItGoesWrong) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"x down 0 1 2", "line 1: \"x\" is not a frame number"},
        {"0 down 0 1 2", "line 1: \"0\" is not a frame number"},
        {"# comment\n3 jump 0", "line 2: unknown event \"jump\""},
        {"3 down 0 1", "line 1: \"down\" takes a finger, x and y"},
        {"3 cancel", "line 1: \"cancel\" takes a finger"},
        {"3 press", "line 1: \"press\" takes one control name"},
        {"3 down a 1 2", "line 1: \"a\" is not a finger number"},
        {"3 down 0 nan 2", "line 1: bad position"},
        {"5 up 0 1 2\n4 down 0 1 2", "line 2: frames go backwards"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(InputLog::Parse(c.text, &error));
        EXPECT_EQ(error, std::string("input log ") + c.expected);
    }
    // Leaves out the error pointer, which is optional. Windows line ends, blank lines and repeated
    // spaces are all accepted.
    const auto ok = InputLog::Parse("# a comment\r\n\n  2  press   fire \r\n");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->entries, (std::vector<InputLog::Entry>{{2, E::Press("fire")}}));
}
