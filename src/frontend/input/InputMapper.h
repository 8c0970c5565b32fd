#pragma once
// SDL's mouse and keyboard to the game's one input path (Input::Push). The left mouse button is
// finger 0: press, drag and release over the canvas. Keys hold named controls and touch their
// on-screen buttons with fingers of their own (see KeyBindings.h). Positions arrive in window
// points and leave in canvas units, through the mapping of the window as it is now, so a resized
// window keeps the mouse on the widget under it.
#include <map>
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

class InputMapper {
public:
    // Fingers of keys count up from here; the mouse is finger 0.
    static constexpr int kFirstKeyFinger = 100;

    explicit InputMapper(std::vector<KeyBinding> bindings = DefaultKeyBindings());

    // What the shell does besides what reached Input.
    enum class Action { None, ToggleOverlay, FocusLost, FocusGained, Resized };
    // `windowPoints` maps the canvas into the window in window points (mouse coordinates).
    Action Handle(const SDL_Event& event, const CanvasMapping& windowPoints);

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
    void HoldControl(const std::string& control);
    void LetGoControl(const std::string& control);

    std::vector<KeyBinding> bindings_;
    std::vector<std::vector<SDL_Keycode>> codes_;  // per binding, its keys' codes
    bool mouseDown_ = false;
    Vec2 mouseAt_{};
    std::map<SDL_Keycode, HeldKey> keys_;
    std::map<std::string, int> controls_;  // control -> keys holding it
    bool fireMouseHeld_ = false;
};

}  // namespace hl::gfx
