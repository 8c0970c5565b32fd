/*
 * Takes an input script through its three stages: parsing text into steps, playing those steps
 * frame by frame, and loading a script file checked against the shipped names. The parsing tests
 * need no engine, only a name check and the reported error. The playing tests build a one-button
 * canvas, run a script to its end without a window, and then read the click count, the touches
 * seen or the player's failure. The last tests use the real assets, so they depend on object names
 * found there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "shell/InputScript.h"
#include "shell/Launch.h"
#include "shell/ScriptPlayer.h"
#include "platform/EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

using namespace hl;
using namespace hl::app;

namespace {

// Knows just two names, so the parsing tests don't depend on the assets; any other name, such as
// nowhereButton, must be refused.
const NameCheck kKnown = [](std::string_view n) { return n == "startButton" || n == "okButton"; };

// Returns an empty optional for a bad script and leaves the reason in `error`, when one is given.
std::optional<InputScript> Read(const std::string& text, ScriptError* error = nullptr) {
    return ParseInputScript(text, kKnown, error);
}

// Each kind of bad line names its line and what is wrong with it.
TEST(InputScriptRead, BadLinesFailWithTheirLineNumber) {
    // `says` is only a piece of the expected message, so the wording around it may change without
    // breaking a case.
    struct Case {
        std::string line;
        std::string says;
    };
    // The canvas excludes its far edge: x = 1280 is already outside, so 1279 is the last whole
    // column. The nan case matters because nan answers false to every comparison, so a check
    // written as "below 0 or past the edge" would let it through.
    const std::vector<Case> cases = {
        {"tap nowhereButton", "no screen has an object named 'nowhereButton'"},
        {"tap", "'tap' takes tap NAME or tap X Y"},
        {"tap 1280 10", "inside the 1280 x 720 canvas"},
        {"tap 10 -1", "inside the 1280 x 720 canvas"},
        {"tap 10 nan", "inside the 1280 x 720 canvas"},
        {"wait", "'wait' takes wait FRAMES"},
        {"wait 0", "frames are a whole number from 1 to 36000, not '0'"},
        {"wait 2.5", "not '2.5'"},
        {"wait 36001", "not '36001'"},
        {"key", "'key' takes key KEY [FRAMES]"},
        {"key Y", "no control is bound to the key 'Y'"},
        {"key R x", "not 'x'"},
        {"drag 1 2 3 4", "'drag' takes drag X1 Y1 X2 Y2 FRAMES"},
        {"drag 1 2 3 900 5", "canvas"},
        {"shot", "'shot' takes shot FILE"},
        {"see", "'see' takes see NAME"},
        {"see menu/nowhereButton", "no screen has an object named 'nowhereButton'"},
        {"tap /startButton", "a path is names joined by '/', not '/startButton'"},
        {"see menu//okButton", "a path is names joined by '/'"},
        {"click startButton", "unknown step 'click' (tap, see, wait, key, drag, shot)"},
    };
    for (const Case& c : cases) {
        ScriptError error;
        // Two good lines, a blank and a comment before the bad one: it is line 5.
        EXPECT_FALSE(Read("tap startButton\nwait 3\n\n# a comment\n" + c.line + "\ntap okButton\n", &error)) << c.line;
        EXPECT_EQ(error.line, 5) << c.line;
        EXPECT_NE(error.message.find(c.says), std::string::npos) << c.line << " -> " << error.message;
        // rfind with position 0 tests for a prefix: the text must begin with the file and line,
        // not merely contain them.
        EXPECT_EQ(error.Format("s.txt").rfind("s.txt:5: ", 0), 0u) << error.Format("s.txt");
    }
}

TEST(InputScriptRead, EveryStepReadsWithItsNumbers) {
    ScriptError error;
    // Mixes leading blanks, a tab, trailing blanks and a \r\n ending, none of which may end up in
    // a name or number. The lower-case r must be accepted as a key too.
    const auto script = Read("  tap\tstartButton  \r\ntap 640 360.5\nwait 30\nkey r\nkey Space 20\n"
                             "drag 400 300 600 310 10\nshot out/weapons.png\n",
                             &error);
    ASSERT_TRUE(script) << error.message;
    using K = ScriptStep::Kind;
    ASSERT_EQ(script->steps.size(), 7u);
    const auto& s = script->steps;
    EXPECT_EQ(s[0].kind, K::Tap);
    EXPECT_EQ(s[0].name, "startButton");
    EXPECT_EQ(s[1].kind, K::TapAt);
    EXPECT_FLOAT_EQ(s[1].from.y, 360.5f);
    EXPECT_EQ(s[2].frames, 30);
    EXPECT_EQ(s[3].kind, K::Key);
    EXPECT_EQ(s[3].frames, 1) << "a key is held one frame unless told";
    EXPECT_EQ(s[4].frames, 20);
    EXPECT_EQ(s[5].kind, K::Drag);
    EXPECT_FLOAT_EQ(s[5].to.x, 600);
    EXPECT_FLOAT_EQ(s[5].to.y, 310);
    EXPECT_EQ(s[6].kind, K::Shot);
    EXPECT_EQ(s[6].name, "out/weapons.png");
    EXPECT_EQ(s[6].line, 7);
    EXPECT_TRUE(script->HasShots());
}

// The player against a small screen: a button that counts its clicks, and a drag read back
// from the touches the game saw.
class InputScriptPlay : public hl::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        ok_ = AddButton(canvas, "okButton", {100, 100, 200, 80});
        ok_->onClick.AddListener([this] { ++clicks_; });
    }
    // Plays `text` to its end or first failure and returns the frames it took. No name check is
    // passed, because the button exists only in this fixture. `text` must parse, as the script is
    // moved out right after the check. The player is kept in player_ so a test can read Failure()
    // afterwards; the next Run replaces it.
    int Run(const std::string& text, ScriptPlayer** out = nullptr) {
        ScriptError error;
        auto script = ParseInputScript(text, nullptr, &error);
        EXPECT_TRUE(script) << error.message;
        player_ = std::make_unique<ScriptPlayer>(std::move(*script));
        if (out) *out = player_.get();
        return PlayHeadless(*player_);
    }
    Button* ok_ = nullptr;
    int clicks_ = 0;
    std::unique_ptr<ScriptPlayer> player_;
};

TEST_F(InputScriptPlay, TapsByNameAndByPointClickOnce) {
    // The button starts at (100, 100) and is 200 x 80, so (150, 120) hits it and (900, 600)
    // misses. Four taps therefore give three clicks.
    Run("tap okButton\nwait 2\ntap 150 120\ntap 900 600\ntap Canvas/okButton\n");
    EXPECT_EQ(clicks_, 3) << "by name, on its point and by path; the tap beside it clicks nothing";
    EXPECT_FALSE(player_->Failure());
}

TEST_F(InputScriptPlay, ATapOnAButtonThatNeverShowsFailsAtItsLine) {
    ok_->gameObject().SetActive(false);
    const int frames = Run("wait 1\ntap okButton\n");
    ASSERT_TRUE(player_->Failure());
    EXPECT_EQ(player_->Failure()->line, 2);
    EXPECT_NE(player_->Failure()->message.find("no button 'okButton' showed in 10 s"), std::string::npos)
        << player_->Failure()->message;
    // The bound is the tap's full wait plus two frames, which leaves room for the `wait 1` before
    // it.
    EXPECT_LE(frames, ScriptPlayer::kTapWaitFrames + 2) << "gives up after its wait";
}

TEST_F(InputScriptPlay, SeeWaitsForAnObjectToShow) {
    ok_->gameObject().SetActive(false);
    int shownAt = -1;
    // Shows the button from inside the run, since Run doesn't return until the script is over. The
    // hook stays for the second Run below, but frame 30 has passed by then, so the button remains
    // hidden and that `see` fails.
    Engine::Instance().AddHook(Engine::Phase::Update, [&] {
        if (Time::frameCount() == 30) ok_->gameObject().SetActive(true);
    });
    Run("see okButton\n");
    EXPECT_FALSE(player_->Failure());
    // No frame is stepped after Run returns, so the count still tells when the script ended.
    shownAt = Time::frameCount();
    EXPECT_LE(shownAt, 33) << "moves on as soon as it shows";
    EXPECT_GE(shownAt, 30);
    ok_->gameObject().SetActive(false);
    Run("see Canvas/okButton\n");
    ASSERT_TRUE(player_->Failure());
    EXPECT_NE(player_->Failure()->message.find("'Canvas/okButton' did not show"), std::string::npos);
}

TEST_F(InputScriptPlay, ADragMovesTheFingerStepByStepAndLetsGo) {
    std::vector<Vector2> seen;
    bool ended = false;
    Engine::Instance().AddHook(Engine::Phase::Update, [&] {
        for (const Touch& t : Input::touches()) {
            seen.push_back(t.position);
            if (t.phase == TouchPhase::Ended) ended = true;
        }
    });
    Run("drag 400 300 600 300 4\n");
    // Four moves over 200 units are 50 each: the press at 400, then 450, 500, 550 and 600. That
    // makes at least five touches, with seen[2] at 500.
    ASSERT_GE(seen.size(), 5u);
    EXPECT_FLOAT_EQ(seen.front().x, 400);
    EXPECT_FLOAT_EQ(seen[2].x, 500) << "halfway on the second of four moves";
    EXPECT_FLOAT_EQ(seen.back().x, 600);
    EXPECT_TRUE(ended);
}

TEST_F(InputScriptPlay, AKeyHoldsItsControlForItsFrames) {
    int held = 0;
    Engine::Instance().AddHook(Engine::Phase::Update, [&] { held += Input::GetButton("Reload") ? 1 : 0; });
    // The three extra frames prove the release: a key left down would push the count past 5.
    Run("key R 5\nwait 3\n");
    EXPECT_EQ(held, 5);
}

TEST_F(InputScriptPlay, AShotWithoutAPictureFails) {
    // PlayHeadless draws no picture to save, so the shot must end in a failure on its own line
    // rather than pass silently.
    Run("wait 1\nshot a.png\n");
    ASSERT_TRUE(player_->Failure());
    EXPECT_EQ(player_->Failure()->line, 2);
}

// The shipped game from its splash screen, by names the assets give.
class InputScriptShipped : public hl::test::ScriptGame {};

TEST_F(InputScriptShipped, TapsFromTheTitleToTheLevelScreen) {
    ASSERT_TRUE(Play("tap startButton\ntap SceneButton\nwait 5\n"));
    EXPECT_EQ(Scene(), "MenuScene");
    ASSERT_TRUE(Play("tap level_1\n"));
    EXPECT_TRUE(GameObject::Find("battleStart")) << "level 1's board is open";
}

TEST(InputScriptNames, TheShippedAssetsNameTheirButtons) {
    // purchaseCancel is handed in as an extra name; the other names checked have to come from the
    // assets themselves.
    const NameCheck names = AssetNames(HOLDLINE_ASSETS_DIR, {"purchaseCancel"});
    for (const char* n : {"startButton", "SceneButton", "level_40", "battleStart", "fireButton", "purchaseCancel"})
        EXPECT_TRUE(names(n)) << n;
    EXPECT_FALSE(names("noSuchButton"));
}

}  // namespace

namespace {

// The file behind --input: read and checked against the shipped names, or refused with its line.
TEST_F(InputScriptShipped, TheInputFileIsReadAndCheckedWithItsLineNumber) {
    const std::filesystem::path file = dataDir_ / "steps.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // script is loaded. The second write below replaces the whole file.
    std::ofstream(file) << "tap startButton\nwait 3\ntap noSuchButton\n";
    std::string error;
    EXPECT_FALSE(LoadInputScript(file, &error));
    EXPECT_EQ(error, file.string() + ":3: no screen has an object named 'noSuchButton'");
    std::ofstream(file) << "tap startButton\nsee TopBar\n";
    const auto script = LoadInputScript(file, &error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->steps.size(), 2u);
    EXPECT_FALSE(LoadInputScript(dataDir_ / "missing.txt", &error));
    EXPECT_NE(error.find("cannot read the input script"), std::string::npos);
}

}  // namespace
