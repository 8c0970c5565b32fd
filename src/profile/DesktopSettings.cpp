/*
 * Keeps language, full screen and key bindings in Prefs, with the list of controls and a waiting
 * capture in one process-wide State. A changed preference is stored before its event goes out, so
 * a listener that reads it back gets the new value. Control names are checked against the
 * registered list, so SetControls has to run before KeysOf, Bind or BeginCapture can recognise
 * one.
 */
#include "profile/DesktopSettings.h"

#include <algorithm>
#include <cctype>

#include "platform/Prefs.h"
#include "platform/ProcessState.h"
#include "profile/SaveKeys.h"

namespace hl {

namespace {

namespace K = SaveKeys;

struct State {
    std::vector<DesktopSettings::Control> controls;
    std::optional<std::string> capturing;
};

State& Process() { return ProcessSingleton<State>::Instance(); }

// The casts matter: std::tolower is undefined for a negative char, which a non-ASCII byte can be.
bool SameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The pointer leads into the registered list, so it is good only until the next SetControls.
const DesktopSettings::Control* Find(std::string_view control) {
    for (const auto& c : Process().controls)
        if (c.name == control) return &c;
    return nullptr;
}

std::vector<std::string> Split(const std::string& joined) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= joined.size()) {
        // Without a further '|' find gives npos and min makes it the text's length; start then
        // passes the end and the loop stops. "A|B" gives "A" and "B", an empty text gives no keys.
        const std::size_t end = std::min(joined.find('|', start), joined.size());
        if (end > start) out.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

void SaveKeysOf(const std::string& control, const std::vector<std::string>& keys) {
    std::string joined;
    for (const std::string& k : keys) joined += (joined.empty() ? "" : "|") + k;
    Prefs::Instance().SetString(K::ControlKeys(control), joined);
}

}  // namespace

std::optional<locale::Language> DesktopSettings::SavedLanguage() {
    return locale::LanguageFromCode(Prefs::Instance().GetString(K::Language));
}

// The fallback is used but not stored, so SavedLanguage stays empty until the player chooses.
locale::Language DesktopSettings::ApplyLanguage(locale::Language fallback) {
    const locale::Language language = SavedLanguage().value_or(fallback);
    locale::SetCurrent(language);
    return language;
}

void DesktopSettings::SetLanguage(locale::Language language) {
    Prefs::Instance().SetString(K::Language, locale::LanguageCode(language));
    locale::SetCurrent(language);
    EventBus::Global().send<LanguageChanged>();
}

bool DesktopSettings::FullScreen() { return Prefs::Instance().GetInt(K::FullScreen) == 1; }

void DesktopSettings::SetFullScreen(bool on) {
    Prefs::Instance().SetInt(K::FullScreen, on ? 1 : 0);
    EventBus::Global().send<FullScreenChanged>(on);
}

void DesktopSettings::SetControls(std::vector<Control> controls) { Process().controls = std::move(controls); }

const std::vector<DesktopSettings::Control>& DesktopSettings::Controls() { return Process().controls; }

std::vector<std::string> DesktopSettings::KeysOf(std::string_view control) {
    const Control* c = Find(control);
    if (!c) return {};
    Prefs& prefs = Prefs::Instance();
    const std::string key = K::ControlKeys(control);
    // Asks whether an entry exists, not whether it holds keys: a control that lost its last key to
    // another must not get its defaults back.
    if (!prefs.HasKey(key)) return c->keys;
    return Split(prefs.GetString(key));
}

bool DesktopSettings::Bind(std::string_view control, std::string_view key) {
    // '|' separates keys in the saved text, so a name containing it would come back as several
    // keys.
    if (!Find(control) || key.empty() || key.find('|') != std::string_view::npos) return false;
    for (const Control& other : Process().controls) {
        if (other.name == control) continue;
        std::vector<std::string> keys = KeysOf(other.name);
        const auto before = keys.size();
        std::erase_if(keys, [&](const std::string& k) { return SameKey(k, key); });
        // Only a control that lost a key is written; the others go on following their defaults.
        // With Fire on "J" and "K", binding "k" to Jump saves "J" for Fire and "k" for Jump.
        if (keys.size() != before) SaveKeysOf(other.name, keys);
    }
    SaveKeysOf(std::string(control), {std::string(key)});
    EventBus::Global().send<KeysChanged>();
    return true;
}

void DesktopSettings::ResetKeys() {
    Prefs& prefs = Prefs::Instance();
    // Deleting the entry, rather than storing the defaults, makes KeysOf fall back to the
    // registered list.
    for (const Control& c : Process().controls) prefs.DeleteKey(K::ControlKeys(c.name));
    EventBus::Global().send<KeysChanged>();
}

void DesktopSettings::BeginCapture(std::string_view control) {
    if (Find(control)) Process().capturing = std::string(control);
}

void DesktopSettings::CancelCapture() { Process().capturing.reset(); }

std::optional<std::string> DesktopSettings::Capturing() { return Process().capturing; }

bool DesktopSettings::OfferKey(std::string_view key) {
    State& s = Process();
    if (!s.capturing) return false;
    // Copied out first, since the reset destroys the string that Bind still needs. Clearing before
    // binding also means KeysChanged listeners find no capture waiting.
    const std::string control = *s.capturing;
    s.capturing.reset();
    Bind(control, key);
    return true;
}

}  // namespace hl
