#include "shell/KeyBindings.h"

#include <algorithm>
#include <cctype>

namespace hl::gfx {

const std::vector<KeyBinding>& DefaultKeyBindings() {
    // Button names are the battle screen's and the pop-up boards' own.
    static const std::vector<KeyBinding> bindings = {
        {{"Space"}, "Fire", {"fireButton"}, "fire (hold)"},
        {{"R"}, "Reload", {"addBulletButton"}, "reload"},
        {{"C"}, "Crouch", {"crouchButton"}, "crouch / lean out"},
        {{"A", "Left"}, "RunLeft", {"leftDirection"}, "run to the cover on the left"},
        {{"D", "Right"}, "RunRight", {"rightDirection"}, "run to the cover on the right"},
        {{"Q"}, "Swap", {"wp_change_button_1"}, "swap weapon"},
        {{"Z"}, "Zoom", {"zoomButton"}, "sniper scope open / closed"},
        {{"T"}, "AimAssist", {"aimSwitch"}, "aim assist on / off"},
        {{"G"}, "Grenade", {"item_2"}, "grenade (hold to aim, release to throw)"},
        {{"F"}, "Rocket", {"item_1"}, "rocket (hold to aim, release to fire)"},
        {{"H"}, "Medikit", {"item_3"}, "medical kit"},
        {{"E"}, "Skill", {"BigSkill"}, "skill (avatar bomb)"},
        {{"B"}, "SpecialBullet", {"ReloadSpecialBullet"}, "load special ammunition"},
        {{"Escape"}, "Pause", {"purchaseCancel", "advertSkip", "resumeGame", "pauseButton", "closeButton", "BackBtn",
                                  "okButton"},
         "pause / resume / back"},
    };
    return bindings;
}

const KeyBinding* FindKeyBinding(std::string_view keyName, const std::vector<KeyBinding>& bindings) {
    auto same = [&](const std::string& k) {
        return k.size() == keyName.size() && std::equal(k.begin(), k.end(), keyName.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (const KeyBinding& b : bindings)
        if (std::any_of(b.keys.begin(), b.keys.end(), same)) return &b;
    return nullptr;
}

}  // namespace hl::gfx
