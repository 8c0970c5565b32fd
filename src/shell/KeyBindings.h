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
};

const std::vector<KeyBinding>& DefaultKeyBindings();

// The binding a key name belongs to (any case); null for a key that does nothing.
const KeyBinding* FindKeyBinding(std::string_view keyName, const std::vector<KeyBinding>& bindings = DefaultKeyBindings());

}  // namespace hl::gfx
