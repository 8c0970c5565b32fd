#pragma once
// Which keys do what on the desktop. A key holds a named control (Input::GetButton) and, when one
// of its on-screen buttons is showing and can be pressed, touches that button for as long as the
// key is down, so keys play exactly like fingers on the battle screen.
#include <string>
#include <vector>

#include <SDL2/SDL.h>

namespace hl::gfx {

struct KeyBinding {
    std::vector<SDL_Keycode> keys;
    std::string control;
    // Object names of the buttons the key presses, the first one showing wins.
    std::vector<std::string> buttons;
    std::string help;  // for the README and the overlay
};

// The mouse button that holds "Fire" (the left button is the finger).
inline constexpr Uint8 kFireMouseButton = SDL_BUTTON_RIGHT;
// Shows and hides the debug overlay.
inline constexpr SDL_Keycode kOverlayKey = SDLK_F1;

const std::vector<KeyBinding>& DefaultKeyBindings();

}  // namespace hl::gfx
