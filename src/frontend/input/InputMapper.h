#pragma once
// SDL's mouse, keyboard and game controllers to the game's one input path (Input::Push). The left
// mouse button is finger 0: press, drag and release over the canvas. Keys and controller buttons
// hold named controls and touch their on-screen buttons with fingers of their own (see
// KeyBindings.h); the controller's right stick drags a finger of its own to aim. While the
// settings wait for a key to bind (DesktopSettings::Capturing), the next key goes there instead. Positions arrive in window
// points and leave in canvas units, through the mapping of the window as it is now, so a resized
// window keeps the mouse on the widget under it.
#include <map>
#include <type_traits>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "frontend/gl/Canvas.h"
#include "shell/KeyBindings.h"

namespace hl::gfx {

// The mouse button that holds "Fire" (the left button is the finger).
inline constexpr Uint8 kFireMouseButton = SDL_BUTTON_RIGHT;
// Shows and hides the debug overlay.
inline constexpr SDL_Keycode kOverlayKey = SDLK_F1;
// Full screen on and off.
inline constexpr SDL_Keycode kFullScreenKey = SDLK_F11;
// Writes the frame as a PNG into the data folder's "shots" and prints where the view stands.
inline constexpr SDL_Keycode kScreenshotKey = SDLK_F12;
// Prints that line of state alone.
inline constexpr SDL_Keycode kStateKey = SDLK_F10;
// A game controller's right stick aims like a finger dragged from here, this many canvas units a
// frame at full tilt, and starts over from here when it strays this far.
inline constexpr Vec2 kPadAimHome{640, 288};
inline constexpr float kPadAimSpeed = 14.0f;
inline constexpr Vec2 kPadAimRoom{560, 240};
// Stick and trigger travel (of 32767) below which they count as let go, and above which a trigger
// counts as pressed.
inline constexpr int kPadDeadZone = 8000;
inline constexpr int kPadTriggerDown = 16000;

class InputMapper {
public:
    // Fingers of keys count up from here; the mouse is finger 0.
    static constexpr int kFirstKeyFinger = 100;
    // A controller's buttons touch with fingers from here; its stick aims with its own.
    static constexpr int kFirstPadFinger = 200;
    static constexpr int kPadAimFinger = 99;

    explicit InputMapper(std::vector<KeyBinding> bindings = DefaultKeyBindings());
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;
    // Trigger axes count as these buttons, past SDL's own.
    static constexpr int kPadLeftTrigger = SDL_CONTROLLER_BUTTON_MAX + 1;
    static constexpr int kPadRightTrigger = SDL_CONTROLLER_BUTTON_MAX + 2;

    // What the shell does besides what reached Input.
    enum class Action { None, ToggleOverlay, ToggleFullScreen, Screenshot, PrintState, FocusLost, FocusGained, Resized };
    // `windowPoints` maps the canvas into the window in window points (mouse coordinates).
    Action Handle(const SDL_Event& event, const CanvasMapping& windowPoints);
    // Once a frame after the events: the controller's stick moves its aiming finger.
    void Tick();

    // New keys for the controls (the player rebound one); whatever is held is let go first.
    void SetBindings(std::vector<KeyBinding> bindings);

    // Lifts every finger (as canceled) and releases every control: focus went elsewhere, so the
    // releases would never arrive.
    void ReleaseAll();

    bool MouseDown() const { return mouseDown_; }
    const std::vector<KeyBinding>& Bindings() const { return bindings_; }

private:
    struct HeldKey {
        std::size_t binding;
        int finger = -1;  // -1: no on-screen button was touched
        Vec2 at;
    };
    void KeyDown(SDL_Keycode key);
    void KeyUp(SDL_Keycode key);
    // A controller button (SDL_GameControllerButton) or trigger (kPadLeftTrigger/kPadRightTrigger).
    void PadDown(int button);
    void PadUp(int button);
    void Press(std::size_t binding, int finger, HeldKey& held);
    // A key or controller button by its code: the first binding listing it holds (or lets go).
    void Down(std::map<int, HeldKey>& held, const std::vector<std::vector<int>>& codes, int code, int firstFinger);
    void Up(std::map<int, HeldKey>& held, int code);
    void Release(const HeldKey& held);
    void Axis(int axis, int value);
    void HoldControl(const std::string& control);
    void LetGoControl(const std::string& control);

    std::vector<KeyBinding> bindings_;
    // SDL_Keycode is an int: keys and controller buttons share their bookkeeping.
    static_assert(std::is_same_v<SDL_Keycode, int>);
    std::vector<std::vector<int>> codes_;  // per binding, its keys' codes
    std::vector<std::vector<int>> padCodes_;       // per binding, its controller buttons
    std::map<int, HeldKey> pads_;
    std::map<int, SDL_GameController*> controllers_;  // by joystick instance id
    float stickX_ = 0, stickY_ = 0;
    bool padAiming_ = false;
    Vec2 padAimAt_{};
    bool mouseDown_ = false;
    Vec2 mouseAt_{};
    std::map<int, HeldKey> keys_;
    std::map<std::string, int> controls_;  // control -> keys holding it
    bool fireMouseHeld_ = false;
};

}  // namespace hl::gfx
