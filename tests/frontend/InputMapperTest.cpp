/*
 * Feeds hand-built SDL events to an InputMapper and checks what the engine's Input, two real
 * buttons and the returned actions show for them. An event goes in through Send together with the
 * canvas mapping of that moment, and its effect on touches and controls is read after Frame has
 * stepped the engine once. Actions such as a full-screen request come straight back from Send and
 * need no frame. The buttons write their presses and clicks to a shared journal, so a test can
 * check order and absence as well as state. Key hints are checked at the end without an engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/input/InputMapper.h"
#include "frontend/shell/DesktopShell.h"
#include "platform/EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Widgets.h"

using namespace hl;
using hl::gfx::InputMapper;

namespace {

// A 640 x 360 window: the canvas at half scale, no bars.
const gfx::CanvasMapping kHalf(640, 360);

// SDL_Event is a union, so the coordinates must go into the member that matches the type: motion
// for a move, button for a press or release. For a move the button argument is ignored.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Only the key code and the repeat flag are filled in; scancode and modifiers stay zero, so a test
// built on this says nothing about them.
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class InputMapperTest : public hl::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        fire_ = AddButton(canvas, "fireButton", {1000, 500, 200, 200});
        left_ = AddButton(canvas, "leftDirection", {0, 500, 100, 100});
        for (Button* b : {fire_, left_}) {
            // The name is captured by value because n ends with each turn of the loop, while the
            // listeners run later, during the tests.
            const std::string n = b->gameObject().name();
            b->onPress.AddListener([this, n] { journal_.push_back(n + ".press"); });
            b->onClick.AddListener([this, n] { journal_.push_back(n + ".click"); });
        }
    }


    // The mapping is passed with each event rather than kept by the fixture, which lets a test
    // resize the window between a press and its release.
    InputMapper::Action Send(const SDL_Event& e, const gfx::CanvasMapping& m = kHalf) { return mapper_.Handle(e, m); }
    // Events sent since the last frame show up in Input here, so checks on touches or held
    // controls come after this call.
    static void Frame() { Step(1, 1.0f / 60); }

    InputMapper mapper_;
    Button* fire_ = nullptr;
    Button* left_ = nullptr;
    std::vector<std::string> journal_;
};

}  // namespace

TEST_F(InputMapperTest, TheLeftButtonIsFingerZeroInCanvasUnits) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{200, 100}));

    // Ten window pixels each way are twenty canvas units at half scale: 110, 60 becomes 220, 120,
    // which is 20, 20 from the press at 200, 100.
    Send(Mouse(SDL_MOUSEMOTION, 110, 60));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{20, 20}));

    // Resized meanwhile: the same canvas point is elsewhere in the window.
    Send(Mouse(SDL_MOUSEBUTTONUP, 330, 160), gfx::CanvasMapping(1280, 720));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{330, 160}));
    // The ended touch is reported for one frame and must be gone in the next.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // Moving without a press, or pressing on the bars beside the canvas, touches nothing.
    const gfx::CanvasMapping tall(1280, 1000);  // 140 px bars above and below
    // Row 300 lies on the canvas, at 300 - 140 = 160, so here it is the missing press that keeps
    // the touch away. The press below is at row 50, inside the 140 px bar.
    Send(Mouse(SDL_MOUSEMOTION, 100, 300), tall);
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50), tall);
    Send(Mouse(SDL_MOUSEBUTTONUP, 100, 50), tall);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(mapper_.MouseDown());
}

TEST_F(InputMapperTest, KeysHoldTheirControlAndPressTheirButton) {
    Send(Key(SDL_KEYDOWN, SDLK_SPACE));
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire"));
    EXPECT_TRUE(fire_->pressed());
    // A repeat must keep the control held without counting as a new press: GetButtonDown stays
    // false, and the journal below has a single press and click.
    Send(Key(SDL_KEYDOWN, SDLK_SPACE, true));  // the key repeating
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire"));
    EXPECT_FALSE(Input::GetButtonDown("Fire"));
    Send(Key(SDL_KEYUP, SDLK_SPACE));
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Fire"));
    EXPECT_FALSE(fire_->pressed());
    EXPECT_EQ(journal_, (std::vector<std::string>{"fireButton.press", "fireButton.click"}));

    // Two keys of one control: it holds until both are up.
    Send(Key(SDL_KEYDOWN, SDLK_a));
    Send(Key(SDL_KEYDOWN, SDLK_LEFT));
    Frame();
    // The left arrow is still down, so letting go of A alone must not stop the run.
    Send(Key(SDL_KEYUP, SDLK_a));
    Frame();
    EXPECT_TRUE(Input::GetButton("RunLeft"));
    Send(Key(SDL_KEYUP, SDLK_LEFT));
    Frame();
    EXPECT_FALSE(Input::GetButton("RunLeft"));

    // The right mouse button fires too, without touching anything.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire"));
    EXPECT_EQ(Input::touchCount(), 0);
    Send(Mouse(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT));
    Frame();
    EXPECT_FALSE(Input::GetButton("Fire"));

    EXPECT_EQ(Send(Key(SDL_KEYDOWN, SDLK_F1)), InputMapper::Action::ToggleOverlay);
}

TEST_F(InputMapperTest, AKeyDoesNotReachAButtonThatIsHiddenCoveredOrLocked) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
    };
    GameObject* cover = nullptr;
    // The cases share one fixture and run in order, so each must be undone before the next. They
    // capture by reference because the last one stores the board it makes in cover.
    const std::vector<Case> cases = {
        {"hidden", [&] { fire_->gameObject().SetActive(false); }},
        {"locked", [&] { fire_->SetInteractable(false); }},
        {"covered", [&] {
             GameObject* canvas = GameObject::Find("Canvas");
             cover = GameObject::Create("board", canvas);
             auto* rt = cover->AddComponent<RectTransform>();
             // Anchors on opposite corners with no extra size stretch the board over its whole
             // parent, so it covers the fire button wherever that sits.
             rt->anchorMin = {0, 0};
             rt->anchorMax = {1, 1};
             rt->sizeDelta = {0, 0};
             cover->AddComponent<Image>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        Send(Key(SDL_KEYDOWN, SDLK_SPACE));
        Frame();
        EXPECT_TRUE(Input::GetButton("Fire")) << "the control still holds";
        EXPECT_EQ(Input::touchCount(), 0) << "but no finger lands on whatever is there";
        Send(Key(SDL_KEYUP, SDLK_SPACE));
        Frame();
        // Undoes whichever case just ran; cover stays null until the third case has made it.
        fire_->gameObject().SetActive(true);
        fire_->SetInteractable(true);
        if (cover) cover->SetActive(false);
    }
    EXPECT_TRUE(journal_.empty());
}

TEST_F(InputMapperTest, LosingFocusLetsGoOfEverything) {
    // Window 25, 275 is canvas 50, 550, inside the 100 x 100 button whose corner is at 0, 500.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 25, 275));  // on leftDirection
    Send(Key(SDL_KEYDOWN, SDLK_SPACE));
    Frame();
    ASSERT_TRUE(left_->pressed());
    ASSERT_TRUE(fire_->pressed());
    // The action is returned at once, but the released control and the canceled touches are
    // checked only after the next frame.
    EXPECT_EQ(Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)), InputMapper::Action::FocusLost);
    Frame();
    EXPECT_FALSE(Input::GetButton("Fire"));
    EXPECT_FALSE(left_->pressed());
    EXPECT_FALSE(fire_->pressed());
    for (const Touch& t : Input::touches()) EXPECT_EQ(t.phase, TouchPhase::Canceled);
    // Canceled, not released over the buttons: nothing was clicked.
    EXPECT_EQ(journal_, (std::vector<std::string>{"leftDirection.press", "fireButton.press"}));
    // The key's release after coming back changes nothing.
    Send(Key(SDL_KEYUP, SDLK_SPACE));
    Send(Mouse(SDL_MOUSEBUTTONUP, 25, 275));
    Frame();
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)), InputMapper::Action::FocusGained);
}

namespace {

// The second argument is a button or an axis depending on the type, and value counts only for an
// axis. It is narrowed to 16 bits, so it must stay within -32768 to 32767.
SDL_Event Pad(Uint32 type, int buttonOrAxis, int value = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_CONTROLLERAXISMOTION) {
        e.caxis.axis = static_cast<Uint8>(buttonOrAxis);
        e.caxis.value = static_cast<Sint16>(value);
    } else {
        e.cbutton.button = static_cast<Uint8>(buttonOrAxis);
    }
    return e;
}

}  // namespace

TEST_F(InputMapperTest, AControllerHoldsTheKeysControlsAndItsRightStickDragsToAim) {
    Send(Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    Frame();
    EXPECT_TRUE(Input::GetButton("RunLeft"));
    EXPECT_TRUE(left_->pressed()) << "the battle screen's own button, as a key presses it";
    Send(Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    Frame();
    EXPECT_FALSE(Input::GetButton("RunLeft"));

    // The trigger is an axis: past half way it holds fire, near its rest it lets go.
    Send(Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
    // 12000 is about 37 percent of the full 32767, below the half way that starts a hold. Still
    // being held here shows that letting go has a lower limit of its own, so a trigger resting
    // near the middle does not flicker.
    Send(Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 12000));  // between: still held
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire"));
    EXPECT_TRUE(fire_->pressed());
    Send(Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 100));
    Frame();
    EXPECT_FALSE(Input::GetButton("Fire"));
    EXPECT_EQ(journal_, (std::vector<std::string>{"leftDirection.press", "leftDirection.click", "fireButton.press",
                                                  "fireButton.click"}));

    // A small tilt is no tilt; a full one drags a finger of its own from the middle.
    Send(Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_RIGHTX, 3000));
    // A stick held still sends no further events, so the aim finger moves by Tick, called once
    // before each frame. At 3000, about 9 percent of full tilt, even a tick must not put a finger
    // down.
    mapper_.Tick();
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    Send(Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    mapper_.Tick();
    Frame();
    auto aim = Input::FindTouch(InputMapper::kPadAimFinger);
    ASSERT_TRUE(aim);
    EXPECT_FLOAT_EQ(aim->position.x, gfx::kPadAimHome.x);
    // The first tick at full tilt only put the finger down at its home; this second one drags it,
    // by kPadAimSpeed canvas units along x and nothing along y.
    mapper_.Tick();
    Frame();
    aim = Input::FindTouch(InputMapper::kPadAimFinger);
    ASSERT_TRUE(aim);
    EXPECT_NEAR(aim->deltaPosition.x, gfx::kPadAimSpeed, 1e-3f);
    EXPECT_NEAR(aim->deltaPosition.y, 0, 1e-3f);
    Send(Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_RIGHTX, 0));
    mapper_.Tick();
    Frame();
    aim = Input::FindTouch(InputMapper::kPadAimFinger);
    ASSERT_TRUE(aim);
    EXPECT_EQ(aim->phase, TouchPhase::Ended);
}

TEST_F(InputMapperTest, F11AsksForFullScreen) {
    EXPECT_EQ(Send(Key(SDL_KEYDOWN, SDLK_F11)), InputMapper::Action::ToggleFullScreen);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(KeyHint, NamesTheFirstKeyOfTheControlThatPressesTheButton) {
    std::vector<gfx::KeyBinding> bindings = gfx::DefaultKeyBindings();
    struct Case {
        const char* button;
        const char* hint;
    };
    const Case cases[] = {{"fireButton", "Space"}, {"leftDirection", "A"}, {"pauseButton", "Esc"},
                          {"item_2", "G"},          {"SceneButton", ""}};
    for (const Case& c : cases) EXPECT_EQ(gfx::KeyHint(bindings, c.button), c.hint) << c.button;
    // Relies on fire being the first entry of the default bindings; reordering those defaults
    // breaks this step. The vector is the test's own, so no other test sees the change.
    bindings[0].keys = {"K"};  // fire rebound
    EXPECT_EQ(gfx::KeyHint(bindings, "fireButton"), "K");
    bindings[0].keys.clear();
    EXPECT_EQ(gfx::KeyHint(bindings, "fireButton"), "") << "a control left without a key";
}
