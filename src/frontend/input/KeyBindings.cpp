/*
 * Holds the default key table, which InputMapper copies and searches from the top, so the order of
 * rows and of the buttons within a row decides what a key does.
 */
#include "frontend/input/KeyBindings.h"

namespace hl::gfx {

// Built on the first call and kept until the program ends, so the reference stays valid. A row's
// index also sets the finger its key touches with. Escape tries purchaseCancel first and
// pauseButton fourth, so a pop-up's button wins over pausing when both show.
const std::vector<KeyBinding>& DefaultKeyBindings() {
    // Button names are the battle screen's and the pop-up boards' own.
    static const std::vector<KeyBinding> bindings = {
        {{SDLK_SPACE}, "Fire", {"fireButton"}, "fire (hold)"},
        {{SDLK_r}, "Reload", {"addBulletButton"}, "reload"},
        {{SDLK_c}, "Crouch", {"crouchButton"}, "crouch / lean out"},
        {{SDLK_a, SDLK_LEFT}, "RunLeft", {"leftDirection"}, "run to the cover on the left"},
        {{SDLK_d, SDLK_RIGHT}, "RunRight", {"rightDirection"}, "run to the cover on the right"},
        {{SDLK_q}, "Swap", {"wp_change_button_1"}, "swap weapon"},
        {{SDLK_z}, "Zoom", {"zoomButton"}, "sniper scope open / closed"},
        {{SDLK_t}, "AimAssist", {"aimSwitch"}, "aim assist on / off"},
        {{SDLK_g}, "Grenade", {"item_2"}, "grenade (hold to aim, release to throw)"},
        {{SDLK_f}, "Rocket", {"item_1"}, "rocket (hold to aim, release to fire)"},
        {{SDLK_h}, "Medikit", {"item_3"}, "medical kit"},
        {{SDLK_e}, "Skill", {"BigSkill"}, "skill (avatar bomb)"},
        {{SDLK_b}, "SpecialBullet", {"ReloadSpecialBullet"}, "load special ammunition"},
        {{SDLK_ESCAPE}, "Pause", {"purchaseCancel", "advertSkip", "resumeGame", "pauseButton", "closeButton", "BackBtn"},
         "pause / resume / back"},
    };
    return bindings;
}

}  // namespace hl::gfx
