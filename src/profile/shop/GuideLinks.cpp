/*
 * Answers the shop's questions about the tutorial: the step and the locks are asked over the event
 * bus, while the mode flags are preferences picked by modeKey.
 */
#include "profile/shop/GuideLinks.h"

#include "data/tables/Tables.h"
#include "platform/Prefs.h"
#include "profile/SaveKeys.h"

namespace hl::GuideLinks {

namespace {
std::string_view modeKey(int kind) {
    switch (kind) {
        case 1: return SaveKeys::WeaponUpgrade;
        case 2: return SaveKeys::EquipUpgrade;
        case 3: return SaveKeys::ShopBuy;
        default: return {};
    }
}
}  // namespace

int CurrentBuff() {
    const auto step = EventBus::Global().ask<CurrentStep>();
    if (!step) return -1;
    return data::guide::Instance().getIntById(*step, "BUFF");
}

bool IsControlLocked(int number) { return EventBus::Global().ask<ControlLocked>(number).value_or(false); }

void SetGuideModeStatus(int kind) {
    const std::string_view key = modeKey(kind);
    // An unknown kind has no key and changes nothing.
    if (key.empty()) return;
    Prefs& prefs = Prefs::Instance();
    // Raises 0 to 1 only, so a flag that already holds another value is kept.
    if (prefs.GetInt(key) == 0) prefs.SetInt(key, 1);
}

bool GetGuideModeStatus(int kind) {
    const std::string_view key = modeKey(kind);
    return !key.empty() && Prefs::Instance().GetInt(key) == 1;
}

}  // namespace hl::GuideLinks
