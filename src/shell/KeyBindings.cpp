/*
 * Holds the fixed table that ties keys, controls, on-screen buttons and controller buttons
 * together, and finds a row by key name.
 */
#include "shell/KeyBindings.h"

#include <algorithm>
#include <cctype>

namespace hl::gfx {

// Built on the first call and kept for the process, so pointers to its rows stay valid. The order
// of a row's buttons matters: Escape lists "resumeGame" before "pauseButton", so it resumes when
// both show.
const std::vector<KeyBinding>& DefaultKeyBindings() {
    // Button names are the battle screen's and the pop-up boards' own.
    static const std::vector<KeyBinding> bindings = {
        {{"Space"}, "Fire", {"fireButton"}, "fire (hold)", {"righttrigger", "a"}},
        {{"R"}, "Reload", {"addBulletButton"}, "reload", {"x"}},
        {{"C"}, "Crouch", {"crouchButton"}, "crouch / lean out", {"b"}},
        {{"A", "Left"}, "RunLeft", {"leftDirection"}, "run to the cover on the left", {"dpleft"}},
        {{"D", "Right"}, "RunRight", {"rightDirection"}, "run to the cover on the right", {"dpright"}},
        {{"Q"}, "Swap", {"wp_change_button_1"}, "swap weapon", {"y"}},
        {{"Z"}, "Zoom", {"zoomButton"}, "sniper scope open / closed", {"lefttrigger"}},
        {{"T"}, "AimAssist", {"aimSwitch"}, "aim assist on / off", {"back"}},
        {{"G"}, "Grenade", {"item_2"}, "grenade (hold to aim, release to throw)", {"leftshoulder"}},
        {{"F"}, "Rocket", {"item_1"}, "rocket (hold to aim, release to fire)", {"rightshoulder"}},
        {{"H"}, "Medikit", {"item_3"}, "medical kit", {"dpup"}},
        {{"E"}, "Skill", {"BigSkill"}, "skill (avatar bomb)", {"dpdown"}},
        {{"B"}, "SpecialBullet", {"ReloadSpecialBullet"}, "load special ammunition", {"rightstick"}},
        {{"Escape"}, "Pause", {"purchaseCancel", "advertSkip", "resumeGame", "pauseButton", "closeButton", "BackBtn",
                                  "okButton"},
         "pause / resume / back", {"start"}},
    };
    return bindings;
}

// The result points into the vector passed in, so that vector must outlive it; do not pass a
// temporary and keep the pointer.
const KeyBinding* FindKeyBinding(std::string_view keyName, const std::vector<KeyBinding>& bindings) {
    auto same = [&](const std::string& k) {
        // Sizes are compared first because std::equal reads as many characters of keyName as k
        // has. "left" finds "Left", but "lef" finds nothing. The casts keep tolower defined for
        // negative chars.
        return k.size() == keyName.size() && std::equal(k.begin(), k.end(), keyName.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    // If two rows share a key, the earlier one wins.
    for (const KeyBinding& b : bindings)
        if (std::any_of(b.keys.begin(), b.keys.end(), same)) return &b;
    return nullptr;
}

}  // namespace hl::gfx
