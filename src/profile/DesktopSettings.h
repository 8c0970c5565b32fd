#pragma once
// The settings a desktop player makes besides the game's own: the language, full screen and the
// keys of the named controls. Kept in the save at once, like the other settings; the window and
// its input mapper listen for the changes, so the settings board needs no window library.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/locale/Locale.h"
#include "platform/EventBus.h"

namespace hl {

class DesktopSettings {
public:
    // The window goes to full screen or back.
    using FullScreenChanged = Event<"FullScreenChanged", void(bool)>;
    // A control's keys changed (or all went back to their defaults).
    using KeysChanged = Event<"KeysChanged", void()>;
    using LanguageChanged = Event<"LanguageChanged", void()>;

    // A control the player can rebind, with its keys out of the box.
    struct Control {
        std::string name;  // "Fire"
        std::vector<std::string> keys;
    };

    // The saved choice; none until the player makes one.
    static std::optional<locale::Language> SavedLanguage();
    // The saved choice, else `fallback` (the system's); made the process's language.
    static locale::Language ApplyLanguage(locale::Language fallback);
    static void SetLanguage(locale::Language language);

    static bool FullScreen();
    static void SetFullScreen(bool on);

    // The controls and their default keys, as the shell's key table has them (registered at
    // start-up; the settings board lists these).
    static void SetControls(std::vector<Control> controls);
    static const std::vector<Control>& Controls();
    // The control's keys now: the saved ones, else its defaults.
    static std::vector<std::string> KeysOf(std::string_view control);
    // The key a control answers to from now on, in place of its others. A key held by another
    // control leaves it, so one key never does two things. False for an unknown control or an
    // empty key name.
    static bool Bind(std::string_view control, std::string_view key);
    static void ResetKeys();

    // The settings board waits for the next key to bind to `control`; the input mapper hands it
    // over with OfferKey instead of playing it.
    static void BeginCapture(std::string_view control);
    static void CancelCapture();
    static std::optional<std::string> Capturing();
    // Binds the key when a capture is waiting and ends the capture; false when none was.
    static bool OfferKey(std::string_view key);
};

}  // namespace hl
