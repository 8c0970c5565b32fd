// The key table with the player's own keys: apart from KeyBindings.cpp, which the input script
// reader (and its fuzz target) uses without the save.
#include "profile/DesktopSettings.h"
#include "shell/KeyBindings.h"

namespace hl::gfx {

std::vector<KeyBinding> PlayerKeyBindings() {
    std::vector<KeyBinding> out = DefaultKeyBindings();
    if (DesktopSettings::Controls().empty()) RegisterControls();
    for (KeyBinding& b : out) b.keys = DesktopSettings::KeysOf(b.control);
    return out;
}

void RegisterControls() {
    std::vector<DesktopSettings::Control> controls;
    for (const KeyBinding& b : DefaultKeyBindings()) controls.push_back({b.control, b.keys});
    DesktopSettings::SetControls(std::move(controls));
}

}  // namespace hl::gfx
