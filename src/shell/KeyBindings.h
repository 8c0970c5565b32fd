#pragma once
// Which keys do what on the desktop and in input scripts. A key holds a named control
// (Input::GetButton) and, when one of its on-screen buttons is showing and can be pressed, touches
// that button for as long as the key is down, so keys play exactly like fingers on the battle
// screen. Keys go by their names ("Space", "R", "Left", "Escape"), the same names the desktop's
// key codes have, so this table needs no window library.
#include <string>
#include <string_view>
#include <vector>

namespace hl::gfx {

struct KeyBinding {
    std::vector<std::string> keys;  // key names
    std::string control;
    // Object names of the buttons the key presses, the first one showing wins.
    std::vector<std::string> buttons;
    std::string help;  // for the README and the overlay
    // A game controller's buttons that do the same (SDL's names: "a", "dpleft", "start",
    // "righttrigger" for the trigger axis).
    std::vector<std::string> pad;
};

const std::vector<KeyBinding>& DefaultKeyBindings();
// The defaults with each control's keys as the player set them in the settings (the save;
// PlayerKeyBindings.cpp).
std::vector<KeyBinding> PlayerKeyBindings();
// Tells the settings which controls there are and their default keys.
void RegisterControls();

// The binding a key name belongs to (any case); null for a key that does nothing.
const KeyBinding* FindKeyBinding(std::string_view keyName, const std::vector<KeyBinding>& bindings = DefaultKeyBindings());

}  // namespace hl::gfx
